#include "periodic/element_details.h"

#include <array>

namespace atomscope {

namespace {

using Details = OpenElementDetails;

constexpr std::array<DetailsRow, 18> kRows{{
    {"AtomicNum", &Details::AtomicNum, "Atomic number"},
    {"AtomicMass", &Details::AtomicMass, "Most abundant isotope"},
    {"AtomicWeight", &Details::AtomicWeight, "Standard atomic weight"},
    {"EC", &Details::EC, "Electron configuration"},
    {"OxidationStates", &Details::OxidationStates, "Oxidation states"},
    {"AtomicRad", &Details::AtomicRad, "Atomic radius (calculated)"},
    {"CovalentRad", &Details::CovalentRad, "Covalent radius"},
    {"VanDerWaalRad", &Details::VanDerWaalRad, "Van der Waals radius"},
    {"Phase", &Details::Phase, "Phase at 25 °C"},
    {"Electronegativity", &Details::Electronegativity, "Electronegativity (Pauling)"},
    {"FirstIonization", &Details::FirstIonization, "First ionisation energy"},
    {"Density", &Details::Density, "Density"},
    {"MeltingPoint", &Details::MeltingPoint, "Melting point"},
    {"BoilingPoint", &Details::BoilingPoint, "Boiling point"},
    {"SpecificHeat", &Details::SpecificHeat, "Specific heat capacity"},
    {"NumberOfIsotopes", &Details::NumberOfIsotopes, "Stable isotopes"},
    {"Discoverer", &Details::Discoverer, "Discovered by"},
    {"Year", &Details::Year, "Year of discovery"},
}};

// A cell as a student reads it: without the tabs around it, "—" where the
// element lacks the value ("", "-", "- pm" in the grids).
std::string readable(const std::string& cell) {
    std::string s;
    for (char c : cell)
        if (c != '\t') s += c;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (s.empty() || s == "-" || s == "- pm") return kUnknownValue;
    return s;
}

std::string superscript(const std::string& digits) {
    static const char* const kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string out;
    for (char c : digits) out += kDigits[c - '0'];
    return out;
}

bool knownSinceAntiquity(const std::string& discoverer) {
    return discoverer == "Prehistoric" || discoverer == "Early historic times";
}

}  // namespace

std::span<const DetailsRow> detailsRows() { return kRows; }

void OpenElementDetails::openDetails(int atomicNumber) {
    const int row = atomicNumber;
    PanelAnimation->setEnabled(true);
    PanelAnimation->play("Panel Up Animation");
    const StringGrid& basic = database->ElementsBasicData;
    const StringGrid& other = database->ElementsOtherData;
    const std::string name = readable(basic.at(row, 0));
    const std::string sym = readable(other.at(row, 1));
    const std::string discoverer = readable(other.at(row, 10));
    std::string year = readable(other.at(row, 11));
    if (year == kUnknownValue && knownSinceAntiquity(discoverer))
        year = discoverer == "Prehistoric" ? "known since prehistory" : "known since antiquity";
    std::string mass = readable(basic.at(row, 2));
    if (mass != kUnknownValue) mass = superscript(mass) + sym + " (mass number " + mass + ")";
    std::string density = readable(other.at(row, 6));
    if (density.ends_with(" g/L")) density += " at 0 °C, 1 atm";

    ElementName->setText(name);
    symbol->setText(sym);
    Discoverer->setText(knownSinceAntiquity(discoverer) ? "unknown" : discoverer);
    Year->setText(year);
    AtomicNum->setText(readable(basic.at(row, 1)));
    AtomicMass->setText(mass);
    const std::pair<Ref<Label> OpenElementDetails::*, int> basicLabels[] = {
        {&Details::AtomicWeight, 3}, {&Details::EC, 4},          {&Details::OxidationStates, 5},
        {&Details::AtomicRad, 6},    {&Details::CovalentRad, 7}, {&Details::VanDerWaalRad, 8}};
    for (const auto& [label, column] : basicLabels) (this->*label)->setText(readable(basic.at(row, column)));
    const std::pair<Ref<Label> OpenElementDetails::*, int> otherLabels[] = {
        {&Details::Phase, 2},          {&Details::MeltingPoint, 7},      {&Details::BoilingPoint, 8},
        {&Details::SpecificHeat, 12},  {&Details::Electronegativity, 4}, {&Details::FirstIonization, 5},
        {&Details::NumberOfIsotopes, 9}};
    for (const auto& [label, column] : otherLabels) (this->*label)->setText(readable(other.at(row, column)));
    Density->setText(density);
    shownRow_ = row;
}

void OpenElementDetails::PanelDown() {
    PanelAnimation->setEnabled(false);
    PanelAnimation->setEnabled(true);
    shownRow_ = -1;
    PanelAnimation->play("Panel Down Animation");
    ElementName->setText("");
    symbol->setText("");
    for (const DetailsRow& r : kRows) (this->*r.value)->setText("");
}

}  // namespace atomscope
