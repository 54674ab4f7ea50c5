#include "periodic/element_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace atomscope {
namespace {

constexpr int kRows = 118;

using Rows = std::set<int>;

// Rows from inclusive spans: rows({{1, 1}, {5, 101}}).
Rows rows(std::initializer_list<std::pair<int, int>> spans) {
    Rows out;
    for (auto [first, last] : spans)
        for (int r = first; r <= last; ++r) out.insert(r);
    return out;
}

bool contains(const Rows& set, int row) { return set.count(row) != 0; }

// --- What the periodic-table screen fixes ----------------------------------

const std::array<const char*, kRows> kNames = {
    "Hydrogen", "Helium", "Lithium", "Beryllium", "Boron", "Carbon", "Nitrogen", "Oxygen",
    "Fluorine", "Neon", "Sodium", "Magnesium", "Aluminium", "Silicon", "Phosphorus", "Sulfur",
    "Chlorine", "Argon", "Potassium", "Calcium", "Scandium", "Titanium", "Vanadium", "Chromium",
    "Manganese", "Iron", "Cobalt", "Nickel", "Copper", "Zinc", "Gallium", "Germanium",
    "Arsenic", "Selenium", "Bromine", "Krypton", "Rubidium", "Strontium", "Yttrium",
    "Zirconium", "Niobium", "Molybdenum", "Technetium", "Ruthenium", "Rhodium", "Palladium",
    "Silver", "Cadmium", "Indium", "Tin", "Antimony", "Tellurium", "Iodine", "Xenon",
    "Caesium", "Barium", "Lanthanum", "Cerium", "Praseodymium", "Neodymium", "Promethium",
    "Samarium", "Europium", "Gadolinium", "Terbium", "Dysprosium", "Holmium", "Erbium",
    "Thulium", "Ytterbium", "Lutetium", "Hafnium", "Tantalum", "Tungsten", "Rhenium",
    "Osmium", "Iridium", "Platinum", "Gold", "Mercury", "Thallium", "Lead", "Bismuth",
    "Polonium", "Astatine", "Radon", "Francium", "Radium", "Actinium", "Thorium",
    "Protactinium", "Uranium", "Neptunium", "Plutonium", "Americium", "Curium", "Berkelium",
    "Californium", "Einsteinium", "Fermium", "Mendelevium", "Nobelium", "Lawrencium",
    "Rutherfordium", "Dubnium", "Seaborgium", "Bohrium", "Hassium", "Meitnerium",
    "Darmstadtium", "Roentgenium", "Copernicium", "Nihonium", "Flerovium", "Moscovium",
    "Livermorium", "Tennessine", "Oganesson",
};
// The second name column (shown nowhere) spells these differently.
const std::map<int, std::string> kOtherNames = {
    {12, "Aluminum"}, {54, "Cesium"}, {73, "Wolfram"}, {110, "Roentgenium "},
};
const Rows kNameTabRows = rows({{1, 1}, {5, 101}});

// Missing values of the basic grid: column -> row -> text.
const std::map<int, std::map<int, const char*>> kBasicEmpty = [] {
    std::map<int, std::map<int, const char*>> m;
    for (int r : {56, 57}) m[6][r] = "- pm";
    for (int r : rows({{86, 117}})) m[6][r] = "-";
    for (int r : rows({{96, 102}})) m[7][r] = "-";
    for (int r : rows({{21, 26}, {38, 44}, {56, 76}})) m[8][r] = "- pm";
    for (int r : rows({{88, 117}}))
        if (r != 91) m[8][r] = "-";
    return m;
}();

// Rows of the other grid whose value is the empty "\t\t".
const std::map<int, Rows> kOtherEmpty = {
    {4, rows({{1, 1}, {9, 9}, {17, 17}, {85, 85}, {102, 117}})},
    {5, rows({{103, 117}})},
    {6, rows({{99, 102}, {109, 117}})},
    {7, rows({{99, 117}})},
    {8, rows({{98, 117}})},
    {10, rows({{109, 112}, {114, 117}})},
    {12, rows({{42, 42}, {60, 60}, {83, 84}, {86, 87}, {90, 90}, {92, 117}})},
};
constexpr int kDiscovererSingleTabRow = 113;
// Year of the elements known since antiquity: "\t" or "".
const std::map<int, std::string> kUndatedYears = {
    {5, "\t"},  {15, "\t"}, {28, "\t"}, {29, "\t"}, {49, "\t"}, {78, "\t"},
    {79, "\t"}, {81, "\t"}, {25, ""},   {46, ""},   {50, ""},
};
// Tabs before and after the discoverer and the year in the listed rows.
const std::map<int, std::pair<std::string, std::string>> kDiscovererTabs = {
    {30, {"\t", "\t"}}, {31, {"\t", "\t"}}, {33, {"\t", "\t"}},
    {94, {"\t", "\t"}}, {36, {"", "\t"}},   {102, {"\t", ""}},
};
const std::map<int, std::pair<std::string, std::string>> kYearTabs = {
    {3, {"\t", "\t"}},   {42, {"\t", "\t"}},  {106, {"\t", "\t"}},
    {107, {"\t", "\t"}}, {108, {"\t", "\t"}}, {75, {"\t", ""}},
};
const Rows kWrappedColumns = {2, 3, 4, 5, 6, 7, 8, 9, 12};

// The empty text the screen shows in a cell, if the cell is one of a value
// that the element lacks.
std::optional<std::string> basicEmpty(int row, int col) {
    auto column = kBasicEmpty.find(col);
    if (column == kBasicEmpty.end()) return std::nullopt;
    auto cell = column->second.find(row);
    if (cell == column->second.end()) return std::nullopt;
    return cell->second;
}

std::optional<std::string> otherEmpty(int row, int col) {
    auto column = kOtherEmpty.find(col);
    if (column != kOtherEmpty.end() && contains(column->second, row)) return "\t\t";
    if (col == 10 && row == kDiscovererSingleTabRow) return "\t";
    if (col == 11 && kUndatedYears.count(row)) return kUndatedYears.at(row);
    return std::nullopt;
}

std::string decorate(const std::map<int, std::pair<std::string, std::string>>& tabs, int row,
                     const std::string& text) {
    auto it = tabs.find(row);
    return it == tabs.end() ? text : it->second.first + text + it->second.second;
}

bool matches(const std::string& text, const std::string& pattern) {
    static std::map<std::string, std::regex> compiled;
    auto it = compiled.try_emplace(pattern, pattern).first;
    return std::regex_match(text, it->second);
}

std::string shown(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\t' ? std::string("\\t") : std::string(1, c);
    return "\"" + out + "\"";
}

class ElementDatabaseTest : public ::testing::Test {
protected:
    const ElementDatabase db;
    const StringGrid& basic = db.ElementsBasicData;
    const StringGrid& other = db.ElementsOtherData;
};

// --- The grid itself ---------------------------------------------------------

TEST(StringGridTest, CellsStartEmptyAndKeepWhatIsSet) {
    StringGrid grid(2, 3);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.columns(), 3);
    grid.set(1, 2, "last");
    grid.set(0, 0, "first");
    EXPECT_EQ(grid.at(0, 0), "first");
    EXPECT_EQ(grid.at(1, 2), "last");
    EXPECT_EQ(grid.at(0, 2), "");
    EXPECT_EQ(grid.at(1, 0), "");
}

