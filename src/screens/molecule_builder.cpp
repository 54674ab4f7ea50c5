// The molecule builder: the element palette along the top, the formula,
// shape and feedback lines under it, the molecule in the middle and the
// action buttons along the bottom. Narrow screens (phones upright) take the
// palette in two rows and the actions in two.
#include <algorithm>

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
    const Vec2 size = screen.size();
    // Wide: the palette in one row. Tall (a phone upright): in two rows, the
    // actions in two. Short (a phone on its side, a small window): the
    // palette in two rows at the left, the lines beside it.
    enum class Form { Wide, Tall, Short };
    const Form form = size.x < 700 ? Form::Tall : size.x >= 1000 && size.y >= 560 ? Form::Wide : Form::Short;

    Object& reset = *screen.findAny("ResetViewButton");
    const auto moveWidget = [](Object& o, Vec2 anchor, Vec2 offset, Vec2 screenSize) {
        Widget& w = *o.find<Widget>();
        w.anchor = w.pivot = anchor;
        o.setPosition(Vec3(anchor * screenSize + offset, 0.0f));
    };
    if (form == Form::Tall) {
        Object& heading = *screen.findAny("Heading");
        heading.get<Label>().size = {size.x - 172, 52};
        heading.get<Label>().fontSize = 26;
        heading.get<Label>().align = Align::Right;
        moveWidget(heading, {1, 1}, {-12, -16}, size);
        // The gesture hint and Reset view share a line above the actions.
        Object& hint = *screen.findAny("Hint");
        hint.get<Label>().size = {size.x - 170, 44};
        hint.get<Label>().wrap = true;
        hint.get<Label>().align = Align::Left;
        moveWidget(hint, {0, 0}, {12, 146}, size);
        moveWidget(reset, {1, 0}, {-12, 146}, size);
    } else if (form == Form::Short) {
        moveWidget(reset, {1, 0}, {-12, 86}, size);
    }

    Object& model = screen.create("Molecule");
    // Tilted, so that no bond along the molecule's own axes points straight
    // at the viewer and hides the atom behind it.
    model.rotateEuler({-20, 25, 0});
    Ref<MoleculeBuilder> builder = screen.create("Builder").add<MoleculeBuilder>();
    builder->cam = camera.get<Camera>();
    builder->model = model;
    builder->viewers = viewerPlaces();
    // The molecule sits between the teaching lines and the actions.
    builder->stage = form == Form::Wide    ? Rect{{0, 90}, {size.x, size.y - 150}}
                     : form == Form::Tall ? Rect{{0, 200}, {size.x, size.y - 300}}
                                          : Rect{{0, 76}, {size.x, size.y - 196}};
    auto& turn = screen.create("Viewer").add<SingleMoleculeScenes>();
    turn.cam = camera.get<Camera>();
    turn.current = model;
    turn.rotationSpeed = kViewerRotationSpeed;
    turn.zoomSpeed = kViewerZoomSpeed;

    // The palette: every element, then Select (no element: taps select).
    const int perRow = form == Form::Wide ? 14 : 7;
    const Vec2 key = form == Form::Tall ? Vec2(52, 46) : Vec2(62, 48);
    const float step = key.x + (form == Form::Tall ? 4.0f : 6.0f);
    const float paletteTop = form == Form::Short ? -78.0f : -84.0f;
    const auto paletteKey = [&](int i, const std::string& name, const std::string& text, const std::string& symbol) {
        const int row = i / perRow, column = i % perRow;
        const float x = form == Form::Short
                            ? 12 + key.x * 0.5f + static_cast<float>(column) * step
                            : size.x * 0.5f + (static_cast<float>(column) - static_cast<float>(perRow - 1) * 0.5f) * step;
        Object& o = screen.create(name);
        auto& t = o.add<Toggle>(text);
        t.size = key;
        t.pivot = {0.5f, 1.0f};
        t.anchor = form == Form::Short ? Vec2(0, 1) : Vec2(0.5f, 1);
        t.textColor = ui::kAccentText;
        o.setPosition({x, size.y + paletteTop - static_cast<float>(row) * (key.y + 6), 0});
        t.onClick = {bind(builder, &MoleculeBuilder::chooseElement, symbol)};
        builder->palette[symbol] = t;
        return &t;
    };
    int i = 0;
    for (const char* symbol : kPalette) paletteKey(i++, std::string("element ") + symbol, symbol, symbol);
    paletteKey(i, "Select", "Select", "")->fontSize = 18;

    // The lines that teach: under the palette, or beside it.
    const float left = form == Form::Short ? 12 + static_cast<float>(perRow) * step + 6 : 12.0f;
    const float top = form == Form::Wide ? -144.0f : form == Form::Tall ? -196.0f : paletteTop;
    const float width = form == Form::Wide ? 900.0f : size.x - left - 12;
    const float small = form == Form::Wide ? 20.0f : 17.0f;
    Object& formula = ui::label(screen, "Formula", "", ui::topLeft({left, top}, {width, 34}));
    formula.get<Label>().fontSize = form == Form::Wide ? 26.0f : 22.0f;
    const float shapeHeight = form == Form::Wide ? 30.0f : 46.0f;
    Object& shape = ui::label(screen, "Shape", "", ui::topLeft({left, top - 36}, {width, shapeHeight}));
    Object& feedback = ui::label(screen, "Feedback", "", ui::topLeft({left, top - 40 - shapeHeight}, {width, 56}));
    for (Object* o : {&shape, &feedback}) {
        Label& l = o->get<Label>();
        l.wrap = true;
        l.fontSize = small;
    }
    feedback.get<Label>().textColor = {1.0f, 0.86f, 0.45f, 1};
    builder->formula = formula.get<Label>();
    builder->shape = shape.get<Label>();
    builder->feedback = feedback.get<Label>();
    // Once saved, the file opens as the student's own molecule.
    Object& openSaved = ui::button(screen, "Open saved file", "Open the saved file",
                                   ui::topLeft({left, top - 100 - shapeHeight}, {240, 44}),
                                   {bind(builder, &MoleculeBuilder::openSaved)});
    openSaved.get<Button>().fontSize = 18;
    builder->openSavedButton = openSaved;

    // The actions along the bottom.
    struct Action {
        const char* name;
        void (MoleculeBuilder::*operation)();
        float tallWidth;  // two rows of three on a phone upright
    };
    const Action actions[] = {{"Delete", &MoleculeBuilder::deleteSelected, 118},
                              {"Fill with H", &MoleculeBuilder::fillWithHydrogen, 146},
                              {"Tidy", &MoleculeBuilder::tidy, 110},
                              {"Charge", &MoleculeBuilder::cycleCharge, 110},
                              {"Open in viewer", &MoleculeBuilder::openInViewer, 164},
                              {"Save", &MoleculeBuilder::save, 100}};
    const float rowWidth = std::min(1200.0f, size.x - 24);
    const float oneRowWidth = (rowWidth - 5 * 8) / 6;
    float x = 0.0f;
    for (int a = 0; a < 6; ++a) {
        ui::Place place;
        if (form == Form::Tall) {
            const int row = a / 3;
            if (a % 3 == 0) {
                float w = 8.0f * 2;
                for (int k = row * 3; k < row * 3 + 3; ++k) w += actions[k].tallWidth;
                x = -w * 0.5f;
            }
            const float w = actions[a].tallWidth;
            place = ui::bottomCenter({x + w * 0.5f, row == 0 ? 84.0f : 20.0f}, {w, 52});
            x += w + 8.0f;
        } else {
            place = ui::bottomCenter({(static_cast<float>(a) - 2.5f) * (oneRowWidth + 8), form == Form::Wide ? 24.0f : 16.0f},
                                     {oneRowWidth, form == Form::Wide ? 54.0f : 50.0f});
        }
        Object& b = ui::button(screen, actions[a].name, actions[a].name, place, {bind(builder, actions[a].operation)});
        if (form != Form::Wide) b.get<Button>().fontSize = form == Form::Tall ? 20.0f : 18.0f;
        if (actions[a].operation == &MoleculeBuilder::deleteSelected) b.get<Button>().background = {0.75f, 0.25f, 0.25f, 1};
        if (actions[a].operation == &MoleculeBuilder::openInViewer) builder->openInViewerButton = b;
    }
}

}  // namespace atomscope
