// Each family of screens driven through the headless runner as a user would.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/camera.h"
#include "screens/all_screens.h"
#include "support/run_app.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

using testing::dumpLines;
using testing::jsonField;
using testing::objectJson;
using testing::runHeadless;

// The last dump of a run that must succeed.
std::string lastDump(const std::string& script, const std::string& screen) {
    const auto run = runHeadless(script, "--screen \"" + screen + "\"");
    EXPECT_EQ(run.status, 0) << run.out;
    const auto dumps = dumpLines(run.out);
    return dumps.empty() ? "" : dumps.back();
}

std::string text(const std::string& dump, const std::string& object) {
    return jsonField(objectJson(dump, object), "text");
}

TEST(CatalogueScreens, SliderAndDropdownSwitchModelAndHeading) {
    const std::string alkanes = lastDump("set Slider 3\ndump\n", "ALKANES");
    EXPECT_EQ(text(alkanes, "Heading"), "\"Propane\"");
    EXPECT_EQ(text(alkanes, "SliderValue"), "\"3\"");
    EXPECT_EQ(jsonField(objectJson(alkanes, "Propane"), "shown"), "true");
    EXPECT_EQ(jsonField(objectJson(alkanes, "Methane"), "shown"), "false");

    const std::string alkenes = lastDump("set Slider 4\nset ButeneDropdown 3\ndump\n", "ALKENES");
    EXPECT_EQ(text(alkenes, "Heading"), "\"cis-But-2-ene\"");
    EXPECT_EQ(jsonField(objectJson(alkenes, "ButeneDropdown"), "shown"), "true");
    EXPECT_EQ(jsonField(objectJson(alkenes, "PropeneDropdown"), "shown"), "false");

    const std::string oxides = lastDump("set Slider 2\ndump\n", "N-Oxides");
    EXPECT_EQ(text(oxides, "Heading"), "\"Nitrogen dioxide\"");
    EXPECT_EQ(jsonField(objectJson(oxides, "Dropdown"), "shown"), "false");

    const std::string xenon = lastDump("set Dropdown 3\ndump\n", "Xe- molecules");
    EXPECT_EQ(text(xenon, "Heading"), "\"XeO₄\"");
    EXPECT_EQ(jsonField(objectJson(xenon, "XeO4"), "shown"), "true");
}

TEST(CatalogueScreens, TheAlcoholTextMovesAndTheBackKeyLeads) {
    const auto run = runHeadless("frames\ndump\nframes 30\ndump\nandroid on\nkey escape down\nframes\ndump\n",
                                 "--screen Alcohols");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto dumps = dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 3u);
    auto x = [](const std::string& dump) {
        const std::string p = jsonField(objectJson(dump, "Marquee"), "position");
        return std::stof(p.substr(1));
    };
    EXPECT_NEAR(x(dumps[1]) - x(dumps[0]), -30.0f, 0.01f);  // to the left, a dp a frame
    EXPECT_NE(dumps[2].find("\"screen\":\"3DmodelsMenu\""), std::string::npos);
}

// Every word of the alcohol text passes through its band, and again: its
// start and its end each come into the band twice within two rounds.
TEST(CatalogueScreens, TheAlcoholTextIsReadWholeAgainAndAgain) {
    testing::TestApp app;
    registerAllScreens(app.registry);
    Screen& s = app.open("Alcohols");
    app.frame();
    const Label& text = s.findAny("Marquee")->get<Label>();
    const Rect band = text.clipRect();
    ASSERT_GT(band.width(), 0.0f);
    int starts = 0, ends = 0;
    bool startIn = false, endIn = false;
    for (int frame = 0; frame < 12000 && ends < 2; ++frame) {
        app.frame();
        const Rect r = text.rect();
        const bool nowStart = r.min.x >= band.min.x && r.min.x <= band.max.x;
        const bool nowEnd = r.max.x >= band.min.x && r.max.x <= band.max.x;
        starts += nowStart && !startIn;
        ends += nowEnd && !endIn && starts > ends;
        startIn = nowStart;
        endIn = nowEnd;
    }
    EXPECT_GE(starts, 2);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(text.clipRect().min.x, band.min.x);  // the band stays where it is
}

TEST(OrbitalsScreenRun, MenusChooseAnOrbitalAndTheBackKeyClosesTheHybrids) {
    const std::string d = lastDump("click n=3\nclick \"p subshell\"\nclick \"member 3\"\nframes\ndump\n", "Orbitals");
    EXPECT_EQ(text(d, "Heading"), "\"3p(z) orbital\"");
    EXPECT_EQ(jsonField(objectJson(d, "PointerMarker"), "shown"), "true");
    const auto run = runHeadless("click HybridsToggle\nframes\ndump\nandroid on\nkey escape down\nframes 3\ndump\n"
                                 "key escape up\nframes\nkey escape down\nframes\ndump\n",
                                 "--screen Orbitals");
    const auto dumps = dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 3u) << run.out;
    EXPECT_EQ(text(dumps[0], "Heading"), "\"sp³ hybrid\"");
    EXPECT_EQ(jsonField(objectJson(dumps[0], "PointerMarker"), "shown"), "false");
    EXPECT_NE(dumps[1].find("\"screen\":\"Orbitals\""), std::string::npos);
    EXPECT_EQ(jsonField(objectJson(dumps[1], "OrbitalMenu"), "shown"), "true");
    EXPECT_EQ(jsonField(objectJson(dumps[1], "HybridMenu"), "shown"), "false");
    EXPECT_EQ(text(dumps[1], "Heading"), "\"1s orbital\"");
    EXPECT_NE(dumps[2].find("\"screen\":\"3DmodelsMenu\""), std::string::npos);
}