TEST(StringGridTest, CellsOutsideTheGridFailBothWays) {
    StringGrid grid(2, 3);
    grid.set(1, 2, "kept");
    // Row-major storage would map [0, 3] onto [1, 0] if only the flat index
    // were checked.
    const std::vector<std::pair<int, int>> outside = {
        {-1, 0}, {0, -1}, {2, 0}, {0, 3}, {1, 3}, {-1, 3}, {INT_MIN, 0}, {0, INT_MAX},
    };
    for (auto [row, col] : outside) {
        EXPECT_THROW(grid.at(row, col), std::out_of_range) << row << ", " << col;
        EXPECT_THROW(grid.set(row, col, "x"), std::out_of_range) << row << ", " << col;
    }
    EXPECT_EQ(grid.at(1, 2), "kept");
    EXPECT_EQ(grid.at(1, 0), "");
}

// --- Shape and reads -----------------------------------------------------------

TEST_F(ElementDatabaseTest, GridsHaveOneRowPerElement) {
    EXPECT_EQ(basic.rows(), 118);
    EXPECT_EQ(basic.columns(), 9);
    EXPECT_EQ(other.rows(), 118);
    EXPECT_EQ(other.columns(), 13);
}

TEST_F(ElementDatabaseTest, ReadsOutsideEitherGridFailAndChangeNothing) {
    const std::vector<std::pair<int, int>> basicOutside = {
        {118, 0}, {-1, 0}, {0, 9}, {0, -1}, {117, 9}, {-1, -1}};
    const std::vector<std::pair<int, int>> otherOutside = {
        {118, 0}, {-1, 0}, {0, 13}, {0, -1}, {117, 13}};
    for (auto [row, col] : basicOutside)
        EXPECT_THROW(basic.at(row, col), std::out_of_range) << row << ", " << col;
    for (auto [row, col] : otherOutside)
        EXPECT_THROW(other.at(row, col), std::out_of_range) << row << ", " << col;

    EXPECT_EQ(basic.at(0, 0), "Hydrogen");
    EXPECT_EQ(basic.at(117, 0), "Oganesson");
    EXPECT_EQ(basic.at(117, 8), "-");
    EXPECT_EQ(other.at(117, 12), "\t\t");
}

TEST_F(ElementDatabaseTest, NameColumnsHoldEveryElementInOrder) {
    for (int r = 0; r < kRows; ++r) {
        EXPECT_EQ(basic.at(r, 0), kNames[r]) << "row " << r;
        auto spelt = kOtherNames.find(r);
        std::string name = spelt == kOtherNames.end() ? kNames[r] : spelt->second;
        EXPECT_EQ(other.at(r, 0), name + (contains(kNameTabRows, r) ? "\t" : "")) << "row " << r;
    }
    EXPECT_EQ(basic.at(35, 0), "Krypton");
    EXPECT_EQ(basic.at(73, 0), "Tungsten");
    EXPECT_EQ(other.at(73, 0), "Wolfram\t");
    EXPECT_EQ(other.at(0, 0), "Hydrogen");
}

TEST_F(ElementDatabaseTest, AtomicNumberIsRowPlusOne) {
    for (int r = 0; r < kRows; ++r) EXPECT_EQ(basic.at(r, 1), std::to_string(r + 1));
}

// --- Cells fixed word for word -------------------------------------------------

TEST_F(ElementDatabaseTest, TellingRowsOfTheBasicGrid) {
    const std::map<int, std::array<const char*, 9>> expected = {
        {0, {"Hydrogen", "1", "1", "1.008", "1s¹", "common −1, +1", "53 pm", "31 ± 5 pm", "120 pm"}},
        {5, {"Carbon", "6", "12", "12.011", "[He] 2s² 2p²", "common −4, +4; also −3, −2, −1, 0, +1, +2, +3",
             "67 pm", "sp³ 77 pm, sp² 73 pm, sp 69 pm", "170 pm"}},
        {24, {"Manganese", "25", "55", "54.938043", "[Ar] 3d⁵ 4s²",
              "common +2, +4, +7; also −2, −1, +1, +3, +5, +6", "161 pm",
              "high spin 161 ± 8 pm, low spin 139 ± 5 pm", "- pm"}},
        {35, {"Krypton", "36", "84", "83.798", "[Ar] 3d¹⁰ 4s² 4p⁶", "common +2; also +1", "88 pm", "116 ± 4 pm",
              "202 pm"}},
        {42, {"Technetium", "43", "-", "[97] (longest-lived isotope)", "[Kr] 4d⁵ 5s²",
              "common +4, +7; also −3, −1, +1, +2, +3, +5, +6", "183 pm", "147 ± 7 pm", "- pm"}},
        {112, {"Nihonium", "113", "-", "[286] (longest-lived isotope)", "[Rn] 5f¹⁴ 6d¹⁰ 7s² 7p¹ (predicted)",
               "−1, +1, +2, +3, +5 (predicted)", "-", "172–180 pm (predicted)", "-"}},
        {117, {"Oganesson", "118", "-", "[294] (longest-lived isotope)", "[Rn] 5f¹⁴ 6d¹⁰ 7s² 7p⁶ (predicted)",
               "−1, 0, +1, +2, +4, +6 (predicted)", "-", "157 pm (predicted)", "-"}},
    };
    for (const auto& [row, cells] : expected)
        for (int c = 0; c < 9; ++c) EXPECT_EQ(basic.at(row, c), cells[c]) << row << ", " << c;
}

