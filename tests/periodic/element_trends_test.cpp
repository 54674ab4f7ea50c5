// The periodic table that explains: trend colours, the element search and
// the links to orbitals and crystals.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/close_packing.h"
#include "periodic/element_search.h"
#include "periodic/element_trends.h"
#include "screens/all_screens.h"
#include "support/run_app.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

using testing::dumpLines;
using testing::jsonField;
using testing::objectJson;
using testing::runHeadless;

float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
bool same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

struct PeriodicTable : ::testing::Test {
    testing::TestApp app;
    PeriodicTrends* trends = nullptr;
    void SetUp() override {
        registerAllScreens(app.registry);
        trends = &app.open("PeriodicTable").findAny("Trends")->get<PeriodicTrends>();
    }
    Color cell(int row) { return trends->cells.at(static_cast<std::size_t>(row))->background; }
    std::string text(const char* label) { return app.screen().findAny(label)->get<Label>().text(); }
};

TEST_F(PeriodicTable, EachTrendColoursTheCellsInTheOrderOfItsValues) {
    const std::vector<Color> categories = trends->categoryColors;
    Dropdown& dropdown = app.screen().findAny("TrendDropdown")->get<Dropdown>();
    ASSERT_EQ(dropdown.options.size(), allTrends().size());
    for (std::size_t i = 1; i < allTrends().size(); ++i) {
        const Trend trend = allTrends()[i].trend;
        dropdown.setIndex(static_cast<int>(i));
        std::vector<std::pair<float, float>> byValue;  // value, the cell's lightness
        int unknown = 0;
        for (int row = 0; row < 118; ++row) {
            if (const auto v = trendValue(*trends->database, trend, row)) byValue.emplace_back(*v, luminance(cell(row)));
            else {
                EXPECT_TRUE(same(cell(row), kNoValueColor)) << allTrends()[i].option << " row " << row;
                ++unknown;
            }
        }
        ASSERT_GT(byValue.size(), 50u) << allTrends()[i].option;
        std::sort(byValue.begin(), byValue.end());
        for (std::size_t k = 1; k < byValue.size(); ++k)
            EXPECT_LE(byValue[k - 1].second, byValue[k].second + 1e-6f)
                << allTrends()[i].option << ": " << byValue[k - 1].first << " then " << byValue[k].first;
        // The ends of the scale are the lowest and highest values.
        EXPECT_LT(byValue.front().second, 0.1f);
        EXPECT_GT(byValue.back().second, 0.85f);
        EXPECT_TRUE(app.screen().findAny("TrendLegend")->shown());
        EXPECT_FALSE(app.screen().findAny("CategoryLegend")->shown());
    }
    dropdown.setIndex(1);
    EXPECT_EQ(text("TrendLowest"), "0.7");  // francium
    EXPECT_EQ(text("TrendHighest"), "3.98");  // fluorine
    dropdown.setIndex(5);
    EXPECT_EQ(text("TrendLowest"), "0.0000899 g/cm³");  // hydrogen, from 0.0899 g/L
    dropdown.setIndex(0);
    for (int row = 0; row < 118; ++row) EXPECT_TRUE(same(cell(row), categories[static_cast<std::size_t>(row)]));
    EXPECT_TRUE(app.screen().findAny("CategoryLegend")->shown());
    EXPECT_FALSE(app.screen().findAny("TrendLegend")->shown());
}

TEST_F(PeriodicTable, ValuesReadFromTheDatabase) {
    const ElementDatabase& db = *trends->database;
    EXPECT_FLOAT_EQ(*trendValue(db, Trend::Electronegativity, 8), 3.98f);     // F
    EXPECT_FLOAT_EQ(*trendValue(db, Trend::AtomicRadius, 0), 53.0f);          // H
    EXPECT_FLOAT_EQ(*trendValue(db, Trend::IonisationEnergy, 1), 24.5874f);   // He
    EXPECT_FLOAT_EQ(*trendValue(db, Trend::Density, 1), 0.000179f);           // He, g/L
    EXPECT_FLOAT_EQ(*trendValue(db, Trend::Density, 2), 0.534f);              // Li, g/cm³
    EXPECT_FALSE(trendValue(db, Trend::Density, 107));                        // Hs: predicted only
    EXPECT_FALSE(trendValue(db, Trend::MeltingPoint, 1));                     // He: none at normal pressure
    EXPECT_FALSE(trendValue(db, Trend::AtomicRadius, 56));                    // La: "- pm"
    EXPECT_FALSE(trendValue(db, Trend::Electronegativity, 9));                // Ne: blank
}

TEST_F(PeriodicTable, SearchByNameSymbolOrNumber) {
    const ElementDatabase& db = *trends->database;
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"Xenon", 53},    {"xenon", 53},   {"  IRON ", 25}, {"Fe", 25},      {"fe", 25},     {"26", 25},
        {"1", 0},         {"118", 117},    {"Aluminium", 12}, {"aluminum", 12}, {"sulphur", 15}, {"Sulfur", 15},
        {"caesium", 54},  {"magn", 11},    {"ma", std::nullopt},  // magnesium, manganese
        {"0", std::nullopt}, {"119", std::nullopt}, {"26b", std::nullopt}, {"", std::nullopt}, {"xyz", std::nullopt},
        {"99999999999999", std::nullopt},
    };
    for (const auto& [query, row] : cases) EXPECT_EQ(findElementRow(db, query), row) << '"' << query << '"';
}

