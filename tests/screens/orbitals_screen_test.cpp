// The orbital screen as a student uses it: the shell, subshell and member
// buttons, headings, the hybrids, the sizes toggle and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/orbitals.h"
#include "platform/camera.h"
#include "platform/renderer.h"
#include "screens/all_screens.h"
#include "screens/run_state.h"
#include "support/test_app.h"
#include "viewing/orbital_picker.h"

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
    OrbitalPicker& picker() { return find("OrbitalPicker").get<OrbitalPicker>(); }
    // The top-level models shown: one, whichever was chosen.
    std::vector<std::string> shownModels() {
        std::vector<std::string> names;
        for (Object* o : app.screen().objects())
            if (o->parent() == nullptr && o->shown() && !o->children().empty() &&
                o->children().front()->name() == "lobes")
                names.push_back(o->name());
        return names;
    }
    // The models whose lobes are built, by name.
    std::vector<std::string> built() {
        std::vector<std::string> names;
        for (Object* o : app.screen().objects())
            if (o->name() == "lobes" && !o->children().empty()) names.push_back(o->parent()->name());
        return names;
    }
    float lobeScale(const std::string& model) {
        return find(model).children().front()->localScale().x;
    }
};

TEST_F(OrbitalsScreen, EveryOrbitalUpToFourFIsChosenByShellLetterAndMember) {
    std::set<std::string> seen;
    for (int n = 1; n <= 4; ++n) {
        click("n=" + std::to_string(n));
        for (int l = 0; l < 4; ++l) {
            const Toggle& letter = find(std::string(1, kSubshellLetters[l]) + " subshell").get<Toggle>();
            EXPECT_EQ(letter.enabled(), l < n) << n << kSubshellLetters[l];
            if (l >= n) continue;
            click(std::string(1, kSubshellLetters[l]) + " subshell");
            for (bool general : {false, true}) {
                if (general && l != 3) continue;
                if (general) click("GeneralFSet");
                const std::vector<Shape> shapes = subshellShapes(l, general);
                for (std::size_t i = 0; i < 7; ++i) {
                    Object& member = find("member " + std::to_string(i + 1));
                    EXPECT_EQ(member.shown(), l > 0 && i < shapes.size());
                    if (!member.shown()) continue;
                    click(member.name());
                    const Orbital o{n, shapes[i]};
                    EXPECT_EQ(heading(), orbitalTitle(o) + " orbital");
                    EXPECT_EQ(member.get<Toggle>().text, shapeTitle(shapes[i]));
                    EXPECT_TRUE(member.get<Toggle>().on());
                    EXPECT_EQ(picker().key(), orbitalKey(o));
                    EXPECT_EQ(shownModels(), std::vector<std::string>{orbitalLabel(o) + " orbital"});
                    seen.insert(picker().key());
                }
                if (l == 0) {
                    EXPECT_EQ(heading(), std::to_string(n) + "s orbital");
                    seen.insert(picker().key());
                }
                if (general) click("GeneralFSet");
            }
        }
    }
    EXPECT_EQ(seen.size(), allOrbitals().size());
    EXPECT_EQ(find("GeneralFSet").shown(), true);  // left on f
}

TEST_F(OrbitalsScreen, AnotherShellKeepsTheOrbitalWhereItHasIt) {
    click("n=3");
    click("d subshell");
    click("member 5");
    EXPECT_EQ(heading(), "3d(z²) orbital");
    click("n=4");
    EXPECT_EQ(heading(), "4d(z²) orbital");
    click("n=2");  // no 2d: the highest subshell there is
    EXPECT_EQ(heading(), "2p(x) orbital");
    click("n=1");
    EXPECT_EQ(heading(), "1s orbital");
    EXPECT_FALSE(find("member 1").shown());
    click("p subshell");  // disabled at n = 1
    EXPECT_EQ(heading(), "1s orbital");
}

TEST_F(OrbitalsScreen, BuildsEachOrbitalWhenItIsFirstShown) {
    EXPECT_EQ(built(), std::vector<std::string>{"1s orbital"});
    ASSERT_TRUE(picker().select("4fx3"));
    ASSERT_TRUE(picker().select("4fx3"));
    ASSERT_TRUE(picker().select("3s"));
    EXPECT_EQ(built(), (std::vector<std::string>{"1s orbital", "4f(x3) orbital", "3s orbital"}));
    int lobes = 0;
    for (Object* o : app.screen().objects()) lobes += o->find<MeshRenderer>() && o->parent()->name() == "lobes";
    EXPECT_EQ(lobes, 1 + 2 + 2);  // 1s has no negative phase; chosen twice, built once
}

