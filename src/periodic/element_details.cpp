#include "periodic/element_details.h"

#include <array>

#include "appdata/messages.h"
#include "content/element_names.h"
#include "periodic/element_texts.h"

namespace atomscope {

namespace {

using Details = OpenElementDetails;

constexpr std::array<DetailsRow, 18> kRows{{
    {"AtomicNum", &Details::AtomicNum, "elements.details.atomic_number"},
    {"AtomicMass", &Details::AtomicMass, "elements.details.most_abundant_isotope"},
    {"AtomicWeight", &Details::AtomicWeight, "elements.details.atomic_weight"},
    {"EC", &Details::EC, "elements.details.electron_configuration"},
    {"OxidationStates", &Details::OxidationStates, "elements.details.oxidation_states"},
    {"AtomicRad", &Details::AtomicRad, "elements.details.atomic_radius"},
    {"CovalentRad", &Details::CovalentRad, "elements.details.covalent_radius"},
    {"VanDerWaalRad", &Details::VanDerWaalRad, "elements.details.van_der_waals_radius"},
    {"Phase", &Details::Phase, "elements.details.phase"},
    {"Electronegativity", &Details::Electronegativity, "elements.details.electronegativity"},
    {"FirstIonization", &Details::FirstIonization, "elements.details.first_ionisation_energy"},
    {"Density", &Details::Density, "elements.details.density"},
    {"MeltingPoint", &Details::MeltingPoint, "elements.details.melting_point"},
    {"BoilingPoint", &Details::BoilingPoint, "elements.details.boiling_point"},
    {"SpecificHeat", &Details::SpecificHeat, "elements.details.specific_heat"},
    {"NumberOfIsotopes", &Details::NumberOfIsotopes, "elements.details.stable_isotopes"},
    {"Discoverer", &Details::Discoverer, "elements.details.discoverer"},
    {"Year", &Details::Year, "elements.details.year"},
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
    const std::string sym = readable(other.at(row, 1));
    const std::string discoverer = readable(other.at(row, 10));
    std::string year = readable(other.at(row, 11));
    if (year == kUnknownValue && knownSinceAntiquity(discoverer))
        year = tr(discoverer == "Prehistoric" ? "elements.value.known_since_prehistory" : "elements.value.known_since_antiquity");
    std::string mass = readable(basic.at(row, 2));
    if (mass != kUnknownValue) mass = tr("elements.value.mass_number", {{"isotope", superscript(mass) + sym}, {"number", mass}});
    std::string density = readable(other.at(row, 6));
    if (density.ends_with(" g/L")) density = tr("elements.value.gas_density", {{"density", localValue(density)}});
    else if (density != kUnknownValue) density = localValue(density);

    ElementName->setText(elementNameText(sym));
    symbol->setText(sym);
    if (knownSinceAntiquity(discoverer)) Discoverer->setText(tr("elements.value.discoverer_unknown"));
    else Discoverer->setText(discoverer == kUnknownValue ? discoverer : localDiscoverer(discoverer));
    Year->setText(year);
    AtomicNum->setText(readable(basic.at(row, 1)));
    AtomicMass->setText(mass);
    // What the panel shows of the others: the value with its notes and
    // numbers in the student's language, "—" for what is unknown.
    auto local = [](const std::string& cell) {
        const std::string value = readable(cell);
        return value == kUnknownValue ? value : localValue(value);
    };
    const std::pair<Ref<Label> OpenElementDetails::*, int> basicLabels[] = {
        {&Details::AtomicWeight, 3}, {&Details::EC, 4},          {&Details::OxidationStates, 5},
        {&Details::AtomicRad, 6},    {&Details::CovalentRad, 7}, {&Details::VanDerWaalRad, 8}};
    for (const auto& [label, column] : basicLabels) (this->*label)->setText(local(basic.at(row, column)));
    const std::pair<Ref<Label> OpenElementDetails::*, int> otherLabels[] = {
        {&Details::Phase, 2},          {&Details::MeltingPoint, 7},      {&Details::BoilingPoint, 8},
        {&Details::SpecificHeat, 12},  {&Details::Electronegativity, 4}, {&Details::FirstIonization, 5},
        {&Details::NumberOfIsotopes, 9}};
    for (const auto& [label, column] : otherLabels) (this->*label)->setText(local(other.at(row, column)));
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
