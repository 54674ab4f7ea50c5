// The close-packed screens as a teacher uses them: Top view shows where each
// layer sits over the ones below, Build lays the layers down one at a time
// on the places it marks, and Compare puts hcp beside ccp.
#include <gtest/gtest.h>

#include <map>

#include "platform/camera.h"
#include "platform/widgets.h"
#include "screens/all_screens.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

struct Screenful {
    testing::TestApp app;
    Screen* screen = nullptr;
    explicit Screenful(const char* name) {
        registerAllScreens(app.registry);
        screen = &app.open(name);
        app.frame();
    }
    void press(const char* button) {
        app.engine.pressButton(*screen->findAny(button));
        app.frame(60);  // and let any turn finish
    }
    // The objects of that name, in the order the screen made them.
    std::vector<Object*> named(const std::string& name) const {
        std::vector<Object*> out;
        for (Object* o : screen->objects())
            if (o->name() == name) out.push_back(o);
        return out;
    }
    int shownCount(const std::string& name) const {
        int n = 0;
        for (Object* o : named(name)) n += o->shown();
        return n;
    }
};

// Where spheres stand on the layers' plane, in the stack's own frame (its
// layers stack along its y): what the top view shows without perspective.
std::vector<Vec2> seen(const Screenful&, const std::vector<Object*>& objects) {
    std::vector<Vec2> out;
    for (Object* o : objects) out.push_back({o->localPosition().x, o->localPosition().z});
    return out;
}

// How many of `a` have a point of `b` within `pixels`.
int covering(const std::vector<Vec2>& a, const std::vector<Vec2>& b, float pixels) {
    int n = 0;
    for (Vec2 p : a)
        for (Vec2 q : b)
            if (glm::distance(p, q) < pixels) {
                ++n;
                break;
            }
    return n;
}

const struct Stacking {
    const char* screen;
    const char* sequence;
} kStackings[] = {{"HCPStructure", "ABA"}, {"CCPStructure", "ABCA"}};

TEST(CrystalStacking, TopViewShowsWhichLayersSitOverEachOther) {
    for (const Stacking& st : kStackings) {
        SCOPED_TRACE(st.screen);
        Screenful s(st.screen);
        s.press("TopViewButton");
        // The stacking axis points at the camera (which looks along +z).
        const Vec3 up = s.screen->findAny("Packing")->rotation() * Vec3(0, 1, 0);
        EXPECT_NEAR(up.z, -1.0f, 1e-3f);
        const int layers = static_cast<int>(std::string(st.sequence).size());
        std::vector<std::vector<Vec2>> at;
        for (int k = 0; k < layers; ++k) at.push_back(seen(s, s.named("layer " + std::to_string(k))));
        // From above, layers on the same places coincide; layers on other places never do.
        for (int i = 0; i < layers; ++i)
            for (int j = i + 1; j < layers; ++j) {
                const int over = covering(at[static_cast<std::size_t>(j)], at[static_cast<std::size_t>(i)], 0.01f);
                if (st.sequence[i] == st.sequence[j]) EXPECT_EQ(over, static_cast<int>(at[static_cast<std::size_t>(j)].size())) << i << j;
                else EXPECT_EQ(over, 0) << i << " " << j;
            }
    }
}

TEST(CrystalStacking, BuildLaysEachLayerOnItsMarkedPlaces) {
    for (const Stacking& st : kStackings) {
        SCOPED_TRACE(st.screen);
        Screenful s(st.screen);
        s.press("BuildButton");
        const int layers = static_cast<int>(std::string(st.sequence).size());
        for (int k = 0; k < layers; ++k) EXPECT_EQ(s.shownCount("layer " + std::to_string(k)), 0);
        for (int k = 0; k < layers; ++k) {
            SCOPED_TRACE("layer " + std::to_string(k));
            // The marks stand where the layer will land.
            Object* marks = s.screen->findAny("Landing marks " + std::to_string(k));
            ASSERT_TRUE(marks);
            EXPECT_TRUE(marks->shown());
            std::vector<Object*> dots;
            for (Object* o : s.named("landing mark"))
                if (o->parent() == marks) dots.push_back(o);
            const auto spheres = s.named("layer " + std::to_string(k));
            EXPECT_EQ(covering(seen(s, dots), seen(s, spheres), 0.01f), static_cast<int>(spheres.size()));
            // Before the third layer both of its places are marked: the other one too.
            EXPECT_EQ(s.screen->findAny("Other landing marks")->shown(), k == 2);
            s.press("AddLayerButton");
            EXPECT_EQ(s.shownCount("layer " + std::to_string(k)), static_cast<int>(spheres.size()));
            EXPECT_FALSE(marks->shown());
        }
        // Done: every layer down, Build offered again.
        EXPECT_TRUE(s.screen->findAny("BuildButton")->shown());
        EXPECT_FALSE(s.screen->findAny("AddLayerButton")->shown());
        EXPECT_NE(s.screen->findAny("Facts")->get<Label>().text().find("12 others"), std::string::npos);
    }
}

// The third layer's other place is the stacking the screen does not build:
// over the first layer (A) on the ccp screen, over neither of the first two
// (C) on the hcp screen.
TEST(CrystalStacking, TheThirdLayersOtherPlaceIsTheOtherPacking) {
    for (const Stacking& st : kStackings) {
        SCOPED_TRACE(st.screen);
        Screenful s(st.screen);
        s.press("TopViewButton");
        std::vector<Object*> other;
        const Object* group = s.screen->findAny("Other landing marks");
        for (Object* o : s.named("landing mark"))
            if (o->parent() == group) other.push_back(o);
        const auto overFirst = covering(seen(s, other), seen(s, s.named("layer 0")), 0.01f);
        const auto overSecond = covering(seen(s, other), seen(s, s.named("layer 1")), 0.01f);
        EXPECT_EQ(overSecond, 0);
        if (std::string(st.sequence) == "ABA") EXPECT_EQ(overFirst, 0);
        else EXPECT_EQ(overFirst, static_cast<int>(other.size()));
    }
}

TEST(CrystalStacking, CompareShowsBothPackingsAndGivesTheViewBack) {
    Screenful s("HCPStructure");
    s.press("CompareToggle");
    EXPECT_TRUE(s.screen->findAny("Compared ABA")->shown());
    EXPECT_TRUE(s.screen->findAny("Compared ABCA")->shown());
    EXPECT_FALSE(s.screen->findAny("Packing")->shown());
    s.press("RotateLeftButton");  // turned together
    EXPECT_EQ(s.screen->findAny("Compared ABA")->localRotation(), s.screen->findAny("Compared ABCA")->localRotation());
    s.press("CompareToggle");
    EXPECT_TRUE(s.screen->findAny("Packing")->shown());
    EXPECT_FALSE(s.screen->findAny("Compared ABA")->shown());
}

}  // namespace
}  // namespace atomscope
