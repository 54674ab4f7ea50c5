#include <gtest/gtest.h>

#include "periodic/element_details.h"
#include "screens/all_screens.h"
#include "support/run_app.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

// The real periodic-table screen, driven through its component.
struct ElementDetails : ::testing::Test {
    testing::TestApp app;
    OpenElementDetails* details = nullptr;
    AnimationPlayer* player = nullptr;
    void SetUp() override {
        registerAllScreens(app.registry);
        Screen& s = app.open("PeriodicTable");
        details = &s.findAny("Details")->get<OpenElementDetails>();
        player = &s.findAny("DetailsPanel")->get<AnimationPlayer>();
    }
    std::string text(const char* label) { return app.screen().findAny(label)->get<Label>().text(); }
};

TEST_F(ElementDetails, HydrogenFillsEveryLabel) {
    details->openDetails(0);
    EXPECT_EQ(player->lastPlayed(), "Panel Up Animation");
    const std::pair<const char*, const char*> expected[] = {
        {"ElementName", "Hydrogen"},
        {"symbol", "H"},
        {"AtomicNum", "Atomic Number: 1"},
        {"AtomicMass", "Atomic Mass: 1"},
        {"AtomicWeight", "Atomic Weight: 1.008"},
        {"EC", "Electronic Configuration: 1s¹"},
        {"OxidationStates", "Oxidation States: common −1, +1"},
        {"AtomicRad", "Atomic Radius: 53 pm"},
        {"CovalentRad", "Covalent Radius: 31 ± 5 pm"},
        {"VanDerWaalRad", "Van der Waals Radius: 120 pm"},
        {"Phase", "Phase: \tgas\t"},
        {"Electronegativity", "Electronegativity: \t2.2\t"},
        {"FirstIonization", "First Ionisation Energy: \t13.5984 eV\t"},
        {"Density", "Density: \t0.0899 g/L\t"},
        {"MeltingPoint", "Melting Point: \t13.99 K\t"},
        {"BoilingPoint", "Boiling Point: \t20.28 K\t"},
        {"NumberOfIsotopes", "Number of Isotopes: \t2\t"},
        {"Discoverer", "Discovered by: Cavendish"},
        {"Year", "Year of Discovery: 1766"},
        {"SpecificHeat", "Specific Heat: \t14.304 J/(g·K)\t"},
    };
    for (auto [label, value] : expected) EXPECT_EQ(text(label), value) << label;
}

TEST_F(ElementDetails, OganessonShowsItsEmptyValues) {
    details->openDetails(117);
    EXPECT_EQ(text("Electronegativity"), "Electronegativity: \t\t");
    EXPECT_EQ(text("Discoverer"), "Discovered by: \t\t");
    EXPECT_EQ(text("AtomicRad"), "Atomic Radius: -");
    EXPECT_EQ(text("Phase"), "Phase: \tunknown (synthetic)\t");
    EXPECT_EQ(text("Year"), "Year of Discovery: 2006");
}

// Names a student copies into homework, and values as a textbook writes them.
TEST_F(ElementDetails, NamesAndValuesReadAsInATextbook) {
    const struct {
        int row;
        const char* label;
        const char* text;
    } cases[] = {
        {35, "ElementName", "Krypton"},
        {73, "ElementName", "Tungsten"},
        {84, "ElementName", "Astatine"},
        {109, "ElementName", "Darmstadtium"},
        {115, "ElementName", "Livermorium"},
        {35, "CovalentRad", "Covalent Radius: 116 ± 4 pm"},
        {35, "Density", "Density: \t3.73 g/L\t"},
        {5, "OxidationStates", "Oxidation States: common −4, +4; also −3, −2, −1, 0, +1, +2, +3"},
        {5, "EC", "Electronic Configuration: [He] 2s² 2p²"},
        {79, "Phase", "Phase: \tliquid\t"},
        {42, "Phase", "Phase: \tsolid (synthetic)\t"},
        {98, "Phase", "Phase: \tsolid (synthetic)\t"},
        {99, "Phase", "Phase: \tunknown (synthetic)\t"},
        {43, "MeltingPoint", "Melting Point: \t2607 K\t"},
        {91, "Discoverer", "Discovered by: Klaproth"},
        {91, "Year", "Year of Discovery: 1789"},
    };
    for (const auto& c : cases) {
        details->openDetails(c.row);
        EXPECT_EQ(text(c.label), c.text) << "row " << c.row;
    }
}

