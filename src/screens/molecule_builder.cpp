// The molecule builder: the element palette along the top, the formula,
// shape and feedback lines under it, the molecule in the middle and the
// action buttons along the bottom. Narrow screens (phones upright) take the
// palette in two rows and the actions in two.
#include "builder/molecule_builder.h"
#include <tuple>

#include "appdata/messages.h"
#include "navigation/open_parts.h"
#include "navigation/screen_names.h"
#include "screens/all_screens.h"
#include "screens/viewer_screen.h"
#include "viewing/single_molecule_scenes.h"

namespace atomscope {

namespace {

constexpr const char* kPalette[] = {"H", "C", "N", "O", "F", "Cl", "Br", "I", "S", "P", "B", "Si", "Be", "Xe"};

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
    // The VSEPR set first: where a molecule has a viewer of its family too, that one shows it.
    dropdown(screens::kVseprShapes, {"BeCl2", "CO2", "HCN", "BF3", "CH2O", "SO2", "O3", "methane", "ammonium", "NH3",
                                     "oxonium", "H2O", "H2S", "H2O2", "PCl5", "SF4", "ClF3", "XeF2", "SF6", "BrF5",
                                     "XeF4"});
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

// In the screen's middle: the question, the name, and the answers in a row.
void placeSavePanel(ui::Frame& f, Object& panel, const std::vector<Object*>& answers) {
    const float row = f.px(ui::kTouch), pad = f.px(12.0f);
    const Rect r = ui::centred(ui::inset(Rect{{0, 0}, f.size}, f.margin), {f.px(560.0f), f.px(64.0f) + 2 * row + 2 * f.gap + 2 * pad});
    ui::place(panel, r);
    Rect inner = ui::inset(r, pad);
    ui::place(*panel.children()[0], ui::cutTop(inner, f.px(64.0f), f.gap));
    ui::place(*panel.children()[1], ui::cutTop(inner, row, f.gap));
    // Save or Replace or Keep both, then Cancel: three places in the row at most.
    const Rect answersRow = ui::cutTop(inner, row);
    const auto cells = ui::grid(answersRow, 3, 3, f.gap);
    ui::place(*answers[0], cells[0]);
    ui::place(*answers[1], cells[0]);
    ui::place(*answers[2], cells[1]);
    ui::place(*answers[3], cells[2]);
}

}  // namespace

void buildMoleculeBuilder(Screen& screen) {
    Object& camera = viewerFrame(screen, tr("ui.builder.heading"), screens::kMainMenu, true);
    Object& model = screen.create("Molecule");
    // Tilted, so that no bond along the molecule's own axes points straight
    // at the viewer and hides the atom behind it.
    model.rotateEuler({-20, 25, 0});
    Ref<MoleculeBuilder> builder = screen.create("Builder").add<MoleculeBuilder>();
    builder->model = model;
    builder->viewers = viewerPlaces();
    auto& turn = screen.create("Viewer").add<SingleMoleculeScenes>();
    turn.cam = camera.get<Camera>();
    turn.current = model;
    turn.rotationSpeed = kViewerRotationSpeed;
    turn.zoomSpeed = kViewerZoomSpeed;

    // The palette: every element, then Select (no element: taps select).
    std::vector<Object*> keys;
    const auto paletteKey = [&](const std::string& name, const std::string& text, const std::string& symbol) {
        Object& o = ui::toggle(screen, name, text, {});
        auto& t = o.get<Toggle>();
        t.fontSize = ui::kBodyText;
        t.onClick = {bind(builder, &MoleculeBuilder::chooseElement, symbol)};
        builder->palette[symbol] = t;
        keys.push_back(&o);
    };
    for (const char* symbol : kPalette) paletteKey(std::string("element ") + symbol, symbol, symbol);
    paletteKey("Select", tr("ui.builder.select"), "");
    // The same choice in one dropdown, for screens too small for the keys.
    std::vector<std::string> entries;
    for (const char* symbol : kPalette) {
        entries.push_back(symbol);
        builder->choiceOrder.push_back(symbol);
    }
    entries.push_back(keys.back()->get<Toggle>().text);
    builder->choiceOrder.push_back("");
    Object& choice = ui::dropdown(screen, "ElementDropdown", ui::byLayout, entries);
    builder->elementChoice = choice.get<Dropdown>();
    choice.get<Dropdown>().onValueChanged = {bind(builder, &MoleculeBuilder::chooseFromList)};

    // The lines that teach.
    Object& formula = ui::label(screen, "Formula", "", ui::byLayout);
    formula.get<Label>().fontSize = 20;
    Object& shape = ui::label(screen, "Shape", "", ui::byLayout);
    Object& feedback = ui::label(screen, "Feedback", "", ui::byLayout);
    for (Object* o : {&shape, &feedback}) {
        o->get<Label>().wrap = true;
        o->get<Label>().fontSize = ui::kBodyText;
    }
    feedback.get<Label>().textColor = {1.0f, 0.86f, 0.45f, 1};
    builder->formula = formula.get<Label>();
    builder->shape = shape.get<Label>();
    builder->feedback = feedback.get<Label>();

    // The actions; the saved file's button shows once there is one.
    const struct {
        const char* name;
        const char* text;  // its message id
        void (MoleculeBuilder::*operation)();
    } actions[] = {{"Undo", "ui.builder.undo", &MoleculeBuilder::undo},
                   {"Redo", "ui.builder.redo", &MoleculeBuilder::redo},
                   {"Clear", "ui.builder.clear", &MoleculeBuilder::clear},
                   {"Delete", "ui.builder.delete", &MoleculeBuilder::deleteSelected},
                   {"Fill with H", "ui.builder.fill_h", &MoleculeBuilder::fillWithHydrogen},
                   {"Tidy", "ui.builder.tidy", &MoleculeBuilder::tidy},
                   {"Charge", "ui.builder.charge", &MoleculeBuilder::cycleCharge},
                   {"Open in viewer", "ui.builder.open_in_viewer", &MoleculeBuilder::openInViewer},
                   {"Save", "ui.builder.save", &MoleculeBuilder::save},
                   {"Open saved file", "ui.builder.open_saved", &MoleculeBuilder::openSaved}};
    std::vector<Object*> buttons;
    for (const auto& a : actions) {
        Object& b = ui::button(screen, a.name, tr(a.text), ui::byLayout, {bind(builder, a.operation)});
        b.get<Button>().fontSize = ui::kBodyText;
        b.get<Button>().wrap = true;  // "Open saved file" on two lines where the cells are narrow
        buttons.push_back(&b);
        if (a.operation == &MoleculeBuilder::deleteSelected) b.get<Button>().background = {0.75f, 0.25f, 0.25f, 1};
        if (a.operation == &MoleculeBuilder::openInViewer) builder->openInViewerButton = b;
        if (a.operation == &MoleculeBuilder::openSaved) builder->openSavedButton = b;
        if (a.operation == &MoleculeBuilder::undo) builder->undoButton = b.get<Button>();
        if (a.operation == &MoleculeBuilder::redo) builder->redoButton = b.get<Button>();
    }

    // Lone pairs drawn where the shared electron-domain model puts them.
    builder->lonePairsToggle = ui::toggle(screen, "Lone pairs", tr("ui.viewer.lone_pairs"), {bind(builder, &MoleculeBuilder::toggleLonePairs)},
                                          false, &ui::toolbar(screen))
                                   .get<Toggle>();
    // Save's question, over the screen: the name, then Save (or, where a
    // file of that name is there, Replace and Keep both) and Cancel.
    Object& savePanel = ui::panel(screen, "SavePanel", ui::byLayout);
    savePanel.get<Panel>().background = {0.16f, 0.20f, 0.28f, 1.0f};
    Object& question = ui::label(screen, "SaveQuestion", "", ui::byLayout, &savePanel);
    question.get<Label>().wrap = true;
    question.get<Label>().fontSize = ui::kBodyText;
    Object& name = ui::textField(screen, "SaveName", tr("ui.builder.file_name"), ui::byLayout, &savePanel);
    name.get<TextField>().onSubmit = {bind(builder, &MoleculeBuilder::confirmSave)};
    std::vector<Object*> answers;
    for (const auto& [id, text, operation] : {std::tuple{"SaveConfirm", "ui.builder.save", &MoleculeBuilder::confirmSave},
                                              std::tuple{"SaveReplace", "ui.builder.replace", &MoleculeBuilder::replaceSaved},
                                              std::tuple{"SaveKeepBoth", "ui.builder.keep_both", &MoleculeBuilder::keepBothSaved},
                                              std::tuple{"SaveCancel", "ui.builder.cancel", &MoleculeBuilder::cancelSave}}) {
        Object& b = ui::button(screen, id, tr(text), ui::byLayout, {bind(builder, operation)}, &savePanel);
        b.get<Button>().fontSize = ui::kBodyText;
        answers.push_back(&b);
    }
    builder->savePanel = savePanel;
    builder->saveName = name.get<TextField>();
    builder->saveQuestion = question.get<Label>();
    builder->saveButton = *answers[0];
    builder->replaceButton = *answers[1];
    builder->keepBothButton = *answers[2];
    savePanel.setShown(false);
    OpenParts::of(screen).add([builder] { return builder && builder->saveQuestionOpen(); },
                              [builder] { builder->cancelSave(); });

    ui::Stack palette, lines;
    palette.grid(keys, 48);
    lines.lines(formula, 1).lines(shape, 2).lines(feedback, 3).grid(buttons, 100);
    ui::Stack controls = palette;
    controls.append(lines);
    // Where that leaves the molecule less than a third of the screen across
    // (a phone at a large text size), the palette folds into the element
    // dropdown beside Undo and Redo, with the lines, and the other actions
    // go beside them on landscape screens, below them otherwise.
    ui::Stack compactLeft, compactRight;
    compactLeft.row({{&choice}, {buttons[0], 80}, {buttons[1], 80}}).lines(formula, 1).lines(shape, 2).lines(feedback, 2);
    compactRight.grid(std::vector<Object*>(buttons.begin() + 2, buttons.end()), 68);
    // The builder lays the screen out anew as the molecule grows, so it stays framed.
    ui::layout(screen, [&camera, &savePanel, &choice, keys, answers, palette, lines, controls, compactLeft, compactRight,
                        builder](ui::Frame& f) {
        ui::header(f);
        const auto full = [&](ui::Frame& g) {
            const float paletteWidth = g.px(3 * 48.0f + 2 * ui::kGap);
            if (g.low() && g.free.width() > paletteWidth + g.px(600.0f)) {
                palette.place(g, g.left(paletteWidth));
                lines.place(g, ui::controlsArea(g, lines, 400.0f), 560.0f);
            } else {
                controls.place(g, ui::controlsArea(g, controls, 400.0f), 560.0f);
            }
        };
        ui::Frame trial = f;
        full(trial);
        const bool compact = std::min(trial.free.width(), trial.free.height()) < std::min(f.size.x, f.size.y) / 3.0f;
        for (Object* key : keys) key->setShown(!compact);
        choice.setShown(compact);
        if (compact) besideOrBelow(f, compactLeft, compactRight, 260.0f, 240.0f);
        else full(f);
        frameModels(camera, builder ? builder->modelRadius() : 1.0f, f.free);
        placeSavePanel(f, savePanel, answers);
    });
}

}  // namespace atomscope