TEST_F(ElementDatabaseTest, TellingRowsOfTheOtherGrid) {
    // A null cell is described rather than quoted; see the discoverer checks below.
    const std::map<int, std::array<const char*, 13>> expected = {
        {0, {"Hydrogen", "H", "\tgas\t", "\tNonmetal\t", "\t2.2\t", "\t13.5984 eV\t", "\t0.0899 g/L\t",
             "\t13.99 K\t", "\t20.28 K\t", "\t2\t", nullptr, "1766", "\t14.304 J/(g·K)\t"}},
        {5, {"Carbon\t", "C", "\tsolid\t", "\tNonmetal\t", "\t2.55\t", "\t11.2603 eV\t", "\t2.27 g/cm³\t",
             "\t4600 K at 10.8 MPa (triple point)\t", "\tsublimes at 3915 K\t", "\t2\t", "Prehistoric", "\t", "\t0.709 J/(g·K)\t"}},
        {24, {"Manganese\t", "Mn", "\tsolid\t", "\tTransition Metal\t", "\t1.55\t", "\t7.434 eV\t",
              "\t7.44 g/cm³\t", "\t1519.15 K\t", "\t2334 K\t", "\t1\t", nullptr, "1774", "\t0.479 J/(g·K)\t"}},
        {34, {"Bromine\t", "Br", "\tliquid\t", "\tHalogen\t", "\t2.96\t", "\t11.8138 eV\t", "\t3.12 g/cm³\t",
              "\t266.05 K\t", "\t332 K\t", "\t2\t", "Balard", "1826", "\t0.474 J/(g·K)\t"}},
        {35, {"Krypton\t", "Kr", "\tgas\t", "\tNoble Gas\t", "\t3.00\t", "\t13.9996 eV\t", "\t3.73 g/L\t",
              "\t115.93 K\t", "\t119.93 K\t", "\t5\t", "Ramsay and Travers", "1898", "\t0.248 J/(g·K)\t"}},
        {42, {"Technetium\t", "Tc", "\tsolid (synthetic)\t", "\tTransition Metal\t", "\t1.9\t", "\t7.28 eV\t",
              "\t11.5 g/cm³\t", "\t2430 K\t", "\t4538 K\t", "\t0\t", nullptr, "\t1937\t", "\t\t"}},
        {43, {"Ruthenium\t", "Ru", "\tsolid\t", "\tTransition Metal\t", "\t2.2\t", "\t7.3605 eV\t",
              "\t12.4 g/cm³\t", "\t2607 K\t", "\t4423 K\t", "\t7\t", "Klaus", "1844", "\t0.238 J/(g·K)\t"}},
        {91, {"Uranium\t", "U", "\tsolid\t", "\tActinide\t", "\t1.38\t", "\t6.1941 eV\t", "\t19.0 g/cm³\t",
              "\t1405.15 K\t", "\t4404 K\t", "\t0\t", "Klaproth", "1789", "\t0.116 J/(g·K)\t"}},
        {105, {"Seaborgium", "Sg", "\tunknown (synthetic)\t", "\tTransactinide\t", "\t\t", "\t\t",
               "\t23–24 g/cm³ (predicted)\t", "\t\t", "\t\t", "\t0\t", nullptr, "1974", "\t\t"}},
        {112, {"Nihonium", "Nh", "\tunknown (synthetic)\t", "\tTransactinide\t", "\t\t", "\t\t", "\t\t", "\t\t",
               "\t\t", "\t0\t", "\t\t", "2004", "\t\t"}},
        {117, {"Oganesson", "Og", "\tunknown (synthetic)\t", "\tTransactinide\t", "\t\t", "\t\t", "\t\t", "\t\t",
               "\t\t", "\t0\t", "\t\t", "2006", "\t\t"}},
    };
    for (const auto& [row, cells] : expected)
        for (int c = 0; c < 13; ++c)
            if (cells[c]) {
                EXPECT_EQ(other.at(row, c), cells[c]) << row << ", " << c;
            }

    const std::string surname = R"([^\s,/]+)";
    EXPECT_TRUE(matches(other.at(0, 10), surname)) << shown(other.at(0, 10));
    EXPECT_TRUE(matches(other.at(24, 10), surname + ", " + surname)) << shown(other.at(24, 10));
    EXPECT_TRUE(matches(other.at(42, 10), surname)) << shown(other.at(42, 10));
}

TEST_F(ElementDatabaseTest, SpecialFormsOfTheCovalentRadius) {
    EXPECT_EQ(basic.at(5, 7), "sp³ 77 pm, sp² 73 pm, sp 69 pm");
    for (int r : {24, 25, 26})
        EXPECT_TRUE(matches(basic.at(r, 7), R"(high spin \d+ ± \d+ pm, low spin \d+ ± \d+ pm)"))
            << r << ": " << basic.at(r, 7);
    for (int r : rows({{112, 116}}))
        EXPECT_TRUE(matches(basic.at(r, 7), R"(\d+–\d+ pm \(predicted\))")) << r << ": " << basic.at(r, 7);
    EXPECT_EQ(basic.at(112, 7), "172–180 pm (predicted)");
}

// Synthetic elements show their phase where it is known: Tc, Pm and Np to Es
// have been made in bulk, as metals.
TEST_F(ElementDatabaseTest, PhaseOfEveryElement) {
    const Rows gas = {0, 1, 6, 7, 8, 9, 16, 17, 35, 53, 85};
    const Rows liquid = {34, 79};
    const Rows syntheticSolid = rows({{42, 42}, {60, 60}, {92, 98}});
    const Rows syntheticUnknown = rows({{99, 117}});
    for (int r = 0; r < kRows; ++r) {
        const char* phase = contains(gas, r)                ? "\tgas\t"
                            : contains(liquid, r)           ? "\tliquid\t"
                            : contains(syntheticSolid, r)   ? "\tsolid (synthetic)\t"
                            : contains(syntheticUnknown, r) ? "\tunknown (synthetic)\t"
                                                            : "\tsolid\t";
        EXPECT_EQ(other.at(r, 2), phase) << "row " << r;
    }
}

// --- Missing values, tabs and column formats -----------------------------------

TEST_F(ElementDatabaseTest, MissingValuesAreTextsOfTheirOwn) {
    for (const auto& [col, cells] : kBasicEmpty)
        for (const auto& [row, text] : cells) EXPECT_EQ(basic.at(row, col), text) << row << ", " << col;
    for (const auto& [col, empty] : kOtherEmpty)
        for (int row : empty) EXPECT_EQ(other.at(row, col), "\t\t") << row << ", " << col;
    EXPECT_EQ(other.at(kDiscovererSingleTabRow, 10), "\t");
    for (const auto& [row, text] : kUndatedYears) EXPECT_EQ(other.at(row, 11), text) << row;

    // The empty text "" stands only for the three undated years.
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < basic.columns(); ++c) EXPECT_NE(basic.at(r, c), "") << r << ", " << c;
        for (int c = 0; c < other.columns(); ++c)
            if (!(c == 11 && kUndatedYears.count(r) && kUndatedYears.at(r).empty())) {
                EXPECT_NE(other.at(r, c), "") << r << ", " << c;
            }
    }
}

TEST_F(ElementDatabaseTest, UndatedYearsBelongToElementsKnownSinceAntiquity) {
    for (int r = 0; r < kRows; ++r) {
        const std::string& who = other.at(r, 10);
        bool ancient = who == "Prehistoric" || who == "Early historic times";
        EXPECT_EQ(ancient, kUndatedYears.count(r) == 1) << "row " << r << ": " << who;
    }
}

TEST_F(ElementDatabaseTest, BasicGridHasNoTab) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < basic.columns(); ++c)
            EXPECT_EQ(basic.at(r, c).find('\t'), std::string::npos) << r << ", " << c;
}

// Superscript digits, as the electron configurations write electron counts.
const char* const kSuperscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
const std::string kSuperscriptNumber = "(⁰|¹|²|³|⁴|⁵|⁶|⁷|⁸|⁹)+";