// The raised panel leaves the top rows tappable: a second element replaces
// the first one's values instead of adding to them.
TEST_F(ElementDetails, OpeningAnotherElementShowsOnlyThatElement) {
    details->openDetails(0);
    details->openDetails(1);
    EXPECT_EQ(text("ElementName"), "Helium");
    EXPECT_EQ(text("symbol"), "He");
    EXPECT_EQ(text("AtomicNum"), "Atomic Number: 2");
    EXPECT_EQ(text("AtomicWeight"), "Atomic Weight: 4.002602");
    EXPECT_EQ(text("Year"), "Year of Discovery: 1868");
    EXPECT_EQ(text("SpecificHeat"), "Specific Heat: \t5.193 J/(g·K)\t");
    details->PanelDown();
    EXPECT_EQ(player->lastPlayed(), "Panel Down Animation");
    EXPECT_EQ(text("ElementName"), "");
    EXPECT_EQ(text("symbol"), "");
    EXPECT_EQ(text("AtomicNum"), "Atomic Number: ");
    EXPECT_EQ(text("CovalentRad"), "Covalent Radius: ");
    EXPECT_EQ(text("FirstIonization"), "First Ionisation Energy: ");
}

TEST_F(ElementDetails, OutOfRangeStopsAfterThePanelStartedRising) {
    for (int row : {118, -1}) {
        details->PanelDown();
        EXPECT_THROW(details->openDetails(row), std::out_of_range);
        EXPECT_EQ(player->lastPlayed(), "Panel Up Animation");
        EXPECT_TRUE(player->enabled());
        EXPECT_EQ(text("ElementName"), "");
        EXPECT_EQ(text("AtomicNum"), "Atomic Number: ");
    }
    // Through a button the error stops that one operation; the app goes on.
    app.engine.pressButton(*app.screen().findAny("Fe"));
    app.frame();
    EXPECT_EQ(text("ElementName"), "Iron");
}

TEST_F(ElementDetails, PanelSlidesUpAndDown) {
    Object& panel = *app.screen().findAny("DetailsPanel");
    const float parked = panel.position().y;
    EXPECT_LT(parked, 0.0f);  // below the screen
    details->openDetails(25);
    app.frame(30);
    EXPECT_FLOAT_EQ(panel.position().y, player->states.at("Panel Up Animation").to.y);
    EXPECT_GT(panel.position().y, 0.0f);  // all of it on the screen
    details->PanelDown();
    app.frame(30);
    EXPECT_FLOAT_EQ(panel.position().y, parked);
}

TEST(PeriodicTableScreen, EveryElementHasItsButtonPassingItsRow) {
    testing::TestApp app;
    registerAllScreens(app.registry);
    Screen& s = app.open("PeriodicTable");
    const auto& db = s.findAny("Database")->get<ElementDatabase>();
    for (int row = 0; row < 118; ++row) {
        std::string symbol = db.ElementsOtherData.at(row, 1);
        if (symbol.back() == ' ') symbol.pop_back();
        Object* button = s.find(symbol);
        ASSERT_NE(button, nullptr) << symbol;
        button->get<Button>().press();
        EXPECT_EQ(s.findAny("ElementName")->get<Label>().text(), db.ElementsBasicData.at(row, 0));
        s.findAny("Details")->get<OpenElementDetails>().PanelDown();
        // Buttons do not overlap: the centre of each is over its own button.
        EXPECT_EQ(app.engine.widgetAt(button->get<Button>().rect().center()), button) << symbol;
    }
    EXPECT_NE(s.find("Ds"), nullptr);
}

TEST(PeriodicTableScreen, ClickingIronThroughTheRunner) {
    const auto run = testing::runHeadless("click Fe\nframes 30\ndump\nclick ClosePanelButton\nframes 30\ndump\n",
                                          "--screen PeriodicTable");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("{\"name\":\"ElementName\",\"path\":\"DetailsPanel/ElementName\""), std::string::npos);
    EXPECT_NE(run.out.find("\"text\":\"Iron\""), std::string::npos);
    EXPECT_NE(run.out.find("\"animation\":\"Panel Down Animation\""), std::string::npos);
}

// Hydrogen, then helium in the top row above the raised panel: the dump
// shows helium's values alone.
TEST(PeriodicTableScreen, TappingASecondElementThroughTheRunner) {
    const auto run = testing::runHeadless("click H\nframes 30\nclick He\nframes 30\ndump\n", "--screen PeriodicTable");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("\"text\":\"Atomic Number: 2\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"text\":\"Year of Discovery: 1868\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"text\":\"Helium\""), std::string::npos);
}

}  // namespace
}  // namespace atomscope
