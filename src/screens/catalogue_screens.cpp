// The catalogue screens: each holds every model of its family, one shown at
// a time, switched by a slider (the number of carbon or oxygen atoms) or a
// dropdown, the model's name in the heading; all built from the family's
// table, the named viewers' screens with a few controls of their own.
#include <concepts>

#include "appdata/messages.h"

#include "navigation/screen_names.h"
#include "screens/all_screens.h"
#include "screens/catalogue_screen.h"
#include "screens/viewer_screen.h"
#include "viewing/catalogues.h"

namespace atomscope {

namespace {

// The texts of the dropdown among `rows` of the family's table.
std::vector<std::string> optionsOf(const CatalogueFamily& family, const std::vector<int>& rows) {
    std::vector<std::string> options;
    for (int row : rows) options.push_back(tr(family.entries[static_cast<std::size_t>(row)].option));
    return options;
}

template <class Viewer>
struct CatalogueParts {
    Viewer& viewer;
    Object& camera;
    float radius;
    std::optional<CatalogueSlider> slider;  // on a slider screen
    Object* dropdown = nullptr;             // on a dropdown screen

    // The family's own selector, as rows of controls.
    ui::Stack selector() const {
        ui::Stack stack;
        if (slider) slider->rows(stack);
        if (dropdown) stack.row({{dropdown}});
        return stack;
    }
    // Lays the screen out with these controls below (or beside) the model.
    void layout(Screen& screen, ui::Stack controls) const { viewerLayout(screen, camera, radius, std::move(controls)); }
};

template <class Viewer>
CatalogueParts<Viewer> catalogue(Screen& screen, const CatalogueFamily& family) {
    Object& camera = viewerFrame(screen, tr(family.entries.front().heading), family.backTarget, !family.viewerChecksBackKey);
    Viewer& viewer = [&]() -> Viewer& {
        Object& o = screen.create("Viewer");
        if constexpr (std::is_constructible_v<Viewer, const CatalogueFamily&>)
            return o.add<Viewer>(family);
        else
            return o.add<Viewer>();
    }();
    if constexpr (requires { viewer.models; }) viewer.models.resize(family.entries.size());
    float radius = 1.0f;
    std::vector<ShapeModel> shapes;
    for (std::size_t i = 0; i < family.entries.size(); ++i) {
        const CatalogueEntry& e = family.entries[i];
        const Molecule molecule = loadMolecule(e.file);
        Object& model = buildMoleculeModel(screen, molecule, e.object);
        chargeMarks(screen, camera, molecule, model);
        radius = std::max(radius, modelRadius(model));
        model.setShown(i == 0);
        model.setLocalRotation(viewingRotation(model));
        viewer.model(static_cast<int>(i)) = model;
        if (family.explainShapes) shapes.push_back({model, molecule});
    }
    viewer.cam = camera.get<Camera>();
    viewer.current = viewer.model(0);
    viewer.rotationSpeed = kViewerRotationSpeed;
    viewer.zoomSpeed = kViewerZoomSpeed;
    viewer.heading = ui::headerParts(screen).heading->get<Label>();
    measureTool(screen);
    if (family.explainShapes) shapeGuide(screen, shapes);

    CatalogueParts<Viewer> parts{viewer, camera, radius, std::nullopt};
    Ref<Viewer> ref = viewer;
    if (family.slider()) {
        if constexpr (requires { viewer.slider; }) {
            const int min = static_cast<int>(family.entries.front().value);
            const int max = static_cast<int>(family.entries.back().value);
            const CatalogueSlider slider = catalogueSlider(screen, family.sliderCaption, min, max, min);
            parts.slider = slider;
            Slider& widget = slider.slider->get<Slider>();
            viewer.slider = widget;
            if constexpr (requires { &Viewer::onSliderChange; })
                widget.onValueChanged.push_back(bind(ref, &Viewer::onSliderChange));
            else
                widget.onValueChanged.push_back(bind(ref, &Viewer::OnSliderChange));
        }
    } else if constexpr (requires { { viewer.dropdown } -> std::same_as<Ref<Dropdown>&>; }) {
        std::vector<int> rows(family.entries.size());
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
        Object& object = catalogueDropdown(screen, optionsOf(family, rows));
        Dropdown& dropdown = object.get<Dropdown>();
        parts.dropdown = &object;
        viewer.dropdown = dropdown;
        dropdown.onValueChanged.push_back(bind(ref, &Viewer::OnDropdownChange));
    }
    return parts;
}

template <class Viewer>
void plainCatalogue(Screen& screen) {
    const auto c = catalogue<Viewer>(screen, Viewer::kFamily);
    c.layout(screen, c.selector());
}

}  // namespace

void buildCatalogueScreen(Screen& screen, const CatalogueFamily& family) {
    const auto c = catalogue<MoleculeCatalogue>(screen, family);
    c.layout(screen, c.selector());
}

void buildAlcohols(Screen& screen) {
    const auto c = catalogue<Alcohols>(screen, Alcohols::kFamily);
    // A line of text crawling across the screen, one pixel a frame: it
    // starts at the left edge of its band, which spans the screen above the
    // controls.
    Object& text = ui::label(screen, "Marquee", tr("shapes.alcohols.marquee"), ui::byLayout);
    text.get<Label>().fontSize = 17;
    text.get<Label>().clip = true;
    text.get<Label>().textColor = {1.0f, 0.86f, 0.45f, 1};
    c.viewer.mText = text;
    ui::Stack controls;
    controls.row({{&text}}, 24);
    c.layout(screen, controls.append(c.selector()));
}

void buildAlkanes(Screen& screen) { plainCatalogue<Alkanes>(screen); }

void buildAlkenes(Screen& screen) {
    const auto c = catalogue<Alkenes>(screen, Alkenes::kFamily);
    Alkenes& v = c.viewer;
    Ref<Alkenes> ref = v;
    // The variant dropdowns of three and four carbons stand above the slider,
    // each in a group object that the viewer shows and hides.
    Object& propeneGroup = screen.create("PropeneVariants");
    Object& propene = ui::dropdown(screen, "PropeneDropdown", ui::byLayout,
                                   optionsOf(Alkenes::kFamily, Alkenes::kFamily.variants(3)), &propeneGroup);
    propene.get<Dropdown>().onValueChanged.push_back(bind(ref, &Alkenes::onPropeneDropChange));
    Object& buteneGroup = screen.create("ButeneVariants");
    Object& butene = ui::dropdown(screen, "ButeneDropdown", ui::byLayout,
                                  optionsOf(Alkenes::kFamily, Alkenes::kFamily.variants(4)), &buteneGroup);
    butene.get<Dropdown>().onValueChanged.push_back(bind(ref, &Alkenes::onButeneDropChange));
    propeneGroup.setShown(false);
    buteneGroup.setShown(false);
    v.PropeneDropDown = propeneGroup;
    v.ButeneDropDown = buteneGroup;
    ui::Stack controls;
    controls.row({{&propene, 0, 0, &butene}});
    c.layout(screen, controls.append(c.selector()));
}

void buildAlkynes(Screen& screen) { plainCatalogue<Alkynes>(screen); }
void buildBiomolecules(Screen& screen) { plainCatalogue<Biomolecules>(screen); }

void buildNitrogenOxides(Screen& screen) {
    const auto c = catalogue<N_oxides>(screen, N_oxides::kFamily);
    // One oxygen atom has two models: a dropdown between them, shown at 1.
    Object& dropdown =
        ui::dropdown(screen, "Dropdown", ui::byLayout, optionsOf(N_oxides::kFamily, N_oxides::kFamily.variants(1)));
    c.viewer.dropdown = dropdown;
    dropdown.get<Dropdown>().onValueChanged.push_back(bind(Ref<N_oxides>(c.viewer), &N_oxides::OnDropdownChange));
    ui::Stack controls;
    controls.row({{&dropdown}});
    c.layout(screen, controls.append(c.selector()));
}

void buildNitrogenOxyAcids(Screen& screen) { plainCatalogue<N_oxyacids>(screen); }
void buildPhosphorusOxyAcids(Screen& screen) { plainCatalogue<P_oxyacids>(screen); }
void buildSulphurMolecules(Screen& screen) { plainCatalogue<SMolecules>(screen); }
void buildXenonMolecules(Screen& screen) { plainCatalogue<XeMolecules>(screen); }

}  // namespace atomscope
