#include "content/lattice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace atomscope {
namespace {

const double kPi = glm::pi<double>();
const double kClosePacked = kPi / (3 * std::sqrt(2.0));  // 0.7405

double horizontalDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

std::vector<LatticeSphere> layerOf(const std::vector<LatticeSphere>& stack, int layer) {
    std::vector<LatticeSphere> result;
    for (const LatticeSphere& s : stack)
        if (s.layer == layer) result.push_back(s);
    return result;
}

// True when every sphere of `upper` stands directly over one of `lower`.
bool directlyAbove(const std::vector<LatticeSphere>& upper, const std::vector<LatticeSphere>& lower, double radius) {
    return std::all_of(upper.begin(), upper.end(), [&](const LatticeSphere& u) {
        return std::any_of(lower.begin(), lower.end(), [&](const LatticeSphere& l) {
            return horizontalDistance(u.position, l.position) < 1e-4 * radius;
        });
    });
}

// True when no sphere of `upper` stands directly over one of `lower`.
bool noneAbove(const std::vector<LatticeSphere>& upper, const std::vector<LatticeSphere>& lower, double radius) {
    return std::none_of(upper.begin(), upper.end(), [&](const LatticeSphere& u) {
        return std::any_of(lower.begin(), lower.end(), [&](const LatticeSphere& l) {
            return horizontalDistance(u.position, l.position) < 0.5 * radius;
        });
    });
}

struct Stacking {
    const char* sequence;
    float radius;
};

TEST(ClosePackedStack, InnerSpheresHaveTwelveNeighboursAtTwoRadii) {
    for (const Stacking& c : {Stacking{"ABABA", 1.0f}, Stacking{"ABCABC", 1.0f}, Stacking{"ACBACB", 0.37f}}) {
        const double r = c.radius;
        const auto stack = closePackedStack(c.sequence, c.radius, 3);
        const int top = static_cast<int>(std::string(c.sequence).size()) - 1;
        int inner = 0;
        for (const LatticeSphere& s : stack) {
            int same = 0, above = 0, below = 0;
            for (const LatticeSphere& other : stack) {
                if (&other == &s) continue;
                const double d = glm::distance(glm::dvec3(s.position), glm::dvec3(other.position));
                ASSERT_GT(d, 2 * r * (1 - 1e-4)) << c.sequence << ": spheres overlap";
                if (d > 2 * r * (1 + 1e-4)) continue;
                (other.layer == s.layer ? same : other.layer > s.layer ? above : below)++;
            }
            // Spheres well inside the patch, off the top and bottom layers.
            if (s.layer == 0 || s.layer == top || std::hypot(s.position.x, s.position.z) > 2.4 * r) continue;
            ++inner;
            EXPECT_EQ(same, 6) << c.sequence << " layer " << s.layer;
            EXPECT_EQ(above, 3) << c.sequence << " layer " << s.layer;
            EXPECT_EQ(below, 3) << c.sequence << " layer " << s.layer;
        }
        EXPECT_GE(inner, 15) << c.sequence;  // enough spheres looked at
    }
}

TEST(ClosePackedStack, HcpRepeatsEveryOtherLayerAndCcpEveryThird) {
    const double r = 1.0;
    const auto hcp = closePackedStack("ABAB", 1.0f, 2);
    EXPECT_TRUE(directlyAbove(layerOf(hcp, 2), layerOf(hcp, 0), r));
    EXPECT_TRUE(directlyAbove(layerOf(hcp, 0), layerOf(hcp, 2), r));
    EXPECT_TRUE(noneAbove(layerOf(hcp, 1), layerOf(hcp, 0), r));

    const auto ccp = closePackedStack("ABCA", 1.0f, 2);
    EXPECT_TRUE(directlyAbove(layerOf(ccp, 3), layerOf(ccp, 0), r));
    EXPECT_TRUE(noneAbove(layerOf(ccp, 2), layerOf(ccp, 0), r));
    EXPECT_TRUE(noneAbove(layerOf(ccp, 2), layerOf(ccp, 1), r));
    EXPECT_TRUE(noneAbove(layerOf(ccp, 1), layerOf(ccp, 0), r));
}

TEST(ClosePackedStack, LayersRiseAlongYByTwoRadiiRootTwoThirds) {
    for (const Stacking& c : {Stacking{"ABA", 1.0f}, Stacking{"ABCA", 0.5f}, Stacking{"CBCAB", 2.0f}}) {
        const std::string sequence = c.sequence;
        const auto stack = closePackedStack(sequence, c.radius, 2);
        const double spacing = 2 * c.radius * std::sqrt(2.0 / 3.0);
        EXPECT_NEAR(layerSpacing(c.radius), spacing, 1e-9);
        const float bottom = stack.front().position.y;
        for (const LatticeSphere& s : stack) {
            EXPECT_NEAR(s.position.y - bottom, s.layer * spacing, 1e-4 * c.radius) << sequence;
            EXPECT_EQ(s.site, sequence[static_cast<std::size_t>(s.layer)]) << sequence;
        }
    }
}

TEST(ClosePackedStack, LayersAreMatchingHexagonalPatchesCentredOnTheOrigin) {
    struct Case {
        const char* sequence;
        int rings;
        std::vector<int> counts;  // per layer
    };
    const Case cases[] = {
        {"ABA", 1, {7, 3, 7}},
        {"ABCA", 1, {7, 3, 3, 7}},
        {"ABCA", 2, {19, 12, 12, 19}},
        {"BAC", 3, {27, 37, 27}},
    };
    for (const Case& c : cases) {
        const auto stack = closePackedStack(c.sequence, 1.0f, c.rings);
        Vec3 centroid(0.0f);
        for (const LatticeSphere& s : stack) centroid += s.position / static_cast<float>(stack.size());
        EXPECT_LT(glm::length(centroid), 1e-5f) << c.sequence;
        for (int layer = 0; layer < static_cast<int>(c.counts.size()); ++layer) {
            const auto spheres = layerOf(stack, layer);
            EXPECT_EQ(static_cast<int>(spheres.size()), c.counts[static_cast<std::size_t>(layer)])
                << c.sequence << " layer " << layer;
            // Every layer's patch is centred over the same point.
            Vec3 middle(0.0f);
            for (const LatticeSphere& s : spheres) middle += s.position / static_cast<float>(spheres.size());
            EXPECT_LT(std::hypot(middle.x, middle.z), 1e-5f) << c.sequence << " layer " << layer;
            // ... and reaches no further out than the A hexagon's corners.
            for (const LatticeSphere& s : spheres)
                EXPECT_LE(std::hypot(s.position.x, s.position.z), 2.0f * c.rings + 1e-4f);
        }
    }
}

TEST(ClosePackedStack, RejectsStacksThatCannotBeBuilt) {
    EXPECT_THROW(closePackedStack("AAB", 1.0f, 1), std::invalid_argument);  // same sites, overlapping spheres
    EXPECT_THROW(closePackedStack("ABCC", 1.0f, 1), std::invalid_argument);
    EXPECT_THROW(closePackedStack("ABD", 1.0f, 1), std::invalid_argument);
    EXPECT_THROW(closePackedStack("aba", 1.0f, 1), std::invalid_argument);
    EXPECT_THROW(closePackedStack("ABA", 0.0f, 1), std::invalid_argument);
    EXPECT_THROW(closePackedStack("ABA", -1.0f, 1), std::invalid_argument);
    EXPECT_THROW(closePackedStack("ABA", 1.0f, 0), std::invalid_argument);
    EXPECT_TRUE(closePackedStack("", 1.0f, 2).empty());
    EXPECT_EQ(closePackedStack("C", 1.0f, 1).size(), 3u);
}

// Between two layers every hole has its spheres at the right distance; far
// from the rim of a large patch there are two tetrahedral holes and one
// octahedral hole for each sphere of one layer.
TEST(ClosePackedHoles, TwoTetrahedralAndOneOctahedralPerSphere) {
    const float r = 0.5f;
    for (const char* sequence : {"ABA", "ABCA"}) {
        const auto stack = closePackedStack(sequence, r, 6);
        const auto holes = closePackedHoles(sequence, r, 6, 0);
        int tetrahedral = 0, octahedral = 0, lower = 0;
        const double inner = 6 * r;  // well inside the patch (its corners are 12 r out)
        for (const LatticeSphere& s : stack)
            if (s.layer == 0 && std::hypot(s.position.x, s.position.z) < inner) ++lower;
        for (const LatticeHole& h : holes) {
            int around = 0;
            for (const LatticeSphere& s : stack) {
                const double d = glm::distance(h.position, s.position);
                EXPECT_GE(d, r * (h.octahedral ? std::sqrt(2.0) : std::sqrt(1.5)) - 1e-4) << sequence;
                around += d < r * (h.octahedral ? std::sqrt(2.0) : std::sqrt(1.5)) + 1e-4;
            }
            EXPECT_EQ(around, h.octahedral ? 6 : 4) << sequence;
            if (std::hypot(h.position.x, h.position.z) < inner) ++(h.octahedral ? octahedral : tetrahedral);
        }
        EXPECT_NEAR(static_cast<double>(tetrahedral) / lower, 2.0, 0.15) << sequence;
        EXPECT_NEAR(static_cast<double>(octahedral) / lower, 1.0, 0.1) << sequence;
    }
    EXPECT_THROW(closePackedHoles("ABA", 0.5f, 2, 2), std::invalid_argument);
}

// --- unit cells ---------------------------------------------------------------

struct CellCase {
    const char* name;
    std::function<UnitCell(float)> build;
    int atoms;    // whole atoms' worth inside
    int spheres;  // centres in or on the cell
    std::size_t edges;
    const char* count;  // the sum a student writes
};

const std::vector<CellCase>& cellCases() {
    static const std::vector<CellCase> cases = {
        {"hexagonal prism", hcpUnitCell, 6, 17, 18, "12 \xC3\x97 \xE2\x85\x99 + 2 \xC3\x97 \xC2\xBD + 3 \xC3\x97 1 = 6"},
        {"face-centred cube", fccUnitCell, 4, 14, 12, "8 \xC3\x97 \xE2\x85\x9B + 6 \xC3\x97 \xC2\xBD = 4"},
    };
    return cases;
}

TEST(UnitCell, BothCloseStackingsFillTheSameFraction) {
    for (const CellCase& c : cellCases())
        for (float r : {1.0f, 0.4f}) {
            const UnitCell cell = c.build(r);
            EXPECT_NEAR(packingFraction(cell), kClosePacked, 1e-9) << c.name;
            EXPECT_NEAR(cell.occupiedVolume / (4.0 / 3.0 * kPi * std::pow(r, 3)), c.atoms, 1e-9) << c.name;
            EXPECT_EQ(static_cast<int>(cell.spheres.size()), c.spheres) << c.name;
            EXPECT_EQ(cell.edges.size(), c.edges) << c.name;
            EXPECT_EQ(atomCount(cell), c.count) << c.name;
        }
}

TEST(UnitCell, OutlineCornersCarrySpheres) {
    for (const CellCase& c : cellCases()) {
        const UnitCell cell = c.build(1.0f);
        for (const auto& [from, to] : cell.edges)
            for (Vec3 corner : {from, to})
                EXPECT_TRUE(std::any_of(cell.spheres.begin(), cell.spheres.end(), [&](const LatticeSphere& s) {
                    return glm::distance(s.position, corner) < 1e-4f;
                })) << c.name;
    }
}

TEST(UnitCell, HexagonalPrismHasTheIdealAxialRatio) {
    // Sides of the hexagon are 2r, the height two layer spacings: c/a = sqrt(8/3).
    const UnitCell cell = hcpUnitCell(1.0f);
    std::map<long, int> lengths;  // in 1e-4 r
    for (const auto& [from, to] : cell.edges) ++lengths[std::lround(glm::distance(from, to) * 1e4)];
    EXPECT_EQ(lengths, (std::map<long, int>{{20000, 12}, {std::lround(2 * std::sqrt(8.0 / 3.0) * 1e4), 6}}));
}

// The cube's three edges from its lowest corner.
struct Cube {
    Vec3 corner;
    Vec3 axes[3];
};

Cube cubeOf(const UnitCell& cell) {
    Cube cube{cell.edges.front().first, {}};
    for (const auto& [from, to] : cell.edges)
        for (Vec3 p : {from, to})
            if (p.y < cube.corner.y) cube.corner = p;
    int n = 0;
    for (const auto& [from, to] : cell.edges) {
        if (glm::distance(from, cube.corner) < 1e-4f)
            cube.axes[n++] = to - from;
        else if (glm::distance(to, cube.corner) < 1e-4f)
            cube.axes[n++] = from - to;
    }
    EXPECT_EQ(n, 3);
    return cube;
}

TEST(UnitCell, FccCubeStandsOnABodyDiagonalThroughTheStack) {
    const float r = 1.0f;
    const UnitCell cell = fccUnitCell(r);
    const Cube cube = cubeOf(cell);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(glm::length(cube.axes[i]), 2 * std::sqrt(2.0f) * r, 1e-4f);
        EXPECT_NEAR(glm::dot(cube.axes[i], cube.axes[(i + 1) % 3]), 0.0f, 1e-4f);
    }
    const Vec3 diagonal = cube.axes[0] + cube.axes[1] + cube.axes[2];
    EXPECT_NEAR(diagonal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(diagonal.z, 0.0f, 1e-4f);
    EXPECT_NEAR(diagonal.y, 3 * layerSpacing(r), 1e-4f);

    // Its spheres are the ABCA stack's, layers of 1, 6, 6 and 1.
    const auto stack = closePackedStack("ABCA", r, 3);
    std::map<int, int> perLayer;
    for (const LatticeSphere& s : cell.spheres) {
        ++perLayer[s.layer];
        EXPECT_EQ(s.site, "ABCA"[s.layer]);
        EXPECT_TRUE(std::any_of(stack.begin(), stack.end(),
                                [&](const LatticeSphere& t) {
                                    return glm::distance(t.position, s.position) < 1e-4f * r && t.layer == s.layer &&
                                           t.site == s.site;
                                }))
            << "layer " << s.layer;
    }
    EXPECT_EQ(perLayer, (std::map<int, int>{{0, 1}, {1, 6}, {2, 6}, {3, 1}}));
}

TEST(UnitCell, HexagonalPrismHoldsTheSpheresOfAnAbaStack) {
    const UnitCell cell = hcpUnitCell(0.5f);
    const auto stack = closePackedStack("ABA", 0.5f, 1);
    ASSERT_EQ(cell.spheres.size(), stack.size());
    for (std::size_t s = 0; s < stack.size(); ++s) {
        EXPECT_LT(glm::distance(cell.spheres[s].position, stack[s].position), 1e-5f);
        EXPECT_EQ(cell.spheres[s].site, stack[s].site);
    }
}

// Share of the cell's volume that lies inside some sphere of the stack,
// counted on a grid of points through the cell.
template <class Inside, class Point>
double coveredFraction(const std::vector<LatticeSphere>& stack, float r, int steps, Point point, Inside inside) {
    long in = 0, covered = 0;
    for (int i = 0; i < steps; ++i)
        for (int j = 0; j < steps; ++j)
            for (int k = 0; k < steps; ++k) {
                const Vec3 p = point((i + 0.5f) / steps, (j + 0.5f) / steps, (k + 0.5f) / steps);
                if (!inside(p)) continue;
                ++in;
                covered += std::any_of(stack.begin(), stack.end(),
                                       [&](const LatticeSphere& s) { return glm::distance(s.position, p) < r; });
            }
    return static_cast<double>(covered) / static_cast<double>(in);
}

TEST(UnitCell, OccupiedShareMatchesTheSpheresThatReachIntoTheCell) {
    const float r = 1.0f;
    {
        // The prism: |y| up to one layer spacing, within the hexagon of corners 2r out.
        const UnitCell cell = hcpUnitCell(r);
        const float half = static_cast<float>(layerSpacing(r));
        const auto stack = closePackedStack("ABA", r, 3);  // also the neighbouring prisms' spheres
        const double share = coveredFraction(
            stack, r, 90,
            [&](float u, float v, float w) {
                return Vec3(4 * r * (u - 0.5f), 2 * half * (v - 0.5f), 4 * r * (w - 0.5f));
            },
            [&](Vec3 p) {
                for (float degrees : {30.0f, 90.0f, 150.0f}) {
                    const float a = glm::radians(degrees);
                    if (std::abs(p.x * std::cos(a) + p.z * std::sin(a)) > std::sqrt(3.0f) * r) return false;
                }
                return true;
            });
        EXPECT_NEAR(share, packingFraction(cell), 0.004);
    }
    {
        const UnitCell cell = fccUnitCell(r);
        const Cube cube = cubeOf(cell);
        const auto stack = closePackedStack("ABCA", r, 3);
        const double share = coveredFraction(
            stack, r, 90,
            [&](float u, float v, float w) {
                return cube.corner + u * cube.axes[0] + v * cube.axes[1] + w * cube.axes[2];
            },
            [](Vec3) { return true; });
        EXPECT_NEAR(share, packingFraction(cell), 0.004);
    }
}

}  // namespace
}  // namespace atomscope