// The groups of an oxidation-state cell ("common +2, +4; also −1, +3"), each
// as its numbers: "−" is the minus sign, positive states carry "+".
std::vector<std::vector<int>> oxidationStateGroups(std::string text) {
    text = std::regex_replace(text, std::regex("common |also | \\(predicted\\)"), "");
    std::vector<std::vector<int>> groups;
    std::stringstream in(text);
    for (std::string group; std::getline(in, group, ';');) {
        groups.emplace_back();
        std::stringstream items(group);
        for (std::string item; std::getline(items, item, ',');) {
            item.erase(0, item.find_first_not_of(' '));
            const bool negative = item.rfind("−", 0) == 0;
            groups.back().push_back(negative ? -std::stoi(item.substr(std::strlen("−"))) : std::stoi(item));
        }
    }
    return groups;
}

// Every state of a cell, in ascending order.
std::vector<int> oxidationStates(const std::string& text) {
    std::vector<int> states;
    for (const auto& group : oxidationStateGroups(text)) states.insert(states.end(), group.begin(), group.end());
    std::sort(states.begin(), states.end());
    return states;
}

// The noble-gas core that an electron configuration starts with, by row.
std::string coreOf(int row) {
    if (row < 2) return "";
    if (row < 10) return R"(\[He\])";
    if (row < 18) return R"(\[Ne\])";
    if (row < 36) return R"(\[Ar\])";
    if (row < 54) return R"(\[Kr\])";
    if (row < 86) return R"(\[Xe\])";
    return R"(\[Rn\])";
}

TEST_F(ElementDatabaseTest, EveryValueHasTheFormOfItsColumn) {
    const Rows gas = {0, 1, 6, 7, 8, 9, 16, 17, 35, 53, 85};
    const Rows placeholderWeights = rows({{42, 42}, {60, 60}, {83, 88}, {92, 117}});
    const std::string number = R"(\d+(\.\d+)?)";
    const std::string states = "(0|\\+[1-9]|−[1-9])(, (0|\\+[1-9]|−[1-9]))*";
    for (int r = 0; r < kRows; ++r) {
        const bool noStandardWeight = contains(placeholderWeights, r);
        const std::string predicted = r >= 102 ? " \\(predicted\\)" : "";
        std::map<int, std::string> basicForms = {
            {2, noStandardWeight ? "-" : R"([1-9]\d*)"},
            {3, noStandardWeight ? R"(\[\d+\] \(longest-lived isotope\))" : R"(\d+\.\d+)"},
            {4, coreOf(r) + "( ?\\d[spdf]" + kSuperscriptNumber + ")+" + predicted},
            {5, r >= 103 ? "(\\+[4-8]; )?" + states + " \\(predicted\\)|\\+4"
                         : "common " + states + "(; also " + states + ")?|" + states},
            {6, R"(\d+ pm)"},
            {7, R"(\d+( ± \d+)? pm)" + std::string(r >= 103 ? " \\(predicted\\)" : "")},
            {8, R"(\d+ pm)"},
        };
        if (r == 5 || (r >= 24 && r <= 26) || (r >= 112 && r <= 116)) basicForms.erase(7);
        for (const auto& [c, form] : basicForms)
            if (!basicEmpty(r, c)) {
                EXPECT_TRUE(matches(basic.at(r, c), form)) << r << ", " << c << ": " << basic.at(r, c);
            }
        if (!basicEmpty(r, 5)) {
            for (const auto& group : oxidationStateGroups(basic.at(r, 5))) {
                EXPECT_TRUE(std::is_sorted(group.begin(), group.end())) << "row " << r << ": " << basic.at(r, 5);
            }
        }

        const std::string words = R"([^\s,/]+( [^\s,/]+)*)";
        auto [before, after] = kDiscovererTabs.count(r) ? kDiscovererTabs.at(r)
                                                        : std::pair<std::string, std::string>();
        auto [yearBefore, yearAfter] =
            kYearTabs.count(r) ? kYearTabs.at(r) : std::pair<std::string, std::string>();
        const std::map<int, std::string> otherForms = {
            {1, r == 109 ? "Ds " : "[A-Z][a-z]?"},
            {3, "\t(Nonmetal|Noble Gas|Alkali Metal|Alkaline Earth Metal|Metalloid|Halogen|Post-transition Metal|"
                "Transition Metal|Lanthanide|Actinide|Transactinide)\t"},
            {4, "\t" + number + "\t"},
            {5, "\t" + number + " eV\t"},
            // Three significant digits, in g/L for a gas.
            {6, "\t((0\\.0*[1-9]\\d\\d|[1-9]\\.\\d\\d|[1-9]\\d\\.\\d|[1-9]\\d\\d)" +
                    (contains(gas, r) ? std::string(" g/L") : std::string(" g/cm³")) + "|" + number +
                    "(–\\d+)? g/cm³ \\(predicted\\))\t"},
            {7, "\t(" + number + " K( \\(predicted\\))?|" + number + " K at " + number +
                    " MPa \\(triple point\\)|no solid at 1 atm \\(.*\\))\t"},
            {8, "\t(" + number + " K( \\(predicted\\))?|sublimes at " + number + " K)\t"},
            {9, R"(\t\d+\t)"},
            {10, before + words + "((, |/)" + words + ")*" + after},
            {11, yearBefore + R"(\d{4})" + yearAfter},
            {12, "\t" + number + " J/\\(g·K\\)\t"},
        };
        for (const auto& [c, form] : otherForms)
            if (!otherEmpty(r, c)) {
                EXPECT_TRUE(matches(other.at(r, c), form))
                    << r << ", " << c << ": " << shown(other.at(r, c));
            }
    }
}

// --- The reference table ---------------------------------------------------------

const char* const kBasicFields[] = {
    "A_name", "A_atomic_number", "A_mass_number", "A_atomic_weight", "A_electron_configuration",
    "A_oxidation_states", "A_atomic_radius", "A_covalent_radius", "A_van_der_waals_radius",
};
const char* const kOtherFields[] = {
    "B_name", "B_symbol", "B_phase", "B_category", "B_electronegativity",
    "B_first_ionisation_eV", "B_density_g_cm3", "B_melting_point_K", "B_boiling_point_K",
    "B_number_of_isotopes", "B_discoverer", "B_year", "B_specific_heat_J_gK",
};

using Record = std::map<std::string, std::string>;

// RFC 4180 records: quoted fields may hold commas and doubled quotes.
std::vector<Record> readCsv(std::istream& in) {
    std::vector<std::vector<std::string>> lines(1, std::vector<std::string>(1));
    bool quoted = false;
    char c;
    while (in.get(c)) {
        auto& line = lines.back();
        if (quoted) {
            if (c != '"') line.back() += c;
            else if (in.peek() == '"') line.back() += static_cast<char>(in.get());
            else quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            line.emplace_back();
        } else if (c == '\n') {
            lines.emplace_back(1);
        } else if (c != '\r') {
            line.back() += c;
        }
    }
    if (lines.back().size() == 1 && lines.back()[0].empty()) lines.pop_back();
    std::vector<Record> records;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        Record record;
        for (std::size_t f = 0; f < lines[0].size() && f < lines[i].size(); ++f)
            record[lines[0][f]] = lines[i][f];
        records.push_back(record);
    }
    return records;
}

