#include "periodic/element_details.h"

namespace atomscope {

namespace {
void append(const Ref<Label>& label, const std::string& cell) { label->setText(label->text() + cell); }
}  // namespace

void OpenElementDetails::openDetails(int atomicNumber) {
    const int row = atomicNumber;
    PanelAnimation->setEnabled(true);
    PanelAnimation->play("Panel Up Animation");
    const StringGrid& basic = database->ElementsBasicData;
    const StringGrid& other = database->ElementsOtherData;
    ElementName->setText(basic.at(row, 0));
    symbol->setText(other.at(row, 1));
    append(Discoverer, other.at(row, 10));
    append(Year, other.at(row, 11));
    const Ref<Label>* basicLabels[] = {&AtomicNum, &AtomicMass, &AtomicWeight, &EC,
                                       &OxidationStates, &AtomicRad, &CovalentRad, &VanDerWaalRad};
    for (int column = 1; column <= 8; ++column) append(*basicLabels[column - 1], basic.at(row, column));
    const std::pair<const Ref<Label>*, int> otherLabels[] = {
        {&Phase, 2},     {&MeltingPoint, 7},      {&BoilingPoint, 8},    {&SpecificHeat, 12},
        {&Electronegativity, 4}, {&FirstIonization, 5}, {&Density, 6}, {&NumberOfIsotopes, 9}};
    for (const auto& [label, column] : otherLabels) append(*label, other.at(row, column));
}

void OpenElementDetails::PanelDown() {
    PanelAnimation->setEnabled(false);
    PanelAnimation->setEnabled(true);
    PanelAnimation->play("Panel Down Animation");
    const std::pair<const Ref<Label>*, const char*> captions[] = {
        {&ElementName, ""},
        {&AtomicNum, "Atomic Number: "},
        {&AtomicMass, "Atomic Mass: "},
        {&AtomicWeight, "Atomic Weight: "},
        {&EC, "Electronic Configuration: "},
        {&OxidationStates, "Oxidation States: "},
        {&AtomicRad, "Atomic Radius: "},
        {&CovalentRad, "Covalent Radius"},
        {&VanDerWaalRad, "Van der Waals Radius: "},
        {&symbol, ""},
        {&MeltingPoint, "Melting Point: "},
        {&BoilingPoint, "Boiling Point: "},
        {&SpecificHeat, "Specific Heat: "},
        {&Phase, "Phase: "},
        {&Electronegativity, "Electronegativity: "},
        {&FirstIonization, "First Ionzation: "},
        {&Density, "Density: "},
        {&NumberOfIsotopes, "Number of Isotopes: "},
        {&Discoverer, "Discovered By: "},
        {&Year, "Year Of Discovery: "},
    };
    for (const auto& [label, caption] : captions) (*label)->setText(caption);
}

}  // namespace atomscope
