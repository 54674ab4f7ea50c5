#include <gtest/gtest.h>

#include <algorithm>

#include "appdata/messages.h"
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
        {"AtomicNum", "1"},
        {"AtomicMass", "¹H (mass number 1)"},
        {"AtomicWeight", "1.008"},
        {"EC", "1s¹"},
        {"OxidationStates", "common −1, +1"},
        {"AtomicRad", "53 pm"},
        {"CovalentRad", "31 ± 5 pm"},
        {"VanDerWaalRad", "120 pm"},
        {"Phase", "gas"},
        {"Electronegativity", "2.2"},
        {"FirstIonization", "13.5984 eV"},
        {"Density", "0.0899 g/L at 0 °C, 1 atm"},
        {"MeltingPoint", "13.99 K"},
        {"BoilingPoint", "20.28 K"},
        {"NumberOfIsotopes", "2"},
        {"Discoverer", "Cavendish"},
        {"Year", "1766"},
        {"SpecificHeat", "14.304 J/(g·K)"},
    };
    for (auto [label, value] : expected) EXPECT_EQ(text(label), value) << label;
}

// Every line is a caption and its value in two columns: the captions in one
// column, the values beside them in another, no tabs anywhere.
TEST_F(ElementDetails, CaptionsAndValuesStandInTwoColumns) {
    details->openDetails(34);
    app.frame(30);
    std::vector<float> captionLefts, valueLefts;
    for (const DetailsRow& row : detailsRows()) {
        Object& caption = *app.screen().findAny(std::string(row.name) + "Caption");
        Object& value = *app.screen().findAny(row.name);
        EXPECT_EQ(caption.get<Label>().text(), tr(row.caption));
        const Rect c = caption.get<Label>().rect(), v = value.get<Label>().rect();
        EXPECT_LE(c.max.x, v.min.x) << row.name << ": the value stands right of its caption";
        EXPECT_NEAR(c.center().y, v.center().y, 0.5f) << row.name << ": on the caption's line";
        captionLefts.push_back(c.min.x);
        valueLefts.push_back(v.min.x);
        for (const std::string& t : {caption.get<Label>().text(), value.get<Label>().text()})
            EXPECT_EQ(t.find('\t'), std::string::npos) << row.name;
    }
    // One column of lines on a narrow screen, two on a wide one: each column's
    // captions and values start at one x.
    std::sort(captionLefts.begin(), captionLefts.end());
    std::sort(valueLefts.begin(), valueLefts.end());
    EXPECT_LE(std::unique(captionLefts.begin(), captionLefts.end()) - captionLefts.begin(), 2);
    EXPECT_LE(std::unique(valueLefts.begin(), valueLefts.end()) - valueLefts.begin(), 2);
}

TEST_F(ElementDetails, OganessonShowsADashForEachUnknownValue) {
    details->openDetails(117);
    for (const char* label : {"Electronegativity", "Discoverer", "AtomicRad", "MeltingPoint", "Density", "AtomicMass"})
        EXPECT_EQ(text(label), "—") << label;
    EXPECT_EQ(text("Phase"), "unknown (synthetic)");
    EXPECT_EQ(text("Year"), "2006");
    EXPECT_EQ(text("NumberOfIsotopes"), "0");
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
        {109, "symbol", "Ds"},
        {115, "ElementName", "Livermorium"},
        {35, "CovalentRad", "116 ± 4 pm"},
        {35, "Density", "3.73 g/L at 0 °C, 1 atm"},
        {5, "OxidationStates", "common −4, +4; also −3, −2, −1, 0, +1, +2, +3"},
        {5, "EC", "[He] 2s² 2p²"},
        {5, "BoilingPoint", "sublimes at 3915 K"},
        {5, "Discoverer", "unknown"},
        {5, "Year", "known since prehistory"},
        {50, "Year", "known since antiquity"},
        {34, "AtomicMass", "⁷⁹Br (mass number 79)"},
        {34, "AtomicWeight", "79.904"},
        {116, "AtomicWeight", "[294] (longest-lived isotope)"},
        {116, "EC", "[Rn] 5f¹⁴ 6d¹⁰ 7s² 7p⁵ (predicted)"},
        {79, "Phase", "liquid"},
        {42, "Phase", "solid (synthetic)"},
        {98, "Phase", "solid (synthetic)"},
        {99, "Phase", "unknown (synthetic)"},
        {43, "MeltingPoint", "2607 K"},
        {91, "Discoverer", "Klaproth"},
        {91, "Year", "1789"},
    };
    for (const auto& c : cases) {
        details->openDetails(c.row);
        EXPECT_EQ(text(c.label), c.text) << "row " << c.row;
    }
}

// Every measured value carries its unit; a count or a ratio has none.
TEST_F(ElementDetails, MeasuredValuesCarryTheirUnits) {
    const std::pair<const char*, std::string> units[] = {
        {"AtomicRad", " pm"}, {"CovalentRad", " pm"}, {"VanDerWaalRad", " pm"}, {"FirstIonization", " eV"},
        {"MeltingPoint", " K"}, {"BoilingPoint", " K"}, {"SpecificHeat", " J/(g·K)"}, {"Density", " g/"},
    };
    for (int row = 0; row < 118; ++row) {
        details->openDetails(row);
        for (const auto& [label, unit] : units) {
            const std::string shown = text(label);
            EXPECT_TRUE(shown == "—" || shown.find(unit) != std::string::npos || shown.starts_with("no solid"))
                << "row " << row << " " << label << ": " << shown;
        }
    }
}

// The raised panel leaves the top rows tappable: a second element replaces
// the first one's values instead of adding to them.
TEST_F(ElementDetails, OpeningAnotherElementShowsOnlyThatElement) {
    details->openDetails(0);
    details->openDetails(1);
    EXPECT_EQ(text("ElementName"), "Helium");
    EXPECT_EQ(text("symbol"), "He");
    EXPECT_EQ(text("AtomicNum"), "2");
    EXPECT_EQ(text("AtomicWeight"), "4.002602");
    EXPECT_EQ(text("Year"), "1868");
    EXPECT_EQ(text("SpecificHeat"), "5.193 J/(g·K)");
    details->PanelDown();
    EXPECT_EQ(player->lastPlayed(), "Panel Down Animation");
    for (const char* label : {"ElementName", "symbol", "AtomicNum", "CovalentRad", "FirstIonization"})
        EXPECT_EQ(text(label), "") << label;
    EXPECT_EQ(text("AtomicNumCaption"), "Atomic number");
}

TEST_F(ElementDetails, OutOfRangeStopsAfterThePanelStartedRising) {
    for (int row : {118, -1}) {
        details->PanelDown();
        EXPECT_THROW(details->openDetails(row), std::out_of_range);
        EXPECT_EQ(player->lastPlayed(), "Panel Up Animation");
        EXPECT_TRUE(player->enabled());
        EXPECT_EQ(text("ElementName"), "");
        EXPECT_EQ(text("AtomicNum"), "");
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
    EXPECT_NE(run.out.find("{\"name\":\"AtomicNum\",\"path\":\"DetailsPanel/AtomicNum\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"text\":\"1868\""), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\"text\":\"1766\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"text\":\"Helium\""), std::string::npos);
}

}  // namespace
}  // namespace atomscope
