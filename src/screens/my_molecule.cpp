#include <algorithm>
#include <filesystem>

#include "appdata/messages.h"
#include "content/molecule_files.h"
#include "navigation/open_parts.h"
#include "navigation/screen_names.h"
#include "platform/engine.h"
#include "screens/all_screens.h"
#include "screens/viewer_screen.h"
#include "viewing/file_browser.h"
#include "viewing/molecule_file_viewer.h"

namespace atomscope {

namespace {

// The "Open…" panel: the file browser over the middle of the screen. Where
// the front end has a chooser of its own (a browser's), "Open…" shows that.
constexpr std::size_t kBrowserRows = 16;  // the most rows a page shows, on the tallest screens

FileBrowser& openPanel(Screen& screen) {
    Object& panel = ui::panel(screen, "OpenPanel", ui::byLayout);
    panel.get<Panel>().background = {0.16f, 0.20f, 0.28f, 0.97f};
    auto& browser = panel.add<FileBrowser>();
    browser.panel = panel;
    Ref<FileBrowser> ref = browser;
    Object& title = ui::label(screen, "OpenPanelTitle", tr("files.browser.title"), ui::byLayout, &panel);
    title.get<Label>().fontSize = 20;
    ui::button(screen, "OpenPanelClose", "\xC3\x97", ui::byLayout, {bind(ref, &FileBrowser::hide)}, &panel);
    const struct {
        const char* name;
        const char* text;
        void (FileBrowser::*go)();
        Ref<Button> FileBrowser::*field;
    } places[] = {{"Recent files", "files.browser.recent", &FileBrowser::showRecent, &FileBrowser::recentButton},
                  {"Home folder", "files.browser.home", &FileBrowser::goHome, &FileBrowser::homeButton},
                  {"Documents folder", "files.browser.documents", &FileBrowser::goDocuments, &FileBrowser::documentsButton},
                  {"Downloads folder", "files.browser.downloads", &FileBrowser::goDownloads, &FileBrowser::downloadsButton},
                  {"Up a folder", "files.browser.up", &FileBrowser::goUp, &FileBrowser::upButton}};
    for (const auto& place : places) {
        Object& b = ui::button(screen, place.name, tr(place.text), ui::byLayout, {bind(ref, place.go)}, &panel);
        b.get<Button>().fontSize = ui::kBodyText;
        browser.*(place.field) = b.get<Button>();
    }
    Object& where = ui::label(screen, "OpenPanelFolder", "", ui::byLayout, &panel);
    where.get<Label>().fontSize = 14;
    where.get<Label>().textColor = {0.80f, 0.86f, 0.94f, 1};
    browser.where = where.get<Label>();
    for (std::size_t i = 0; i < kBrowserRows; ++i) {
        Object& row = ui::button(screen, "entry " + std::to_string(i + 1), "", ui::byLayout,
                                 {Action([ref, i] { if (ref) ref->choose(i); })}, &panel);
        row.get<Button>().fontSize = ui::kBodyText;
        row.setShown(false);
        browser.rows.push_back(row.get<Button>());
    }
    Object& earlier = ui::button(screen, "Earlier files", "\xE2\x86\x91", ui::byLayout, {bind(ref, &FileBrowser::pageEarlier)}, &panel);
    Object& later = ui::button(screen, "Later files", "\xE2\x86\x93", ui::byLayout, {bind(ref, &FileBrowser::pageLater)}, &panel);
    browser.earlierButton = earlier.get<Button>();
    browser.laterButton = later.get<Button>();
    Object& status = ui::label(screen, "OpenPanelStatus", "", ui::byLayout, &panel);
    status.get<Label>().fontSize = 14;
    status.get<Label>().align = Align::Center;
    status.get<Label>().wrap = true;
    browser.status = status.get<Label>();
    Object& all = ui::toggle(screen, "All files", tr("files.browser.all_files"), {bind(ref, &FileBrowser::onAllFiles)}, false,
                             &panel);
    all.get<Toggle>().fontSize = ui::kBodyText;
    browser.allFiles = all.get<Toggle>();
    Object& hint = ui::label(screen, "OpenPanelHint", tr("files.browser.hint"), ui::byLayout, &panel);
    hint.get<Label>().align = Align::Center;
    hint.get<Label>().fontSize = 14;
    panel.setShown(false);
    OpenParts::of(screen).add([ref] { return ref && ref->shown(); }, [ref] { if (ref) ref->hide(); });
    Engine& engine = screen.engine();
    ui::toolbarButton(screen, "OpenButton", tr("ui.file.open"), {Action([ref, &engine] {
                          if (engine.browser().chooseFile() || !ref) return;
                          if (ref->shown()) ref->hide();
                          else ref->show();
                      })});
    return browser;
}

// The open panel over `area` (up to 640 dp wide): its title and close button
// on top, the places, the folder shown, a page of rows (as many as fit), and
// at the foot the page arrows, the count, the all-files toggle and the hint.
void placeOpenPanel(ui::Frame& f, FileBrowser& browser, Rect area) {
    Object& panel = *browser.panel;
    const Rect r = ui::centred(area, {f.px(640.0f), area.height()});
    ui::place(panel, r);
    const float row = f.px(44.0f), gap = f.px(6.0f);
    const auto named = [&](const char* name) -> Object& { return *f.screen.findAny(name); };
    Rect inner = ui::inset(r, f.px(12.0f));
    // On a low screen (a small window, a phone on its side) the title and
    // the hint give their room to the rows, and the close button joins the places.
    const bool low = area.height() < f.px(420.0f);
    named("OpenPanelTitle").setShown(!low);
    named("OpenPanelHint").setShown(!low);
    if (!low) {
        Rect top = ui::cutTop(inner, row, gap);
        ui::place(named("OpenPanelClose"), ui::cutRight(top, row, gap));
        ui::place(named("OpenPanelTitle"), top);
    }
    const char* places[] = {"Recent files", "Home folder", "Documents folder", "Downloads folder", "Up a folder"};
    const float placesWidth = inner.width() - (low ? row + gap : 0.0f);
    const int columns = ui::columnsFitting(placesWidth, f.px(100.0f), gap, 5);
    const int placeRows = (5 + columns - 1) / columns;
    Rect placesBand = ui::cutTop(inner, row * static_cast<float>(placeRows) + gap * static_cast<float>(placeRows - 1), gap);
    if (low) {
        Rect closeColumn = ui::cutRight(placesBand, row, gap);
        ui::place(named("OpenPanelClose"), ui::cutTop(closeColumn, row));
    }
    const auto cells = ui::grid(placesBand, 5, columns, gap);
    for (int i = 0; i < 5; ++i) ui::place(named(places[i]), cells[static_cast<std::size_t>(i)]);
    ui::place(named("OpenPanelFolder"), ui::cutTop(inner, f.px(22.0f), gap));
    if (!low) ui::place(named("OpenPanelHint"), ui::cutBottom(inner, f.px(20.0f), gap));
    Rect foot = ui::cutBottom(inner, row, gap);
    ui::place(named("Earlier files"), ui::cutLeft(foot, row + f.px(8.0f), gap));
    ui::place(named("All files"), ui::cutRight(foot, std::min(f.px(120.0f), foot.width() / 3.0f), gap));
    ui::place(named("Later files"), ui::cutRight(foot, row + f.px(8.0f), gap));
    ui::place(named("OpenPanelStatus"), foot);
    const auto fit = static_cast<std::size_t>(std::max(1.0f, std::floor((inner.height() + gap) / (row + gap))));
    browser.setRowsShown(fit);
    for (std::size_t i = 0; i < browser.rows.size() && i < fit; ++i)
        if (browser.rows[i]) ui::place(browser.rows[i]->object(), ui::cutTop(inner, row, gap));
}

}  // namespace

void openMoleculeFile(Engine& engine, const UserFile& file) {
    try {
        if (file.cutShort) MoleculeFile::cutShort(file.name);
        auto opened = std::make_shared<const MoleculeFile>(
            file.text ? MoleculeFile::fromText(file.name, *file.text) : MoleculeFile::read(file.path));
        engine.runState<OpenedMoleculeFile>() = {std::move(opened), 0};
        if (!file.path.empty()) rememberRecentFile(file.path);
        engine.loadScreen(screens::kMyMolecule);
    } catch (const MolfileError& e) {
        if (!engine.hasScreen()) return;
        // "MyMolecule" has the message's place among its controls; every other screen shows it as a notice.
        ui::notice(engine.screen(), "FileMessage", tr("ui.file.cannot_open", {{"reason", e.message.text()}}));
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
    Object& recordField = ui::textField(screen, "Record number", tr("files.records.number_placeholder"), ui::byLayout);
    recordField.get<TextField>().onSubmit = {bind(ref, &MoleculeFileViewer::goToRecord)};
    Object& play = ui::button(screen, "Play", tr("files.frames.play"), ui::byLayout, {bind(ref, &MoleculeFileViewer::play)});
    Object& frameSlider = ui::slider(screen, "Frame slider", ui::byLayout, 1.0f, frames, true, 1.0f);
    frameSlider.get<Slider>().onValueChanged = {bind(ref, &MoleculeFileViewer::scrubFrames)};
    Object& frameCounter = ui::label(screen, "Frame counter", "", ui::byLayout);
    frameCounter.get<Label>().align = Align::Center;
    frameCounter.get<Label>().fontSize = 14;
    viewer.previousButton = previous;
    viewer.nextButton = next;
    // A crystal's block of cells (a CIF file has one crystal, no records).
    Object& cells = ui::dropdown(screen, "CellsDropdown", ui::byLayout,
                                 {tr("formats.cells.one"), tr("formats.cells.two"), tr("formats.cells.three")});
    cells.get<Dropdown>().onValueChanged.push_back(bind(ref, &MoleculeFileViewer::onCellsChange));
    cells.setShown(false);
    viewer.cellsDropdown = cells.get<Dropdown>();
    viewer.recordSlider = recordSlider.get<Slider>();
    viewer.recordField = recordField.get<TextField>();
    viewer.playButton = play.get<Button>();
    viewer.frameSlider = frameSlider.get<Slider>();
    viewer.frameCounter = frameCounter.get<Label>();
    // In the narrow column beside the molecule the details may take a third
    // line; the message takes the lines its text needs.
    ui::Stack facts, narrowFacts, recordRow, frameRow, choices;
    facts.lines(formula, 1).lines(details, 2).text(message, 4);
    narrowFacts.lines(formula, 1).lines(details, 3).text(message, 4);
    recordRow.row({{&previous, ui::kTouch + 4.0f}, {&recordSlider}, {&recordField, 72.0f}, {&next, ui::kTouch + 4.0f}});
    frameRow.row({{&play, 88.0f}, {&frameSlider}, {&frameCounter, 112.0f}});
    ui::Stack cellsRow;
    cellsRow.row({{&cells}});
    std::vector<ui::Item> styleRow, toggleRow;
    const struct {
        const char* name;
        const char* text;  // its message id
        void (MoleculeFileViewer::*show)();
    } styles[] = {{"BallAndStickButton", "ui.file.ball_and_stick", &MoleculeFileViewer::showBallAndStick},
                  {"SpaceFillingButton", "ui.file.space_filling", &MoleculeFileViewer::showSpaceFilling},
                  {"SticksButton", "ui.file.sticks", &MoleculeFileViewer::showSticks}};
    for (int i = 0; i < 3; ++i) {
        Object& b = ui::toggle(screen, styles[i].name, tr(styles[i].text), {}, i == 0);
        b.get<Toggle>().onClick = {bind(ref, styles[i].show)};
        b.get<Toggle>().fontSize = ui::kBodyText;
        b.get<Toggle>().wrap = true;
        viewer.styleButtons.push_back(b.get<Toggle>());
        styleRow.push_back({&b});
    }
    const struct {
        const char* name;
        const char* text;  // its message id
        void (MoleculeFileViewer::*changed)();
        Ref<Toggle> MoleculeFileViewer::*field;
    } toggles[] = {{"Symbols", "ui.file.symbols", &MoleculeFileViewer::onSymbols, &MoleculeFileViewer::symbols},
                   {"Numbers", "ui.file.numbers", &MoleculeFileViewer::onNumbers, &MoleculeFileViewer::numbers},
                   {"Lone pairs", "ui.viewer.lone_pairs", &MoleculeFileViewer::onLonePairs, &MoleculeFileViewer::lonePairs}};
    for (int i = 0; i < 3; ++i) {
        Object& o = ui::toggle(screen, toggles[i].name, tr(toggles[i].text), {bind(ref, toggles[i].changed)});
        o.get<Toggle>().fontSize = ui::kBodyText;
        o.get<Toggle>().wrap = true;
        viewer.*(toggles[i].field) = o.get<Toggle>();
        toggleRow.push_back({&o});
    }
    choices.row(std::move(styleRow)).row(std::move(toggleRow));
    measureTool(screen);
    Ref<FileBrowser> browser = openPanel(screen);

    // The file's facts and the record, style and label controls below the
    // molecule (beside it on wide low screens); the open panel over the
    // middle of the screen. The viewer lays the screen out anew for every
    // model it builds, so each record is framed.
    Ref<MoleculeFileViewer> shown = viewer;
    ui::layout(screen, [&camera, facts, narrowFacts, recordRow, frameRow, cellsRow, choices, shown, browser](ui::Frame& f) {
        ui::header(f);
        const Rect belowHeader = f.free;  // the open panel leaves the toolbar free: "Open…" closes it again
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
            besideOrBelow(f, narrowFacts, rest, 240.0f, 300.0f);
        } else {
            controls.place(f, ui::controlsArea(f, controls, 340.0f), 520.0f);
        }
        const float radius = shown && shown->current ? std::max(1.0f, modelRadius(shown->current.get())) : 1.0f;
        frameModels(camera, radius, f.free);
        if (browser) placeOpenPanel(f, *browser, belowHeader);
    });
}

}  // namespace atomscope