TEST(SingleModelScreens, ArrowButtonsTurnTheChair) {
    const auto run = runHeadless("dump\nclick RotateLeftButton\ndump\n", "--screen Cyclohexane");
    const auto dumps = dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    EXPECT_NE(jsonField(objectJson(dumps[0], "Cyclohexane"), "rotation"),
              jsonField(objectJson(dumps[1], "Cyclohexane"), "rotation"));
}

TEST(ReactionScreens, StepThroughTheMechanism) {
    const std::string d = lastDump("click NextStep\nframes 60\ndump\n", "SN2_reaction");
    EXPECT_EQ(text(d, "StepCounter"), "\"Step 2 of 3\"");
    EXPECT_NE(text(d, "Caption").find("Transition state"), std::string::npos);
    EXPECT_EQ(jsonField(objectJson(d, "Step 2"), "shown"), "true");
    EXPECT_EQ(jsonField(objectJson(d, "Step 1"), "shown"), "false");
    const std::string end = lastDump("click NextStep\nclick NextStep\nclick NextStep\nframes 60\ndump\n", "SN2_reaction");
    EXPECT_EQ(text(end, "StepCounter"), "\"Step 3 of 3\"");  // no step past the last
}

// A pixel where a tap lands on an object of that name (or on the shape that
// draws it, as the creator's parts have), found in-process.
Vec2 pixelHitting(const std::string& screenName, const std::string& object) {
    testing::TestApp app;
    registerAllScreens(app.registry);
    Screen& s = app.open(screenName);
    const Camera& camera = *s.mainCamera();
    for (Object* o : s.objects()) {
        if (o->name() != object || !o->shown()) continue;
        const auto centre = camera.worldToScreen(o->position());
        if (!centre) continue;
        // The centre, or a point near it where the object shows between others.
        for (float dy : {0.0f, -6.0f, 6.0f, -12.0f, 12.0f})
            for (float dx : {0.0f, -6.0f, 6.0f, -12.0f, 12.0f}) {
                const Vec2 pixel = *centre + Vec2(dx, dy);
                const auto hit = s.raycast(camera.screenPointToRay(pixel));
                const Object* part =
                    hit && (hit->object->name() == "shape" || hit->object->name() == "touch target") ? hit->object->parent()
                    : hit ? &hit->object.get() : nullptr;
                if (part && part->name() == object && !app.engine.widgetAt(pixel)) return pixel;
            }
    }
    ADD_FAILURE() << "no tappable " << object << " on " << screenName;
    return {0, 0};
}

// Taps at whole pixels, so the dump's numbers can be compared exactly.
std::string tapScript(Vec2 p) {
    std::ostringstream line;
    line << "tap " << std::lround(p.x) << ' ' << std::lround(p.y) << '\n';
    return line.str();
}

TEST(CrystalScreens, TappingALayerPicksItOutAndBringsTheMenu) {
    for (const char* screen : {"HCPStructure", "CCPStructure"}) {
        const Vec2 p = pixelHitting(screen, "layer 1");
        const std::string d = lastDump(tapScript(p) + "dump\n", screen);
        EXPECT_EQ(text(d, "Layername"), "\"layer 1\"") << screen;
        EXPECT_EQ(jsonField(objectJson(d, "layer 1"), "material"), "\"opaque\"") << screen;
        EXPECT_EQ(jsonField(objectJson(d, "layer 0"), "material"), "\"transparent\"") << screen;
        EXPECT_NE(jsonField(objectJson(d, "ClickMenu"), "position"), "[-1000,-1000,0]") << screen;  // no longer parked
        // The other view: the unit cell, and the layer controls go.
        const std::string cell = lastDump("set Dropdown 1\ndump\n", screen);
        EXPECT_EQ(jsonField(objectJson(cell, "UnitCell"), "shown"), "true") << screen;
        EXPECT_EQ(jsonField(objectJson(cell, "Packing"), "shown"), "false") << screen;
        EXPECT_EQ(jsonField(objectJson(cell, "Layername"), "shown"), "false") << screen;
    }
}

TEST(CreatorScreen, TwoAtomsFromTheTemplateAndANudge) {
    const Vec2 atom = pixelHitting("CreatorStudio", "new atom");
    const std::string d = lastDump(tapScript(atom) + tapScript(atom) + "click increaseLocX\ndump\n", "CreatorStudio");
    EXPECT_EQ(text(d, "currentName"), "\"atom1\"");
    EXPECT_EQ(jsonField(objectJson(d, "atom0"), "position"), "[0,1,0]");
    EXPECT_NE(jsonField(objectJson(d, "atom1"), "position").find("[0.1,1,0]"), std::string::npos);
    EXPECT_NE(objectJson(d, "atom0").find("\"path\":\"ParentMolecule/atom0\""), std::string::npos);
}

}  // namespace
}  // namespace atomscope
