// The molecule builder: the element palette along the top, the formula,
// shape and feedback lines under it, the molecule in the middle and the
// action buttons along the bottom. Narrow screens (phones upright) take the
// palette in two rows and the actions in two.
#include "builder/molecule_builder.h"
#include "navigation/screen_names.h"
#include "screens/all_screens.h"
#include "screens/viewer_screen.h"
#include "viewing/single_molecule_scenes.h"

namespace atomscope {

namespace {

constexpr const char* kPalette[] = {"H", "C", "N", "O", "F", "Cl", "Br", "I", "S", "P", "B", "Si", "Xe"};

// Where each built-in molecule that a student can build is shown, and the
// selector values that bring it up.
std::map<std::string, ViewerPlace> viewerPlaces() {
    std::map<std::string, ViewerPlace> places;
    const auto slider = [&](const char* screen, std::initializer_list<std::pair<const char*, float>> files) {
        for (auto [file, value] : files) places[file] = {screen, {{"Slider", value}}};
    };
    const auto dropdown = [&](const char* screen, std::initializer_list<const char*> files) {
        int index = 0;
        for (const char* file : files) places[file] = {screen, {{"Dropdown", static_cast<float>(index++)}}};
    };
    slider(screens::kAlkanes, {{"methane", 1}, {"ethane", 2}, {"propane", 3}, {"butane", 4}});
    slider(screens::kAlcohols, {{"methanol", 1}, {"ethanol", 2}, {"propan-2-ol", 3}});
    slider(screens::kAlkynes, {{"ethyne", 2}, {"propyne", 3}, {"but-1-yne", 4}});
    slider(screens::kAlkenes, {{"ethene", 2}, {"propene", 3}, {"but-1-ene", 4}});
    places["propa-1,2-diene"] = {screens::kAlkenes, {{"Slider", 3}, {"PropeneDropdown", 1}}};
    int butene = 1;
    for (const char* file : {"buta-1,2-diene", "trans-but-2-ene", "cis-but-2-ene", "buta-1,3-diene", "buta-1,2,3-triene"})
        places[file] = {screens::kAlkenes, {{"Slider", 4}, {"ButeneDropdown", static_cast<float>(butene++)}}};
    slider(screens::kNitrogenOxides, {{"NO", 1}, {"NO2", 2}, {"N2O3", 3}, {"N2O4", 4}, {"N2O5", 5}});
    places["N2O"] = {screens::kNitrogenOxides, {{"Slider", 1}, {"Dropdown", 1}}};
    dropdown(screens::kNitrogenOxyAcids,
             {"trans-hyponitrous-acid", "cis-hyponitrous-acid", "HNO3", "HNO4", "cis-HNO2", "trans-HNO2"});
    dropdown(screens::kPhosphorusOxyAcids,
             {"H4P2O6", "cyclo-H3P3O9", "HPO3", "H3PO4", "H3PO5", "H3PO3", "H4P2O7", "H4P2O5"});
    dropdown(screens::kSulphurMolecules, {"S8", "SO2", "SO3", "S2Cl2", "SF2", "SF4", "SF6"});
    dropdown(screens::kXenonMolecules,
             {"XeF2", "XeF4", "XeF6", "XeO4", "XeOF2", "XeOF4", "XeO2F2", "XeO2F4", "XeO3F2"});
    dropdown(screens::kBiomolecules, {"alpha-D-glucopyranose", "beta-D-glucopyranose", "D-glyceraldehyde",
                                      "D-gluconic-acid", "dihydroxyacetone", "D-erythrose"});
    places["diethyl-ether"] = {screens::kEthers, {}};
    return places;
}

}  // namespace

void buildMoleculeBuilder(Screen& screen) {
    Object& camera = viewerFrame(screen, "Molecule builder", screens::kMainMenu, true);
    const bool narrow = screen.size().x < 900.0f;
    if (narrow) {
        // The heading beside the back button, the gesture hint above the actions.
        Object& heading = *screen.findAny("Heading");
        ui::Place place = ui::topRight({-12, -16}, {screen.size().x - 172, 52});
        heading.setPosition(Vec3(place.anchor * screen.size() + place.offset, 0.0f));
        heading.get<Label>().size = place.size;
        heading.get<Label>().pivot = place.anchor;
        heading.get<Label>().anchor = place.anchor;
        heading.get<Label>().fontSize = 26;
        heading.get<Label>().align = Align::Right;
        // The gesture hint and Reset view share a line above the actions.
        Object& hint = *screen.findAny("Hint");
        hint.setPosition({12, 146, 0});
        hint.get<Label>().anchor = hint.get<Label>().pivot = {0, 0};
        hint.get<Label>().size = {screen.size().x - 170, 44};
        hint.get<Label>().wrap = true;
        hint.get<Label>().align = Align::Left;
        Object& reset = *screen.findAny("ResetViewButton");
        reset.setPosition({screen.size().x - 12, 146, 0});
        reset.get<Button>().anchor = reset.get<Button>().pivot = {1, 0};
    }

    Object& model = screen.create("Molecule");
    // Tilted, so that no bond along the molecule's own axes points straight
    // at the viewer and hides the atom behind it.
    model.rotateEuler({-20, 25, 0});
    Ref<MoleculeBuilder> builder = screen.create("Builder").add<MoleculeBuilder>();
    builder->cam = camera.get<Camera>();
    builder->model = model;
    builder->viewers = viewerPlaces();
    auto& turn = screen.create("Viewer").add<SingleMoleculeScenes>();
    turn.cam = camera.get<Camera>();
    turn.current = model;
    turn.rotationSpeed = kViewerRotationSpeed;
    turn.zoomSpeed = kViewerZoomSpeed;

    // The palette: every element, then Select (no element: taps select).
    const int perRow = narrow ? 7 : 14;
    const Vec2 key = narrow ? Vec2(52, 46) : Vec2(62, 48);
    const float step = key.x + (narrow ? 4.0f : 6.0f);
    const auto paletteKey = [&](int i, const std::string& name, const std::string& text, const std::string& symbol) {
        const int row = i / perRow, column = i % perRow;
        const float x = (static_cast<float>(column) - static_cast<float>(perRow - 1) * 0.5f) * step;
        Object& o = screen.create(name);
        auto& t = o.add<Toggle>(text);
        t.size = key;
        t.pivot = t.anchor = {0.5f, 1.0f};
        t.textColor = ui::kAccentText;
        o.setPosition({screen.size().x * 0.5f + x, screen.size().y - 84.0f - static_cast<float>(row) * (key.y + 6), 0});
        t.onClick = {bind(builder, &MoleculeBuilder::chooseElement, symbol)};
        builder->palette[symbol] = t;
        return &t;
    };
    int i = 0;
    for (const char* symbol : kPalette) paletteKey(i++, std::string("element ") + symbol, symbol, symbol);
    paletteKey(i, "Select", "Select", "")->fontSize = 18;

    // The lines that teach.
    const float top = narrow ? -196.0f : -144.0f;
    const float width = narrow ? screen.size().x - 24 : 900.0f;
    Object& formula = ui::label(screen, "Formula", "", ui::topLeft({12, top}, {width, 34}));
    formula.get<Label>().fontSize = 26;
    Object& shape = ui::label(screen, "Shape", "", ui::topLeft({12, top - 36}, {width, narrow ? 48.0f : 30.0f}));
    Object& feedback = ui::label(screen, "Feedback", "", ui::topLeft({12, top - (narrow ? 88.0f : 70.0f)}, {width, 56}));
    for (Object* o : {&shape, &feedback}) {
        Label& l = o->get<Label>();
        l.wrap = true;
        l.fontSize = narrow ? 17.0f : 20.0f;
    }
    feedback.get<Label>().textColor = {1.0f, 0.86f, 0.45f, 1};
    builder->formula = formula.get<Label>();
    builder->shape = shape.get<Label>();
    builder->feedback = feedback.get<Label>();

    // The actions.
    struct Action {
        const char* name;
        void (MoleculeBuilder::*operation)();
        float narrowWidth;
    };
    const Action actions[] = {{"Delete", &MoleculeBuilder::deleteSelected, 118},
                              {"Fill with H", &MoleculeBuilder::fillWithHydrogen, 146},
                              {"Tidy", &MoleculeBuilder::tidy, 110},
                              {"Charge", &MoleculeBuilder::cycleCharge, 110},
                              {"Open in viewer", &MoleculeBuilder::openInViewer, 164},
                              {"Save", &MoleculeBuilder::save, 100}};
    float left = 0.0f;  // narrow screens: two rows of three, each row centred
    for (int a = 0; a < 6; ++a) {
        ui::Place place;
        if (narrow) {
            const int row = a / 3;
            if (a % 3 == 0) {
                float width = 8.0f * 2;
                for (int k = row * 3; k < row * 3 + 3; ++k) width += actions[k].narrowWidth;
                left = -width * 0.5f;
            }
            const float w = actions[a].narrowWidth;
            place = ui::bottomCenter({left + w * 0.5f, row == 0 ? 84.0f : 20.0f}, {w, 52});
            left += w + 8.0f;
        } else {
            place = ui::bottomCenter({(static_cast<float>(a) - 2.5f) * 200.0f, 24}, {188, 54});
        }
        Object& b = ui::button(screen, actions[a].name, actions[a].name, place, {bind(builder, actions[a].operation)});
        if (narrow) b.get<Button>().fontSize = 20;
        if (actions[a].operation == &MoleculeBuilder::deleteSelected) b.get<Button>().background = {0.75f, 0.25f, 0.25f, 1};
        if (actions[a].operation == &MoleculeBuilder::openInViewer) builder->openInViewerButton = b;
    }
    // Once saved, the file opens as the student's own molecule.
    Object& openSaved = ui::button(screen, "Open saved file", "Open the saved file",
                                   ui::topLeft({12, top - (narrow ? 150.0f : 130.0f)}, {240, 44}),
                                   {bind(builder, &MoleculeBuilder::openSaved)});
    openSaved.get<Button>().fontSize = 18;
    builder->openSavedButton = openSaved;
}

}  // namespace atomscope
