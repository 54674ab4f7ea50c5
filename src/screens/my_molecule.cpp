#include <algorithm>
#include <filesystem>

#include "content/molecule_files.h"
#include "navigation/open_parts.h"
#include "navigation/screen_names.h"
#include "platform/engine.h"
#include "screens/all_screens.h"
#include "screens/viewer_screen.h"
#include "viewing/molecule_file_viewer.h"

namespace atomscope {

namespace {

namespace fs = std::filesystem;

// The places a student's molecule files usually are, newest files first.
std::vector<fs::path> moleculeFilesNearby(std::size_t most) {
    std::vector<fs::path> folders{fs::current_path()};
    if (const char* home = std::getenv("HOME")) {
        folders.push_back(fs::path(home) / "Downloads");
        folders.push_back(fs::path(home) / "Documents");
        folders.push_back(fs::path(home) / "Documents" / "Atomscope");
        folders.push_back(fs::path(home));
    }
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    for (const fs::path& folder : folders) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::error_code e;
            if (!it->is_regular_file(e)) continue;
            if (!formatOfName(it->path().filename().string())) continue;
            found.emplace_back(it->last_write_time(e), it->path());
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<fs::path> out;
    for (const auto& [time, p] : found)
        if (out.size() < most && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    return out;
}

// The "Open…" panel: the molecule files nearby as buttons, a tap opens one.
// Where the front end has a chooser of its own (a browser's), it shows that.
class OpenPanel : public Component {
public:
    Ref<Object> panel;
    void open() {
        if (!engine().browser().chooseFile()) toggle();
    }
    void toggle() {
        if (!panel) return;
        panel->setShown(!panel->shown());
    }
};

void openPanel(Screen& screen) {
    Object& panel = ui::panel(screen, "OpenPanel", ui::byLayout);
    panel.get<Panel>().background = {0.16f, 0.20f, 0.28f, 0.97f};
    Object& title = ui::label(screen, "OpenPanelTitle", "Open a molecule file", ui::byLayout, &panel);
    title.get<Label>().fontSize = 20;
    const auto files = moleculeFilesNearby(6);
    Engine& engine = screen.engine();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string path = files[i].string();
        Object& b = ui::button(screen, "open " + files[i].filename().string(), files[i].filename().string(),
                               ui::byLayout, {}, &panel);
        b.get<Button>().onClick = {[&engine, path] { engine.openFile({fs::path(path).filename().string(), path, {}}); }};
    }
    Object& hint = ui::label(screen, "OpenPanelHint",
                             files.empty() ? "No molecule files in this folder, Downloads or Documents. Drop a file on the window to open it."
                                           : "Or drop any MOL, SDF, XYZ or PDB file on the window.",
                             ui::byLayout, &panel);
    hint.get<Label>().wrap = true;
    hint.get<Label>().align = Align::Center;
    hint.get<Label>().fontSize = 14;
    auto& opener = screen.create("OpenPanelSwitch").add<OpenPanel>();
    opener.panel = panel;
    ui::button(screen, "OpenPanelClose", "\xC3\x97", ui::byLayout, {bind(Ref<OpenPanel>(opener), &OpenPanel::toggle)},
               &panel);
    panel.setShown(false);
    OpenParts::of(screen).add([panel = Ref<Object>(panel)] { return panel && panel->shown(); },
                              [panel = Ref<Object>(panel)] { panel->setShown(false); });
    ui::toolbarButton(screen, "OpenButton", "Open\xE2\x80\xA6", {bind(Ref<OpenPanel>(opener), &OpenPanel::open)});
}

// The open panel in the middle of `area`: its title and close button on top,
// a row for each file, the hint at the bottom.
void placeOpenPanel(ui::Frame& f, Object& panel, Rect area) {
    const auto& parts = panel.children();  // title, files…, hint, close
    const int files = static_cast<int>(parts.size()) - 3;
    const float row = f.px(ui::kTouch);
    const float height = row * static_cast<float>(files + 1) + f.gap * static_cast<float>(files + 1) + f.px(56.0f) +
                         2.0f * f.px(12.0f);
    const Rect r = ui::centred(area, {f.px(640.0f), height});
    ui::place(panel, r);
    Rect inner = ui::inset(r, f.px(12.0f));
    Rect top = ui::cutTop(inner, row, f.gap);
    ui::place(*parts.back(), ui::cutRight(top, row, f.gap));
    ui::place(*parts.front(), top);
    ui::place(*parts[parts.size() - 2], ui::cutBottom(inner, f.px(56.0f), f.gap));
    for (int i = 0; i < files; ++i) ui::place(*parts[static_cast<std::size_t>(i) + 1], ui::cutTop(inner, row, f.gap));
}

}  // namespace

void openMoleculeFile(Engine& engine, const UserFile& file) {
    try {
        auto opened = std::make_shared<const MoleculeFile>(
            file.text ? MoleculeFile::fromText(file.name, *file.text) : MoleculeFile::read(file.path));
        engine.runState<OpenedMoleculeFile>() = {std::move(opened), 0};
        engine.loadScreen(screens::kMyMolecule);
    } catch (const MolfileError& e) {
        if (!engine.hasScreen()) return;
        // "MyMolecule" has the message's place among its controls; every other screen shows it as a notice.
        ui::notice(engine.screen(), "FileMessage", std::string("Cannot open ") + e.what());
    }
}

// A molecule of the user's own, from a file: turned, zoomed, measured, in
// three styles, with labels, stepping through an SDF file's records.
void buildMyMolecule(Screen& screen) {
    Object& camera = viewerFrame(screen, "Your own molecule", screens::kMainMenu, true);
    auto& viewer = screen.create("Viewer").add<MoleculeFileViewer>();
    viewer.cam = camera.get<Camera>();
    viewer.rotationSpeed = kViewerRotationSpeed;
    viewer.zoomSpeed = kViewerZoomSpeed;
    viewer.heading = screen.findAny("Heading")->get<Label>();
    Ref<MoleculeFileViewer> ref = viewer;

    Object& formula = ui::label(screen, "Formula", "", ui::byLayout);
    formula.get<Label>().align = Align::Center;
    formula.get<Label>().fontSize = 22;
    viewer.formula = formula.get<Label>();
    Object& shape = ui::label(screen, "Shape", "", ui::byLayout);
    shape.get<Label>().align = Align::Center;
    shape.get<Label>().wrap = true;
    ui::addToHeader(shape, ui::HeaderRole::Line);  // under the hint, as the catalogues' shape line
    viewer.shape = shape.get<Label>();
    Object& details = ui::label(screen, "Details", "", ui::byLayout);
    details.get<Label>().align = Align::Center;
    details.get<Label>().wrap = true;
    details.get<Label>().fontSize = 14;
    details.get<Label>().textColor = {0.70f, 0.78f, 0.88f, 1};
    viewer.details = details.get<Label>();
    Object& message = ui::label(screen, "FileMessage", "", ui::byLayout);
    message.get<Label>().fontSize = 14;
    message.get<Label>().wrap = true;
    message.get<Label>().align = Align::Center;
    message.get<Label>().textColor = {1.0f, 0.72f, 0.66f, 1};
    viewer.message = message.get<Label>();

    // An SDF file's records: a step back and forth, a slider over them all
    // and the number of one to type; the frames of an XYZ or PDB file: play
    // or pause, a slider and the counter. Their rows are there only for a
    // file that has more than one.
    const auto& opened = screen.engine().runState<OpenedMoleculeFile>();
    const float records = opened.file ? static_cast<float>(std::max(1, opened.file->recordCount())) : 1.0f;
    const float frames = opened.file ? static_cast<float>(std::max(1, opened.file->frameCount())) : 1.0f;
    Object& previous = ui::button(screen, "Previous record", "\xE2\x80\xB9", ui::byLayout,
                                  {bind(ref, &MoleculeFileViewer::previousRecord)});
    Object& next = ui::button(screen, "Next record", "\xE2\x80\xBA", ui::byLayout, {bind(ref, &MoleculeFileViewer::nextRecord)});
    Object& recordSlider = ui::slider(screen, "Record slider", ui::byLayout, 1.0f, records, true, 1.0f);
    recordSlider.get<Slider>().onValueChanged = {bind(ref, &MoleculeFileViewer::scrubRecords)};
    Object& recordField = ui::textField(screen, "Record number", "No.", ui::byLayout);
    recordField.get<TextField>().onSubmit = {bind(ref, &MoleculeFileViewer::goToRecord)};
    Object& play = ui::button(screen, "Play", "Play", ui::byLayout, {bind(ref, &MoleculeFileViewer::play)});
    Object& frameSlider = ui::slider(screen, "Frame slider", ui::byLayout, 1.0f, frames, true, 1.0f);
    frameSlider.get<Slider>().onValueChanged = {bind(ref, &MoleculeFileViewer::scrubFrames)};
    Object& frameCounter = ui::label(screen, "Frame counter", "", ui::byLayout);
    frameCounter.get<Label>().align = Align::Center;
    frameCounter.get<Label>().fontSize = 14;
    viewer.previousButton = previous;
    viewer.nextButton = next;
    // A crystal's block of cells (a CIF file has one crystal, no records).
    Object& cells = ui::dropdown(screen, "CellsDropdown", ui::byLayout,
                                 {"1 cell", "2 \xC3\x97 2 \xC3\x97 2 cells", "3 \xC3\x97 3 \xC3\x97 3 cells"});
    cells.get<Dropdown>().onValueChanged.push_back(bind(ref, &MoleculeFileViewer::onCellsChange));
    cells.setShown(false);
    viewer.cellsDropdown = cells.get<Dropdown>();
    viewer.recordSlider = recordSlider.get<Slider>();
    viewer.recordField = recordField.get<TextField>();
    viewer.playButton = play.get<Button>();
    viewer.frameSlider = frameSlider.get<Slider>();
    viewer.frameCounter = frameCounter.get<Label>();
    ui::Stack facts, recordRow, frameRow, choices;
    facts.lines(formula, 1).lines(details, 2).lines(message, 2);
    recordRow.row({{&previous, ui::kTouch + 4.0f}, {&recordSlider}, {&recordField, 72.0f}, {&next, ui::kTouch + 4.0f}});
    frameRow.row({{&play, 88.0f}, {&frameSlider}, {&frameCounter, 112.0f}});
    ui::Stack cellsRow;
    cellsRow.row({{&cells}});
    std::vector<ui::Item> styleRow, toggleRow;
    const struct {
        const char* name;
        const char* text;
        void (MoleculeFileViewer::*show)();
    } styles[] = {{"BallAndStickButton", "Ball and stick", &MoleculeFileViewer::showBallAndStick},
                  {"SpaceFillingButton", "Space filling", &MoleculeFileViewer::showSpaceFilling},
                  {"SticksButton", "Sticks", &MoleculeFileViewer::showSticks}};
    for (int i = 0; i < 3; ++i) {
        Object& b = ui::toggle(screen, styles[i].name, styles[i].text, {}, i == 0);
        b.get<Toggle>().onClick = {bind(ref, styles[i].show)};
        b.get<Toggle>().fontSize = ui::kBodyText;
        viewer.styleButtons.push_back(b.get<Toggle>());
        styleRow.push_back({&b});
    }
    const struct {
        const char* name;
        const char* text;
        void (MoleculeFileViewer::*changed)();
        Ref<Toggle> MoleculeFileViewer::*field;
    } toggles[] = {{"Symbols", "Symbols", &MoleculeFileViewer::onSymbols, &MoleculeFileViewer::symbols},
                   {"Numbers", "Numbers", &MoleculeFileViewer::onNumbers, &MoleculeFileViewer::numbers},
                   {"Lone pairs", "Lone pairs", &MoleculeFileViewer::onLonePairs, &MoleculeFileViewer::lonePairs}};
    for (int i = 0; i < 3; ++i) {
        Object& o = ui::toggle(screen, toggles[i].name, toggles[i].text, {bind(ref, toggles[i].changed)});
        o.get<Toggle>().fontSize = ui::kBodyText;
        viewer.*(toggles[i].field) = o.get<Toggle>();
        toggleRow.push_back({&o});
    }
    choices.row(std::move(styleRow)).row(std::move(toggleRow));
    measureTool(screen);
    openPanel(screen);

    // The file's facts and the record, style and label controls below the
    // molecule (beside it on wide low screens); the open panel over the
    // middle of the screen. The viewer lays the screen out anew for every
    // model it builds, so each record is framed.
    Ref<MoleculeFileViewer> shown = viewer;
    Object* panel = screen.findAny("OpenPanel");
    ui::layout(screen, [&camera, facts, recordRow, frameRow, cellsRow, choices, shown, panel](ui::Frame& f) {
        const Rect whole{{0, 0}, f.size};
        ui::header(f);
        ui::Stack rest;
        if (shown && shown->hasRecords()) rest.append(recordRow);
        if (shown && shown->hasFrames()) rest.append(frameRow);
        if (shown && shown->isCrystal()) rest.append(cellsRow);
        rest.append(choices);
        ui::Stack controls = facts;
        controls.append(rest);
        // A landscape screen too low for all of them in one column beside
        // the molecule (a phone at a large text size) takes two.
        if (f.size.x > f.size.y && controls.height(f, f.px(340.0f)) > f.free.height()) {
            besideOrBelow(f, facts, rest, 240.0f, 300.0f);
        } else {
            controls.place(f, ui::controlsArea(f, controls, 340.0f), 520.0f);
        }
        const float radius = shown && shown->current ? std::max(1.0f, modelRadius(shown->current.get())) : 1.0f;
        frameModels(camera, radius, f.free);
        placeOpenPanel(f, *panel, ui::inset(whole, f.margin));
    });
}

}  // namespace atomscope