TEST(PeriodicTableRunner, TheSearchFieldOpensTheElementOrSaysWhyNot) {
    const auto run = runHeadless("set ElementSearch 26\nframes 30\ndump\nset ElementSearch unobtainium\ndump\n",
                                 "--screen PeriodicTable");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto dumps = dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(jsonField(objectJson(dumps[0], "ElementSearch"), "text"), "\"26\"");
    EXPECT_EQ(jsonField(objectJson(dumps[0], "ElementName"), "text"), "\"Iron\"");
    EXPECT_EQ(jsonField(objectJson(dumps[0], "ElementSearchMessage"), "text"), "\"\"");
    EXPECT_EQ(jsonField(objectJson(dumps[1], "ElementSearchMessage"), "text"), "\"No element matches “unobtainium”\"");
    EXPECT_EQ(jsonField(objectJson(dumps[1], "ElementName"), "text"), "\"Iron\"");  // the panel stays as it was
}

TEST(PeriodicTableRunner, LinksToTheOrbitalsAndTheCrystal) {
    const struct {
        const char* element;
        const char* orbitalHeading;  // where "See its orbitals" leads
        const char* crystal;         // the screen of "See its crystal"; none: no button
        const char* crystalHeading = nullptr;  // the lattice it opens on, where the screen shows several
    } cases[] = {
        {"Na", "1s orbital", "CrystalLattices", "Body-centred cubic (bcc)"},
        {"He", "1s orbital", nullptr},
        {"C", "2p(x) orbital", "CrystalLattices", "Diamond"},
        {"Xe", "2p(x) orbital", nullptr},
        {"Fe", "3d(xy) orbital", "CrystalLattices", "Body-centred cubic (bcc)"},
        {"W", "3d(xy) orbital", "CrystalLattices", "Body-centred cubic (bcc)"},
        {"Po", "2p(x) orbital", "CrystalLattices", "Simple cubic"},
        {"Nd", "4f(xyz) orbital", nullptr},
        {"U", "4f(xyz) orbital", nullptr},  {"Mg", "1s orbital", "HCPStructure"}, {"Ti", "3d(xy) orbital", "HCPStructure"},
        {"Zn", "3d(xy) orbital", "HCPStructure"}, {"Co", "3d(xy) orbital", "HCPStructure"},
        {"Al", "2p(x) orbital", "CCPStructure"}, {"Cu", "3d(xy) orbital", "CCPStructure"},
        {"Ag", "3d(xy) orbital", "CCPStructure"}, {"Au", "3d(xy) orbital", "CCPStructure"},
        {"Ni", "3d(xy) orbital", "CCPStructure"}, {"Pb", "2p(x) orbital", "CCPStructure"},
    };
    std::string script;
    for (const auto& c : cases) {
        const std::string open = std::string("screen PeriodicTable\nframes\nset ElementSearch ") + c.element + "\nframes 30\n";
        script += open + "dump\nclick \"See its orbitals\"\nframes\ndump\n";
        if (c.crystal) script += open + "click \"See its crystal\"\nframes\ndump\n";
    }
    script += "screen Orbitals\nframes\ndump\n";  // the request was taken: the usual start
    const auto run = runHeadless(script, "--screen PeriodicTable");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto dumps = dumpLines(run.out);
    std::size_t next = 0;
    auto field = [](const std::string& dump, const char* object, const char* key) {
        return jsonField(objectJson(dump, object), key);
    };
    for (const auto& c : cases) {
        ASSERT_LT(next + 1, dumps.size());
        const std::string& table = dumps[next++];
        EXPECT_EQ(field(table, "See its crystal", "shown"), c.crystal ? "true" : "false") << c.element;
        const std::string& orbitals = dumps[next++];
        EXPECT_EQ(jsonField(orbitals, "screen"), "\"Orbitals\"") << c.element;
        EXPECT_EQ(field(orbitals, "Heading", "text"), std::string("\"") + c.orbitalHeading + "\"") << c.element;
        if (c.crystal) {
            ASSERT_LT(next, dumps.size());
            const std::string& crystal = dumps[next++];
            EXPECT_EQ(jsonField(crystal, "screen"), std::string("\"") + c.crystal + "\"") << c.element;
            if (c.crystalHeading)
                EXPECT_EQ(field(crystal, "Heading", "text"), std::string("\"") + c.crystalHeading + "\"") << c.element;
        }
    }
    ASSERT_EQ(next + 1, dumps.size());
    EXPECT_EQ(field(dumps[next], "Heading", "text"), "\"1s orbital\"");
}

}  // namespace
}  // namespace atomscope
