/*
 * Turns slider values and dropdown indices into the model and heading a catalogue viewer shows. A
 * change handler looks its value up in a selector table, the matching entry calls a choose
 * operation, and that passes a row number to chooseRow, which swaps the shown model through kRows.
 * Row numbers are written out in the choose operations, so the order of each kRows table is fixed
 * by them. Alkenes and N_oxides also show and hide dropdowns in step with the model.
 */
#include "viewing/catalogues.h"

#include <cmath>

namespace atomscope {

// ---- tables: model field and heading of each choose operation, in the order
// of the operations' row numbers; then what each selector value calls.

const std::array<CatalogueRow<Alcohols>, 3> Alcohols::kRows{{
    {&Alcohols::methanol, "Methanol"},
    {&Alcohols::ethanol, "Ethanol"},
    {&Alcohols::propanol, "Propan-2-ol"},
}};
// Slider values are compared exactly: 2 calls chooseEthane, which takes row 1 and shows ethanol,
// while 1.5 matches no entry and leaves the model as it was.
constexpr SelectorEntry<Alcohols> kAlcoholSlider[]{
    {1, &Alcohols::chooseMethane}, {2, &Alcohols::chooseEthane}, {3, &Alcohols::choosePropane}};

// Reordering these rows without changing the numbers in the choose operations would show the wrong
// molecule; chooseButane, for one, passes 3.
const std::array<CatalogueRow<Alkanes>, 4> Alkanes::kRows{{
    {&Alkanes::methane, "Methane"},
    {&Alkanes::ethane, "Ethane"},
    {&Alkanes::propane, "Propane"},
    {&Alkanes::butane, "Butane"},
}};
constexpr SelectorEntry<Alkanes> kAlkaneSlider[]{{1, &Alkanes::chooseMethane},
                                                 {2, &Alkanes::chooseEthane},
                                                 {3, &Alkanes::choosePropane},
                                                 {4, &Alkanes::chooseButane}};

// The row number also indexes kAlkeneSteps below, so a row added or moved here needs the same
// change there.
const std::array<CatalogueRow<Alkenes>, 9> Alkenes::kRows{{
    {&Alkenes::ethene, "Ethene"},
    {&Alkenes::propene, "Propene"},
    {&Alkenes::propeneTwoDoublebond, "Propa-1,2-diene"},
    {&Alkenes::but1ene, "But-1-ene"},
    {&Alkenes::but12diene, "Buta-1,2-diene"},
    {&Alkenes::but2ene_trans, "trans-But-2-ene"},
    {&Alkenes::but2ene_cis, "cis-But-2-ene"},
    {&Alkenes::but13diene, "Buta-1,3-diene"},
    {&Alkenes::but123triene, "Buta-1,2,3-triene"},
}};
// Indices into the propene dropdown, not rows: index 1 leads to row 2. Option order in the
// dropdown has to match.
constexpr SelectorEntry<Alkenes> kPropeneVariants[]{{0, &Alkenes::choosePropene},
                                                    {1, &Alkenes::choosePropeneTwoDoublebond}};
// Index plus 3 gives the row here, so index 2 calls chooseBut2eneTrans, which takes row 5.
constexpr SelectorEntry<Alkenes> kButeneVariants[]{
    {0, &Alkenes::chooseBut1ene},      {1, &Alkenes::chooseBut12diene}, {2, &Alkenes::chooseBut2eneTrans},
    {3, &Alkenes::chooseBut2eneCis},   {4, &Alkenes::chooseBut13diene}, {5, &Alkenes::chooseBut123triene}};

const std::array<CatalogueRow<Alkynes>, 3> Alkynes::kRows{{
    {&Alkynes::ethyne, "Ethyne"},
    {&Alkynes::propyne, "Propyne"},
    {&Alkynes::butyne, "But-1-yne"},
}};
// Values start at 2, so the slider value is two more than the row: 2 shows ethyne, row 0. A value
// of 1 has no entry and changes nothing.
constexpr SelectorEntry<Alkynes> kAlkyneSlider[]{
    {2, &Alkynes::chooseEthyne}, {3, &Alkynes::choosePropyne}, {4, &Alkynes::chooseButyne}};

const std::array<CatalogueRow<Biomolecules>, 6> Biomolecules::kRows{{
    {&Biomolecules::alphaGlucose, "α-D-Glucose"},
    {&Biomolecules::betaGlucose, "β-D-Glucose"},
    {&Biomolecules::glyceraldehyde, "D-Glyceraldehyde"},
    {&Biomolecules::gluconicAcid, "D-Gluconic acid"},
    {&Biomolecules::dihydroxyacetone, "Dihydroxyacetone"},
    {&Biomolecules::erythrose, "D-Erythrose"},
}};
// Index and row agree in this table, so the dropdown's options must be listed in the order of
// kRows.
constexpr SelectorEntry<Biomolecules> kBiomoleculeDropdown[]{
    {0, &Biomolecules::chooseAlphaGlucose},     {1, &Biomolecules::chooseBetaGlucose},
    {2, &Biomolecules::chooseGlyceraldehyde},   {3, &Biomolecules::choosegluconicAcid},
    {4, &Biomolecules::chooseDihydroxyacetone}, {5, &Biomolecules::chooseErythrose}};

const std::array<CatalogueRow<N_oxides>, 6> N_oxides::kRows{{
    {&N_oxides::NitrogenMonoxide, "Nitrogen monoxide"},
    {&N_oxides::DinitrogenOxide, "Dinitrogen oxide"},
    {&N_oxides::NitrogenDioxide, "Nitrogen dioxide"},
    {&N_oxides::DinitrogenTrioxide, "Dinitrogen trioxide"},
    {&N_oxides::DinitrogenTetraoxide, "Dinitrogen tetroxide"},
    {&N_oxides::DinitrogenPentaoxide, "Dinitrogen pentoxide"},
}};
// Covers just the two models with one oxygen atom; OnSliderChange reaches the other four rows
// directly.
constexpr SelectorEntry<N_oxides> kNitrogenMonoxideVariants[]{{0, &N_oxides::chooseNitrogenMonoxide},
                                                              {1, &N_oxides::chooseDinitrogenOxide}};

const std::array<CatalogueRow<N_oxyacids>, 6> N_oxyacids::kRows{{
    {&N_oxyacids::hyponitrous_res1, "trans-Hyponitrous acid"},
    {&N_oxyacids::hyponitrous_res2, "cis-Hyponitrous acid"},
    {&N_oxyacids::nitric, "Nitric acid"},
    {&N_oxyacids::peroxynitric, "Peroxynitric acid"},
    {&N_oxyacids::nitrous_cis, "cis-Nitrous acid"},
    {&N_oxyacids::nitrous_trans, "trans-Nitrous acid"},
}};
constexpr SelectorEntry<N_oxyacids> kNitrogenOxyacidDropdown[]{
    {0, &N_oxyacids::choosehyponitrous_res1}, {1, &N_oxyacids::choosehyponitrous_res2},
    {2, &N_oxyacids::chooseNitric},           {3, &N_oxyacids::choosePeroxynitric},
    {4, &N_oxyacids::chooseNitrous_cis},      {5, &N_oxyacids::chooseNitrous_trans}};

const std::array<CatalogueRow<P_oxyacids>, 8> P_oxyacids::kRows{{
    {&P_oxyacids::hypophosphoric, "Hypophosphoric acid"},
    {&P_oxyacids::cyclotrimetaphosphoric, "Cyclotrimetaphosphoric acid"},
    {&P_oxyacids::metaphosphoric, "Metaphosphoric acid"},
    {&P_oxyacids::orthophosphoric, "Orthophosphoric acid"},
    {&P_oxyacids::peroxophosphoric, "Peroxophosphoric acid"},
    {&P_oxyacids::phosphorous, "Phosphorous acid"},
    {&P_oxyacids::pyrophosphoric, "Pyrophosphoric acid"},
    {&P_oxyacids::pyrophosphorus, "Pyrophosphorous acid"},
}};
constexpr SelectorEntry<P_oxyacids> kPhosphorusOxyacidDropdown[]{
    {0, &P_oxyacids::chooseHypophosphoric},   {1, &P_oxyacids::chooseCyclotrimetaphosphoric},
    {2, &P_oxyacids::chooseMetaphosphoric},   {3, &P_oxyacids::chooseOrthophosphoric},
    {4, &P_oxyacids::choosePeroxophosphoric}, {5, &P_oxyacids::choosePhosphorous},
    {6, &P_oxyacids::choosePyrophosphoric},   {7, &P_oxyacids::choosePyrophosphorus}};

const std::array<CatalogueRow<SMolecules>, 7> SMolecules::kRows{{
    {&SMolecules::S8, "α-Sulphur (S₈)"},
    {&SMolecules::SulphurDioxide, "Sulphur dioxide"},
    {&SMolecules::SulphurTrioxide, "Sulphur trioxide"},
    {&SMolecules::SulphurMonochloride, "Sulphur monochloride"},
    {&SMolecules::SulphurDifluride, "Sulphur difluoride"},
    {&SMolecules::SulphurTetrafluride, "Sulphur tetrafluoride"},
    {&SMolecules::SulphurHexafluride, "Sulphur hexafluoride"},
}};
constexpr SelectorEntry<SMolecules> kSulphurDropdown[]{
    {0, &SMolecules::chooseS8},
    {1, &SMolecules::chooseSulphurDioxide},
    {2, &SMolecules::chooseSulphurTrioxide},
    {3, &SMolecules::chooseSulphurMonochloride},
    {4, &SMolecules::chooseSulphurDifluride},
    {5, &SMolecules::chooseSulphurTetrafluride},
    {6, &SMolecules::chooseSulphurHexafluride}};

const std::array<CatalogueRow<XeMolecules>, 9> XeMolecules::kRows{{
    {&XeMolecules::XeF2, "XeF₂"},
    {&XeMolecules::XeF4, "XeF₄"},
    {&XeMolecules::XeF6, "XeF₆"},
    {&XeMolecules::XeO4, "XeO₄"},
    {&XeMolecules::XeOF2, "XeOF₂"},
    {&XeMolecules::XeOF4, "XeOF₄"},
    {&XeMolecules::XeO2F2, "XeO₂F₂"},
    {&XeMolecules::XeO2F4, "XeO₂F₄"},
    {&XeMolecules::XeO3F2, "XeO₃F₂"},
}};
constexpr SelectorEntry<XeMolecules> kXenonDropdown[]{
    {0, &XeMolecules::chooseXeF2},   {1, &XeMolecules::chooseXeF4},   {2, &XeMolecules::chooseXeF6},
    {3, &XeMolecules::chooseXeO4},   {4, &XeMolecules::chooseXeOF2},  {5, &XeMolecules::chooseXeOF4},
    {6, &XeMolecules::chooseXeO2F2}, {7, &XeMolecules::chooseXeO2F4}, {8, &XeMolecules::chooseXeO3F2}};

// ---- operations

void Alcohols::onSliderChange() {
    chooseBySlider(kAlcoholSlider);
    // Runs whether or not an entry matched, so the label follows the slider even at values that
    // leave the model unchanged.
    showSliderValue(slider->value());
}

// Catalogue::update finds this by a requires check on the name, so renaming it or making it
// private would silently stop the text from moving instead of failing to compile.
void Alcohols::Marqueue() { mText->setPosition(mText->position() + Vec3(1.0f, 0.0f, 0.0f)); }

void Alkanes::onSliderChange() {
    chooseBySlider(kAlkaneSlider);
    showSliderValue(slider->value());
}

void Alkynes::onSliderChange() {
    chooseBySlider(kAlkyneSlider);
    showSliderValue(slider->value());
}

// An index without an entry leaves the current model and heading in place; chooseByIndex stops at
// the first match.
void Biomolecules::OnDropdownChange() { chooseByIndex(dropdown->index(), kBiomoleculeDropdown); }
void N_oxyacids::OnDropdownChange() { chooseByIndex(dropdown->index(), kNitrogenOxyacidDropdown); }
void P_oxyacids::OnDropdownChange() { chooseByIndex(dropdown->index(), kPhosphorusOxyacidDropdown); }
void SMolecules::OnDropdownChange() { chooseByIndex(dropdown->index(), kSulphurDropdown); }
void XeMolecules::OnDropdownChange() { chooseByIndex(dropdown->index(), kXenonDropdown); }
// Here dropdown refers to the object, because the slider handler also shows and hides it, so the
// Dropdown component is fetched from it first.
void N_oxides::OnDropdownChange() { chooseByIndex(dropdown->get<Dropdown>().index(), kNitrogenMonoxideVariants); }

void N_oxides::OnSliderChange() {
    // The number of oxygen atoms, truncated toward zero. Only one oxygen atom
    // has two models (NO and N2O), so the dropdown between them is shown at 1
    // alone: at 2 to 5 it would name a molecule that is not the one shown.
    void (N_oxides::*const oneModel[])() = {&N_oxides::chooseNitrogenDioxide, &N_oxides::chooseDinitrogenTrioxide,
                                            &N_oxides::chooseDinitrogenTetraoxide,
                                            &N_oxides::chooseDinitrogenPentaoxide};
    // A slider at 3.7 gives 3, and 3 - 2 picks entry 1, dinitrogen trioxide. Counts outside 1 to 5
    // change neither the model nor the dropdown.
    const int oxygens = static_cast<int>(slider->value());
    if (oxygens == 1) {
        dropdown->setShown(true);
        // Returns the dropdown to its first option so that it agrees with the nitrogen monoxide
        // chosen next, even if dinitrogen oxide was picked earlier.
        dropdown->get<Dropdown>().setIndex(0);
        chooseNitrogenMonoxide();
    } else if (oxygens >= 2 && oxygens <= 5) {
        (this->*oneModel[oxygens - 2])();
        dropdown->setShown(false);
    }
    // The label receives the slider's own value, not the truncated count that chose the model.
    showSliderValue(slider->value());
}

// ---- alkene variants

namespace {

// One bit per action, so that several can be joined with | in a single table entry.
enum Step : unsigned {
    kNone = 0,
    kHidePropene = 1u << 0,
    kShowPropene = 1u << 1,
    kHideButene = 1u << 2,
    kShowButene = 1u << 3,
};

// Dropdown steps before and after the model switch, by row of Alkenes::kRows.
struct VariantSteps {
    unsigned before, after;
};
// Ethene hides both dropdowns since it has no variants. Rows that a variant dropdown selects leave
// that same dropdown alone: propa-1,2-diene hides just the butene one, and the but-2-enes touch
// neither. Propene and but-1-ene, the rows the slider picks for 3 and 4, show their own dropdown
// and hide the other.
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

// A reference is used only when one of its bits is set, so a row with no steps works even if the
// dropdowns are unset. Were both bits of one dropdown set, the show would win, as it comes second.
void applySteps(unsigned steps, const Ref<Object>& propene, const Ref<Object>& butene) {
    if (steps & kHidePropene) propene->setShown(false);
    if (steps & kShowPropene) propene->setShown(true);
    if (steps & kHideButene) butene->setShown(false);
    if (steps & kShowButene) butene->setShown(true);
}

}  // namespace

// The row is not range-checked and must be 0 to 8. For propene (row 1) nothing happens before the
// switch; afterwards its dropdown appears and the butene one goes. For but-1-ene (row 3) both
// changes come before the switch, so they have already been made if chooseRow stops at an unset
// reference.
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

// Only exactly 2, 3 and 4 switch models; any value between them just updates the label.
void Alkenes::onSliderChange() {
    if (slider->value() == 2.0f) chooseEthene();
    if (slider->value() == 3.0f) {
        choosePropene();
        // Has to follow choosePropene, whose last step shows the propene dropdown, because the
        // lookup is for a shown object. Index 0 then matches the propene just chosen.
        screen().findShown("PropeneDropdown").get<Dropdown>().setIndex(0);
    }
    if (slider->value() == 4.0f) {
        chooseBut1ene();
        // The same order applies here: chooseBut1ene shows the butene dropdown before it is looked
        // up, and index 0 stands for but-1-ene.
        screen().findShown("ButeneDropdown").get<Dropdown>().setIndex(0);
    }
    showSliderValue(slider->value());
}

// Looks the dropdown up by name at the time of the change, so it must be shown then. Index 0 gives
// propene and 1 gives propa-1,2-diene.
void Alkenes::onPropeneDropChange() {
    chooseByIndex(screen().findShown("PropeneDropdown").get<Dropdown>().index(), kPropeneVariants);
}

void Alkenes::onButeneDropChange() {
    // Index 4, for example, calls chooseBut13diene, which takes row 7 and keeps the propene
    // dropdown hidden.
    chooseByIndex(screen().findShown("ButeneDropdown").get<Dropdown>().index(), kButeneVariants);
}

void SliderAutoSelect::update() {
    // At 2.7 the next whole value is 3, and the gap of 0.3 moves the slider there; at 2.5 the gap
    // of 0.5 leaves it. Whole values are what the exact comparisons of chooseBySlider can match.
    const float v = slider->value();
    const double c = std::ceil(static_cast<double>(v));
    // The gap is taken in double, so the float's own rounding decides at the edge: 1.6f lies
    // slightly above 1.6 and snaps to 2, while 2.6f lies slightly below 2.6 and stays. A value
    // already whole has a gap of 0 and is set again unchanged on every update.
    if (c - static_cast<double>(v) < 0.4) slider->setValue(static_cast<float>(c));
}

}  // namespace atomscope