TEST_F(OrbitalsScreen, KeysChooseAnyOrbitalOrHybridAndRefuseOthers) {
    ASSERT_TRUE(picker().select("4fxz2"));  // of the general set only
    EXPECT_EQ(heading(), "4f(xz²) orbital");
    EXPECT_TRUE(find("GeneralFSet").get<Toggle>().on());
    EXPECT_EQ(find("member 2").get<Toggle>().text, "xz²");
    for (const char* bad : {"", "2d", "sp4", "3px ", "sp3-sets"}) EXPECT_FALSE(picker().select(bad)) << bad;
    EXPECT_EQ(picker().key(), "4fxz2");
    ASSERT_TRUE(picker().select("sp2-set"));
    EXPECT_EQ(heading(), "Three sp² hybrids");
    EXPECT_TRUE(find("HybridMenu").shown());
    EXPECT_FALSE(find("OrbitalMenu").shown());

    // Another screen's request opens the screen on its choice.
    app.engine.runState<OrbitalRequest>().orbital = "sp3";
    app.open("Orbitals");
    app.frame();
    EXPECT_EQ(heading(), "sp³ hybrid");
    EXPECT_EQ(picker().key(), "sp3");
    EXPECT_TRUE(app.engine.runState<OrbitalRequest>().orbital.empty());
    app.engine.runState<OrbitalRequest>().subshell = 'd';
    app.open("Orbitals");
    app.frame();
    EXPECT_EQ(heading(), "3d(xy) orbital");
}

TEST_F(OrbitalsScreen, HybridSetsStandAtTheirAnglesAroundOneAtom) {
    click("HybridsToggle");
    EXPECT_EQ(heading(), "sp³ hybrid");
    EXPECT_FALSE(find("PointerMarker").shown());
    const struct {
        const char* button;
        int count;
        double angle;
        const char* heading;
    } sets[] = {{"sp hybrid", 2, 180.0, "Two sp hybrids"},
                {"sp2 hybrid", 3, 120.0, "Three sp² hybrids"},
                {"sp3 hybrid", 4, 109.47, "Four sp³ hybrids"}};
    click("FullSet");
    for (const auto& s : sets) {
        click(s.button);
        EXPECT_EQ(heading(), s.heading);
        EXPECT_NE(find("HybridNote").get<Label>().text().find(hybridAngleText(kAllHybridisations[s.count - 2])),
                  std::string::npos);
        Object& lobes = *find(s.heading).children().front();
        // Each hybrid's large lobe is built along z and turned to its direction.
        std::vector<Vec3> axes;
        for (Object* h : lobes.children())
            if (h->name().starts_with("hybrid ") && h->name() != "hybrid axis")
                axes.push_back(h->localRotation() * chemistryToWorld({0, 0, 1}));
        ASSERT_EQ(static_cast<int>(axes.size()), s.count);
        for (std::size_t i = 0; i < axes.size(); ++i)
            for (std::size_t j = i + 1; j < axes.size(); ++j)
                EXPECT_NEAR(std::acos(glm::clamp(glm::dot(axes[i], axes[j]), -1.0f, 1.0f)) * 180 / glm::pi<float>(),
                            s.angle, 0.05)
                    << s.heading;
    }
    click("FullSet");
    EXPECT_EQ(heading(), "sp³ hybrid");
    click("HybridsToggle");
    EXPECT_EQ(heading(), "1s orbital");
    EXPECT_TRUE(find("OrbitalMenu").shown());
}

TEST_F(OrbitalsScreen, RadialPlotPeaksAtTheMostProbableRadiusAndMarksTheNodes) {
    const Chart& chart = find("RadialPlot").get<Chart>();
    const auto peakOf = [](const Chart::Curve& c) {
        return std::max_element(c.points.begin(), c.points.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; })->x;
    };
    const struct {
        const char* key;
        double peak;
        std::vector<double> nodes;
        const char* caption;
    } cases[] = {{"1s", 1.0, {}, "1s: most probable radius 1.00 bohr (0.53 Å), no radial node"},
                 {"2s", 5.236, {2.0}, "2s: most probable radius 5.24 bohr (2.77 Å), radial node at 2.00 bohr"},
                 {"2py", 4.0, {}, "2p: most probable radius 4.00 bohr (2.12 Å), no radial node"},
                 {"3pz", 12.0, {6.0}, "3p: most probable radius 12.0 bohr (6.35 Å), radial node at 6.00 bohr"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(picker().select(c.key));
        ASSERT_EQ(chart.curves.size(), 1u) << c.key;
        const float step = chart.xRange.y / 240;
        EXPECT_NEAR(peakOf(chart.curves[0]), c.peak, step) << c.key;
        std::vector<double> peaks, nodes;
        for (const Chart::Mark& m : chart.marks) (m.dashed ? nodes : peaks).push_back(m.x);
        ASSERT_EQ(peaks.size(), 1u);
        EXPECT_NEAR(peaks[0], c.peak, 1e-3) << c.key;
        ASSERT_EQ(nodes.size(), c.nodes.size()) << c.key;
        for (std::size_t i = 0; i < nodes.size(); ++i) EXPECT_NEAR(nodes[i], c.nodes[i], 1e-3) << c.key;
        EXPECT_EQ(find("PlotCaption").get<Label>().text(), c.caption);
        // The whole curve is in view: it has fallen to almost nothing at the right end.
        EXPECT_LT(chart.curves[0].points.back().y, 0.01f * chart.yRange.y) << c.key;
    }
    // A second subshell laid over the first: 3p against 1s and 3s.
    app.engine.pickDropdown(find("CompareDropdown"), 1);
    app.frame();
    ASSERT_EQ(chart.curves.size(), 2u);
    EXPECT_EQ(chart.curves[1].name, "1s");
    EXPECT_NEAR(peakOf(chart.curves[1]), 1.0, chart.xRange.y / 240);
    app.engine.pickDropdown(find("CompareDropdown"), 4);
    app.frame();
    EXPECT_EQ(chart.curves[1].name, "3s");
    ASSERT_TRUE(picker().select("sp3"));  // a hybrid: its 2s and 2p, and the comparison
    ASSERT_EQ(chart.curves.size(), 3u);
    EXPECT_EQ(chart.curves[0].name, "2s");
    EXPECT_EQ(chart.curves[1].name, "2p");
    app.engine.pickDropdown(find("CompareDropdown"), 0);
    app.frame();
    EXPECT_EQ(chart.curves.size(), 2u);
}