// A cell's text as the reference table gives it, in its column's form (tabs
// and empty values placed, oxidation states in ascending order).
std::string fromBasicRecord(const Record& record, int row, int col) {
    if (auto empty = basicEmpty(row, col)) return *empty;
    const std::string& value = record.at(kBasicFields[col]);
    if (col != 5 || value.empty()) return value;
    std::vector<int> states = oxidationStates(value);
    std::sort(states.begin(), states.end());
    std::string out;
    for (int s : states) out += (out.empty() ? "" : ", ") + std::to_string(s);
    return out;
}

std::string fromOtherRecord(const Record& record, int row, int col) {
    if (auto empty = otherEmpty(row, col)) return *empty;
    const std::string& value = record.at(kOtherFields[col]);
    if (contains(kWrappedColumns, col)) return "\t" + value + "\t";
    if (col == 0) return value + (contains(kNameTabRows, row) ? "\t" : "");
    if (col == 10) return decorate(kDiscovererTabs, row, value);
    if (col == 11) return decorate(kYearTabs, row, value);
    return value;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// A basic grid cell put back into the reference table's plain form: what the
// screen adds for readability (superscripts, "±", en dashes) taken away.
std::string plainBasic(int col, std::string text) {
    text = replaced(text, " (predicted)", "");
    if (col == 5) {
        std::string out;
        for (int state : oxidationStates(text)) out += (out.empty() ? "" : ", ") + std::to_string(state);
        return out;
    }
    if (col == 4) {
        std::string out, count;
        for (std::size_t i = 0; i <= text.size();) {
            bool digit = false;
            for (int d = 0; d < 10 && i < text.size(); ++d)
                if (text.compare(i, std::strlen(kSuperscripts[d]), kSuperscripts[d]) == 0) {
                    count += static_cast<char>('0' + d);
                    i += std::strlen(kSuperscripts[d]);
                    digit = true;
                    break;
                }
            if (digit) continue;
            if (!count.empty()) out += "(" + count + ")";
            count.clear();
            if (i < text.size() && text[i] != ' ') out += text[i];
            ++i;
        }
        return out;
    }
    if (col == 7) {
        text = std::regex_replace(text, std::regex("high spin (.*), low spin (.*)"), "High spin:$1 Low spin:$2");
        return replaced(replaced(text, " ± ", "+-"), "–", "-");
    }
    return text;
}

// An other grid cell put back into the reference table's plain form: units,
// the density's unit and rounding, and the phase words taken back.
std::string plainOther(int col, std::string text) {
    const std::pair<int, const char*> units[] = {{5, " eV"}, {7, " K"}, {8, " K"}, {12, " J/(g·K)"}};
    for (auto [c, unit] : units)
        if (c == col) text = replaced(text, std::string(unit) + "\t", "\t");
    if (col == 3) text = replaced(text, "Post-transition Metal", "Metal");
    if (col == 2) {
        text = replaced(replaced(text, "liquid", "liq"), "\tunknown (synthetic)", "\tartificial");
        text = replaced(text, "\tsolid (synthetic)", "\tartificial");
    }
    if (col == 6 && text != "\t\t" && text.find("predicted") == std::string::npos) {
        const double value = std::stod(text.substr(1));
        const bool perLitre = text.find(" g/L") != std::string::npos;
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "%.2E", perLitre ? value / 1000 : value);
        text = "\t" + std::string(exponent) + "\t";
    }
    return text;
}

enum class Grid { Basic, Other };

struct Departure {
    Grid grid;
    int row;
    int col;
    const char* text;
    const char* source;
};

constexpr const char* kCrc = "CRC Handbook of Chemistry and Physics, 97th ed.";
constexpr const char* kCrcEstimate = "CRC Handbook, estimate";
constexpr const char* kSecondSources = "mendeleev database and Blue Obelisk data repository (both)";
constexpr const char* kIupacNames = "IUPAC Red Book 2005 spelling";
constexpr const char* kScreenText = "the screen's own fixed text";
constexpr const char* kDiscoveryHistory = "history of the element's discovery (Weeks, Discovery of the Elements)";
constexpr const char* kPredicted = "theoretical prediction, marked \"(predicted)\"";

