// The reaction screens in motion: scrubbing, playing and gliding between the
// steps, as a student drives them through the slider and the buttons.
#include <gtest/gtest.h>

#include <set>

#include "content/molecule_model.h"
#include "appdata/bond_order.h"
#include "platform/renderer.h"
#include "screens/all_screens.h"
#include "support/reaction_screens.h"

namespace atomscope {
namespace {

bool isBond(const Object& o) { return o.name().rfind("bond", 0) == 0; }

struct Reaction : testing::ReactionApp {
    using ReactionApp::ReactionApp;
    void scrub(float value) {
        app.engine.moveSlider(*find("ReactionSlider"), value);
        app.frame();
    }
    std::string text(const char* label) { return find(label)->get<Label>().text(); }
    // The one top-level 3D object shown: a step or the motion between two.
    Object* shownModel() {
        Object* shown = nullptr;
        for (Object* o : s().objects())
            if (!o->parent() && o->shown() && !o->find<Widget>() && (o->name().rfind("Step ", 0) == 0 || o->name().rfind("Motion ", 0) == 0)) {
                EXPECT_EQ(shown, nullptr) << "both " << shown->name() << " and " << o->name() << " shown";
                shown = o;
            }
        return shown;
    }
};

// The models of a step or motion object: its children with atoms of their own, or itself.
std::vector<Object*> modelsOf(Object& o) {
    std::vector<Object*> out;
    for (Object* c : o.children())
        if (std::any_of(c->children().begin(), c->children().end(), [](const Object* p) { return isAtom(*p); }))
            out.push_back(c);
    if (out.empty()) out.push_back(&o);
    return out;
}

std::vector<Vec3> atoms(const Object& model) {
    std::vector<Vec3> out;
    for (const Object* c : model.children())
        if (isAtom(*c)) out.push_back(c->localPosition());
    return out;
}

std::set<std::string> bondNames(const Object& model, bool shownOnly = false) {
    std::set<std::string> out;
    for (const Object* c : model.children())
        if (isBond(*c) && (!shownOnly || (c->shown() && c->localScale().x > 0.0f))) out.insert(c->name());
    return out;
}

// The model of the same name in another step, or that step's only model.
Object& counterpart(Object& step, const Object& model) {
    const auto models = modelsOf(step);
    for (Object* m : models)
        if (m->name() == model.name()) return *m;
    return *models.front();
}

class ReactionMotion : public ::testing::TestWithParam<std::string> {};

// Between two steps every atom travels within reach of the straight way
// from its old place to its new (a turning piece swings out a little), and
// no two atoms come closer than they are at either end, or than a bond
// allows: no atom passes through another.
TEST_P(ReactionMotion, AtomsMoveBetweenTheStepsWithoutPassingThroughOneAnother) {
    Reaction r(GetParam());
    const int steps = r.stepCount();
    for (int k = 1; k < steps; ++k) {
        Object& from = *r.find("Step " + std::to_string(k));
        Object& to = *r.find("Step " + std::to_string(k + 1));
        for (int i = 1; i < 10; ++i) {
            r.scrub(static_cast<float>(k - 1) + 0.1f * static_cast<float>(i));
            Object* moving = r.shownModel();
            ASSERT_TRUE(moving && moving->name() == "Motion " + std::to_string(k)) << k << " " << i;
            for (Object* model : modelsOf(*moving)) {
                const auto now = atoms(*model), a = atoms(counterpart(from, *model)), b = atoms(counterpart(to, *model));
                ASSERT_EQ(now.size(), b.size());
                ASSERT_EQ(a.size(), b.size());
                for (std::size_t p = 0; p < now.size(); ++p) {
                    const float way = glm::distance(a[p], b[p]);
                    EXPECT_LE(glm::distance(now[p], a[p]) + glm::distance(now[p], b[p]), 1.5f * way + 0.3f)
                        << GetParam() << " step " << k << " atom " << p + 1 << " at " << i;
                    for (std::size_t q = p + 1; q < now.size(); ++q) {
                        const float least = std::min(glm::distance(a[p], a[q]), glm::distance(b[p], b[q]));
                        EXPECT_GE(glm::distance(now[p], now[q]), std::min(0.85f * least, 1.2f))
                            << GetParam() << " step " << k << " atoms " << p + 1 << ", " << q + 1 << " at " << i;
                    }
                }
            }
        }
    }
}

// Playing from the first step to the last, every frame shows one model
// with bonds: in motion, every bond both neighbouring steps share is drawn.
TEST_P(ReactionMotion, EveryFrameOfAPlayShowsBonds) {
    Reaction r(GetParam());
    const int steps = r.stepCount();
    r.press("PlayButton", 1);
    EXPECT_EQ(r.find("PlayButton")->get<Button>().text, "Pause");
    std::set<int> captionsSeen;
    int frames = 0, inMotion = 0;
    for (; r.find("PlayButton")->get<Button>().text == "Pause" && frames < 3000; ++frames) {
        r.app.frame();
        Object* shown = r.shownModel();
        ASSERT_NE(shown, nullptr) << "frame " << frames;
        captionsSeen.insert(std::stoi(r.text("StepCounter").substr(5)));
        for (Object* model : modelsOf(*shown)) {
            const auto drawn = bondNames(*model, true);
            ASSERT_FALSE(drawn.empty()) << shown->name() << " frame " << frames;
            if (shown->name().rfind("Motion ", 0) != 0) continue;
            ++inMotion;
            const int k = std::stoi(shown->name().substr(7));
            const auto before = bondNames(counterpart(*r.find("Step " + std::to_string(k)), *model));
            const auto after = bondNames(counterpart(*r.find("Step " + std::to_string(k + 1)), *model));
            for (const std::string& bond : before)
                if (after.count(bond)) {
                    EXPECT_TRUE(drawn.count(bond)) << bond << " missing in " << shown->name();
                }
        }
    }
    EXPECT_LT(frames, 3000) << "the play never ends";
    EXPECT_GT(inMotion, 60 * (steps - 1));
    EXPECT_EQ(captionsSeen.size(), static_cast<std::size_t>(steps));
    EXPECT_EQ(r.text("StepCounter"), "Step " + std::to_string(steps) + " of " + std::to_string(steps));
    EXPECT_EQ(r.find("PlayButton")->get<Button>().text, "Play");
    // At rest, nothing is left to draw.
    r.app.frame(2);
    EXPECT_FALSE(r.app.engine.wantsFrame());
}

// The slider reaches every step, its caption and counter with it; between
// steps the nearest step's caption shows, and Next and Previous still land
// on whole steps.
TEST_P(ReactionMotion, TheSliderReachesEveryStepAndItsCaption) {
    Reaction r(GetParam());
    const int steps = r.stepCount();
    std::vector<std::string> captions;
    for (int k = 0; k < steps; ++k) {
        r.scrub(static_cast<float>(k));
        EXPECT_EQ(r.shownModel(), r.find("Step " + std::to_string(k + 1)));
        EXPECT_EQ(r.text("StepCounter"), "Step " + std::to_string(k + 1) + " of " + std::to_string(steps));
        captions.push_back(r.text("Caption"));
        if (k > 0) {
            EXPECT_NE(captions[k], captions[k - 1]);
        }
    }
    r.scrub(0.4f);
    EXPECT_EQ(r.text("Caption"), captions[0]);
    r.scrub(0.6f);
    EXPECT_EQ(r.text("Caption"), captions[1]);
    r.press("NextStep", 60);
    EXPECT_FLOAT_EQ(r.find("ReactionSlider")->get<Slider>().value(), 1.0f);  // the next whole step
    r.scrub(0.6f);
    r.press("PreviousStep", 60);
    EXPECT_FLOAT_EQ(r.find("ReactionSlider")->get<Slider>().value(), 0.0f);
    EXPECT_FALSE(r.app.engine.wantsFrame());
}

INSTANTIATE_TEST_SUITE_P(Reactions, ReactionMotion, ::testing::ValuesIn(testing::reactionScreens()),
                         [](const auto& info) { return info.param; });

// A teacher slows the play down: at half speed it has gone half as far;
// pausing stops it where it is, and the model still turns under a finger.
TEST(ReactionPlay, SlowsDownPausesAndTurnsWhilePlaying) {
    Reaction fast("SN2_reaction"), slow("SN2_reaction");
    slow.press("SpeedButton");
    EXPECT_EQ(slow.find("SpeedButton")->get<Button>().text, "Speed \xC2\xBD\xC3\x97");
    fast.press("PlayButton", 1);
    slow.press("PlayButton", 1);
    fast.app.frame(60);
    slow.app.frame(60);
    const float f = fast.find("ReactionSlider")->get<Slider>().value();
    const float s = slow.find("ReactionSlider")->get<Slider>().value();
    EXPECT_GT(f, 0.1f);
    EXPECT_NEAR(s, 0.5f * f, 0.02f);

    Object* shown = slow.shownModel();
    const Quat before = shown->rotation();
    slow.app.input.touchMoved(0, {640, 360});
    slow.app.frame();
    slow.app.input.touchMoved(0, {700, 330});
    slow.app.frame();
    slow.app.input.touchEnded(0);
    EXPECT_LT(std::abs(glm::dot(slow.shownModel()->rotation(), before)), 1.0f - 1e-5f);
    EXPECT_GT(slow.find("ReactionSlider")->get<Slider>().value(), s);

    slow.press("PlayButton", 1);
    const float paused = slow.find("ReactionSlider")->get<Slider>().value();
    slow.app.frame(30);
    EXPECT_FLOAT_EQ(slow.find("ReactionSlider")->get<Slider>().value(), paused);
    EXPECT_FALSE(slow.app.engine.wantsFrame());
}

}  // namespace
}  // namespace atomscope
