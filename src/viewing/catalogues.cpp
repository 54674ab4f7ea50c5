#include "viewing/catalogues.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/text.h"

namespace atomscope {

// ---- the families: one row per model, in the order of the named choose
// operations' rows; then the model field of each row.

namespace {
constexpr CatalogueEntry kAlcoholEntries[]{
    {"methanol", "Methanol", "Methanol", 1},
    {"ethanol", "Ethanol", "Ethanol", 2},
    {"propan-2-ol", "Propan-2-ol", "Propan-2-ol", 3},
};
constexpr CatalogueEntry kAlkaneEntries[]{
    {"methane", "Methane", "Methane", 1},
    {"ethane", "Ethane", "Ethane", 2},
    {"propane", "Propane", "Propane", 3},
    {"butane", "Butane", "Butane", 4},
};
// Three and four carbons have variant dropdowns.
constexpr CatalogueEntry kAlkeneEntries[]{
    {"ethene", "Ethene", "Ethene", 2},
    {"propene", "Propene", "Propene", 3, "Propene (CH₂=CH–CH₃)"},
    {"propa-1,2-diene", "Propa-1,2-diene", "Propa-1,2-diene", 3, "Propa-1,2-diene (allene)"},
    {"but-1-ene", "But-1-ene", "But-1-ene", 4, "But-1-ene"},
    {"buta-1,2-diene", "Buta-1,2-diene", "Buta-1,2-diene", 4, "Buta-1,2-diene"},
    {"trans-but-2-ene", "trans-But-2-ene", "trans-But-2-ene", 4, "trans-But-2-ene"},
    {"cis-but-2-ene", "cis-But-2-ene", "cis-But-2-ene", 4, "cis-But-2-ene"},
    {"buta-1,3-diene", "Buta-1,3-diene", "Buta-1,3-diene", 4, "Buta-1,3-diene"},
    {"buta-1,2,3-triene", "Buta-1,2,3-triene", "Buta-1,2,3-triene", 4, "Buta-1,2,3-triene"},
};
constexpr CatalogueEntry kAlkyneEntries[]{
    {"ethyne", "Ethyne", "Ethyne", 2},
    {"propyne", "Propyne", "Propyne", 3},
    {"but-1-yne", "But-1-yne", "But-1-yne", 4},
};
constexpr CatalogueEntry kBiomoleculeEntries[]{
    {"alpha-D-glucopyranose", "alpha-D-Glucose", "α-D-Glucose", 0, "α-D-Glucose (pyranose)"},
    {"beta-D-glucopyranose", "beta-D-Glucose", "β-D-Glucose", 1, "β-D-Glucose (pyranose)"},
    {"D-glyceraldehyde", "D-Glyceraldehyde", "D-Glyceraldehyde", 2, "D-Glyceraldehyde"},
    {"D-gluconic-acid", "D-Gluconic acid", "D-Gluconic acid", 3, "D-Gluconic acid"},
    {"dihydroxyacetone", "Dihydroxyacetone", "Dihydroxyacetone", 4, "Dihydroxyacetone"},
    {"D-erythrose", "D-Erythrose", "D-Erythrose", 5, "D-Erythrose"},
};
// By the number of oxygen atoms; one oxygen has two models.
constexpr CatalogueEntry kNitrogenOxideEntries[]{
    {"NO", "NO", "Nitrogen monoxide", 1, "Nitrogen monoxide (NO)"},
    {"N2O", "N2O", "Dinitrogen oxide", 1, "Dinitrogen oxide (N₂O)"},
    {"NO2", "NO2", "Nitrogen dioxide", 2},
    {"N2O3", "N2O3", "Dinitrogen trioxide", 3},
    {"N2O4", "N2O4", "Dinitrogen tetroxide", 4},
    {"N2O5", "N2O5", "Dinitrogen pentoxide", 5},
};
constexpr CatalogueEntry kNitrogenOxyacidEntries[]{
    {"trans-hyponitrous-acid", "trans-H2N2O2", "trans-Hyponitrous acid", 0, "trans-Hyponitrous acid (HON=NOH)"},
    {"cis-hyponitrous-acid", "cis-H2N2O2", "cis-Hyponitrous acid", 1, "cis-Hyponitrous acid (HON=NOH)"},
    {"HNO3", "HNO3", "Nitric acid", 2, "Nitric acid (HNO₃)"},
    {"HNO4", "HNO4", "Peroxynitric acid", 3, "Peroxynitric acid (HOONO₂)"},
    {"cis-HNO2", "cis-HNO2", "cis-Nitrous acid", 4, "cis-Nitrous acid (HONO)"},
    {"trans-HNO2", "trans-HNO2", "trans-Nitrous acid", 5, "trans-Nitrous acid (HONO)"},
};
constexpr CatalogueEntry kPhosphorusOxyacidEntries[]{
    {"H4P2O6", "H4P2O6", "Hypophosphoric acid", 0, "Hypophosphoric acid (H₄P₂O₆)"},
    {"cyclo-H3P3O9", "(HPO3)3", "Cyclotrimetaphosphoric acid", 1, "Cyclotrimetaphosphoric acid ((HPO₃)₃)"},
    {"HPO3", "HPO3", "Metaphosphoric acid", 2, "Metaphosphoric acid (HPO₃)"},
    {"H3PO4", "H3PO4", "Orthophosphoric acid", 3, "Orthophosphoric acid (H₃PO₄)"},
    {"H3PO5", "H3PO5", "Peroxophosphoric acid", 4, "Peroxophosphoric acid (H₃PO₅)"},
    {"H3PO3", "H3PO3", "Phosphorous acid", 5, "Phosphorous acid (H₃PO₃)"},
    {"H4P2O7", "H4P2O7", "Pyrophosphoric acid", 6, "Pyrophosphoric acid (H₄P₂O₇)"},
    {"H4P2O5", "H4P2O5", "Pyrophosphorous acid", 7, "Pyrophosphorous acid (H₄P₂O₅)"},
};
constexpr CatalogueEntry kSulphurEntries[]{
    {"S8", "S8", "α-Sulphur (S₈)", 0, "α-Sulphur (S₈)"},
    {"SO2", "SO2", "Sulphur dioxide", 1, "Sulphur dioxide (SO₂)"},
    {"SO3", "SO3", "Sulphur trioxide", 2, "Sulphur trioxide (SO₃)"},
    {"S2Cl2", "S2Cl2", "Sulphur monochloride", 3, "Sulphur monochloride (S₂Cl₂)"},
    {"SF2", "SF2", "Sulphur difluoride", 4, "Sulphur difluoride (SF₂)"},
    {"SF4", "SF4", "Sulphur tetrafluoride", 5, "Sulphur tetrafluoride (SF₄)"},
    {"SF6", "SF6", "Sulphur hexafluoride", 6, "Sulphur hexafluoride (SF₆)"},
};
constexpr CatalogueEntry kXenonEntries[]{
    {"XeF2", "XeF2", "XeF₂", 0, "XeF₂ (linear)"},
    {"XeF4", "XeF4", "XeF₄", 1, "XeF₄ (square planar)"},
    {"XeF6", "XeF6", "XeF₆", 2, "XeF₆ (distorted octahedral)"},
    {"XeO4", "XeO4", "XeO₄", 3, "XeO₄ (tetrahedral)"},
    {"XeOF2", "XeOF2", "XeOF₂", 4, "XeOF₂ (T-shaped)"},
    {"XeOF4", "XeOF4", "XeOF₄", 5, "XeOF₄ (square pyramidal)"},
    {"XeO2F2", "XeO2F2", "XeO₂F₂", 6, "XeO₂F₂ (see-saw)"},
    {"XeO2F4", "XeO2F4", "XeO₂F₄", 7, "XeO₂F₄ (octahedral)"},
    {"XeO3F2", "XeO3F2", "XeO₃F₂", 8, "XeO₃F₂ (trigonal bipyramidal)"},
};
// The classic VSEPR set, by electron domains: two, three, four (no, one,
// two lone pairs), five and six.
constexpr CatalogueEntry kVseprEntries[]{
    {"BeCl2", "BeCl2", "Beryllium chloride (BeCl₂)", 0, "BeCl₂ · linear"},
    {"CO2", "CO2", "Carbon dioxide (CO₂)", 1, "CO₂ · linear"},
    {"HCN", "HCN", "Hydrogen cyanide (HCN)", 2, "HCN · linear"},
    {"BF3", "BF3", "Boron trifluoride (BF₃)", 3, "BF₃ · trigonal planar"},
    {"CH2O", "CH2O", "Formaldehyde (CH₂O)", 4, "CH₂O · trigonal planar"},
    {"SO2", "SO2", "Sulphur dioxide (SO₂)", 5, "SO₂ · bent"},
    {"O3", "O3", "Ozone (O₃)", 6, "O₃ · bent"},
    {"methane", "CH4", "Methane (CH₄)", 7, "CH₄ · tetrahedral"},
    {"ammonium", "NH4+", "Ammonium ion (NH₄⁺)", 8, "NH₄⁺ · tetrahedral"},
    {"NH3", "NH3", "Ammonia (NH₃)", 9, "NH₃ · trigonal pyramidal"},
    {"oxonium", "H3O+", "Oxonium ion (H₃O⁺)", 10, "H₃O⁺ · trigonal pyramidal"},
    {"H2O", "H2O", "Water (H₂O)", 11, "H₂O · bent"},
    {"H2S", "H2S", "Hydrogen sulphide (H₂S)", 12, "H₂S · bent"},
    {"H2O2", "H2O2", "Hydrogen peroxide (H₂O₂)", 13, "H₂O₂ · bent at each O"},
    {"PCl5", "PCl5", "Phosphorus pentachloride (PCl₅)", 14, "PCl₅ · trigonal bipyramidal"},
    {"SF4", "SF4", "Sulphur tetrafluoride (SF₄)", 15, "SF₄ · see-saw"},
    {"ClF3", "ClF3", "Chlorine trifluoride (ClF₃)", 16, "ClF₃ · T-shaped"},
    {"XeF2", "XeF2", "Xenon difluoride (XeF₂)", 17, "XeF₂ · linear"},
    {"SF6", "SF6", "Sulphur hexafluoride (SF₆)", 18, "SF₆ · octahedral"},
    {"BrF5", "BrF5", "Bromine pentafluoride (BrF₅)", 19, "BrF₅ · square pyramidal"},
    {"XeF4", "XeF4", "Xenon tetrafluoride (XeF₄)", 20, "XeF₄ · square planar"},
};
constexpr const char* kCarbons = "ui.viewer.carbons";  // a message id
}  // namespace

const CatalogueFamily Alcohols::kFamily{kAlcoholEntries, screens::kModelsMenu, true, GestureForm::Standard, kCarbons};
const std::array<Ref<Object> Alcohols::*, 3> Alcohols::kFields{&Alcohols::methanol, &Alcohols::ethanol,
                                                               &Alcohols::propanol};

const CatalogueFamily Alkanes::kFamily{kAlkaneEntries, screens::kModelsMenu, true, GestureForm::Standard, kCarbons,
                                       true};
const std::array<Ref<Object> Alkanes::*, 4> Alkanes::kFields{&Alkanes::methane, &Alkanes::ethane, &Alkanes::propane,
                                                             &Alkanes::butane};

const CatalogueFamily Alkenes::kFamily{kAlkeneEntries, screens::kModelsMenu, true, GestureForm::TouchAware, kCarbons};
const std::array<Ref<Object> Alkenes::*, 9> Alkenes::kFields{
    &Alkenes::ethene,        &Alkenes::propene,     &Alkenes::propeneTwoDoublebond,
    &Alkenes::but1ene,       &Alkenes::but12diene,  &Alkenes::but2ene_trans,
    &Alkenes::but2ene_cis,   &Alkenes::but13diene,  &Alkenes::but123triene};

const CatalogueFamily Alkynes::kFamily{kAlkyneEntries, screens::kModelsMenu, true, GestureForm::TouchAware, kCarbons};
const std::array<Ref<Object> Alkynes::*, 3> Alkynes::kFields{&Alkynes::ethyne, &Alkynes::propyne, &Alkynes::butyne};

const CatalogueFamily Biomolecules::kFamily{kBiomoleculeEntries, screens::kMoleculeCubes};
const std::array<Ref<Object> Biomolecules::*, 6> Biomolecules::kFields{
    &Biomolecules::alphaGlucose,   &Biomolecules::betaGlucose,      &Biomolecules::glyceraldehyde,
    &Biomolecules::gluconicAcid,   &Biomolecules::dihydroxyacetone, &Biomolecules::erythrose};

const CatalogueFamily N_oxides::kFamily{kNitrogenOxideEntries, screens::kModelsMenu, false, GestureForm::Standard,
                                        "ui.viewer.oxygens", true};
const std::array<Ref<Object> N_oxides::*, 6> N_oxides::kFields{
    &N_oxides::NitrogenMonoxide,   &N_oxides::DinitrogenOxide,      &N_oxides::NitrogenDioxide,
    &N_oxides::DinitrogenTrioxide, &N_oxides::DinitrogenTetraoxide, &N_oxides::DinitrogenPentaoxide};

const CatalogueFamily N_oxyacids::kFamily{kNitrogenOxyacidEntries, screens::kModelsMenu, false, GestureForm::Standard,
                                          nullptr, true};
const std::array<Ref<Object> N_oxyacids::*, 6> N_oxyacids::kFields{
    &N_oxyacids::hyponitrous_res1, &N_oxyacids::hyponitrous_res2, &N_oxyacids::nitric,
    &N_oxyacids::peroxynitric,     &N_oxyacids::nitrous_cis,      &N_oxyacids::nitrous_trans};

const CatalogueFamily P_oxyacids::kFamily{kPhosphorusOxyacidEntries, screens::kModelsMenu, false,
                                          GestureForm::Standard, nullptr, true};
const std::array<Ref<Object> P_oxyacids::*, 8> P_oxyacids::kFields{
    &P_oxyacids::hypophosphoric,   &P_oxyacids::cyclotrimetaphosphoric, &P_oxyacids::metaphosphoric,
    &P_oxyacids::orthophosphoric,  &P_oxyacids::peroxophosphoric,       &P_oxyacids::phosphorous,
    &P_oxyacids::pyrophosphoric,   &P_oxyacids::pyrophosphorus};

const CatalogueFamily SMolecules::kFamily{kSulphurEntries, screens::kModelsMenu, false, GestureForm::Standard, nullptr,
                                          true};
const std::array<Ref<Object> SMolecules::*, 7> SMolecules::kFields{
    &SMolecules::S8,                  &SMolecules::SulphurDioxide,   &SMolecules::SulphurTrioxide,
    &SMolecules::SulphurMonochloride, &SMolecules::SulphurDifluride, &SMolecules::SulphurTetrafluride,
    &SMolecules::SulphurHexafluride};

const CatalogueFamily XeMolecules::kFamily{kXenonEntries, screens::kModelsMenu, false, GestureForm::Standard, nullptr,
                                           true};
const std::array<Ref<Object> XeMolecules::*, 9> XeMolecules::kFields{
    &XeMolecules::XeF2,  &XeMolecules::XeF4,  &XeMolecules::XeF6,   &XeMolecules::XeO4,   &XeMolecules::XeOF2,
    &XeMolecules::XeOF4, &XeMolecules::XeO2F2, &XeMolecules::XeO2F4, &XeMolecules::XeO3F2};

const CatalogueFamily kVseprShapes{kVseprEntries, screens::kModelsMenu, false, GestureForm::Standard, nullptr, true};

// ---- operations

void Alcohols::onSliderChange() {
    chooseBySlider();
    showSliderValue(slider->value());
}

// The text crawls to the left through the band the layout gave the label,
// a dp a frame, so it reads word by word as it comes in; once it has gone it
// comes in again from the right. A band laid out anew (the screen resized)
// starts it over at the band's left edge.
void Alcohols::Marqueue() {
    Label& label = mText->get<Label>();
    const float dp = engine().dp();
    const float width = text::width(label.text(), label.fontSize * dp);
    Vec3 at = mText->position();
    if (label.size.x != width) {
        label.window = label.rect();
        label.size.x = width;
        at.x = label.window.min.x + label.pivot.x * width;
    }
    at.x -= dp;
    if (at.x - label.pivot.x * width + width < label.window.min.x) at.x = label.window.max.x + label.pivot.x * width;
    mText->setPosition(at);
}

void Alkanes::onSliderChange() {
    chooseBySlider();
    showSliderValue(slider->value());
}

void Alkynes::onSliderChange() {
    chooseBySlider();
    showSliderValue(slider->value());
}

void Biomolecules::OnDropdownChange() { chooseByIndex(dropdown->index()); }
void N_oxyacids::OnDropdownChange() { chooseByIndex(dropdown->index()); }
void P_oxyacids::OnDropdownChange() { chooseByIndex(dropdown->index()); }
void SMolecules::OnDropdownChange() { chooseByIndex(dropdown->index()); }
void XeMolecules::OnDropdownChange() { chooseByIndex(dropdown->index()); }
void N_oxides::OnDropdownChange() {
    if (const int row = rowOfVariant(1, dropdown->get<Dropdown>().index()); row >= 0) chooseRow(row);
}

void N_oxides::OnSliderChange() {
    // The number of oxygen atoms, truncated toward zero. Only one oxygen atom
    // has two models (NO and N2O), so the dropdown between them is shown at 1
    // alone: at 2 to 5 it would name a molecule that is not the one shown.
    void (N_oxides::*const oneModel[])() = {&N_oxides::chooseNitrogenDioxide, &N_oxides::chooseDinitrogenTrioxide,
                                            &N_oxides::chooseDinitrogenTetraoxide,
                                            &N_oxides::chooseDinitrogenPentaoxide};
    const int oxygens = static_cast<int>(slider->value());
    if (oxygens == 1) {
        dropdown->setShown(true);
        dropdown->get<Dropdown>().setIndex(0);
        chooseNitrogenMonoxide();
    } else if (oxygens >= 2 && oxygens <= 5) {
        (this->*oneModel[oxygens - 2])();
        dropdown->setShown(false);
    }
    showSliderValue(slider->value());
}

// ---- alkene variants

namespace {

enum Step : unsigned {
    kNone = 0,
    kHidePropene = 1u << 0,
    kShowPropene = 1u << 1,
    kHideButene = 1u << 2,
    kShowButene = 1u << 3,
};

// Dropdown steps before and after the model switch, by row of the alkene table.
struct VariantSteps {
    unsigned before, after;
};
constexpr VariantSteps kAlkeneSteps[]{
    {kHidePropene | kHideButene, kNone},  // ethene
    {kNone, kShowPropene | kHideButene},  // propene
    {kHideButene, kNone},                 // propa-1,2-diene
    {kHidePropene | kShowButene, kNone},  // but-1-ene
    {kHidePropene, kNone},                // buta-1,2-diene
    {kNone, kNone},                       // trans-but-2-ene
    {kNone, kNone},                       // cis-but-2-ene
    {kHidePropene, kNone},                // buta-1,3-diene
    {kHidePropene, kNone},                // buta-1,2,3-triene
};

void applySteps(unsigned steps, const Ref<Object>& propene, const Ref<Object>& butene) {
    if (steps & kHidePropene) propene->setShown(false);
    if (steps & kShowPropene) propene->setShown(true);
    if (steps & kHideButene) butene->setShown(false);
    if (steps & kShowButene) butene->setShown(true);
}

}  // namespace

void Alkenes::chooseWithDropdowns(int row) {
    const VariantSteps& steps = kAlkeneSteps[row];
    applySteps(steps.before, PropeneDropDown, ButeneDropDown);
    chooseRow(row);
    applySteps(steps.after, PropeneDropDown, ButeneDropDown);
}

void Alkenes::chooseEthene() { chooseWithDropdowns(0); }
void Alkenes::choosePropene() { chooseWithDropdowns(1); }
void Alkenes::choosePropeneTwoDoublebond() { chooseWithDropdowns(2); }
void Alkenes::chooseBut1ene() { chooseWithDropdowns(3); }
void Alkenes::chooseBut12diene() { chooseWithDropdowns(4); }
void Alkenes::chooseBut2eneTrans() { chooseWithDropdowns(5); }
void Alkenes::chooseBut2eneCis() { chooseWithDropdowns(6); }
void Alkenes::chooseBut13diene() { chooseWithDropdowns(7); }
void Alkenes::chooseBut123triene() { chooseWithDropdowns(8); }

void Alkenes::onSliderChange() {
    if (slider->value() == 2.0f) chooseEthene();
    if (slider->value() == 3.0f) {
        choosePropene();
        screen().findShown("PropeneDropdown").get<Dropdown>().setIndex(0);
    }
    if (slider->value() == 4.0f) {
        chooseBut1ene();
        screen().findShown("ButeneDropdown").get<Dropdown>().setIndex(0);
    }
    showSliderValue(slider->value());
}

void Alkenes::onPropeneDropChange() {
    if (const int row = rowOfVariant(3, screen().findShown("PropeneDropdown").get<Dropdown>().index()); row >= 0)
        chooseWithDropdowns(row);
}

void Alkenes::onButeneDropChange() {
    if (const int row = rowOfVariant(4, screen().findShown("ButeneDropdown").get<Dropdown>().index()); row >= 0)
        chooseWithDropdowns(row);
}

void SliderAutoSelect::update() {
    const float v = slider->value();
    const double c = std::ceil(static_cast<double>(v));
    if (c - static_cast<double>(v) < 0.4) slider->setValue(static_cast<float>(c));
}

}  // namespace atomscope