// Every cell whose value is not the reference table's, with where its value
// comes from: the texts the screen fixes, the table's known faults mended,
// values of better sources and the values it lacks.
const Departure kDepartures[] = {
    {Grid::Basic, 12, 0, "Aluminium", kIupacNames},
    {Grid::Basic, 54, 0, "Caesium", kIupacNames},
    {Grid::Basic, 73, 0, "Tungsten", kIupacNames},
    {Grid::Other, 110, 0, "Roentgenium ", kScreenText},
    {Grid::Other, 109, 1, "Ds ", kScreenText},
    {Grid::Basic, 24, 5, "common +2, +4, +7; also −2, −1, +1, +3, +5, +6", kScreenText},
    {Grid::Basic, 112, 5, "−1, +1, +2, +3, +5 (predicted)", kScreenText},
    {Grid::Basic, 117, 5, "−1, 0, +1, +2, +4, +6 (predicted)", kScreenText},
    {Grid::Basic, 5, 7, "sp³ 77 pm, sp² 73 pm, sp 69 pm", kScreenText},
    {Grid::Basic, 112, 7, "172–180 pm (predicted)", kScreenText},
    {Grid::Other, 42, 10, "Perrier", "Perrier and Segrè 1937, the first-named"},
    // Misspelt discoverers.
    {Grid::Other, 3, 10, "Vauquelin", kDiscoveryHistory},
    {Grid::Other, 12, 10, "Wöhler", kDiscoveryHistory},
    {Grid::Other, 14, 10, "Brand", kDiscoveryHistory},
    {Grid::Other, 22, 10, "del Río", kDiscoveryHistory},
    {Grid::Other, 36, 10, "Bunsen and Kirchhoff\t", kDiscoveryHistory},
    {Grid::Other, 54, 10, "Bunsen and Kirchhoff", kDiscoveryHistory},
    {Grid::Other, 61, 10, "de Boisbaudran", kDiscoveryHistory},
    {Grid::Other, 62, 10, "Demarçay", kDiscoveryHistory},
    {Grid::Other, 69, 10, "de Marignac", kDiscoveryHistory},
    {Grid::Other, 70, 10, "Urbain/von Welsbach", kDiscoveryHistory},
    {Grid::Other, 83, 10, "Pierre and Marie Curie", kDiscoveryHistory},
    {Grid::Other, 106, 10, "Armbruster and Münzenberg", kDiscoveryHistory},
    {Grid::Other, 107, 10, "Armbruster and Münzenberg", kDiscoveryHistory},
    // Discoverers and years of discovery.
    {Grid::Other, 91, 10, "Klaproth", kDiscoveryHistory},
    {Grid::Other, 91, 11, "1789", kDiscoveryHistory},
    {Grid::Other, 20, 11, "1879", kDiscoveryHistory},
    {Grid::Other, 72, 11, "1802", kDiscoveryHistory},
    {Grid::Other, 107, 11, "\t1984\t", kDiscoveryHistory},
    {Grid::Other, 114, 11, "2003", kDiscoveryHistory},
    // Categories: the table's "Metal" reads "Post-transition Metal" (a change of
    // word, not of value); polonium is one, and element 104 on transactinides.
    {Grid::Other, 83, 3, "\tPost-transition Metal\t", "metallic polonium (simple cubic, a metallic conductor)"},
    {Grid::Other, 112, 3, "\tTransactinide\t", kIupacNames},
    {Grid::Other, 114, 3, "\tTransactinide\t", kIupacNames},
    {Grid::Other, 116, 3, "\tTransactinide\t", kIupacNames},
    {Grid::Other, 117, 3, "\tTransactinide\t", kIupacNames},
    // Electronegativities (Pauling scale).
    {Grid::Other, 35, 4, "\t3.00\t", "Allred 1961"},
    {Grid::Other, 53, 4, "\t2.60\t", "Allred 1961"},
    {Grid::Other, 80, 4, "\t1.62\t", "Allred 1961, thallium(I), as the CRC Handbook tabulates it"},
    // Densities.
    {Grid::Other, 54, 6, "\t1.93 g/cm³\t", kCrc},
    {Grid::Other, 84, 6, "\t6.35 g/cm³ (predicted)\t", "Hermann, Hoffmann and Ashcroft 2013"},
    {Grid::Other, 86, 6, "\t2.48 g/cm³ (predicted)\t", "Bonchev and Kamenska 1981"},
    {Grid::Other, 98, 6, "\t8.84 g/cm³\t", "Haire and Baybarz 1979"},
    {Grid::Other, 103, 6, "\t17 g/cm³ (predicted)\t", "Gyanchandani and Sikka 2011"},
    {Grid::Other, 104, 6, "\t21.6 g/cm³ (predicted)\t", "Gyanchandani and Sikka 2011"},
    {Grid::Other, 105, 6, "\t23–24 g/cm³ (predicted)\t", "Gyanchandani and Sikka 2011; Östlin and Vitos 2011"},
    {Grid::Other, 106, 6, "\t26–27 g/cm³ (predicted)\t", "Gyanchandani and Sikka 2011; Östlin and Vitos 2011"},
    {Grid::Other, 107, 6, "\t27–29 g/cm³ (predicted)\t", "Gyanchandani and Sikka 2011; Östlin and Vitos 2011"},
    {Grid::Other, 108, 6, "\t27–28 g/cm³ (predicted)\t", "Gyanchandani and Sikka 2011; Östlin and Vitos 2011"},
    // Melting and boiling points.
    {Grid::Other, 0, 7, "\t13.99 K\t", kCrc},
    {Grid::Other, 1, 7, "\tno solid at 1 atm (0.95 K at 2.5 MPa)\t", kCrc},
    {Grid::Other, 4, 7, "\t2349 K\t", kSecondSources},
    {Grid::Other, 4, 8, "\t4273 K\t", kCrc},
    {Grid::Other, 5, 7, "\t4600 K at 10.8 MPa (triple point)\t", kCrc},
    {Grid::Other, 5, 8, "\tsublimes at 3915 K\t", kCrc},
    {Grid::Other, 7, 7, "\t54.36 K\t", kSecondSources},
    {Grid::Other, 13, 7, "\t1687 K\t", kCrc},
    {Grid::Other, 21, 7, "\t1941 K\t", kCrc},
    {Grid::Other, 22, 7, "\t2183 K\t", kCrc},
    {Grid::Other, 23, 7, "\t2180 K\t", kCrc},
    {Grid::Other, 25, 7, "\t1811 K\t", kCrc},
    {Grid::Other, 27, 7, "\t1728 K\t", kCrc},
    {Grid::Other, 32, 7, "\t1090 K at 3.6 MPa (triple point)\t", kCrc},
    {Grid::Other, 32, 8, "\tsublimes at 887 K\t", kCrc},
    {Grid::Other, 37, 7, "\t1050 K\t", kCrc},
    {Grid::Other, 40, 7, "\t2750 K\t", kCrc},
    {Grid::Other, 41, 7, "\t2896 K\t", kCrc},
    {Grid::Other, 42, 7, "\t2430 K\t", kCrc},
    {Grid::Other, 42, 8, "\t4538 K\t", kCrc},
    {Grid::Other, 43, 7, "\t2607 K\t", kCrc},
    {Grid::Other, 59, 7, "\t1297 K\t", kCrc},
    {Grid::Other, 60, 7, "\t1315 K\t", kSecondSources},
    {Grid::Other, 66, 7, "\t1734 K\t", kCrc},
    {Grid::Other, 67, 7, "\t1802 K\t", kCrc},
    {Grid::Other, 67, 8, "\t3141 K\t", kSecondSources},
    {Grid::Other, 70, 7, "\t1925 K\t", kCrc},
    {Grid::Other, 72, 7, "\t3290 K\t", kCrc},
    {Grid::Other, 73, 7, "\t3695 K\t", kCrc},
    {Grid::Other, 77, 7, "\t2041.4 K\t", kCrc},
    {Grid::Other, 84, 7, "\t575 K (predicted)\t", kCrcEstimate},
    {Grid::Other, 84, 8, "\t610 K (predicted)\t", kCrcEstimate},
    {Grid::Other, 86, 7, "\t300 K (predicted)\t", kCrcEstimate},
    {Grid::Other, 86, 8, "\t950 K (predicted)\t", kCrcEstimate},
    {Grid::Other, 90, 7, "\t1845 K\t", kCrc},
    {Grid::Other, 92, 8, "\t4273 K (predicted)\t", kCrcEstimate},
    {Grid::Other, 94, 7, "\t1449 K\t", kSecondSources},
    {Grid::Other, 95, 7, "\t1618 K\t", kSecondSources},
    {Grid::Other, 96, 8, "\t2900 K (predicted)\t", "Haire 2006, estimate"},
    {Grid::Other, 97, 7, "\t1173 K\t", kSecondSources},
    {Grid::Other, 97, 8, "\t1743 K (predicted)\t", "Haire 2006, estimate"},
    // Covalent radius ranges of flerovium to tennessine.
    {Grid::Basic, 113, 7, "171–177 pm (predicted)", kPredicted},
    {Grid::Basic, 114, 7, "156–158 pm (predicted)", kPredicted},
    {Grid::Basic, 115, 7, "162–166 pm (predicted)", kPredicted},
    {Grid::Basic, 116, 7, "156–157 pm (predicted)", kPredicted},
    // Values the table lacks.
    {Grid::Basic, 1, 5, "0", "no compound of helium is known"},
    {Grid::Basic, 9, 5, "0", "no compound of neon is known"},
    {Grid::Basic, 17, 5, "0", "no stable compound of argon is known"},
    {Grid::Basic, 113, 5, "0, +1, +2, +4, +6 (predicted)", kPredicted},
    {Grid::Basic, 114, 5, "+1, +3 (predicted)", kPredicted},
    {Grid::Basic, 83, 8, "197 pm", "CRC Handbook van der Waals radius"},
    {Grid::Basic, 84, 8, "202 pm", "CRC Handbook van der Waals radius"},
    {Grid::Basic, 86, 8, "348 pm", "CRC Handbook van der Waals radius"},
    {Grid::Basic, 87, 8, "283 pm", "CRC Handbook van der Waals radius"},
};

