#include "periodic/element_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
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
    {3, {112, 114, 116}},
    {4, rows({{1, 1}, {9, 9}, {17, 17}, {35, 35}, {53, 53}, {85, 85}, {102, 117}})},
    {5, rows({{102, 117}})},
    {6, rows({{99, 102}, {109, 117}})},
    {7, rows({{1, 1}, {99, 117}})},
    {8, rows({{98, 117}})},
    {9, rows({{103, 117}})},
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
        {0, {"Hydrogen", "1", "1", "1.00794 g/mol", "1s¹", "-1, 1", "53 pm", "31 ± 5 pm", "120 pm"}},
        {5, {"Carbon", "6", "12", "12.0107 g/mol", "[He] 2s² 2p²", "-4, -3, -2, -1, 0, 1, 2, 3, 4",
             "67 pm", "sp³ 77 pm, sp² 73 pm, sp 69 pm", "170 pm"}},
        {24, {"Manganese", "25", "55", "54.938045 g/mol", "[Ar] 3d⁵ 4s²",
              "-2, -1, 1, 2, 3, 4, 5, 6, 7", "161 pm", "high spin 161 ± 8 pm, low spin 139 ± 5 pm",
              "- pm"}},
        {35, {"Krypton", "36", "84", "83.798 g/mol", "[Ar] 3d¹⁰ 4s² 4p⁶", "1, 2", "88 pm", "116 ± 4 pm",
              "202 pm"}},
        {42, {"Technetium", "43", "98", "98.0 g/mol", "[Kr] 4d⁵ 5s²",
              "-3, -1, 1, 2, 3, 4, 5, 6, 7", "183 pm", "147 ± 7 pm", "- pm"}},
        {112, {"Nihonium", "113", "284", "284.0 g/mol", "[Rn] 5f¹⁴ 6d¹⁰ 7s² 7p¹",
               "-1, 1, 2, 3, 5", "-", "172–180 pm", "-"}},
        {117, {"Oganesson", "118", "294", "294.0 g/mol", "[Rn] 5f¹⁴ 6d¹⁰ 7s² 7p⁶",
               "-1, 0, 1, 2, 4, 6", "-", "157 pm", "-"}},
    };
    for (const auto& [row, cells] : expected)
        for (int c = 0; c < 9; ++c) EXPECT_EQ(basic.at(row, c), cells[c]) << row << ", " << c;
}

