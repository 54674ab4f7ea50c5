#include "content/reaction_path.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace atomscope {
namespace {

// A bent three-atom piece (water-like) turned by half a turn and moved: half
// way, it has turned a quarter turn and kept its shape, where a straight
// line from each old place to its new would squash it through its middle.
TEST(ReactionPath, ARigidPieceTurnsWholeAndKeepsItsShape) {
    const std::vector<Vec3> from{{0, 0, 0}, {0.96f, 0, 0}, {-0.24f, 0.93f, 0}};
    const Quat half = glm::angleAxis(glm::pi<float>(), glm::normalize(Vec3(0, 0, 1)));
    std::vector<Vec3> to;
    for (const Vec3& p : from) to.push_back(half * p + Vec3(2, 0, 0));
    const ReactionPath path(from, to, {{0, 1}, {0, 2}});
    for (float t : {0.25f, 0.5f, 0.75f}) {
        const auto at = path.at(t);
        EXPECT_NEAR(glm::distance(at[0], at[1]), 0.96f, 1e-3f) << t;
        EXPECT_NEAR(glm::distance(at[0], at[2]), glm::distance(from[0], from[2]), 1e-3f) << t;
        EXPECT_NEAR(glm::distance(at[1], at[2]), glm::distance(from[1], from[2]), 1e-3f) << t;
    }
    EXPECT_EQ(path.at(0.0f), from);
    EXPECT_EQ(path.at(1.0f), to);
    EXPECT_EQ(path.at(-3.0f), from);
    EXPECT_EQ(path.at(std::nanf("")), from);
}

// A bond that stretches (a leaving group) changes length steadily, and
// atoms of separate pieces travel on their own.
TEST(ReactionPath, BondsKeepLengthsBetweenTheirEndsAndPiecesMoveApart) {
    const std::vector<Vec3> from{{0, 0, 0}, {1.9f, 0, 0}, {-3, 0, 0}};
    const std::vector<Vec3> to{{0, 0, 0}, {2.3f, 0, 0}, {-2.2f, 0, 0}};
    const ReactionPath path(from, to, {{0, 1}, {7, 9}, {1, 1}});  // pairs out of range or of one atom are ignored
    const auto half = path.at(0.5f);
    EXPECT_NEAR(glm::distance(half[0], half[1]), 2.1f, 1e-4f);
    EXPECT_NEAR(half[2].x, -2.6f, 1e-4f);
}

TEST(ReactionPath, BestTurnFindsTheTurnBetweenTwoPlacings) {
    const std::vector<Vec3> a{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    const Quat q = glm::angleAxis(1.1f, glm::normalize(Vec3(1, 2, 3)));
    std::vector<Vec3> b;
    for (const Vec3& p : a) b.push_back(q * p + Vec3(5, -1, 2));
    const Quat found = bestTurn(a, b);
    EXPECT_NEAR(std::abs(glm::dot(found, q)), 1.0f, 1e-4f);
    EXPECT_EQ(bestTurn({{1, 0, 0}}, {{0, 1, 0}}), Quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace atomscope