// Columns whose every value comes from another source than the reference
// table's; each is checked against the table's own values as far as they
// bound it.
struct ReplacedColumn {
    Grid grid;
    int col;
    const char* source;
};
const ReplacedColumn kReplacedColumns[] = {
    {Grid::Basic, 2, "CIAAW/IUPAC isotopic compositions: mass number of the most abundant isotope"},
    {Grid::Basic, 3, "CIAAW 2021 standard atomic weights; NUBASE2020 longest-lived isotope in brackets"},
    {Grid::Other, 9, "NUBASE2020: isotopes never observed to decay"},
};

// The reference table beside the source tree, or where
// ATOMSCOPE_REFERENCE_DIR points (a worktree elsewhere).
std::ifstream referenceTable() {
    const char* dir = std::getenv("ATOMSCOPE_REFERENCE_DIR");
    return std::ifstream(dir ? std::string(dir) + "/elements_reference.csv"
                             : std::string(ATOMSCOPE_SOURCE_DIR "/../shared/reference/elements_reference.csv"));
}

bool replacedColumn(Grid grid, int col) {
    return std::any_of(std::begin(kReplacedColumns), std::end(kReplacedColumns),
                       [&](const ReplacedColumn& r) { return r.grid == grid && r.col == col; });
}

TEST_F(ElementDatabaseTest, HoldsTheReferenceTableSaveItsDocumentedDepartures) {
    std::ifstream file = referenceTable();
    if (!file) GTEST_SKIP() << "no element reference table beside the source tree";
    const std::vector<Record> records = readCsv(file);
    ASSERT_EQ(records.size(), 118u);

    std::map<std::pair<int, int>, std::string> basicDepartures, otherDepartures;
    for (const Departure& d : kDepartures) {
        EXPECT_GT(std::strlen(d.source), 0u) << d.row << ", " << d.col;
        const Record& record = records[d.row];
        std::string reference = d.grid == Grid::Basic ? fromBasicRecord(record, d.row, d.col)
                                                      : fromOtherRecord(record, d.row, d.col);
        std::string plain = d.grid == Grid::Basic ? plainBasic(d.col, d.text) : plainOther(d.col, d.text);
        EXPECT_NE(reference, plain) << "not a departure: " << d.row << ", " << d.col;
        (d.grid == Grid::Basic ? basicDepartures : otherDepartures)[{d.row, d.col}] = d.text;
    }

    for (int r = 0; r < kRows; ++r) {
        ASSERT_EQ(records[r].at("A_atomic_number"), std::to_string(r + 1));
        for (int c = 0; c < basic.columns(); ++c) {
            auto departure = basicDepartures.find({r, c});
            if (departure != basicDepartures.end()) {
                EXPECT_EQ(basic.at(r, c), departure->second) << "basic " << r << ", " << c;
            } else if (!replacedColumn(Grid::Basic, c)) {
                EXPECT_EQ(plainBasic(c, basic.at(r, c)), fromBasicRecord(records[r], r, c))
                    << "basic " << r << ", " << c << ": " << basic.at(r, c);
            }
        }
        for (int c = 0; c < other.columns(); ++c) {
            auto departure = otherDepartures.find({r, c});
            if (departure != otherDepartures.end()) {
                EXPECT_EQ(other.at(r, c), departure->second) << "other " << r << ", " << c;
            } else if (!replacedColumn(Grid::Other, c)) {
                EXPECT_EQ(plainOther(c, other.at(r, c)), fromOtherRecord(records[r], r, c))
                    << "other " << r << ", " << c << ": " << shown(other.at(r, c));
            }
        }

        // The replaced columns, as far as the table bounds them: the 2007
        // atomic weights differ from the 2021 ones by less than 0.02 %, and
        // the most abundant isotope lies within 2.5 of the atomic weight.
        const std::string& weight = basic.at(r, 3);
        const bool standardWeight = weight.front() != '[';
        if (standardWeight) {
            const double ours = std::stod(weight), theirs = std::stod(records[r].at("A_atomic_weight"));
            EXPECT_NEAR(ours, theirs, 2e-4 * theirs) << "row " << r;
            EXPECT_NEAR(std::stod(basic.at(r, 2)), ours, 2.5) << "row " << r;
        } else {
            EXPECT_EQ(basic.at(r, 2), "-") << "row " << r;
        }
        // Elements without a standard atomic weight, bismuth, thorium and
        // uranium have no stable isotope.
        const int stable = std::stoi(other.at(r, 9).substr(1));
        const bool radioactive = !standardWeight || r == 82 || (r >= 89 && r <= 91);
        if (radioactive) {
            EXPECT_EQ(stable, 0) << "row " << r;
        } else {
            EXPECT_GE(stable, 1) << "row " << r;
            EXPECT_LE(stable, 10) << "row " << r;  // tin has the most
        }
    }
}

// Melting point, boiling point, sublimation: the number at the start of a
// cell, none for an empty one.
std::optional<double> kelvin(const std::string& cell) {
    std::smatch m;
    if (!std::regex_search(cell, m, std::regex(R"((\d+(\.\d+)?) K)"))) return std::nullopt;
    return std::stod(m[1]);
}

TEST_F(ElementDatabaseTest, NoElementBoilsBelowItsMeltingPointUnlessItSublimes) {
    int sublimes = 0;
    for (int r = 0; r < kRows; ++r) {
        const std::string& melting = other.at(r, 7);
        const std::string& boiling = other.at(r, 8);
        if (boiling.find("sublimes at") != std::string::npos) {
            ++sublimes;
            EXPECT_NE(melting.find("triple point"), std::string::npos) << "row " << r << ": " << shown(melting);
            continue;
        }
        EXPECT_EQ(melting.find("triple point"), std::string::npos) << "row " << r;
        const auto m = kelvin(melting), b = kelvin(boiling);
        if (m && b) {
            EXPECT_GT(*b, *m) << "row " << r << ": " << shown(melting) << " " << shown(boiling);
        }
    }
    EXPECT_EQ(sublimes, 2);  // carbon and arsenic
}