TEST_F(ElementDatabaseTest, TellingRowsOfTheOtherGrid) {
    // A null cell is described rather than quoted; see the discoverer checks below.
    const std::map<int, std::array<const char*, 13>> expected = {
        {0, {"Hydrogen", "H", "\tgas\t", "\tNonmetal\t", "\t2.2\t", "\t13.5984 eV\t", "\t0.0899 g/L\t",
             "\t14.175 K\t", "\t20.28 K\t", "\t3\t", nullptr, "1766", "\t14.304 J/(g·K)\t"}},
        {5, {"Carbon\t", "C", "\tsolid\t", "\tNonmetal\t", "\t2.55\t", "\t11.2603 eV\t", "\t2.27 g/cm³\t",
             "\t3948.15 K\t", "\t4300 K\t", "\t7\t", "Prehistoric", "\t", "\t0.709 J/(g·K)\t"}},
        {24, {"Manganese\t", "Mn", "\tsolid\t", "\tTransition Metal\t", "\t1.55\t", "\t7.434 eV\t",
              "\t7.44 g/cm³\t", "\t1519.15 K\t", "\t2334 K\t", "\t11\t", nullptr, "1774", "\t0.479 J/(g·K)\t"}},
        {34, {"Bromine\t", "Br", "\tliquid\t", "\tHalogen\t", "\t2.96\t", "\t11.8138 eV\t", "\t3.12 g/cm³\t",
              "\t266.05 K\t", "\t332 K\t", "\t19\t", "Balard", "1826", "\t0.474 J/(g·K)\t"}},
        {35, {"Krypton\t", "Kr", "\tgas\t", "\tNoble Gas\t", "\t\t", "\t13.9996 eV\t", "\t3.73 g/L\t",
              "\t115.93 K\t", "\t119.93 K\t", "\t23\t", "Ramsay and Travers", "1898", "\t0.248 J/(g·K)\t"}},
        {42, {"Technetium\t", "Tc", "\tsolid (synthetic)\t", "\tTransition Metal\t", "\t1.9\t", "\t7.28 eV\t",
              "\t11.5 g/cm³\t", "\t2473.15 K\t", "\t4538 K\t", "\t23\t", nullptr, "\t1937\t", "\t\t"}},
        {43, {"Ruthenium\t", "Ru", "\tsolid\t", "\tTransition Metal\t", "\t2.2\t", "\t7.3605 eV\t",
              "\t12.4 g/cm³\t", "\t2607 K\t", "\t4423 K\t", "\t16\t", "Klaus", "1844", "\t0.238 J/(g·K)\t"}},
        {91, {"Uranium\t", "U", "\tsolid\t", "\tActinide\t", "\t1.38\t", "\t6.1941 eV\t", "\t19.0 g/cm³\t",
              "\t1405.15 K\t", "\t4404 K\t", "\t15\t", "Klaproth", "1789", "\t0.116 J/(g·K)\t"}},
        {105, {"Seaborgium", "Sg", "\tunknown (synthetic)\t", "\tTransactinide\t", "\t\t", "\t\t",
               "\t35.0 g/cm³ (predicted)\t", "\t\t", "\t\t", "\t\t", nullptr, "1974", "\t\t"}},
        {112, {"Nihonium", "Nh", "\tunknown (synthetic)\t", "\t\t", "\t\t", "\t\t", "\t\t", "\t\t", "\t\t",
               "\t\t", "\t\t", "2004", "\t\t"}},
        {117, {"Oganesson", "Og", "\tunknown (synthetic)\t", "\tNoble Gas\t", "\t\t", "\t\t", "\t\t", "\t\t",
               "\t\t", "\t\t", "\t\t", "2006", "\t\t"}},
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
        EXPECT_TRUE(matches(basic.at(r, 7), R"(\d+–\d+ pm)")) << r << ": " << basic.at(r, 7);
    EXPECT_EQ(basic.at(112, 7), "172–180 pm");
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

std::vector<int> oxidationStates(const std::string& text) {
    std::vector<int> states;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) states.push_back(std::stoi(item));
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
    for (int r = 0; r < kRows; ++r) {
        const std::string massPlaceholder = basic.at(r, 2) + ".0 g/mol";
        std::map<int, std::string> basicForms = {
            {2, R"([1-9]\d*)"},
            {3, R"(\d+\.\d+ g/mol)"},
            {4, coreOf(r) + "( ?\\d[spdf]" + kSuperscriptNumber + ")+"},
            {5, R"(-?\d+(, -?\d+)*)"},
            {6, R"(\d+ pm)"},
            {7, R"(\d+( ± \d+)? pm)"},
            {8, R"(\d+ pm)"},
        };
        if (r == 5 || (r >= 24 && r <= 26) || (r >= 112 && r <= 116)) basicForms.erase(7);
        for (const auto& [c, form] : basicForms)
            if (!basicEmpty(r, c)) {
                EXPECT_TRUE(matches(basic.at(r, c), form)) << r << ", " << c << ": " << basic.at(r, c);
            }
        if (!basicEmpty(r, 5)) {
            const std::vector<int> states = oxidationStates(basic.at(r, 5));
            EXPECT_TRUE(std::is_sorted(states.begin(), states.end())) << "row " << r << ": " << basic.at(r, 5);
        }
        if (contains(placeholderWeights, r))
            EXPECT_EQ(basic.at(r, 3), massPlaceholder) << "row " << r;
        else
            EXPECT_NE(basic.at(r, 3), massPlaceholder) << "row " << r;

        const std::string words = R"([^\s,/]+( [^\s,/]+)*)";
        auto [before, after] = kDiscovererTabs.count(r) ? kDiscovererTabs.at(r)
                                                        : std::pair<std::string, std::string>();
        auto [yearBefore, yearAfter] =
            kYearTabs.count(r) ? kYearTabs.at(r) : std::pair<std::string, std::string>();
        const std::map<int, std::string> otherForms = {
            {1, r == 109 ? "Ds " : "[A-Z][a-z]?"},
            {3, "\t(Nonmetal|Noble Gas|Alkali Metal|Alkaline Earth Metal|Metalloid|Halogen|Metal|"
                "Transition Metal|Lanthanide|Actinide|Transactinide)\t"},
            {4, "\t" + number + "\t"},
            {5, "\t" + number + " eV\t"},
            // Three significant digits, in g/L for a gas.
            {6, "\t(0\\.0*[1-9]\\d\\d|[1-9]\\.\\d\\d|[1-9]\\d\\.\\d|[1-9]\\d\\d)" +
                    (contains(gas, r) ? std::string(" g/L") : std::string(" g/cm³( \\(predicted\\))?")) + "\t"},
            {7, "\t" + number + " K\t"},
            {8, "\t" + number + " K\t"},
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
    if (col == 2) {
        text = replaced(replaced(text, "liquid", "liq"), "\tunknown (synthetic)", "\tartificial");
        text = replaced(text, "\tsolid (synthetic)", "\tartificial");
    }
    if (col == 6 && text != "\t\t") {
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
};

// Every cell whose value is not the reference table's: the texts the screen
// fixes, the table's known faults mended, and the values it lacks.
const Departure kDepartures[] = {
    {Grid::Basic, 12, 0, "Aluminium"},
    {Grid::Basic, 54, 0, "Caesium"},
    {Grid::Basic, 73, 0, "Tungsten"},
    {Grid::Other, 110, 0, "Roentgenium "},
    {Grid::Other, 109, 1, "Ds "},
    {Grid::Basic, 24, 5, "-2, -1, 1, 2, 3, 4, 5, 6, 7"},
    {Grid::Basic, 112, 5, "-1, 1, 2, 3, 5"},
    {Grid::Basic, 117, 5, "-1, 0, 1, 2, 4, 6"},
    {Grid::Basic, 5, 7, "sp³ 77 pm, sp² 73 pm, sp 69 pm"},
    {Grid::Basic, 112, 7, "172–180 pm"},
    {Grid::Other, 42, 10, "Perrier"},
    // Misspelt discoverers.
    {Grid::Other, 3, 10, "Vauquelin"},
    {Grid::Other, 12, 10, "Wöhler"},
    {Grid::Other, 14, 10, "Brand"},
    {Grid::Other, 22, 10, "del Río"},
    {Grid::Other, 36, 10, "Bunsen and Kirchhoff\t"},
    {Grid::Other, 54, 10, "Bunsen and Kirchhoff"},
    {Grid::Other, 61, 10, "de Boisbaudran"},
    {Grid::Other, 62, 10, "Demarçay"},
    {Grid::Other, 69, 10, "de Marignac"},
    {Grid::Other, 70, 10, "Urbain/von Welsbach"},
    {Grid::Other, 83, 10, "Pierre and Marie Curie"},
    {Grid::Other, 106, 10, "Armbruster and Münzenberg"},
    {Grid::Other, 107, 10, "Armbruster and Münzenberg"},
    // Discoverers and years of discovery.
    {Grid::Other, 91, 10, "Klaproth"},
    {Grid::Other, 91, 11, "1789"},
    {Grid::Other, 20, 11, "1879"},
    {Grid::Other, 72, 11, "1802"},
    {Grid::Other, 107, 11, "\t1984\t"},
    {Grid::Other, 114, 11, "2003"},
    // Contradicted melting and boiling points.
    {Grid::Other, 4, 7, "\t2349 K\t"},
    {Grid::Other, 7, 7, "\t54.36 K\t"},
    {Grid::Other, 43, 7, "\t2607 K\t"},
    {Grid::Other, 60, 7, "\t1315 K\t"},
    {Grid::Other, 94, 7, "\t1449 K\t"},
    {Grid::Other, 95, 7, "\t1618 K\t"},
    {Grid::Other, 97, 7, "\t1173 K\t"},
    {Grid::Other, 42, 8, "\t4538 K\t"},
    {Grid::Other, 67, 8, "\t3141 K\t"},
    // Isotope counts of neptunium to lawrencium.
    {Grid::Other, 92, 9, "\t25\t"},
    {Grid::Other, 93, 9, "\t20\t"},
    {Grid::Other, 94, 9, "\t19\t"},
    {Grid::Other, 95, 9, "\t19\t"},
    {Grid::Other, 96, 9, "\t20\t"},
    {Grid::Other, 97, 9, "\t20\t"},
    {Grid::Other, 98, 9, "\t19\t"},
    {Grid::Other, 99, 9, "\t20\t"},
    {Grid::Other, 100, 9, "\t16\t"},
    {Grid::Other, 101, 9, "\t14\t"},
    {Grid::Other, 102, 9, "\t14\t"},
    // Covalent radius ranges of flerovium to tennessine.
    {Grid::Basic, 113, 7, "171–177 pm"},
    {Grid::Basic, 114, 7, "156–158 pm"},
    {Grid::Basic, 115, 7, "162–166 pm"},
    {Grid::Basic, 116, 7, "156–157 pm"},
    // Values the table lacks.
    {Grid::Basic, 1, 5, "0"},
    {Grid::Basic, 9, 5, "0"},
    {Grid::Basic, 17, 5, "0"},
    {Grid::Basic, 113, 5, "0, 1, 2, 4, 6"},
    {Grid::Basic, 114, 5, "1, 3"},
    {Grid::Basic, 83, 8, "197 pm"},
    {Grid::Basic, 84, 8, "202 pm"},
    {Grid::Basic, 86, 8, "348 pm"},
    {Grid::Basic, 87, 8, "283 pm"},
};

TEST_F(ElementDatabaseTest, HoldsTheReferenceTableSaveItsDocumentedDepartures) {
    std::ifstream file(ATOMSCOPE_SOURCE_DIR "/../shared/reference/elements_reference.csv");
    if (!file) GTEST_SKIP() << "no element reference table beside the source tree";
    const std::vector<Record> records = readCsv(file);
    ASSERT_EQ(records.size(), 118u);

    std::map<std::pair<int, int>, std::string> basicDepartures, otherDepartures;
    for (const Departure& d : kDepartures) {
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
            if (departure != basicDepartures.end())
                EXPECT_EQ(basic.at(r, c), departure->second) << "basic " << r << ", " << c;
            else
                EXPECT_EQ(plainBasic(c, basic.at(r, c)), fromBasicRecord(records[r], r, c))
                    << "basic " << r << ", " << c << ": " << basic.at(r, c);
        }
        for (int c = 0; c < other.columns(); ++c) {
            auto departure = otherDepartures.find({r, c});
            if (departure != otherDepartures.end())
                EXPECT_EQ(other.at(r, c), departure->second) << "other " << r << ", " << c;
            else
                EXPECT_EQ(plainOther(c, other.at(r, c)), fromOtherRecord(records[r], r, c))
                    << "other " << r << ", " << c << ": " << shown(other.at(r, c));
        }
    }
}

}  // namespace
}  // namespace atomscope
