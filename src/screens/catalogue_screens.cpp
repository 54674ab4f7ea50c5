// The ten catalogue screens: each holds every model of its family, one shown
// at a time, switched by a slider (the number of carbon or oxygen atoms) or
// a dropdown, the model's name in the heading.
#include "navigation/screen_names.h"
#include "screens/all_screens.h"
#include "screens/viewer_screen.h"
#include "viewing/catalogues.h"

namespace atomscope {

namespace {

// The heading the viewer writes when it chooses the model in `field`.
template <class Viewer>
const char* headingOf(Ref<Object> Viewer::*field) {
    // The comparison is between member pointers, so `field` must be one of the viewer's own model
    // fields. The first matching row wins, and a second row for the same model would not be
    // reached.
    for (const auto& row : Viewer::kRows)
        if (row.model == field) return row.heading;
    // A model without a row in kRows gives an empty heading rather than a null pointer.
    return "";
}

// The screen opens on the first model, under the heading its choose
// operation writes.
template <class Viewer>
struct Catalogue {
    // Both references are borrowed, so a Catalogue must not outlive the viewer and the camera it
    // names. The build functions keep theirs as a local and finish with it before they return.
    Viewer& viewer;
    Object& camera;
    // A copy of the local that catalogue() also hands to modelViewer; layout() passes it on to
    // viewerLayout with the camera.
    float radius;
    // Lays the screen out with these controls below (or beside) the model.
    void layout(Screen& screen, ui::Stack controls) const { viewerLayout(screen, camera, radius, std::move(controls)); }
};

// The steps depend on each other: viewerFrame yields the camera, modelViewer takes that camera,
// and the heading can be attached only once viewer and frame both exist. `models` must not be
// empty, because front() is read without a check. Its first entry decides the opening heading, so
// reordering a list changes what the screen says at the start.
template <class Viewer>
Catalogue<Viewer> catalogue(Screen& screen, const char* backTarget, const std::vector<ModelFile<Viewer>>& models,
                            bool explainShapes = false) {
    // A viewer whose traits name a back target counts as having its own back key, and the frame
    // then gets false as its last argument. Without this test both could be asked to answer the
    // same key.
    const bool ownBackKey = Viewer::kTraits.backTarget != nullptr;
    Object& camera = viewerFrame(screen, headingOf(models.front().field), backTarget, !ownBackKey);
    float radius = 1.0f;
    Viewer& viewer = modelViewer(screen, camera, models, radius);
    // The lookup goes by object name and its result is dereferenced at once, so an object called
    // "Heading" with a Label must exist by now. Renaming it elsewhere would break every catalogue
    // screen here.
    viewer.heading = screen.findAny("Heading")->get<Label>();
    // Optional, and left until the viewer has its models and heading. The alkanes, nitrogen
    // oxides, both oxyacid families, sulphur and xenon screens ask for it; the others keep the
    // default of false.
    if (explainShapes) shapeGuide(screen, viewer, models);
    return {viewer, camera, radius};
}

// For screens whose slider stands alone. Alcohols, alkenes and nitrogen oxides fill their own
// stack instead, because they put another row above the slider.
ui::Stack sliderControls(const CatalogueSlider& slider) {
    ui::Stack stack;
    slider.rows(stack);
    return stack;
}

// One row with the dropdown as its single item. The stack refers to the dropdown by pointer, so
// the object has to live as long as the layout does.
ui::Stack dropdownControls(Object& dropdown) {
    ui::Stack stack;
    stack.row({{&dropdown}});
    return stack;
}

// The operation is a parameter because the viewers spell it differently: Alkanes has
// onSliderChange, N_oxides has OnSliderChange. The slider is returned so that the call can be
// nested inside sliderControls().
template <class Viewer>
CatalogueSlider bindSlider(const CatalogueSlider& slider, Viewer& viewer, void (Viewer::*operation)()) {
    viewer.slider = slider.slider->get<Slider>();
    // The callback is appended, so listeners already on the slider stay in place.
    slider.slider->get<Slider>().onValueChanged.push_back(bind(Ref<Viewer>(viewer), operation));
    return slider;
}

// Unlike bindSlider, this takes no operation: a viewer passed here must have a `dropdown` field
// and a method named exactly OnDropdownChange.
template <class Viewer>
Object& bindDropdown(Object& dropdown, Viewer& viewer) {
    // Viewers declare `dropdown` either as a reference to the object or to its Dropdown component,
    // and the declared type picks the assignment. It has to be `if constexpr`: the branch not
    // taken is dropped for that viewer, whereas a plain `if` would have to compile both
    // assignments.
    if constexpr (std::is_same_v<decltype(viewer.dropdown), Ref<Object>>) viewer.dropdown = dropdown;
    else viewer.dropdown = dropdown.get<Dropdown>();
    dropdown.get<Dropdown>().onValueChanged.push_back(bind(Ref<Viewer>(viewer), &Viewer::OnDropdownChange));
    return dropdown;
}

}  // namespace

void buildAlcohols(Screen& screen) {
    const auto c = catalogue<Alcohols>(screen, screens::kModelsMenu,
                                       {{&Alcohols::methanol, "methanol", "Methanol"},
                                        {&Alcohols::ethanol, "ethanol", "Ethanol"},
                                        {&Alcohols::propanol, "propan-2-ol", "Propan-2-ol"}});
    // The slider runs from 1 to 3 carbon atoms, one value for each of the three models, and its
    // last argument, 1, agrees with methanol, the model listed first.
    const auto slider = bindSlider(catalogueSlider(screen, "Number of carbon atoms", 1, 3, 1), c.viewer,
                                   &Alcohols::onSliderChange);
    // A line of text crawling across the screen, one pixel a frame: it
    // starts at the left edge of its band, which spans the screen above the
    // controls.
    Object& text = ui::label(screen, "Marquee",
                             "Alcohols carry the hydroxyl group –OH on a saturated carbon atom. "
                             "Hydrogen bonds between their OH groups give them far higher boiling points "
                             "than alkanes of similar mass.",
                             ui::byLayout);
    text.get<Label>().fontSize = 17;
    // The sentence is far longer than the screen is wide, so it is clipped to its band instead of
    // spilling over its surroundings.
    text.get<Label>().clip = true;
    text.get<Label>().textColor = {1.0f, 0.86f, 0.45f, 1};
    // The viewer keeps the text object, which gives it the means to move the line while the screen
    // runs.
    c.viewer.mText = text;
    ui::Stack controls;
    // Added before the slider's rows, since rows stack in the order they are added and the text
    // belongs above the slider.
    controls.row({{&text}}, 24);
    slider.rows(controls);
    c.layout(screen, std::move(controls));
}

void buildAlkanes(Screen& screen) {
    const auto c = catalogue<Alkanes>(screen, screens::kModelsMenu,
                                 {{&Alkanes::methane, "methane", "Methane"},
                                  {&Alkanes::ethane, "ethane", "Ethane"},
                                  {&Alkanes::propane, "propane", "Propane"},
                                  {&Alkanes::butane, "butane", "Butane"}}, true);
    // Read from the inside out: the slider is created, bound to the viewer, then turned into a
    // stack for the layout. Four values, 1 to 4, meet four models, so no dropdown is needed.
    c.layout(screen, sliderControls(bindSlider(catalogueSlider(screen, "Number of carbon atoms", 1, 4, 1), c.viewer,
                                               &Alkanes::onSliderChange)));
}

void buildAlkenes(Screen& screen) {
    // Nine models share three slider values: one has two carbon atoms, two have three and six have
    // four. The slider alone cannot tell the last two sets apart, hence the two variant dropdowns
    // below.
    const auto c = catalogue<Alkenes>(screen, screens::kModelsMenu,
                                 {{&Alkenes::ethene, "ethene", "Ethene"},
                                  {&Alkenes::propene, "propene", "Propene"},
                                  {&Alkenes::propeneTwoDoublebond, "propa-1,2-diene", "Propa-1,2-diene"},
                                  {&Alkenes::but1ene, "but-1-ene", "But-1-ene"},
                                  {&Alkenes::but2ene_trans, "trans-but-2-ene", "trans-But-2-ene"},
                                  {&Alkenes::but2ene_cis, "cis-but-2-ene", "cis-But-2-ene"},
                                  {&Alkenes::but12diene, "buta-1,2-diene", "Buta-1,2-diene"},
                                  {&Alkenes::but13diene, "buta-1,3-diene", "Buta-1,3-diene"},
                                  {&Alkenes::but123triene, "buta-1,2,3-triene", "Buta-1,2,3-triene"}});
    Alkenes& v = c.viewer;
    // The range starts at 2 because a C=C double bond needs two carbon atoms; the last argument,
    // 2, agrees with ethene, the first model.
    const auto slider = bindSlider(catalogueSlider(screen, "Number of carbon atoms", 2, 4, 2), v, &Alkenes::onSliderChange);
    Ref<Alkenes> ref = v;
    // The variant dropdowns stand above the slider, each in a group object
    // that the viewer shows and hides.
    Object& propeneGroup = screen.create("PropeneVariants");
    Object& propene = ui::dropdown(screen, "PropeneDropdown", ui::byLayout,
                                   {"Propene (CH₂=CH–CH₃)",
                                    "Propa-1,2-diene (allene)"},
                                   &propeneGroup);
    // Bound by hand rather than through bindDropdown, which serves viewers with one dropdown and a
    // single OnDropdownChange.
    propene.get<Dropdown>().onValueChanged.push_back(bind(ref, &Alkenes::onPropeneDropChange));
    Object& buteneGroup = screen.create("ButeneVariants");
    // These entries do not follow the order of the model list: entry 1 is Buta-1,2-diene, while
    // the second butene in the list is trans-But-2-ene. An entry number therefore cannot serve as
    // an offset into that list, and onButeneDropChange depends on the order given here.
    Object& butene = ui::dropdown(screen, "ButeneDropdown", ui::byLayout,
                                  {"But-1-ene", "Buta-1,2-diene", "trans-But-2-ene", "cis-But-2-ene",
                                   "Buta-1,3-diene", "Buta-1,2,3-triene"},
                                  &buteneGroup);
    butene.get<Dropdown>().onValueChanged.push_back(bind(ref, &Alkenes::onButeneDropChange));
    // Both groups start hidden because the screen opens on ethene, which has no variants to choose
    // from.
    propeneGroup.setShown(false);
    buteneGroup.setShown(false);
    // The viewer receives the groups, not the dropdowns inside them, so hiding a group takes its
    // dropdown with it.
    v.PropeneDropDown = propeneGroup;
    v.ButeneDropDown = buteneGroup;
    ui::Stack controls;
    // Both dropdowns go into one item and share its place. This works because they are
    // alternatives, one for three carbon atoms and one for four, and it saves a row that would
    // often stand empty.
    controls.row({{&propene, 0, 0, &butene}});
    slider.rows(controls);
    c.layout(screen, std::move(controls));
}

void buildAlkynes(Screen& screen) {
    const auto c = catalogue<Alkynes>(screen, screens::kModelsMenu,
                                 {{&Alkynes::ethyne, "ethyne", "Ethyne"},
                                  {&Alkynes::propyne, "propyne", "Propyne"},
                                  {&Alkynes::butyne, "but-1-yne", "But-1-yne"}});
    // Each value from 2 to 4 has exactly one alkyne in the list, so the slider alone is enough
    // here, unlike on the alkenes screen.
    c.layout(screen, sliderControls(bindSlider(catalogueSlider(screen, "Number of carbon atoms", 2, 4, 2), c.viewer,
                                               &Alkynes::onSliderChange)));
}

void buildBiomolecules(Screen& screen) {
    // This is the one catalogue whose back target is kMoleculeCubes instead of kModelsMenu.
    const auto c = catalogue<Biomolecules>(screen, screens::kMoleculeCubes,
                                      {{&Biomolecules::alphaGlucose, "alpha-D-glucopyranose", "alpha-D-Glucose"},
                                       {&Biomolecules::betaGlucose, "beta-D-glucopyranose", "beta-D-Glucose"},
                                       {&Biomolecules::glyceraldehyde, "D-glyceraldehyde", "D-Glyceraldehyde"},
                                       {&Biomolecules::gluconicAcid, "D-gluconic-acid", "D-Gluconic acid"},
                                       {&Biomolecules::dihydroxyacetone, "dihydroxyacetone", "Dihydroxyacetone"},
                                       {&Biomolecules::erythrose, "D-erythrose", "D-Erythrose"}});
    // The entries keep the order of the models above, so entry 0 names the model the screen opens
    // on. A model added to one list needs its entry at the same position in the other.
    c.layout(screen, dropdownControls(bindDropdown(catalogueDropdown(screen, {"α-D-Glucose (pyranose)", "β-D-Glucose (pyranose)",
                                            "D-Glyceraldehyde", "D-Gluconic acid", "Dihydroxyacetone", "D-Erythrose"}), c.viewer)));
}

void buildNitrogenOxides(Screen& screen) {
    const auto c = catalogue<N_oxides>(screen, screens::kModelsMenu,
                                  {{&N_oxides::NitrogenMonoxide, "NO", "NO"},
                                   {&N_oxides::DinitrogenOxide, "N2O", "N2O"},
                                   {&N_oxides::NitrogenDioxide, "NO2", "NO2"},
                                   {&N_oxides::DinitrogenTrioxide, "N2O3", "N2O3"},
                                   {&N_oxides::DinitrogenTetraoxide, "N2O4", "N2O4"},
                                   {&N_oxides::DinitrogenPentaoxide, "N2O5", "N2O5"}}, true);
    // The value counts oxygen atoms, not nitrogen. Values 2 to 5 each lead to one oxide (NO2,
    // N2O3, N2O4, N2O5), but 1 fits both NO and N2O.
    const auto slider = bindSlider(catalogueSlider(screen, "Number of oxygen atoms", 1, 5, 1), c.viewer,
                                   &N_oxides::OnSliderChange);
    // Settles the one ambiguous slider value: its two entries are the oxides with a single oxygen
    // atom, in the order of the model list.
    Object& dropdown = ui::dropdown(screen, "Dropdown", ui::byLayout,
                                    {"Nitrogen monoxide (NO)", "Dinitrogen oxide (N₂O)"});
    // The returned dropdown is ignored because it is placed by hand in the row above the slider.
    bindDropdown(dropdown, c.viewer);
    ui::Stack controls;
    controls.row({{&dropdown}});
    slider.rows(controls);
    c.layout(screen, std::move(controls));
}

void buildNitrogenOxyAcids(Screen& screen) {
    const auto c = catalogue<N_oxyacids>(screen, screens::kModelsMenu,
                                    {{&N_oxyacids::hyponitrous_res1, "trans-hyponitrous-acid", "trans-H2N2O2"},
                                     {&N_oxyacids::hyponitrous_res2, "cis-hyponitrous-acid", "cis-H2N2O2"},
                                     {&N_oxyacids::nitric, "HNO3", "HNO3"},
                                     {&N_oxyacids::peroxynitric, "HNO4", "HNO4"},
                                     {&N_oxyacids::nitrous_cis, "cis-HNO2", "cis-HNO2"},
                                     {&N_oxyacids::nitrous_trans, "trans-HNO2", "trans-HNO2"}}, true);
    // Same order as the model list, including the nitrous acids, where cis comes before trans
    // although the hyponitrous pair has trans first.
    c.layout(screen, dropdownControls(bindDropdown(catalogueDropdown(screen, {"trans-Hyponitrous acid (HON=NOH)", "cis-Hyponitrous acid (HON=NOH)",
                                            "Nitric acid (HNO₃)", "Peroxynitric acid (HOONO₂)",
                                            "cis-Nitrous acid (HONO)", "trans-Nitrous acid (HONO)"}), c.viewer)));
}

void buildPhosphorusOxyAcids(Screen& screen) {
    // The cyclic acid appears under two formulas that count the same atoms: three HPO3 units,
    // (HPO3)3, make H3P3O9.
    const auto c = catalogue<P_oxyacids>(screen, screens::kModelsMenu,
                                    {{&P_oxyacids::hypophosphoric, "H4P2O6", "H4P2O6"},
                                     {&P_oxyacids::cyclotrimetaphosphoric, "cyclo-H3P3O9", "(HPO3)3"},
                                     {&P_oxyacids::metaphosphoric, "HPO3", "HPO3"},
                                     {&P_oxyacids::orthophosphoric, "H3PO4", "H3PO4"},
                                     {&P_oxyacids::peroxophosphoric, "H3PO5", "H3PO5"},
                                     {&P_oxyacids::phosphorous, "H3PO3", "H3PO3"},
                                     {&P_oxyacids::pyrophosphoric, "H4P2O7", "H4P2O7"},
                                     {&P_oxyacids::pyrophosphorus, "H4P2O5", "H4P2O5"}}, true);
    // Eight entries in the order of the eight models; the entries use subscript digits where the
    // model list has plain ones.
    c.layout(screen, dropdownControls(bindDropdown(catalogueDropdown(screen, {"Hypophosphoric acid (H₄P₂O₆)",
                                            "Cyclotrimetaphosphoric acid ((HPO₃)₃)",
                                            "Metaphosphoric acid (HPO₃)",
                                            "Orthophosphoric acid (H₃PO₄)",
                                            "Peroxophosphoric acid (H₃PO₅)",
                                            "Phosphorous acid (H₃PO₃)",
                                            "Pyrophosphoric acid (H₄P₂O₇)",
                                            "Pyrophosphorous acid (H₄P₂O₅)"}), c.viewer)));
}

void buildSulphurMolecules(Screen& screen) {
    const auto c = catalogue<SMolecules>(screen, screens::kModelsMenu,
                                    {{&SMolecules::S8, "S8", "S8"},
                                     {&SMolecules::SulphurDioxide, "SO2", "SO2"},
                                     {&SMolecules::SulphurTrioxide, "SO3", "SO3"},
                                     {&SMolecules::SulphurMonochloride, "S2Cl2", "S2Cl2"},
                                     {&SMolecules::SulphurDifluride, "SF2", "SF2"},
                                     {&SMolecules::SulphurTetrafluride, "SF4", "SF4"},
                                     {&SMolecules::SulphurHexafluride, "SF6", "SF6"}}, true);
    // The seven entries follow the model list one for one, starting with S8, which is also the
    // opening model.
    c.layout(screen, dropdownControls(bindDropdown(catalogueDropdown(screen, {"α-Sulphur (S₈)", "Sulphur dioxide (SO₂)",
                                            "Sulphur trioxide (SO₃)",
                                            "Sulphur monochloride (S₂Cl₂)",
                                            "Sulphur difluoride (SF₂)", "Sulphur tetrafluoride (SF₄)",
                                            "Sulphur hexafluoride (SF₆)"}), c.viewer)));
}

void buildXenonMolecules(Screen& screen) {
    const auto c = catalogue<XeMolecules>(screen, screens::kModelsMenu,
                                     {{&XeMolecules::XeF2, "XeF2", "XeF2"},
                                      {&XeMolecules::XeF4, "XeF4", "XeF4"},
                                      {&XeMolecules::XeF6, "XeF6", "XeF6"},
                                      {&XeMolecules::XeO4, "XeO4", "XeO4"},
                                      {&XeMolecules::XeOF2, "XeOF2", "XeOF2"},
                                      {&XeMolecules::XeOF4, "XeOF4", "XeOF4"},
                                      {&XeMolecules::XeO2F2, "XeO2F2", "XeO2F2"},
                                      {&XeMolecules::XeO2F4, "XeO2F4", "XeO2F4"},
                                      {&XeMolecules::XeO3F2, "XeO3F2", "XeO3F2"}}, true);
    // The nine entries match the model list in order, and each adds the molecule's shape in words,
    // so a new entry needs both formula and shape.
    c.layout(screen, dropdownControls(bindDropdown(catalogueDropdown(screen, {"XeF₂ (linear)", "XeF₄ (square planar)",
                                            "XeF₆ (distorted octahedral)", "XeO₄ (tetrahedral)",
                                            "XeOF₂ (T-shaped)", "XeOF₄ (square pyramidal)",
                                            "XeO₂F₂ (see-saw)",
                                            "XeO₂F₄ (octahedral)",
                                            "XeO₃F₂ (trigonal bipyramidal)"}), c.viewer)));
}

}  // namespace atomscope
