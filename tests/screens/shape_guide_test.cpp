// The "Lone pairs" toggle and the "Shape" label of the molecule viewers,
// checked on the screen's objects as the runner dumps them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/math.h"
#include "support/run_app.h"

namespace atomscope {
namespace {

using testing::dumpLines;
using testing::jsonField;
using testing::objectJson;
using testing::runHeadless;

// The dumps of a run that must succeed with `count` of them.
std::vector<std::string> dumps(const std::string& screen, const std::string& script, std::size_t count) {
    const auto run = runHeadless(script, "--screen \"" + screen + "\"");
    EXPECT_EQ(run.status, 0) << run.out;
    auto lines = dumpLines(run.out);
    EXPECT_EQ(lines.size(), count) << run.out;
    lines.resize(count);
    return lines;
}

// The world positions of the shown objects at exactly this path.
std::vector<Vec3> shownAt(const std::string& dump, const std::string& path) {
    std::vector<Vec3> out;
    const auto parsed = testing::parseDump(dump);
    for (const auto& o : parsed["objects"])
        if (o["path"] == path && o["shown"] == true) out.push_back({o["position"][0], o["position"][1], o["position"][2]});
    return out;
}

float degrees(Vec3 a, Vec3 b) { return glm::degrees(std::acos(glm::dot(glm::normalize(a), glm::normalize(b)))); }

struct Shown {
    std::vector<Vec3> lobes;  // from the central atom
    std::vector<Vec3> bonds;  // from the central atom to its neighbours
};

Shown lonePairsOf(const std::string& dump, const std::string& model, const std::string& centre,
                  const std::vector<std::string>& neighbours) {
    const auto centres = shownAt(dump, model + "/" + centre);
    if (centres.size() != 1) {
        ADD_FAILURE() << model << " has no shown " << centre;
        return {};
    }
    Shown s;
    for (Vec3 p : shownAt(dump, model + "/lone pair")) s.lobes.push_back(p - centres[0]);
    for (const auto& n : neighbours) s.bonds.push_back(shownAt(dump, model + "/" + n).at(0) - centres[0]);
    return s;
}

TEST(ShapeGuide, LonePairsWhereVseprPutsThem) {
    const auto sulphur = dumps("S_Molecules", "click \"Lone pairs\"\nset Dropdown 5\ndump\nset Dropdown 4\ndump\n", 2);
    const auto xenon = dumps("Xe- molecules", "click \"Lone pairs\"\nset Dropdown 1\ndump\nset Dropdown 0\ndump\n", 2);

    // SF4: one pair, equatorial: square to the axial F-S-F line, in the
    // plane of the equatorial fluorines and halfway between them.
    const Shown sf4 = lonePairsOf(sulphur[0], "SF4", "S1", {"F2", "F3", "F4", "F5"});
    ASSERT_EQ(sf4.lobes.size(), 1u);
    EXPECT_NEAR(degrees(sf4.lobes[0], sf4.bonds[0]), 90.0f, 5.0f);
    EXPECT_NEAR(degrees(sf4.lobes[0], sf4.bonds[1]), 90.0f, 5.0f);
    EXPECT_NEAR(degrees(sf4.lobes[0], glm::cross(sf4.bonds[2], sf4.bonds[3])), 90.0f, 5.0f);
    EXPECT_NEAR(degrees(sf4.lobes[0], sf4.bonds[2]), degrees(sf4.lobes[0], sf4.bonds[3]), 1.0f);

    // SF2: two pairs across the F-S-F plane, opened as far as the bonds
    // close (the bonds 98°, the pairs 119°), near-tetrahedral to both fluorines.
    const Shown sf2 = lonePairsOf(sulphur[1], "SF2", "S1", {"F2", "F3"});
    ASSERT_EQ(sf2.lobes.size(), 2u);
    EXPECT_NEAR(degrees(sf2.lobes[0], sf2.lobes[1]), 119.0f, 5.0f);
    for (Vec3 lobe : sf2.lobes)
        for (Vec3 bond : sf2.bonds) EXPECT_NEAR(degrees(lobe, bond), 109.5f, 5.0f);

    // XeF2: three pairs round the equator, 120° apart.
    const Shown xef2 = lonePairsOf(xenon[1], "XeF2", "Xe1", {"F2", "F3"});
    ASSERT_EQ(xef2.lobes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(degrees(xef2.lobes[i], xef2.lobes[(i + 1) % 3]), 120.0f, 5.0f);
        for (Vec3 bond : xef2.bonds) EXPECT_NEAR(degrees(xef2.lobes[i], bond), 90.0f, 5.0f);
    }

    // XeF4: two pairs, above and below the plane.
    const Shown xef4 = lonePairsOf(xenon[0], "XeF4", "Xe1", {"F2", "F3", "F4", "F5"});
    ASSERT_EQ(xef4.lobes.size(), 2u);
    EXPECT_NEAR(degrees(xef4.lobes[0], xef4.lobes[1]), 180.0f, 5.0f);
    for (Vec3 lobe : xef4.lobes)
        for (Vec3 bond : xef4.bonds) EXPECT_NEAR(degrees(lobe, bond), 90.0f, 5.0f);
}

TEST(ShapeGuide, TheLabelFollowsTheModelAndTheToggleHidesThePairs) {
    const auto d = dumps("S_Molecules",
                         "dump\nset Dropdown 5\ndump\nclick \"Lone pairs\"\ndump\n"
                         // a drag turns the model, and its lone pair with it
                         "frames\ntouch 0 600 300\nframes\ntouch 0 760 380\nframes\nuntouch 0\ndump\n"
                         "click \"Lone pairs\"\ndump\n",
                         5);
    EXPECT_EQ(jsonField(objectJson(d[0], "Shape"), "text"), "\"S: bent, AX2E2 · 108° (ideal 109.5°: two lone pairs push the bonds together)\"");  // S8
    EXPECT_EQ(jsonField(objectJson(d[1], "Shape"), "text"), "\"S: see-saw, AX4E · 87.8°, 101.6°, 173.1° (ideal 90°/120°/180°: one lone pair pushes the bonds together)\"");
    EXPECT_TRUE(shownAt(d[1], "SF4/lone pair").empty());
    EXPECT_EQ(shownAt(d[2], "SF4/lone pair").size(), 1u);
    EXPECT_TRUE(shownAt(d[2], "SF2/lone pair").empty());  // with its hidden model
    const Shown before = lonePairsOf(d[2], "SF4", "S1", {"F2", "F3"});
    const Shown after = lonePairsOf(d[3], "SF4", "S1", {"F2", "F3"});
    ASSERT_EQ(after.lobes.size(), 1u);
    EXPECT_GT(degrees(before.bonds[0], after.bonds[0]), 10.0f);
    EXPECT_GT(degrees(before.lobes[0], after.lobes[0]), 10.0f);
    EXPECT_NEAR(degrees(after.lobes[0], after.bonds[0]), 90.0f, 5.0f);
    EXPECT_NEAR(degrees(after.lobes[0], after.bonds[1]), 90.0f, 5.0f);
    EXPECT_TRUE(shownAt(d[4], "SF4/lone pair").empty());
}

TEST(ShapeGuide, OrganicViewersNameTheCarbonShape) {
    const std::string benzene = dumps("AROMATICS", "dump\n", 1)[0];
    EXPECT_EQ(jsonField(objectJson(benzene, "Shape"), "text"), "\"C: trigonal planar, AX3 · 120° (ideal 120°)\"");
    EXPECT_EQ(objectJson(benzene, "Lone pairs"), "");  // no carbon here has a lone pair
    const std::string ethane = dumps("ALKANES", "set Slider 2\ndump\n", 1)[0];
    EXPECT_EQ(jsonField(objectJson(ethane, "Shape"), "text"), "\"C: tetrahedral, AX4 · 108.3°, 110.6° (ideal 109.5°: unlike bonded atoms pull the bonds unevenly)\"");
}

}  // namespace
}  // namespace atomscope

