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
    // Elements without a stable isotope: the mass number of a long-lived isotope, where the
    // repository picked another one (Tc-97/98 and Po-209/210 live about as long; for the
    // superheavy elements it lists isotopes found after the table's source was compiled).
    {43, Field::Weight, "Tc-98"}, {84, Field::Weight, "Po-210"},
    {104, Field::Weight, "Rf-261"}, {105, Field::Weight, "Db-262"}, {106, Field::Weight, "Sg-266"},
    {107, Field::Weight, "Bh-264"}, {108, Field::Weight, "Hs-267"}, {109, Field::Weight, "Mt-268"},
    {110, Field::Weight, "Ds-271"}, {111, Field::Weight, "Rg-272"}, {113, Field::Weight, "Nh-284"},
    {115, Field::Weight, "Mc-288"}, {116, Field::Weight, "Lv-292"}, {117, Field::Weight, "Ts-295"},
    {81, Field::Electronegativity, "2.04 is thallium(III)'s Pauling value, as lead's 2.33 is lead(IV)'s; the repository gives thallium(I)'s 1.62"},
    // Carbon sublimes at normal pressure; both sources quote estimates of its triple point.
    {6, Field::Melting, "3948 K against 3825 K"}, {6, Field::Boiling, "4300 K against 5100 K"},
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

// Numbers beyond a relative tolerance (an absolute one for electronegativity).
bool numbersDiffer(const std::string& ours, const std::string& theirs, double relative, double absolute = 0) {
    if (ours.empty() || theirs.empty()) return false;
    const double a = std::stod(ours), b = std::stod(theirs);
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
        const bool massNumber = weight.find(".0 g/mol") == weight.size() - 8;  // no stable isotope
        const std::map<Field, bool> differs = {
            {Field::Name, basic.at(row, 0) != b[2]},
            {Field::Symbol, untabbed(other.at(row, 1)) != b[1]},
            {Field::Weight, massNumber ? std::stoi(weight) != std::stoi(b[3]) : numbersDiffer(weight, b[3], 0.0005, 0.002)},
            {Field::Electronegativity, numbersDiffer(untabbed(other.at(row, 4)), b[4], 0, 0.05)},
            {Field::Ionisation, numbersDiffer(untabbed(other.at(row, 5)), b[5], 0.01)},
            {Field::Melting, numbersDiffer(untabbed(other.at(row, 7)), b[6], 0.02)},
            {Field::Boiling, numbersDiffer(untabbed(other.at(row, 8)), b[7], 0.02)},
            {Field::Year, !untabbed(other.at(row, 11)).empty() && !b[8].empty() && untabbed(other.at(row, 11)) != b[8]},
            {Field::Discoverer, discoverersDiffer(untabbed(other.at(row, 10)), b[9])},
            {Field::Configuration, !b[10].empty() && basic.at(row, 4) != b[10]},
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
