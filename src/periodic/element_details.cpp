#include "periodic/element_details.h"

namespace atomscope {

namespace {

// The caption each label shows before its value.
struct Caption {
    Ref<Label> OpenElementDetails::*label;
    const char* text;
};
constexpr Caption kCaptions[] = {
    {&OpenElementDetails::ElementName, ""},
    {&OpenElementDetails::AtomicNum, "Atomic Number: "},
    {&OpenElementDetails::AtomicMass, "Atomic Mass: "},
    {&OpenElementDetails::AtomicWeight, "Atomic Weight: "},
    {&OpenElementDetails::EC, "Electronic Configuration: "},
    {&OpenElementDetails::OxidationStates, "Oxidation States: "},
    {&OpenElementDetails::AtomicRad, "Atomic Radius: "},
    {&OpenElementDetails::CovalentRad, "Covalent Radius: "},
    {&OpenElementDetails::VanDerWaalRad, "Van der Waals Radius: "},
    {&OpenElementDetails::symbol, ""},
    {&OpenElementDetails::MeltingPoint, "Melting Point: "},
    {&OpenElementDetails::BoilingPoint, "Boiling Point: "},
    {&OpenElementDetails::SpecificHeat, "Specific Heat: "},
    {&OpenElementDetails::Phase, "Phase: "},
    {&OpenElementDetails::Electronegativity, "Electronegativity: "},
    {&OpenElementDetails::FirstIonization, "First Ionisation Energy: "},
    {&OpenElementDetails::Density, "Density: "},
    {&OpenElementDetails::NumberOfIsotopes, "Number of Isotopes: "},
    {&OpenElementDetails::Discoverer, "Discovered by: "},
    {&OpenElementDetails::Year, "Year of Discovery: "},
};

const char* captionOf(Ref<Label> OpenElementDetails::*label) {
    for (const Caption& c : kCaptions)
        if (c.label == label) return c.text;
    return "";
}

}  // namespace

// Each label gets its caption and this element's value, whatever it held
// before: opening a second element while the panel is up shows that element
// alone.
void OpenElementDetails::openDetails(int atomicNumber) {
    const int row = atomicNumber;
    PanelAnimation->setEnabled(true);
    PanelAnimation->play("Panel Up Animation");
    const StringGrid& basic = database->ElementsBasicData;
    const StringGrid& other = database->ElementsOtherData;
    auto show = [this](Ref<Label> OpenElementDetails::*label, const std::string& cell) {
        (this->*label)->setText(captionOf(label) + cell);
    };
    show(&OpenElementDetails::ElementName, basic.at(row, 0));
    show(&OpenElementDetails::symbol, other.at(row, 1));
    show(&OpenElementDetails::Discoverer, other.at(row, 10));
    show(&OpenElementDetails::Year, other.at(row, 11));
    Ref<Label> OpenElementDetails::*const basicLabels[] = {
        &OpenElementDetails::AtomicNum, &OpenElementDetails::AtomicMass,      &OpenElementDetails::AtomicWeight,
        &OpenElementDetails::EC,        &OpenElementDetails::OxidationStates, &OpenElementDetails::AtomicRad,
        &OpenElementDetails::CovalentRad, &OpenElementDetails::VanDerWaalRad};
    for (int column = 1; column <= 8; ++column) show(basicLabels[column - 1], basic.at(row, column));
    const std::pair<Ref<Label> OpenElementDetails::*, int> otherLabels[] = {
        {&OpenElementDetails::Phase, 2},
        {&OpenElementDetails::MeltingPoint, 7},
        {&OpenElementDetails::BoilingPoint, 8},
        {&OpenElementDetails::SpecificHeat, 12},
        {&OpenElementDetails::Electronegativity, 4},
        {&OpenElementDetails::FirstIonization, 5},
        {&OpenElementDetails::Density, 6},
        {&OpenElementDetails::NumberOfIsotopes, 9}};
    for (const auto& [label, column] : otherLabels) show(label, other.at(row, column));
    shownRow_ = row;
}

void OpenElementDetails::PanelDown() {
    PanelAnimation->setEnabled(false);
    PanelAnimation->setEnabled(true);
    shownRow_ = -1;
    PanelAnimation->play("Panel Down Animation");
    for (const Caption& c : kCaptions) (this->*c.label)->setText(c.text);
}

}  // namespace atomscope