namespace atomscope {
namespace {

// The link beside the shape line: the hybrid set of the central atom's
// domains (two sp, three sp², four sp³), none for five or six; a press opens
// "Orbitals" on that set, and back (which first closes the set there, as on
// "Orbitals" itself) returns to the molecule.
TEST(ShapeGuide, TheShapeLineLinksToItsCentralAtomsHybrids) {
    const struct {
        const char* screen;
        const char* script;  // what shows the molecule
        const char* link;    // the link's text, empty when hidden
        const char* heading;  // "Orbitals" after a press; one Back returns
    } cases[] = {
        {"ALKANES", "", "sp\xC2\xB3 hybrids", "Four sp\xC2\xB3 hybrids"},          // methane
        {"VSEPR_Shapes", "", "sp hybrids", "Two sp hybrids"},                       // BeCl2
        {"S_Molecules", "set Dropdown 2\n", "sp\xC2\xB2 hybrids", "Three sp\xC2\xB2 hybrids"},  // SO3
        {"S_Molecules", "set Dropdown 5\n", "", ""},                                // SF4: five domains
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.script);
        const std::string press = *c.link ? "click HybridOrbitalsButton\nframes 6\ndump\nclick BackButton\nframes 6\ndump\n" : "";
        const auto lines = dumps(c.screen, std::string(c.script) + "frames 2\ndump\n" + press, *c.link ? 3 : 1);
        const std::string link = objectJson(lines[0], "HybridOrbitalsButton");
        EXPECT_EQ(jsonField(link, "shown"), *c.link ? "true" : "false");
        if (!*c.link) continue;
        EXPECT_EQ(jsonField(link, "text"), "\"" + std::string(c.link) + "\"");
        EXPECT_EQ(jsonField(lines[1], "screen"), "\"Orbitals\"");
        EXPECT_EQ(jsonField(objectJson(lines[1], "Heading"), "text"), "\"" + std::string(c.heading) + "\"");
        EXPECT_EQ(jsonField(lines[2], "screen"), "\"" + std::string(c.screen) + "\"");
    }
}

}  // namespace
}  // namespace atomscope
