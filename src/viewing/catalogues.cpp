/*
 * Holds the tables of the molecule families and the handlers that switch the shown model when a
 * slider or a dropdown changes. A row number ties the parts together: Catalogue takes the heading
 * from the family's table and the model object from the kFields entry of the same index. A
 * slider's value or a dropdown's index is turned into a row, and chooseRow then hides the current
 * model, shows the new one and writes its heading. Alkenes and nitrogen oxides have several models
 * for one slider value, so their handlers also show, hide and reset the variant dropdowns around
 * that switch. One slider label scrolls its text by a step on each call, and a small component
 * snaps a slider up to a whole number.
 */
#include "viewing/catalogues.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/text.h"

namespace atomscope {

// ---- the families: one row per model, in the order of the named choose
// operations' rows; then the model field of each row.

namespace {
// The values of a slider family are whole numbers in ascending order, since chooseBySlider
// compares them with == and skips a row whose value equals the one before. At slider value 2 row 1
// matches and ethanol is shown; at 2.4 no row would match and the current model would stay.
constexpr CatalogueEntry kAlcoholEntries[]{
    {"methanol", "Methanol", "shapes.alcohols.methanol.name", 1},
    {"ethanol", "Ethanol", "shapes.alcohols.ethanol.name", 2},
    {"propan-2-ol", "Propan-2-ol", "shapes.alcohols.propan_2_ol.name", 3},
};
constexpr CatalogueEntry kAlkaneEntries[]{
    {"methane", "Methane", "shapes.alkanes.methane.name", 1},
    {"ethane", "Ethane", "shapes.alkanes.ethane.name", 2},
    {"propane", "Propane", "shapes.alkanes.propane.name", 3},
    {"butane", "Butane", "shapes.alkanes.butane.name", 4},
};
// Three and four carbons have variant dropdowns.
constexpr CatalogueEntry kAlkeneEntries[]{
    {"ethene", "Ethene", "shapes.alkenes.ethene.name", 2},
    {"propene", "Propene", "shapes.alkenes.propene.name", 3, "shapes.alkenes.propene.option"},
    {"propa-1,2-diene", "Propa-1,2-diene", "shapes.alkenes.propa_1_2_diene.name", 3, "shapes.alkenes.propa_1_2_diene.option"},
    {"but-1-ene", "But-1-ene", "shapes.alkenes.but_1_ene.name", 4, "shapes.alkenes.but_1_ene.name"},
    {"buta-1,2-diene", "Buta-1,2-diene", "shapes.alkenes.buta_1_2_diene.name", 4, "shapes.alkenes.buta_1_2_diene.name"},
    {"trans-but-2-ene", "trans-But-2-ene", "shapes.alkenes.trans_but_2_ene.name", 4, "shapes.alkenes.trans_but_2_ene.name"},
    {"cis-but-2-ene", "cis-But-2-ene", "shapes.alkenes.cis_but_2_ene.name", 4, "shapes.alkenes.cis_but_2_ene.name"},
    {"buta-1,3-diene", "Buta-1,3-diene", "shapes.alkenes.buta_1_3_diene.name", 4, "shapes.alkenes.buta_1_3_diene.name"},
    {"buta-1,2,3-triene", "Buta-1,2,3-triene", "shapes.alkenes.buta_1_2_3_triene.name", 4, "shapes.alkenes.buta_1_2_3_triene.name"},
};
// The values start at 2, so a row is not its value: propyne has value 3 and stands at row 1.
constexpr CatalogueEntry kAlkyneEntries[]{
    {"ethyne", "Ethyne", "shapes.alkynes.ethyne.name", 2},
    {"propyne", "Propyne", "shapes.alkynes.propyne.name", 3},
    {"but-1-yne", "But-1-yne", "shapes.alkynes.but_1_yne.name", 4},
};
// In a dropdown family the value is the dropdown index, and rowOfIndex searches for it: index 2
// finds value 2, which is D-glyceraldehyde. The dropdown's options must therefore come in the
// order of these values, and a row inserted in the middle means renumbering those after it.
constexpr CatalogueEntry kBiomoleculeEntries[]{
    {"alpha-D-glucopyranose", "alpha-D-Glucose", "shapes.biomolecules.alpha_glucose.name", 0, "shapes.biomolecules.alpha_glucose.option"},
    {"beta-D-glucopyranose", "beta-D-Glucose", "shapes.biomolecules.beta_glucose.name", 1, "shapes.biomolecules.beta_glucose.option"},
    {"D-glyceraldehyde", "D-Glyceraldehyde", "shapes.biomolecules.glyceraldehyde.name", 2, "shapes.biomolecules.glyceraldehyde.name"},
    {"D-gluconic-acid", "D-Gluconic acid", "shapes.biomolecules.gluconic_acid.name", 3, "shapes.biomolecules.gluconic_acid.name"},
    {"dihydroxyacetone", "Dihydroxyacetone", "shapes.biomolecules.dihydroxyacetone.name", 4, "shapes.biomolecules.dihydroxyacetone.name"},
    {"D-erythrose", "D-Erythrose", "shapes.biomolecules.erythrose.name", 5, "shapes.biomolecules.erythrose.name"},
};
// By the number of oxygen atoms; one oxygen has two models.
constexpr CatalogueEntry kNitrogenOxideEntries[]{
    {"NO", "NO", "shapes.n_oxides.NO.name", 1, "shapes.n_oxides.NO.option"},
    {"N2O", "N2O", "shapes.n_oxides.N2O.name", 1, "shapes.n_oxides.N2O.option"},
    {"NO2", "NO2", "shapes.n_oxides.NO2.name", 2},
    {"N2O3", "N2O3", "shapes.n_oxides.N2O3.name", 3},
    {"N2O4", "N2O4", "shapes.n_oxides.N2O4.name", 4},
    {"N2O5", "N2O5", "shapes.n_oxides.N2O5.name", 5},
};
// The two isomer pairs run in opposite orders: trans comes first for H2N2O2, cis first for HNO2.
// The fields of N_oxyacids::kFields follow the same order.
constexpr CatalogueEntry kNitrogenOxyacidEntries[]{
    {"trans-hyponitrous-acid", "trans-H2N2O2", "shapes.n_oxyacids.trans_H2N2O2.name", 0, "shapes.n_oxyacids.trans_H2N2O2.option"},
    {"cis-hyponitrous-acid", "cis-H2N2O2", "shapes.n_oxyacids.cis_H2N2O2.name", 1, "shapes.n_oxyacids.cis_H2N2O2.option"},
    {"HNO3", "HNO3", "shapes.n_oxyacids.HNO3.name", 2, "shapes.n_oxyacids.HNO3.option"},
    {"HNO4", "HNO4", "shapes.n_oxyacids.HNO4.name", 3, "shapes.n_oxyacids.HNO4.option"},
    {"cis-HNO2", "cis-HNO2", "shapes.n_oxyacids.cis_HNO2.name", 4, "shapes.n_oxyacids.cis_HNO2.option"},
    {"trans-HNO2", "trans-HNO2", "shapes.n_oxyacids.trans_HNO2.name", 5, "shapes.n_oxyacids.trans_HNO2.option"},
};
// Row 1 has a file name and an object name that differ, cyclo-H3P3O9 and (HPO3)3, so neither can
// stand in for the other.
constexpr CatalogueEntry kPhosphorusOxyacidEntries[]{
    {"H4P2O6", "H4P2O6", "shapes.p_oxyacids.H4P2O6.name", 0, "shapes.p_oxyacids.H4P2O6.option"},
    {"cyclo-H3P3O9", "(HPO3)3", "shapes.p_oxyacids.H3P3O9.name", 1, "shapes.p_oxyacids.H3P3O9.option"},
    {"HPO3", "HPO3", "shapes.p_oxyacids.HPO3.name", 2, "shapes.p_oxyacids.HPO3.option"},
    {"H3PO4", "H3PO4", "shapes.p_oxyacids.H3PO4.name", 3, "shapes.p_oxyacids.H3PO4.option"},
    {"H3PO5", "H3PO5", "shapes.p_oxyacids.H3PO5.name", 4, "shapes.p_oxyacids.H3PO5.option"},
    {"H3PO3", "H3PO3", "shapes.p_oxyacids.H3PO3.name", 5, "shapes.p_oxyacids.H3PO3.option"},
    {"H4P2O7", "H4P2O7", "shapes.p_oxyacids.H4P2O7.name", 6, "shapes.p_oxyacids.H4P2O7.option"},
    {"H4P2O5", "H4P2O5", "shapes.p_oxyacids.H4P2O5.name", 7, "shapes.p_oxyacids.H4P2O5.option"},
};
// S8 uses its heading id for the dropdown too; the other rows have an option id of their own.
constexpr CatalogueEntry kSulphurEntries[]{
    {"S8", "S8", "shapes.sulphur.S8.name", 0, "shapes.sulphur.S8.name"},
    {"SO2", "SO2", "shapes.sulphur.SO2.name", 1, "shapes.sulphur.SO2.option"},
    {"SO3", "SO3", "shapes.sulphur.SO3.name", 2, "shapes.sulphur.SO3.option"},
    {"S2Cl2", "S2Cl2", "shapes.sulphur.S2Cl2.name", 3, "shapes.sulphur.S2Cl2.option"},
    {"SF2", "SF2", "shapes.sulphur.SF2.name", 4, "shapes.sulphur.SF2.option"},
    {"SF4", "SF4", "shapes.sulphur.SF4.name", 5, "shapes.sulphur.SF4.option"},
    {"SF6", "SF6", "shapes.sulphur.SF6.name", 6, "shapes.sulphur.SF6.option"},
};
constexpr CatalogueEntry kXenonEntries[]{
    {"XeF2", "XeF2", "shapes.xenon.XeF2.name", 0, "shapes.xenon.XeF2.option"},
    {"XeF4", "XeF4", "shapes.xenon.XeF4.name", 1, "shapes.xenon.XeF4.option"},
    {"XeF6", "XeF6", "shapes.xenon.XeF6.name", 2, "shapes.xenon.XeF6.option"},
    {"XeO4", "XeO4", "shapes.xenon.XeO4.name", 3, "shapes.xenon.XeO4.option"},
    {"XeOF2", "XeOF2", "shapes.xenon.XeOF2.name", 4, "shapes.xenon.XeOF2.option"},
    {"XeOF4", "XeOF4", "shapes.xenon.XeOF4.name", 5, "shapes.xenon.XeOF4.option"},
    {"XeO2F2", "XeO2F2", "shapes.xenon.XeO2F2.name", 6, "shapes.xenon.XeO2F2.option"},
    {"XeO2F4", "XeO2F4", "shapes.xenon.XeO2F4.name", 7, "shapes.xenon.XeO2F4.option"},
    {"XeO3F2", "XeO3F2", "shapes.xenon.XeO3F2.name", 8, "shapes.xenon.XeO3F2.option"},
};
// The classic VSEPR set, by electron domains: two, three, four (no, one,
// two lone pairs), five and six.
constexpr CatalogueEntry kVseprEntries[]{
    {"BeCl2", "BeCl2", "shapes.vsepr.BeCl2.name", 0, "shapes.vsepr.BeCl2.option"},
    {"CO2", "CO2", "shapes.vsepr.CO2.name", 1, "shapes.vsepr.CO2.option"},
    {"HCN", "HCN", "shapes.vsepr.HCN.name", 2, "shapes.vsepr.HCN.option"},
    {"BF3", "BF3", "shapes.vsepr.BF3.name", 3, "shapes.vsepr.BF3.option"},
    {"CH2O", "CH2O", "shapes.vsepr.CH2O.name", 4, "shapes.vsepr.CH2O.option"},
    {"SO2", "SO2", "shapes.vsepr.SO2.name", 5, "shapes.vsepr.SO2.option"},
    {"O3", "O3", "shapes.vsepr.O3.name", 6, "shapes.vsepr.O3.option"},
    {"methane", "CH4", "shapes.vsepr.CH4.name", 7, "shapes.vsepr.CH4.option"},
    {"ammonium", "NH4+", "shapes.vsepr.NH4.name", 8, "shapes.vsepr.NH4.option"},
    {"NH3", "NH3", "shapes.vsepr.NH3.name", 9, "shapes.vsepr.NH3.option"},
    {"oxonium", "H3O+", "shapes.vsepr.H3O.name", 10, "shapes.vsepr.H3O.option"},
    {"H2O", "H2O", "shapes.vsepr.H2O.name", 11, "shapes.vsepr.H2O.option"},
    {"H2S", "H2S", "shapes.vsepr.H2S.name", 12, "shapes.vsepr.H2S.option"},
    {"H2O2", "H2O2", "shapes.vsepr.H2O2.name", 13, "shapes.vsepr.H2O2.option"},
    {"PCl5", "PCl5", "shapes.vsepr.PCl5.name", 14, "shapes.vsepr.PCl5.option"},
    {"SF4", "SF4", "shapes.vsepr.SF4.name", 15, "shapes.vsepr.SF4.option"},
    {"ClF3", "ClF3", "shapes.vsepr.ClF3.name", 16, "shapes.vsepr.ClF3.option"},
    {"XeF2", "XeF2", "shapes.vsepr.XeF2.name", 17, "shapes.vsepr.XeF2.option"},
    {"SF6", "SF6", "shapes.vsepr.SF6.name", 18, "shapes.vsepr.SF6.option"},
    {"BrF5", "BrF5", "shapes.vsepr.BrF5.name", 19, "shapes.vsepr.BrF5.option"},
    {"XeF4", "XeF4", "shapes.vsepr.XeF4.name", 20, "shapes.vsepr.XeF4.option"},
};
// A caption that is not null is also what makes CatalogueFamily::slider() true, so passing this
// marks the family as a slider screen.
constexpr const char* kCarbons = "ui.viewer.carbons";  // a message id
}  // namespace

// The `true` moves the back key check into the viewer's own update. The family keeps a span over
// the table, not a copy, which holds because the table has static storage.
const CatalogueFamily Alcohols::kFamily{kAlcoholEntries, screens::kModelsMenu, true, GestureForm::Standard, kCarbons};
// Must list the fields in the order of the table's rows. A field out of place would show one model
// under another's heading, and a row beyond the array's end makes at() throw when it is chosen.
const std::array<Ref<Object> Alcohols::*, 3> Alcohols::kFields{&Alcohols::methanol, &Alcohols::ethanol,
                                                               &Alcohols::propanol};

// The last `true` turns on explainShapes, which the other two carbon families with a plain slider,
// alcohols and alkynes, leave off.
const CatalogueFamily Alkanes::kFamily{kAlkaneEntries, screens::kModelsMenu, true, GestureForm::Standard, kCarbons,
                                       true};
const std::array<Ref<Object> Alkanes::*, 4> Alkanes::kFields{&Alkanes::methane, &Alkanes::ethane, &Alkanes::propane,
                                                             &Alkanes::butane};

// The variant groups are not declared here; they follow from rows that share a value and have an
// option. variants(3) gives rows 1 and 2, and variants(4) gives rows 3 to 8.
const CatalogueFamily Alkenes::kFamily{kAlkeneEntries, screens::kModelsMenu, true, GestureForm::TouchAware, kCarbons};
// This order also has to agree with kAlkeneSteps and with the row numbers in the choose methods
// below, so moving a row means changing them together.
const std::array<Ref<Object> Alkenes::*, 9> Alkenes::kFields{
    &Alkenes::ethene,        &Alkenes::propene,     &Alkenes::propeneTwoDoublebond,
    &Alkenes::but1ene,       &Alkenes::but12diene,  &Alkenes::but2ene_trans,
    &Alkenes::but2ene_cis,   &Alkenes::but13diene,  &Alkenes::but123triene};

const CatalogueFamily Alkynes::kFamily{kAlkyneEntries, screens::kModelsMenu, true, GestureForm::TouchAware, kCarbons};
const std::array<Ref<Object> Alkynes::*, 3> Alkynes::kFields{&Alkynes::ethyne, &Alkynes::propyne, &Alkynes::butyne};

// The fields left out take their defaults: the screen checks the back key, gestures are Standard,
// and with no caption this is a dropdown family. Its back target differs from that of the other
// families here.
const CatalogueFamily Biomolecules::kFamily{kBiomoleculeEntries, screens::kMoleculeCubes};
const std::array<Ref<Object> Biomolecules::*, 6> Biomolecules::kFields{
    &Biomolecules::alphaGlucose,   &Biomolecules::betaGlucose,      &Biomolecules::glyceraldehyde,
    &Biomolecules::gluconicAcid,   &Biomolecules::dihydroxyacetone, &Biomolecules::erythrose};

// A slider family by oxygen count, with a variant group at 1: variants(1) gives rows 0 and 1, NO
// and N2O.
const CatalogueFamily N_oxides::kFamily{kNitrogenOxideEntries, screens::kModelsMenu, false, GestureForm::Standard,
                                        "ui.viewer.oxygens", true};
const std::array<Ref<Object> N_oxides::*, 6> N_oxides::kFields{
    &N_oxides::NitrogenMonoxide,   &N_oxides::DinitrogenOxide,      &N_oxides::NitrogenDioxide,
    &N_oxides::DinitrogenTrioxide, &N_oxides::DinitrogenTetraoxide, &N_oxides::DinitrogenPentaoxide};

// The null caption is written out to reach explainShapes after it, and it also makes this a
// dropdown family.
const CatalogueFamily N_oxyacids::kFamily{kNitrogenOxyacidEntries, screens::kModelsMenu, false, GestureForm::Standard,
                                          nullptr, true};
// hyponitrous_res1 is the trans form (row 0) and hyponitrous_res2 the cis form (row 1).
const std::array<Ref<Object> N_oxyacids::*, 6> N_oxyacids::kFields{
    &N_oxyacids::hyponitrous_res1, &N_oxyacids::hyponitrous_res2, &N_oxyacids::nitric,
    &N_oxyacids::peroxynitric,     &N_oxyacids::nitrous_cis,      &N_oxyacids::nitrous_trans};

const CatalogueFamily P_oxyacids::kFamily{kPhosphorusOxyacidEntries, screens::kModelsMenu, false,
                                          GestureForm::Standard, nullptr, true};
// Two names are easy to swap: phosphorous is H3PO3 at row 5, pyrophosphorus is H4P2O5 at row 7.
const std::array<Ref<Object> P_oxyacids::*, 8> P_oxyacids::kFields{
    &P_oxyacids::hypophosphoric,   &P_oxyacids::cyclotrimetaphosphoric, &P_oxyacids::metaphosphoric,
    &P_oxyacids::orthophosphoric,  &P_oxyacids::peroxophosphoric,       &P_oxyacids::phosphorous,
    &P_oxyacids::pyrophosphoric,   &P_oxyacids::pyrophosphorus};

const CatalogueFamily SMolecules::kFamily{kSulphurEntries, screens::kModelsMenu, false, GestureForm::Standard, nullptr,
                                          true};
// SulphurMonochloride is the S2Cl2 row.
const std::array<Ref<Object> SMolecules::*, 7> SMolecules::kFields{
    &SMolecules::S8,                  &SMolecules::SulphurDioxide,   &SMolecules::SulphurTrioxide,
    &SMolecules::SulphurMonochloride, &SMolecules::SulphurDifluride, &SMolecules::SulphurTetrafluride,
    &SMolecules::SulphurHexafluride};

const CatalogueFamily XeMolecules::kFamily{kXenonEntries, screens::kModelsMenu, false, GestureForm::Standard, nullptr,
                                           true};
const std::array<Ref<Object> XeMolecules::*, 9> XeMolecules::kFields{
    &XeMolecules::XeF2,  &XeMolecules::XeF4,  &XeMolecules::XeF6,   &XeMolecules::XeO4,   &XeMolecules::XeOF2,
    &XeMolecules::XeOF4, &XeMolecules::XeO2F2, &XeMolecules::XeO2F4, &XeMolecules::XeO3F2};

// This family has no kFields. A viewer without them takes its models from `models` by row, so that
// vector must be filled in the order of the table.
const CatalogueFamily kVseprShapes{kVseprEntries, screens::kModelsMenu, false, GestureForm::Standard, nullptr, true};

// ---- operations

void Alcohols::onSliderChange() {
    // chooseRow writes the heading but not the slider's number, so the label is refreshed
    // separately, even when no row matched.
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
    // The font size is in dp, so it is scaled first; the width then has the unit of the label's
    // position and size.
    const float width = text::width(label.text(), label.fontSize * dp);
    Vec3 at = mText->position();
    // size.x tells whether the band has been taken over. After the first pass it equals the text's
    // width and this block is skipped; when a layout pass sets the band's width again, the two
    // differ and the band is read anew.
    if (label.size.x != width) {
        // The band has to be saved before size.x is overwritten, because from then on the label is
        // as wide as its text and no longer as wide as the band.
        label.window = label.rect();
        label.size.x = width;
        // The position is that of the pivot, so the left edge lies pivot.x * width to its left.
        // With pivot 0.5, width 300 and a band from 40, at.x becomes 190 and the text starts at
        // 40.
        at.x = label.window.min.x + label.pivot.x * width;
    }
    at.x -= dp;
    // The left side of the test is the text's right edge. With pivot 0.5, width 300 and a band
    // from 40 to 240, the text has gone once at.x falls below -110; at.x then becomes 390, which
    // puts the left edge at 240, just outside the band's right end.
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

// In this and the next four handlers an index that no row has as its value gives row -1, and the
// current model stays.
void Biomolecules::OnDropdownChange() { chooseByIndex(dropdown->index()); }
void N_oxyacids::OnDropdownChange() { chooseByIndex(dropdown->index()); }
void P_oxyacids::OnDropdownChange() { chooseByIndex(dropdown->index()); }
void SMolecules::OnDropdownChange() { chooseByIndex(dropdown->index()); }
void XeMolecules::OnDropdownChange() { chooseByIndex(dropdown->index()); }
void N_oxides::OnDropdownChange() {
    // Index 0 gives row 0 (NO) and index 1 row 1 (N2O). `dropdown` is the object here, not the
    // component, because the slider handler also shows and hides it.
    if (const int row = rowOfVariant(1, dropdown->get<Dropdown>().index()); row >= 0) chooseRow(row);
}

void N_oxides::OnSliderChange() {
    // The number of oxygen atoms, truncated toward zero. Only one oxygen atom
    // has two models (NO and N2O), so the dropdown between them is shown at 1
    // alone: at 2 to 5 it would name a molecule that is not the one shown.
    void (N_oxides::*const oneModel[])() = {&N_oxides::chooseNitrogenDioxide, &N_oxides::chooseDinitrogenTrioxide,
                                            &N_oxides::chooseDinitrogenTetraoxide,
                                            &N_oxides::chooseDinitrogenPentaoxide};
    // Unlike the exact match of the other sliders, 3.7 counts as 3 and picks oneModel[1], the
    // trioxide. The array starts at two oxygens, hence the index oxygens - 2. Below 1 or from 6
    // on, neither branch runs, and the model and the dropdown stay as they are.
    const int oxygens = static_cast<int>(slider->value());
    if (oxygens == 1) {
        dropdown->setShown(true);
        // Without the reset, a dropdown last left on N2O would come back naming N2O beside the NO
        // model chosen next.
        dropdown->get<Dropdown>().setIndex(0);
        chooseNitrogenMonoxide();
    } else if (oxygens >= 2 && oxygens <= 5) {
        (this->*oneModel[oxygens - 2])();
        dropdown->setShown(false);
    }
    // Passes the slider's own value, not the truncated count, and runs for values that chose no
    // model too.
    showSliderValue(slider->value());
}

// ---- alkene variants

namespace {

// Single bits, so that one mask can carry steps for both dropdowns.
enum Step : unsigned {
    kNone = 0,
    kHidePropene = 1u << 0,
    kShowPropene = 1u << 1,
    kHideButene = 1u << 2,
    kShowButene = 1u << 3,
};

// Dropdown steps before and after the model switch, by row of the alkene table.
struct VariantSteps {
    // Masks of Step bits, applied on either side of chooseRow.
    unsigned before, after;
};
// Rows 5 and 6 need no step: the slider enters the four-carbon group through but-1-ene, which has
// already hidden the propene dropdown and shown the butene one. Ethene has no variants and hides
// both.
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

// Each bit is tested on its own, hiding before showing, so a mask with both bits of one dropdown
// would leave it shown. An object whose bits are clear is not touched.
void applySteps(unsigned steps, const Ref<Object>& propene, const Ref<Object>& butene) {
    if (steps & kHidePropene) propene->setShown(false);
    if (steps & kShowPropene) propene->setShown(true);
    if (steps & kHideButene) butene->setShown(false);
    if (steps & kShowButene) butene->setShown(true);
}

}  // namespace

void Alkenes::chooseWithDropdowns(int row) {
    // The index is not checked, so `row` must be 0 to 8. The callers keep to this with fixed
    // numbers or with a row from rowOfVariant that has been tested against -1.
    const VariantSteps& steps = kAlkeneSteps[row];
    // chooseRow does not touch the dropdowns, so both masks are needed for a full switch. Going
    // from but-1-ene to propene, nothing happens here; after the model has changed, the propene
    // dropdown appears and the butene one goes.
    applySteps(steps.before, PropeneDropDown, ButeneDropDown);
    chooseRow(row);
    applySteps(steps.after, PropeneDropDown, ButeneDropDown);
}

// The numbers in these methods are rows of kAlkeneEntries, not carbon counts: 2 is
// propa-1,2-diene, which has three carbons.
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
    // chooseBySlider is not used here, because it calls chooseRow directly and would leave the
    // variant dropdowns of the previous value on the screen.
    if (slider->value() == 2.0f) chooseEthene();
    if (slider->value() == 3.0f) {
        // The choice comes first because it shows the dropdown that findShown is then asked for.
        // Index 0 is propene, so the dropdown agrees with the model.
        choosePropene();
        screen().findShown("PropeneDropdown").get<Dropdown>().setIndex(0);
    }
    if (slider->value() == 4.0f) {
        // As with propene: the choice shows the dropdown, and index 0 is the first row of its
        // group, but-1-ene.
        chooseBut1ene();
        screen().findShown("ButeneDropdown").get<Dropdown>().setIndex(0);
    }
    showSliderValue(slider->value());
}

void Alkenes::onPropeneDropChange() {
    // The index counts within the three-carbon group, not the whole table: index 1 gives row 2,
    // propa-1,2-diene. For an index outside the group the row is -1 and nothing changes.
    if (const int row = rowOfVariant(3, screen().findShown("PropeneDropdown").get<Dropdown>().index()); row >= 0)
        chooseWithDropdowns(row);
}

void Alkenes::onButeneDropChange() {
    // The group starts at row 3, so index 2 gives row 5, trans-but-2-ene.
    if (const int row = rowOfVariant(4, screen().findShown("ButeneDropdown").get<Dropdown>().index()); row >= 0)
        chooseWithDropdowns(row);
}

void SliderAutoSelect::update() {
    const float v = slider->value();
    const double c = std::ceil(static_cast<double>(v));
    // Snaps upwards and never down: 2.7 is 0.3 below 3 and becomes 3, while 2.5 and 2.2 stay where
    // they are. A whole number is its own ceiling, so it is set to the same value again. The
    // handlers that compare the slider with == find a row once the value is whole.
    if (c - static_cast<double>(v) < 0.4) slider->setValue(static_cast<float>(c));
}

}  // namespace atomscope