TEST_F(OrbitalsScreen, CutawayOpensTheShownOrbitalAndMendsItAfter) {
    const auto parts = [&](const std::string& model) {
        std::vector<std::string> names;
        for (Object* o : find(model).children().front()->children()) names.push_back(o->name());
        return names;
    };
    ASSERT_TRUE(picker().select("3s"));
    EXPECT_FALSE(find("CutDepth").shown());
    click("CutawayToggle");
    app.frame();
    EXPECT_TRUE(find("CutDepth").shown());
    EXPECT_FALSE(find("ScaleNote").shown());
    EXPECT_EQ(parts("3s orbital"), (std::vector<std::string>{"positive lobes", "negative lobes", "cut face"}));
    ASSERT_TRUE(picker().select("2pz"));  // the cut follows the orbital shown; the last one is whole again
    app.frame();
    EXPECT_EQ(parts("3s orbital"), (std::vector<std::string>{"positive lobes", "negative lobes"}));
    EXPECT_EQ(parts("2p(z) orbital").back(), "cut face");
    ASSERT_TRUE(picker().select("sp3-set"));  // a set is not cut
    app.frame();
    EXPECT_FALSE(find("CutawayToggle").get<Toggle>().enabled());
    EXPECT_FALSE(find("CutawayToggle").get<Toggle>().on());
    EXPECT_EQ(parts("2p(z) orbital"), (std::vector<std::string>{"positive lobes", "negative lobes"}));
}

TEST_F(OrbitalsScreen, ToScaleToggleShowsTrueSizesWithTheLargestInView) {
    const std::string fitted = find("ScaleNote").get<Label>().text();
    EXPECT_NE(fitted.find("Not to scale"), std::string::npos);
    ASSERT_TRUE(picker().select("4pz"));
    ASSERT_TRUE(picker().select("2s"));
    click("ToScaleToggle");
    EXPECT_NE(find("ScaleNote").get<Label>().text().find("To scale"), std::string::npos);
    EXPECT_NEAR(lobeScale("4p(z) orbital") / lobeScale("1s orbital"), 13.6, 0.3);  // 36.3 bohr against 2.67
    EXPECT_NEAR(lobeScale("2s orbital") / lobeScale("1s orbital"), 3.43, 0.1);     // 9.16 bohr

    // Every vertex of the largest orbital, at true size, falls on the screen.
    ASSERT_TRUE(picker().select("4pz"));
    app.frame();
    const Camera& camera = *app.screen().mainCamera();
    for (Object* o : find("4p(z) orbital").children().front()->children()) {
        const auto* lobe = o->find<MeshRenderer>();
        ASSERT_TRUE(lobe);
        for (const Vec3& p : lobe->mesh()->positions) {
            const auto pixel = camera.worldToScreen(Vec3(o->worldMatrix() * glm::vec4(p, 1)));
            ASSERT_TRUE(pixel);
            ASSERT_TRUE(pixel->x >= 0 && pixel->x <= 1280 && pixel->y >= 0 && pixel->y <= 720);
        }
    }
    click("ToScaleToggle");
    EXPECT_EQ(find("ScaleNote").get<Label>().text(), fitted);
}

TEST_F(OrbitalsScreen, BackKeyClosesTheHybridMenuAndThenLeavesForTheModelsMenu) {
    app.engine.setAndroid(true);
    click("n=3");
    click("HybridsToggle");
    app.input.setBackHeld(true);
    app.frame(10);  // held: the hybrid menu closes, and the screen stays
    EXPECT_EQ(app.screen().name(), "Orbitals");
    EXPECT_TRUE(find("OrbitalMenu").shown());
    EXPECT_FALSE(find("HybridMenu").shown());
    EXPECT_EQ(heading(), "3s orbital");
    EXPECT_FALSE(find("HybridsToggle").get<Toggle>().on());
    app.input.setBackHeld(false);
    app.frame();
    app.input.setBackHeld(true);
    app.frame();
    EXPECT_EQ(app.screen().name(), "3DmodelsMenu");
}

}  // namespace
}  // namespace atomscope
