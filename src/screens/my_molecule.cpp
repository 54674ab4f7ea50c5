#include <algorithm>
#include <filesystem>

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
            const fs::path& p = it->path();
            std::string ext = p.extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
            if (ext != ".mol" && ext != ".sdf" && ext != ".sd" && ext != ".xyz" && ext != ".pdb" && ext != ".ent")
                continue;
            found.emplace_back(it->last_write_time(e), p);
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
    Object& panel = ui::panel(screen, "OpenPanel", ui::center({0, 0}, {640, 470}));
    panel.get<Panel>().background = {0.16f, 0.20f, 0.28f, 0.97f};
    Object& title = ui::label(screen, "OpenPanelTitle", "Open a molecule file",
                              {{0.5f, 0.5f}, {0, 200}, {600, 40}, Vec2(0.5f)}, &panel);
    title.get<Label>().align = Align::Center;
    title.get<Label>().fontSize = 26;
    const auto files = moleculeFilesNearby(6);
    Engine& engine = screen.engine();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string path = files[i].string();
        Object& b = ui::button(screen, "open " + files[i].filename().string(), files[i].filename().string(),
                               {{0.5f, 0.5f}, {0, 140 - 56.0f * static_cast<float>(i)}, {580, 48}, Vec2(0.5f)}, {},
                               &panel);
        b.get<Button>().onClick = {[&engine, path] { engine.openFile({fs::path(path).filename().string(), path, {}}); }};
    }
    Object& hint = ui::label(screen, "OpenPanelHint",
                             files.empty() ? "No molecule files in this folder, Downloads or Documents. Drop a file on the window to open it."
                                           : "Or drop any MOL, SDF, XYZ or PDB file on the window.",
                             {{0.5f, 0.5f}, {0, -180}, {600, 56}, Vec2(0.5f)}, &panel);
    hint.get<Label>().wrap = true;
    hint.get<Label>().align = Align::Center;
    hint.get<Label>().fontSize = 18;
    auto& opener = screen.create("OpenPanelSwitch").add<OpenPanel>();
    opener.panel = panel;
    ui::button(screen, "OpenPanelClose", "\xC3\x97", {{0.5f, 0.5f}, {290, 205}, {48, 48}, Vec2(0.5f)},
               {bind(Ref<OpenPanel>(opener), &OpenPanel::toggle)}, &panel);
    panel.setShown(false);
    ui::button(screen, "OpenButton", "Open\xE2\x80\xA6", ui::topLeft({164, -16}, {132, 52}),
               {bind(Ref<OpenPanel>(opener), &OpenPanel::open)});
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
        Screen& screen = engine.screen();
        Object* message = screen.findAny("FileMessage");
        if (!message) {
            message = &ui::label(screen, "FileMessage", "", ui::bottomCenter({0, 150}, {900, 64}));
            auto& l = message->get<Label>();
            l.wrap = true;
            l.align = Align::Center;
            l.background = {0.45f, 0.10f, 0.10f, 0.92f};
            l.textColor = {1, 1, 1, 1};
        }
        message->setShown(true);
        message->get<Label>().setText(std::string("Cannot open ") + e.what());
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

    Object& formula = ui::label(screen, "Formula", "", ui::topCenter({0, -72}, {600, 40}));
    formula.get<Label>().align = Align::Center;
    formula.get<Label>().fontSize = 26;
    viewer.formula = formula.get<Label>();
    Object& details = ui::label(screen, "Details", "", ui::topCenter({0, -110}, {720, 30}));
    details.get<Label>().align = Align::Center;
    details.get<Label>().fontSize = 18;
    details.get<Label>().textColor = {0.70f, 0.78f, 0.88f, 1};
    viewer.details = details.get<Label>();
    Object& message = ui::label(screen, "FileMessage", "", ui::bottomCenter({0, 150}, {900, 64}));
    message.get<Label>().wrap = true;
    message.get<Label>().align = Align::Center;
    message.get<Label>().textColor = {1.0f, 0.72f, 0.66f, 1};
    viewer.message = message.get<Label>();

    viewer.previousButton = ui::button(screen, "Previous record", "\xE2\x80\xB9 Previous", ui::bottomLeft({20, 90}, {170, 52}),
                                       {bind(ref, &MoleculeFileViewer::previousRecord)});
    viewer.nextButton = ui::button(screen, "Next record", "Next \xE2\x80\xBA", ui::bottomRight({-20, 90}, {170, 52}),
                                   {bind(ref, &MoleculeFileViewer::nextRecord)});
    const struct {
        const char* name;
        const char* text;
        void (MoleculeFileViewer::*show)();
    } styles[] = {{"BallAndStickButton", "Ball and stick", &MoleculeFileViewer::showBallAndStick},
                  {"SpaceFillingButton", "Space filling", &MoleculeFileViewer::showSpaceFilling},
                  {"SticksButton", "Sticks", &MoleculeFileViewer::showSticks}};
    for (int i = 0; i < 3; ++i) {
        Object& b = ui::button(screen, styles[i].name, styles[i].text,
                               ui::bottomLeft({20 + 190.0f * static_cast<float>(i), 20}, {178, 52}),
                               {bind(ref, styles[i].show)});
        viewer.styleButtons.push_back(b.get<Button>());
    }
    const struct {
        const char* name;
        const char* text;
        void (MoleculeFileViewer::*changed)();
        Ref<Toggle> MoleculeFileViewer::*field;
    } toggles[] = {{"Symbols", "Symbols", &MoleculeFileViewer::onSymbols, &MoleculeFileViewer::symbols},
                   {"Numbers", "Numbers", &MoleculeFileViewer::onNumbers, &MoleculeFileViewer::numbers}};
    for (int i = 0; i < 2; ++i) {
        Object& o = screen.create(toggles[i].name);
        auto& t = o.add<Toggle>(toggles[i].text);
        t.size = {140, 52};
        t.pivot = t.anchor = {1, 0};
        t.textColor = ui::kAccentText;
        o.setPosition({screen.size().x - 20 - 152.0f * static_cast<float>(1 - i), 20, 0});
        t.onValueChanged = {bind(ref, toggles[i].changed)};
        viewer.*(toggles[i].field) = t;
    }
    measureTool(screen);
    openPanel(screen);
}

}  // namespace atomscope
