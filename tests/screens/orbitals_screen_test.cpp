// The orbital screen as a student uses it: its buttons, headings, the sizes
// toggle and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/renderer.h"
#include "screens/all_screens.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

struct OrbitalsScreen : ::testing::Test {
    testing::TestApp app;
    void SetUp() override {
        registerAllScreens(app.registry);
        app.open("Orbitals");
        app.frame();
    }
    Object& find(const std::string& name) {
        Object* o = app.screen().findAny(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    void click(const std::string& name) {
        app.engine.pressButton(find(name));
        app.frame();
    }
    std::string heading() { return find("Heading").get<Label>().text(); }
    // The orbital models whose lobes are built, by name.
    std::vector<std::string> built() {
        std::vector<std::string> names;
        for (Object* o : app.screen().objects())
            if (o->name() == "lobes" && !o->children().empty()) names.push_back(o->parent()->name());
        return names;
    }
};

TEST_F(OrbitalsScreen, EveryOrbitalButtonShowsItsOrbitalUnderTheSameName) {
    const struct {
        const char* family;
        int orbitals;
    } families[] = {{"pFamily", 3}, {"dFamily", 5}, {"fFamily", 7}};
    int offered = 1;  // 1s, from the main group
    std::vector<std::string> headings = {heading()};
    for (const auto& f : families) {
        click(f.family);
        Object& menu = find(std::string(f.family) + " menu");
        ASSERT_TRUE(menu.shown());
        int buttons = 0;
        for (Object* child : menu.children()) {
            const auto* button = child->find<Button>();
            if (!button || child->name() == std::string(f.family) + " back") continue;
            click(child->name());
            ++buttons;
            EXPECT_EQ(heading(), button->text + " orbital") << child->name();
            int shown = 0;
            for (Object* o : app.screen().objects())
                if (o->parent() == nullptr && o->name().ends_with(" orbital") && o->shown()) ++shown;
            EXPECT_EQ(shown, 1) << child->name();
            headings.push_back(heading());
        }
        EXPECT_EQ(buttons, f.orbitals) << f.family;
        offered += buttons;
        click(std::string(f.family) + " back");
    }
    EXPECT_EQ(offered, 16);
    std::sort(headings.begin(), headings.end());
    EXPECT_EQ(std::unique(headings.begin(), headings.end()), headings.end()) << "two orbitals share a heading";
    for (const std::string& h : headings) EXPECT_EQ(h.find_first_of("^P"), std::string::npos) << h;
}

TEST_F(OrbitalsScreen, BuildsEachOrbitalWhenItIsFirstShown) {
    EXPECT_EQ(built(), std::vector<std::string>{"1s orbital"});
    click("fFamily");
    click("4f x(5x²−3r²) button");
    click("4f x(5x²−3r²) button");
    click("4f xyz button");
    EXPECT_EQ(built(), (std::vector<std::string>{"1s orbital", "4f(xyz) orbital", "4f(x3) orbital"}));
    int lobes = 0;
    for (Object* o : app.screen().objects()) lobes += o->find<MeshRenderer>() && o->parent()->name() == "lobes";
    EXPECT_EQ(lobes, 1 + 2 + 2);  // 1s has no negative phase; chosen twice, built once
}

TEST_F(OrbitalsScreen, ToScaleToggleShowsTrueSizesWithTheLargestInView) {
    const std::string fitted = find("ScaleNote").get<Label>().text();
    EXPECT_NE(fitted.find("Not to scale"), std::string::npos);
    click("fFamily");
    click("4f z(5z²−3r²) button");
    click("ToScaleToggle");
    EXPECT_NE(find("ScaleNote").get<Label>().text().find("To scale"), std::string::npos);
    float s1 = 0, f3 = 0;
    for (Object* o : app.screen().objects()) {
        if (o->name() != "lobes") continue;
        if (o->parent()->name() == "1s orbital") s1 = o->localScale().x;
        if (o->parent()->name() == "4f(z3) orbital") f3 = o->localScale().x;
    }
    EXPECT_NEAR(f3 / s1, 12.0, 0.3);  // 32.1 bohr against 2.67

    // Every vertex of the largest orbital, at true size, falls on the screen.
    const Camera& camera = *app.screen().mainCamera();
    for (Object* o : app.screen().objects()) {
        const auto* lobe = o->find<MeshRenderer>();
        if (!lobe || o->parent()->name() != "lobes" || o->parent()->parent()->name() != "4f(z3) orbital") continue;
        for (const Vec3& p : lobe->mesh()->positions) {
            const auto pixel = camera.worldToScreen(Vec3(o->worldMatrix() * glm::vec4(p, 1)));
            ASSERT_TRUE(pixel);
            ASSERT_TRUE(pixel->x >= 0 && pixel->x <= 1280 && pixel->y >= 0 && pixel->y <= 720);
        }
    }
    click("ToScaleToggle");
    EXPECT_EQ(find("ScaleNote").get<Label>().text(), fitted);
}

TEST_F(OrbitalsScreen, BackKeyClosesTheSubMenuAndThenLeavesForTheModelsMenu) {
    app.engine.setAndroid(true);
    click("dFamily");
    click("3d xy button");
    app.input.setBackHeld(true);
    app.frame(10);  // held: the sub-menu closes, and the screen stays
    EXPECT_EQ(app.screen().name(), "Orbitals");
    EXPECT_TRUE(find("Families").shown());
    EXPECT_FALSE(find("dFamily menu").shown());
    EXPECT_EQ(heading(), "3d(xy) orbital");
    app.input.setBackHeld(false);
    app.frame();
    app.input.setBackHeld(true);
    app.frame();
    EXPECT_EQ(app.screen().name(), "3DmodelsMenu");
}

}  // namespace
}  // namespace atomscope
