// The element database against a second, independent source: the Blue
// Obelisk data repository (tests/periodic/bodr_elements.tsv, written by
// tools/gen_bodr_elements.py). Every difference beyond the tolerances is
// listed below with the reason the database's value stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "periodic/element_database.h"

namespace atomscope {
namespace {

enum class Field { Name, Symbol, Weight, Electronegativity, Ionisation, Melting, Boiling, Year, Discoverer, Configuration };

const char* nameOf(Field f) {
    static const char* const names[] = {"name",    "symbol", "weight", "electronegativity", "ionisation energy",
                                        "melting", "boiling", "year",  "discoverer",        "configuration"};
    return names[static_cast<int>(f)];
}

// The repository's column of each field in bodr_elements.tsv.
constexpr std::size_t kColumn[] = {2, 1, 3, 4, 5, 6, 7, 8, 9, 10};

struct Accepted {
    int z;
    Field field;
    const char* reason;
};

// clang-format off
const Accepted kAccepted[] = {
    // The repository predates the names of 2016.
    {113, Field::Name, "Ununtrium, the placeholder name"}, {115, Field::Name, "Ununpentium"},
    {117, Field::Name, "Ununseptium"}, {118, Field::Name, "Ununoctium"},
    {113, Field::Symbol, "Uut"}, {115, Field::Symbol, "Uup"}, {117, Field::Symbol, "Uus"}, {118, Field::Symbol, "Uuo"},
    // Elements without a standard atomic weight: the longest-lived isotope of NUBASE2020,
    // where the repository predates its half-lives.
    {103, Field::Weight, "NUBASE2020: Lr-266 (11 h); repository Lr-262"},
    {105, Field::Weight, "NUBASE2020: Db-268 (16 h); repository Db-270"},
    {106, Field::Weight, "NUBASE2020: Sg-269; repository Sg-271"},
    {108, Field::Weight, "NUBASE2020: Hs-269; repository Hs-277"},
    {109, Field::Weight, "NUBASE2020: Mt-278; repository Mt-276"},
    {113, Field::Weight, "NUBASE2020: Nh-286; repository Nh-285"},
    {115, Field::Weight, "NUBASE2020: Mc-290; repository Mc-289"},
    // Carbon sublimes at 1 atm: the database gives the triple point (CRC) and the
    // sublimation point; the repository two older estimates.
    {6, Field::Melting, "CRC: triple point 4600 K at 10.8 MPa; repository 3825 K"},
    {6, Field::Boiling, "CRC: sublimes at 3915 K; repository 5100 K"},
    {24, Field::Melting, "CRC: Cr melts at 1907 °C (2180 K); repository 2130 K"},
    {97, Field::Boiling, "Haire 2006: about 2900 K (estimate); the repository's 983 K lies below Bk's melting point"},
    {98, Field::Boiling, "Haire 2006: about 1743 K (estimate); the repository's 1173 K equals Cf's melting point"},
    {103, Field::Ionisation, "Sato et al. 2015 measured 4.96 eV; the repository has the older estimate 4.9 eV"},
    // Boiling points where the repository has an old value and the table the CRC Handbook's.
    {4, Field::Boiling, "Be 2742 K (CRC), repository 3243 K"},
    {14, Field::Boiling, "Si 3538 K (CRC), repository 2630 K"},
    {25, Field::Boiling, "Mn 2334 K (CRC), repository 2235 K"},
    {26, Field::Boiling, "Fe 3134 K (CRC), repository 3023 K"},
    {28, Field::Boiling, "Ni 3186 K (CRC), repository 3005 K"},
    {56, Field::Boiling, "Ba 2170 K against 2078 K; published values range from 2118 K to 2170 K"},
    {88, Field::Boiling, "Ra 2010 K (CRC), repository 1413 K"},
    {93, Field::Boiling, "Np 4273 K against 4175 K, both estimates"},
    // Two discoveries of one element, each source naming another discoverer and year.
    {2, Field::Year, "Janssen saw helium's line in 1868; Ramsay isolated it in 1895"},
    {4, Field::Year, "Vauquelin's report on beryllium, 1798 (read in 1797)"},
    {12, Field::Year, "Black recognised magnesium in 1755; Davy isolated it in 1808"},
    {12, Field::Discoverer, "Black (1755) against Davy (1808)"},
    {13, Field::Year, "Wöhler isolated aluminium in 1827; Ørsted made it impure in 1825"},
    {13, Field::Discoverer, "Wöhler against Ørsted"},
    {14, Field::Year, "Berzelius, 1823 or 1824"},
    {23, Field::Year, "del Río found vanadium in 1801; Sefström rediscovered it in 1830"},
    {23, Field::Discoverer, "del Río against Sefström"},
    {27, Field::Year, "Brandt, about 1735"},
    {38, Field::Year, "Davy isolated strontium in 1808; Crawford recognised it in 1790"},
    {52, Field::Discoverer, "Müller von Reichenstein, misspelt in the repository"},
    {63, Field::Discoverer, "Demarçay, written without its cedilla in the repository"},
    {74, Field::Discoverer, "the d'Elhuyar brothers isolated tungsten (1783); Scheele found its acid (1781)"},
    {76, Field::Year, "Tennant found osmium in 1803 and reported it in 1804"},
    {86, Field::Year, "Dorn found radon in 1900; the repository credits the Curies' 1898 observation"},
    {95, Field::Year, "americium made in 1944, announced in 1945"},
    {99, Field::Discoverer, "Ghiorso led the team the repository names by Seaborg"},
    {100, Field::Discoverer, "Ghiorso led the team the repository names by Seaborg"},
    {104, Field::Year, "Berkeley 1969, the table's discoverer; Dubna claimed 1964"},
    {105, Field::Year, "Berkeley 1970, the table's discoverer; Dubna claimed 1967/68"},
    {109, Field::Discoverer, "the institute (GSI) against its team"},
    {113, Field::Year, "RIKEN 2004, the table's discoverer; Dubna 2003"},
    {114, Field::Year, "made in December 1998, reported in 1999"},
    {115, Field::Year, "made in 2003, reported in 2004"},
    {118, Field::Year, "first made in 2002; the 2006 experiments established the discovery"},
    // Faults of the repository.
    {41, Field::Configuration, "the repository drops niobium's 5s¹"},
    {43, Field::Configuration, "technetium is [Kr] 4d⁵ 5s²; the repository has 4d⁶ 5s¹"},
};
// clang-format on

std::vector<std::vector<std::string>> readTsv(std::istream& in) {
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        for (std::string cell; std::getline(s, cell, '\t');) cells.push_back(cell);
        while (cells.size() < 11) cells.emplace_back();
        rows.push_back(cells);
    }
    return rows;
}

std::string untabbed(std::string text) {
    std::erase(text, '\t');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The first temperature in a text ("sublimes at 887 K" gives 887), else its first number, or empty.
std::string firstNumber(const std::string& text) {
    std::smatch m;
    if (std::regex_search(text, m, std::regex(R"((\d+(\.\d+)?) K)"))) return m.str(1);
    return std::regex_search(text, m, std::regex(R"(\d+(\.\d+)?)")) ? m.str() : std::string();
}

// Numbers beyond a relative tolerance (an absolute one for electronegativity).
bool numbersDiffer(const std::string& ours, const std::string& theirs, double relative, double absolute = 0) {
    if (firstNumber(ours).empty() || theirs.empty()) return false;
    // "no solid at 1 atm (0.95 K at 2.5 MPa)": the temperature, not the pressure.
    const double a = std::stod(firstNumber(ours)), b = std::stod(theirs);
    return std::fabs(a - b) > std::max(absolute, relative * std::fabs(b));
}

// No surname of ours (a word of four letters or more) in the repository's list.
bool discoverersDiffer(const std::string& ours, const std::string& theirs) {
    if (ours.empty() || theirs.empty() || ours == "Prehistoric" || ours == "Early historic times") return false;
    const std::set<std::string> common = {"and", "the", "younger", "research", "institute", "nuclear", "laboratory",
                                          "national", "heavy", "centre", "germany", "west"};
    std::string spaced = lower(ours);
    std::replace(spaced.begin(), spaced.end(), '/', ' ');
    std::stringstream words(spaced);
    for (std::string w; words >> w;) {
        std::erase_if(w, [](char c) { return c == ',' || c == '.' || c == '(' || c == ')'; });
        if (w.size() >= 4 && !common.count(w) && lower(theirs).find(w) != std::string::npos) return false;
    }
    return true;
}

TEST(ElementSecondSource, AgreesWithTheBlueObeliskDataSaveTheListedDifferences) {
    std::ifstream file(ATOMSCOPE_SOURCE_DIR "/tests/periodic/bodr_elements.tsv");
    ASSERT_TRUE(file) << "no tests/periodic/bodr_elements.tsv";
    const auto tsv = readTsv(file);
    ASSERT_EQ(tsv.size(), 119u);  // header and 118 elements
    const ElementDatabase db;
    const StringGrid& basic = db.ElementsBasicData;
    const StringGrid& other = db.ElementsOtherData;

    std::map<std::pair<int, Field>, const char*> accepted;
    for (const Accepted& a : kAccepted) accepted[{a.z, a.field}] = a.reason;

    for (int row = 0; row < 118; ++row) {
        const std::vector<std::string>& b = tsv[static_cast<std::size_t>(row) + 1];
        const int z = row + 1;
        ASSERT_EQ(b[0], std::to_string(z));
        const std::string weight = basic.at(row, 3);
        const bool massNumber = weight.front() == '[';  // no standard atomic weight: "[294] ..."
        const std::map<Field, bool> differs = {
            {Field::Name, basic.at(row, 0) != b[2]},
            {Field::Symbol, untabbed(other.at(row, 1)) != b[1]},
            {Field::Weight, massNumber ? std::stoi(weight.substr(1)) != std::stoi(b[3]) : numbersDiffer(weight, b[3], 0.0005, 0.002)},
            {Field::Electronegativity, numbersDiffer(untabbed(other.at(row, 4)), b[4], 0, 0.05)},
            {Field::Ionisation, numbersDiffer(untabbed(other.at(row, 5)), b[5], 0.01)},
            {Field::Melting, numbersDiffer(untabbed(other.at(row, 7)), b[6], 0.02)},
            {Field::Boiling, numbersDiffer(untabbed(other.at(row, 8)), b[7], 0.02)},
            {Field::Year, !untabbed(other.at(row, 11)).empty() && !b[8].empty() && untabbed(other.at(row, 11)) != b[8]},
            {Field::Discoverer, discoverersDiffer(untabbed(other.at(row, 10)), b[9])},
            {Field::Configuration, !b[10].empty() && std::regex_replace(basic.at(row, 4), std::regex(" \\(predicted\\)$"), "") != b[10]},
        };
        for (const auto& [field, differ] : differs) {
            const bool listed = accepted.count({z, field}) != 0;
            EXPECT_EQ(differ, listed) << "element " << z << " " << nameOf(field)
                                      << (listed ? ": listed as a difference but agrees" : ": differs, not listed")
                                      << " (repository: " << b[kColumn[static_cast<int>(field)]] << ")";
        }
    }
}

}  // namespace
}  // namespace atomscope