// What a teacher checking the table against the data books finds, cell by
// cell, with the book.
TEST_F(ElementDatabaseTest, CorrectedCellsAgreeWithTheirSources) {
    enum Column { Mass = 2, Weight = 3, Configuration = 4, Category = 103, Electronegativity = 104, Ionisation = 105,
                  Density = 106, Melting = 107, Boiling = 108, Stable = 109 };
    const struct {
        const char* element;
        int z;
        int column;  // basic grid, or 100 + the other grid's
        const char* text;
        const char* source;
    } cases[] = {
        {"As", 33, Melting, "\t1090 K at 3.6 MPa (triple point)\t", "CRC: triple point of grey arsenic"},
        {"As", 33, Boiling, "\tsublimes at 887 K\t", "CRC: sublimation at 1 atm"},
        {"C", 6, Boiling, "\tsublimes at 3915 K\t", "CRC: graphite sublimes"},
        {"Bk", 97, Boiling, "\t2900 K (predicted)\t", "Haire 2006 estimate"},
        {"Cf", 98, Boiling, "\t1743 K (predicted)\t", "Haire 2006 estimate"},
        {"Br", 35, Mass, "79", "CIAAW: ⁷⁹Br 50.69 %, ⁸¹Br 49.31 %"},
        {"Ni", 28, Mass, "58", "CIAAW: ⁵⁸Ni 68.08 %"},
        {"Cu", 29, Mass, "63", "CIAAW: ⁶³Cu 69.15 %"},
        {"Zn", 30, Mass, "64", "CIAAW: ⁶⁴Zn 49.2 %"},
        {"Sb", 51, Mass, "121", "CIAAW: ¹²¹Sb 57.2 %"},
        {"Ir", 77, Mass, "193", "CIAAW: ¹⁹³Ir 62.7 %"},
        {"C", 6, Stable, "\t2\t", "NUBASE2020: ¹²C, ¹³C"},
        {"O", 8, Stable, "\t3\t", "NUBASE2020: ¹⁶O, ¹⁷O, ¹⁸O"},
        {"Fe", 26, Stable, "\t4\t", "NUBASE2020: ⁵⁴Fe, ⁵⁶Fe, ⁵⁷Fe, ⁵⁸Fe"},
        {"Tc", 43, Stable, "\t0\t", "NUBASE2020: no stable isotope"},
        {"H", 1, Weight, "1.008", "CIAAW 2021"},
        {"Ge", 32, Weight, "72.630", "CIAAW 2021"},
        {"Se", 34, Weight, "78.971", "CIAAW 2021"},
        {"Mo", 42, Weight, "95.95", "CIAAW 2021"},
        {"Ts", 117, Weight, "[294] (longest-lived isotope)", "NUBASE2020: ²⁹⁴Ts"},
        {"Rf", 104, Weight, "[267] (longest-lived isotope)", "NUBASE2020: ²⁶⁷Rf"},
        {"Mt", 109, Weight, "[278] (longest-lived isotope)", "NUBASE2020: ²⁷⁸Mt"},
        {"Db", 105, Density, "\t21.6 g/cm³ (predicted)\t", "Gyanchandani and Sikka 2011"},
        {"Hs", 108, Density, "\t27–29 g/cm³ (predicted)\t", "Östlin and Vitos 2011"},
        {"Kr", 36, Electronegativity, "\t3.00\t", "Allred 1961"},
        {"Xe", 54, Electronegativity, "\t2.60\t", "Allred 1961"},
        {"Tl", 81, Electronegativity, "\t1.62\t", "Allred 1961, Tl(I)"},
        {"Lr", 103, Ionisation, "\t4.96 eV\t", "Sato et al. 2015"},
        {"Cr", 24, Melting, "\t2180 K\t", "CRC: 1907 °C"},
        {"Tc", 43, Melting, "\t2430 K\t", "CRC: 2157 °C"},
        {"Pa", 91, Melting, "\t1845 K\t", "CRC: 1572 °C"},
        {"Ta", 73, Melting, "\t3290 K\t", "CRC: 3017 °C"},
        {"W", 74, Melting, "\t3695 K\t", "CRC: 3422 °C"},
        {"Fe", 26, Melting, "\t1811 K\t", "CRC: 1538 °C"},
        {"Cs", 55, Density, "\t1.93 g/cm³\t", "CRC"},
        {"Ds", 110, Configuration, "[Rn] 5f¹⁴ 6d⁹ 7s¹ (predicted)", "calculated, never measured"},
        {"Rg", 111, Configuration, "[Rn] 5f¹⁴ 6d¹⁰ 7s¹ (predicted)", "calculated, never measured"},
        {"Nh", 113, Category, "\tTransactinide\t", "IUPAC: elements 104 on"},
        {"Mc", 115, Category, "\tTransactinide\t", "IUPAC: elements 104 on"},
        {"Ts", 117, Category, "\tTransactinide\t", "IUPAC: elements 104 on"},
        {"Og", 118, Category, "\tTransactinide\t", "IUPAC: elements 104 on"},
        {"Po", 84, Category, "\tPost-transition Metal\t", "metallic polonium"},
        {"Bi", 83, Category, "\tPost-transition Metal\t", "the table's \"Metal\", named"},
    };
    for (const auto& c : cases) {
        const int row = c.z - 1;
        ASSERT_EQ(other.at(row, 1).substr(0, std::strlen(c.element)), c.element);
        const std::string& cell = c.column >= 100 ? other.at(row, c.column - 100) : basic.at(row, c.column);
        EXPECT_EQ(cell, c.text) << c.element << " column " << c.column << " (" << c.source << ")";
    }
}

// Predictions never pass for measurements: every configuration from
// lawrencium on, every superheavy covalent radius and oxidation state, and
// every density of an element never made in bulk says "(predicted)".
TEST_F(ElementDatabaseTest, PredictedValuesSaySo) {
    const std::string predicted = "(predicted)";
    auto says = [&](const std::string& cell) { return cell.find(predicted) != std::string::npos; };
    for (int r = 0; r < kRows; ++r) {
        EXPECT_EQ(says(basic.at(r, 4)), r >= 102) << "row " << r << ": " << basic.at(r, 4);
        if (r >= 103) {
            EXPECT_TRUE(says(basic.at(r, 5)) || basic.at(r, 5) == "+4") << "row " << r;
            if (!basicEmpty(r, 7)) {
                EXPECT_TRUE(says(basic.at(r, 7))) << "row " << r;
            }
        }
        const bool bulk = other.at(r, 2).find("unknown") == std::string::npos && r != 84 && r != 86;
        if (bulk) {
            EXPECT_FALSE(says(other.at(r, 6))) << "row " << r;
        } else if (other.at(r, 6) != "\t\t") {
            EXPECT_TRUE(says(other.at(r, 6))) << "row " << r;
        }
    }
}

}  // namespace
}  // namespace atomscope
