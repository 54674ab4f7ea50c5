// The three reaction screens, stepped through as a user presses their
// buttons (the window's press path: a queued press, taken in the next frame).
#include <gtest/gtest.h>

#include <map>

#include "platform/renderer.h"
#include "screens/all_screens.h"
#include "support/reaction_screens.h"

namespace atomscope {
namespace {

bool isBond(const Object& o) { return o.name().rfind("bond", 0) == 0; }

Object* child(const Object& parent, const std::string& name) {
    for (Object* c : parent.children())
        if (c->name() == name) return c;
    return nullptr;
}

// Every bond stick under `root`, at any depth.
void collectBonds(const Object& root, std::vector<const Object*>& out) {
    for (const Object* c : root.children()) {
        if (isBond(*c)) out.push_back(c);
        collectBonds(*c, out);
    }
}

struct Reaction : testing::ReactionApp {
    using ReactionApp::ReactionApp;
    Object& step(int k) { return *s().findAny("Step " + std::to_string(k)); }
    bool enabled(const char* button) { return s().findAny(button)->get<Button>().enabled(); }
    std::string counter() { return s().findAny("StepCounter")->get<Label>().text(); }
};

// Press orders, each press followed by a number of frames: 1 presses again
// in the middle of the atoms' slide, 60 lets it finish.
struct Presses {
    const char* name;
    std::vector<std::pair<const char*, int>> presses;
};

class ReactionBonds : public ::testing::TestWithParam<std::tuple<const char*, Presses>> {};

TEST_P(ReactionBonds, EveryStepShowsItsOwnBondsWhateverTheOrderOfPresses) {
    const auto& [screen, order] = GetParam();
    Reaction r(screen);
    const int steps = r.stepCount();
    ASSERT_GE(steps, 2);
    int expected = 0;
    for (const auto& [button, frames] : order.presses) {
        r.press(button, frames);
        expected = std::clamp(expected + (std::string(button) == "NextStep" ? 1 : -1), 0, steps - 1);
    }
    r.app.frame(60);
    ASSERT_EQ(r.counter(), "Step " + std::to_string(expected + 1) + " of " + std::to_string(steps));
    for (int k = 1; k <= steps; ++k) {
        std::vector<const Object*> bonds;
        collectBonds(r.step(k), bonds);
        ASSERT_FALSE(bonds.empty()) << "step " << k;
        for (const Object* b : bonds) EXPECT_EQ(b->shown(), k == expected + 1) << "step " << k << " " << b->path();
    }
    // The ends: nothing before the first step, nothing after the last.
    EXPECT_EQ(r.enabled("PreviousStep"), expected > 0);
    EXPECT_EQ(r.enabled("NextStep"), expected < steps - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ReactionBonds,
    ::testing::Combine(::testing::Values("MarkownikoffRule", "SN2_reaction", "GrignardReagentFormation"),
                       ::testing::Values(Presses{"none", {}}, Presses{"next", {{"NextStep", 60}}},
                                         Presses{"next_back", {{"NextStep", 60}, {"PreviousStep", 60}}},
                                         Presses{"past_the_end", {{"NextStep", 1}, {"NextStep", 1}, {"NextStep", 1}}},
                                         Presses{"back_mid_slide", {{"NextStep", 3}, {"PreviousStep", 3}}},
                                         Presses{"before_the_start", {{"PreviousStep", 60}, {"NextStep", 2}}},
                                         Presses{"there_and_back", {{"NextStep", 60}, {"NextStep", 60},
                                                                    {"PreviousStep", 2}, {"PreviousStep", 60},
                                                                    {"NextStep", 60}}})),
    [](const auto& info) {
        std::string screen = std::get<0>(info.param);
        return screen + "_" + std::get<1>(info.param).name;
    });

TEST(ReactionButtons, ADisabledButtonIgnoresPresses) {
    Reaction r("GrignardReagentFormation");
    r.press("NextStep", 60);
    ASSERT_FALSE(r.enabled("NextStep"));
    Button& next = r.s().findAny("NextStep")->get<Button>();
    int pressed = 0;
    next.onClick.push_back([&] { ++pressed; });
    r.press("NextStep", 1);
    EXPECT_EQ(pressed, 0);
    r.press("PreviousStep", 1);
    r.press("NextStep", 1);
    EXPECT_EQ(pressed, 1);
}

// The two paths of the addition stand side by side as alternatives: each
// keeps its own atoms from carbocation to product, and a drag turns each
// about its own middle.
TEST(MarkovnikovScreen, ThePathsAreAlternativesSideBySide) {
    Reaction r("MarkownikoffRule");
    ASSERT_EQ(r.stepCount(), 3);
    r.press("NextStep", 60);
    Object& cations = r.step(2);
    Object* major = child(cations, "Major path");
    Object* minor = child(cations, "Minor path");
    ASSERT_TRUE(major && minor);
    EXPECT_TRUE(major->shown());
    EXPECT_TRUE(minor->shown());
    // Apart on the screen, not overlapping.
    EXPECT_GT(glm::distance(major->position(), minor->position()), 4.0f);

    const Vec3 majorAt = major->position(), minorAt = minor->position();
    r.app.input.touchMoved(0, {640, 360});
    r.app.frame();
    r.app.input.touchMoved(0, {700, 330});
    r.app.frame();
    r.app.input.touchEnded(0);
    r.app.frame();
    EXPECT_LT(glm::distance(major->position(), majorAt), 1e-4f);
    EXPECT_LT(glm::distance(minor->position(), minorAt), 1e-4f);
    EXPECT_NE(major->rotation(), Quat(1, 0, 0, 0));
    EXPECT_NEAR(std::abs(glm::dot(major->rotation(), minor->rotation())), 1.0f, 1e-5f);
    // The way back to the start view brings both back, in their places.
    const Quat turned = major->rotation();
    r.press("ResetViewButton", 1);
    EXPECT_LT(std::abs(glm::dot(major->rotation(), turned)), 1.0f - 1e-4f);
    EXPECT_LT(glm::distance(major->position(), majorAt), 1e-4f);
    EXPECT_LT(glm::distance(minor->position(), minorAt), 1e-4f);

    // Mid-way to the products, each path's bromide is on its way from its
    // own carbocation's side to its own product, in the motion between the steps.
    auto bromine = [](Object& model) -> Object& {
        for (Object* c : model.children())
            if (c->name().rfind("Br", 0) == 0) return *c;
        throw std::runtime_error("no bromine in " + model.name());
    };
    const Vec3 majorBrFrom = bromine(*major).localPosition(), minorBrFrom = bromine(*minor).localPosition();
    r.press("NextStep", 20);
    Object& moving = *r.s().findAny("Motion 2");
    ASSERT_TRUE(moving.shown());
    const std::pair<const char*, Vec3> paths[] = {{"Major path", majorBrFrom}, {"Minor path", minorBrFrom}};
    Vec3 now[2];
    for (int i = 0; i < 2; ++i) now[i] = bromine(*child(moving, paths[i].first)).localPosition();
    r.app.frame(60);
    Object& products = r.step(3);
    for (int i = 0; i < 2; ++i) {
        const auto& [name, from] = paths[i];
        const Vec3 to = bromine(*child(products, name)).localPosition();
        const Vec3 line = glm::normalize(to - from);
        const Vec3 d = now[i] - from;
        EXPECT_GT(glm::distance(now[i], to), 0.1f) << name;
        EXPECT_GT(glm::distance(now[i], from), 0.1f) << name;
        EXPECT_LT(glm::length(d - glm::dot(d, line) * line), 0.05f) << name;
    }
    EXPECT_TRUE(child(products, "Major path")->shown());
    EXPECT_TRUE(child(products, "Minor path")->shown());
}

TEST(SN2Screen, TheTransitionStateDrawsItsPartialBondsDashedAndSeeThrough) {
    Reaction r("SN2_reaction");
    r.press("NextStep", 60);
    EXPECT_NE(r.s().findAny("Caption")->get<Label>().text().find("partial"), std::string::npos);
    std::map<std::string, std::vector<const Object*>> sticks;  // each bond's object holds its sticks
    for (const Object* c : r.step(2).children())
        if (isBond(*c))
            for (const Object* stick : c->children()) sticks[c->name()].push_back(stick);
    for (const auto& [name, parts] : sticks) {
        const bool partial = name == "bond C1-O6" || name == "bond C1-Br5";
        for (const Object* p : parts)
            EXPECT_EQ(p->get<MeshRenderer>().material()->transparent, partial) << name;
        if (partial) EXPECT_GT(parts.size(), 4u) << name << " is dashed";
        else EXPECT_EQ(parts.size(), 2u) << name << " is one solid stick in two colours";
    }
    EXPECT_TRUE(sticks.count("bond C1-O6") && sticks.count("bond C1-Br5"));
}

}  // namespace
}  // namespace atomscope
