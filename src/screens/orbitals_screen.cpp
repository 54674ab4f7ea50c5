// The orbital screen: every hydrogen orbital up to n = 4 and the hybrids of
// the second shell as their 90 % probability surfaces, positive phase warm
// and negative phase blue. The orbital menu picks the shell n, the subshell
// letter and the member; the hybrid menu sp, sp² or sp³, alone or as the
// full set around the atom.
#include <glm/gtx/quaternion.hpp>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "appdata/messages.h"
#include "content/orbitals.h"
#include "navigation/screen_history.h"
#include "navigation/screen_names.h"
#include "platform/renderer.h"
#include "screens/all_screens.h"
#include "screens/run_state.h"
#include "screens/viewer_screen.h"
#include "viewing/orbital_cutaway.h"
#include "viewing/orbital_picker.h"
#include "viewing/orbitals_viewer.h"
#include "viewing/radial_plot.h"

namespace atomscope {

namespace {

const MaterialPtr& positivePhase() {
    static const MaterialPtr m = makeMaterial("positive phase", {0.96f, 0.52f, 0.26f, 1});
    return m;
}
const MaterialPtr& negativePhase() {
    static const MaterialPtr m = makeMaterial("negative phase", {0.27f, 0.52f, 0.95f, 1});
    return m;
}

// The large lobes of a hybrid set, each its own warm shade so that the
// overlapping lobes stand apart (all are positive).
const MaterialPtr& setShade(int member) {
    static const MaterialPtr shades[] = {positivePhase(), makeMaterial("positive phase 2", {0.97f, 0.76f, 0.24f, 1}),
                                         makeMaterial("positive phase 3", {0.90f, 0.34f, 0.38f, 1}),
                                         makeMaterial("positive phase 4", {0.86f, 0.62f, 0.47f, 1})};
    return shades[member % 4];
}

// Both phases of a surface as children of `parent`.
void addLobes(Object& parent, const OrbitalSurface& surface, const MaterialPtr& positive = positivePhase()) {
    for (const auto& [mesh, material, name] : {std::tuple{surface.positive, positive, "positive lobes"},
                                              std::tuple{surface.negative, negativePhase(), "negative lobes"}}) {
        if (mesh->indices.empty()) continue;
        parent.screen().create(name, &parent).add<MeshRenderer>(mesh, material);
    }
}

struct OrbitalModel {
    Object& model;
    Object& lobes;  // empty until the orbital is first shown
};

// The orbital's lobes, the nucleus and the three axes (x red, y green, z
// blue and up), turning together.
OrbitalModel orbitalModel(Screen& screen, const std::string& name) {
    Object& model = screen.create(name);
    Object& lobes = screen.create("lobes", &model);
    Object& nucleus = screen.create("nucleus", &model);
    nucleus.setLocalScale(Vec3(0.12f));
    nucleus.add<MeshRenderer>(Mesh::sphere(), makeMaterial("nucleus", {0.2f, 0.2f, 0.22f, 1}));
    const float length = kOrbitalExtent * 1.12f;
    const struct {
        const char* name;
        Vec3 direction;
        Color color;
    } axes[] = {{"x axis", chemistryToWorld({1, 0, 0}), {0.85f, 0.25f, 0.25f, 1}},
                {"y axis", chemistryToWorld({0, 1, 0}), {0.30f, 0.75f, 0.30f, 1}},
                {"z axis", chemistryToWorld({0, 0, 1}), {0.30f, 0.45f, 0.95f, 1}}};
    for (const auto& a : axes) {
        Object& axis = screen.create(a.name, &model);
        axis.setLocalRotation(glm::rotation(Vec3(0, 1, 0), a.direction));
        axis.setLocalScale({0.03f, 2.0f * length, 0.03f});
        axis.add<MeshRenderer>(Mesh::cylinder(), makeMaterial(a.name, a.color));
    }
    // Seen a little from above and the side, so every lobe shows.
    model.rotateEuler({0, 25, 0});
    model.rotateEuler({-32, 0, 0});
    model.setShown(false);
    return {model, lobes};
}

// The screen's models by choice key: each made the first time it is asked
// for and its surfaces computed then (a few milliseconds), so the screen
// opens without waiting for all of them; the meshes go with the screen.
class ModelShelf {
public:
    ModelShelf(Screen& screen, Ref<OrbitalSizes> sizes) : screen_(screen), sizes_(std::move(sizes)) {}

    // The model object of a choice, empty until `fill` is called for it.
    Object& model(const OrbitalChoice& choice) {
        const std::string key = choiceKey(choice);
        auto it = models_.find(key);
        if (it == models_.end()) {
            const std::string name = choice.hybrid ? choiceHeading(choice) : orbitalLabel(choice.orbital) + " orbital";
            it = models_.emplace(key, &orbitalModel(screen_, name).model).first;
        }
        return *it->second;
    }

    // The model with its lobes built.
    Object& filled(const OrbitalChoice& choice) {
        Object& m = model(choice);
        Object& lobes = *m.children().front();
        if (!lobes.children().empty()) return m;
        if (!choice.hybrid) {
            const OrbitalSurface surface = buildOrbitalSurface(choice.orbital);
            addLobes(lobes, surface);
            sizes_->add(lobes, trueSizeScale(surface));
            cuts_.emplace(choiceKey(choice), CutSource{lobes, surface, choice.orbital, positivePhase(), negativePhase(), cutFaceMaterial()});
            return m;
        }
        // One hybrid is built along z and turned to each direction of its set.
        const OrbitalSurface& surface = hybridSurface(*choice.hybrid);
        const std::vector<glm::dvec3> directions =
            choice.fullSet ? hybridDirections(*choice.hybrid) : std::vector<glm::dvec3>{{0, 0, 1}};
        static const MaterialPtr stick = makeMaterial("hybrid axis", {0.93f, 0.94f, 0.96f, 1});
        int number = 0;
        for (const glm::dvec3& d : directions) {
            const Quat turn = glm::rotation(chemistryToWorld({0, 0, 1}), chemistryToWorld(d));
            Object& one = screen_.create("hybrid " + std::to_string(++number), &lobes);
            one.setLocalRotation(turn);
            addLobes(one, surface, choice.fullSet ? setShade(number - 1) : positivePhase());
            if (!choice.fullSet) {
                cuts_.emplace(choiceKey(choice), CutSource{one, surface, hybrid(*choice.hybrid, {0, 0, 1}), positivePhase(),
                                                          negativePhase(), cutFaceMaterial()});
                continue;
            }
            // A line from the nucleus along the lobe, past its end, so the angles between them show.
            Object& axis = screen_.create("hybrid axis", &lobes);
            const float length = kOrbitalExtent * 1.2f;
            axis.setLocalRotation(turn);
            axis.setLocalPosition(turn * Vec3(0, length / 2, 0));
            axis.setLocalScale({0.04f, length, 0.04f});
            axis.add<MeshRenderer>(Mesh::cylinder(), stick);
        }
        sizes_->add(lobes, trueSizeScale(surface));
        return m;
    }

    // How the shown model is cut open; none for a hybrid set.
    std::optional<CutSource> cutSource(const OrbitalChoice& choice) {
        filled(choice);
        const auto it = cuts_.find(choiceKey(choice));
        if (it == cuts_.end()) return std::nullopt;
        return it->second;
    }

private:
    static const MaterialPtr& cutFaceMaterial() {
        static const MaterialPtr m = makeMaterial("cut face", {1, 1, 1, 1});
        return m;
    }
    const OrbitalSurface& hybridSurface(Hybridisation kind) {
        auto it = hybrids_.find(kind);
        if (it == hybrids_.end()) it = hybrids_.emplace(kind, buildOrbitalSurface(hybrid(kind, {0, 0, 1}))).first;
        return it->second;
    }

    Screen& screen_;
    Ref<OrbitalSizes> sizes_;
    std::map<std::string, Object*> models_;  // objects of the screen, which outlives the shelf's users
    std::map<Hybridisation, OrbitalSurface> hybrids_;
    std::map<std::string, CutSource> cuts_;
};

Object& menuPanel(Screen& screen, const char* name) {
    Object& panel = ui::panel(screen, name, ui::byLayout);
    panel.get<Panel>().background = ui::kPanel;
    return panel;
}

Object& choiceToggle(Screen& screen, std::string name, std::string text, Action action, Object& parent) {
    Object& o = ui::toggle(screen, std::move(name), std::move(text), {}, false, &parent);
    o.get<Toggle>().onClick = {std::move(action)};
    o.get<Toggle>().wrap = true;  // "Full set", "General set": two words on two lines in a narrow cell
    return o;
}

constexpr int kMemberCells = 8;        // seven f orbitals and the choice of set

}  // namespace

void buildOrbitals(Screen& screen) {
    Object& camera = viewerFrame(screen, tr("orbitals.orbital", {{"orbital", "1s"}}), screens::kModelsMenu, false);
    // The viewer makes this screen's back-key check itself: the back key
    // closes the open hybrid menu before it leaves.
    screen.findAny("Navigation")->get<ManuNavigator>().BackScene.clear();
    Ref<UI_update> groups = screen.create("MenuGroups").add<UI_update>();
    auto& viewer = screen.create("Viewer").add<Orbitals>();
    viewer.ui_update = groups;
    viewer.cam = camera.get<Camera>();
    viewer.rotationSpeed = kViewerRotationSpeed;
    viewer.zoomSpeed = kViewerZoomSpeed;
    viewer.heading = screen.findAny("Heading")->get<Label>();

    // Fitted or true sizes, for every orbital built so far and those to come.
    Ref<OrbitalSizes> sizes = screen.create("Sizes").add<OrbitalSizes>();
    Object& toggle = ui::button(screen, "ToScaleToggle", "", ui::byLayout, {bind(sizes, &OrbitalSizes::toggleToScale)});
    Object& note = ui::label(screen, "ScaleNote", "", ui::byLayout);
    note.get<Label>().align = Align::Center;
    note.get<Label>().wrap = true;
    note.get<Label>().fontSize = 14;
    sizes->toggle = toggle.get<Button>();
    sizes->note = note.get<Label>();

    auto shelf = std::make_shared<ModelShelf>(screen, sizes);
    // The models the viewer's own choose operations show: 1s, 2p, 3d and the cubic 4f.
    const std::pair<Ref<Object> Orbitals::*, Orbital> named[] = {
        {&Orbitals::s, {1, Shape::S}},          {&Orbitals::px, {2, Shape::Px}},       {&Orbitals::py, {2, Shape::Py}},
        {&Orbitals::pz, {2, Shape::Pz}},        {&Orbitals::dxy, {3, Shape::Dxy}},     {&Orbitals::dxz, {3, Shape::Dxz}},
        {&Orbitals::dyz, {3, Shape::Dyz}},      {&Orbitals::dx2y2, {3, Shape::Dx2y2}}, {&Orbitals::dz2, {3, Shape::Dz2}},
        {&Orbitals::fxyz, {4, Shape::Fxyz}},    {&Orbitals::fx2y2, {4, Shape::Fzx2y2}}, {&Orbitals::fx2z2, {4, Shape::Fyx2z2}},
        {&Orbitals::fy2z2, {4, Shape::Fxz2y2}}, {&Orbitals::fz3zr3, {4, Shape::Fz3}},  {&Orbitals::fx3, {4, Shape::Fx3}},
        {&Orbitals::fy3, {4, Shape::Fy3}},
    };
    for (const auto& [field, orbital] : named) viewer.*field = shelf->model({orbital, std::nullopt, false});
    viewer.current = shelf->filled({});
    viewer.current->setShown(true);

    auto& picker = screen.create("OrbitalPicker").add<OrbitalPicker>();
    Ref<OrbitalPicker> pick = picker;
    picker.viewer = viewer;
    picker.groups = groups;
    picker.modelFor = [shelf](const OrbitalChoice& c) { return Ref<Object>(shelf->filled(c)); };

    // The orbital menu (the main group): n and the letter on one row, the
    // subshell's members below.
    Object& orbitalMenu = menuPanel(screen, "OrbitalMenu");
    groups->ImportantUI = {orbitalMenu};
    std::vector<Object*> letterRow;
    for (int n = 1; n <= 4; ++n) {
        Object& b = choiceToggle(screen, "n=" + std::to_string(n), std::to_string(n),
                                 bind(pick, &OrbitalPicker::chooseShell, n), orbitalMenu);
        picker.shellButtons.emplace_back(b.get<Toggle>());
        letterRow.push_back(&b);
    }
    for (int l = 0; l < 4; ++l) {
        const std::string letter(1, kSubshellLetters[l]);
        Object& b = choiceToggle(screen, letter + " subshell", letter, bind(pick, &OrbitalPicker::chooseSubshell, l),
                                 orbitalMenu);
        picker.subshellButtons.emplace_back(b.get<Toggle>());
        letterRow.push_back(&b);
    }
    std::vector<Object*> memberCells;
    for (int i = 0; i + 1 < kMemberCells; ++i) {
        Object& b = choiceToggle(screen, "member " + std::to_string(i + 1), "",
                                 bind(pick, &OrbitalPicker::chooseMember, i), orbitalMenu);
        picker.memberButtons.emplace_back(b.get<Toggle>());
        memberCells.push_back(&b);
    }
    Object& fSet = choiceToggle(screen, "GeneralFSet", tr("orbitals.general_set"), bind(pick, &OrbitalPicker::toggleFSet), orbitalMenu);
    picker.fSetButton = fSet.get<Toggle>();
    memberCells.push_back(&fSet);

    // The hybrid menu (the sub-menu group).
    Object& hybridMenu = menuPanel(screen, "HybridMenu");
    groups->subMolecules = {hybridMenu};
    std::vector<Object*> hybridRow;
    for (int k = 0; k < 3; ++k) {
        const Hybridisation kind = kAllHybridisations[k];
        Object& b = choiceToggle(screen, std::string(hybridKey(kind)) + " hybrid", hybridTitle(kind),
                                 bind(pick, &OrbitalPicker::chooseHybrid, k), hybridMenu);
        picker.hybridButtons.emplace_back(b.get<Toggle>());
        hybridRow.push_back(&b);
    }
    Object& fullSet = choiceToggle(screen, "FullSet", tr("orbitals.full_set"), bind(pick, &OrbitalPicker::toggleFullSet), hybridMenu);
    picker.fullSetButton = fullSet.get<Toggle>();
    hybridRow.push_back(&fullSet);
    Object& hybridNote = ui::label(screen, "HybridNote", "", ui::byLayout, &hybridMenu);
    hybridNote.get<Label>().wrap = true;
    hybridNote.get<Label>().align = Align::Center;
    hybridNote.get<Label>().fontSize = 14;
    hybridNote.get<Label>().textColor = ui::kLightInk;
    picker.hybridNote = hybridNote.get<Label>();
    hybridMenu.setShown(false);

    Object& hybrids = ui::toggle(screen, "HybridsToggle", tr("orbitals.hybrids_toggle"), {});
    hybrids.get<Toggle>().onClick = {bind(pick, &OrbitalPicker::toggleHybridMenu)};
    picker.hybridMenuButton = hybrids.get<Toggle>();

    // The cutaway: a toggle in the toolbar, and the plane's slider where the
    // size note is while the cut is open.
    Object& cutToggle = ui::toggle(screen, "CutawayToggle", tr("orbitals.cut_open"), {}, false, &ui::toolbar(screen));
    Object& cutDepth = ui::slider(screen, "CutDepth", ui::byLayout, -0.9f, 0.9f, false, 0.0f);
    cutDepth.setShown(false);
    Ref<OrbitalCutaway> cutaway = screen.create("Cutaway").add<OrbitalCutaway>();
    cutaway->picker = pick;
    cutaway->toggle = cutToggle.get<Toggle>();
    cutaway->depth = cutDepth.get<Slider>();
    cutaway->note = note.get<Label>();
    cutaway->sourceFor = [shelf](const OrbitalChoice& c) { return shelf->cutSource(c); };
    cutToggle.get<Toggle>().onValueChanged = {bind(cutaway, &OrbitalCutaway::refresh)};
    cutDepth.get<Slider>().onValueChanged = {bind(cutaway, &OrbitalCutaway::refresh)};
    picker.onChosen.push_back(bind(cutaway, &OrbitalCutaway::refresh));

    // The radial distribution of what is shown, and a subshell to compare.
    Object& plotObject = screen.create("RadialPlot");
    Chart& chart = plotObject.add<Chart>();
    chart.blocksPointer = false;
    Object& caption = ui::label(screen, "PlotCaption", "", ui::byLayout);
    caption.get<Label>().wrap = true;
    caption.get<Label>().align = Align::Center;
    caption.get<Label>().fontSize = 13;
    std::vector<std::string> comparisons{tr("orbitals.compare")};
    for (const auto& [n, l] : comparableSubshells())
        comparisons.push_back(tr("orbitals.compare_with", {{"subshell", std::to_string(n) + kSubshellLetters[l]}}));
    Object& compare = ui::dropdown(screen, "CompareDropdown", ui::byLayout, comparisons);
    Ref<RadialPlot> plot = screen.create("Plot").add<RadialPlot>();
    plot->picker = pick;
    plot->chart = chart;
    plot->caption = caption.get<Label>();
    plot->compare = compare.get<Dropdown>();
    compare.get<Dropdown>().onValueChanged = {bind(plot, &RadialPlot::redraw)};
    picker.onChosen.push_back(bind(plot, &RadialPlot::redraw));

    Object& legend = ui::label(screen, "Legend",
                               tr("orbitals.legend"),
                               ui::byLayout);
    legend.get<Label>().align = Align::Center;
    legend.get<Label>().wrap = true;
    legend.get<Label>().fontSize = 14;

    // The pointer marker, on the widget layer, shown while the sub-menu is closed.
    Object& marker = ui::panel(screen, "PointerMarker", ui::center({0, 0}, {18, 18}));
    marker.get<Panel>().rounding = 9;
    auto& dot = marker.get<Panel>();
    dot.background = {1.0f, 1.0f, 1.0f, 0.55f};
    dot.blocksPointer = false;
    marker.add<TouchPosFollower>();
    viewer.rotationFollower = marker;

    // The menus (one at a time in the same place) above the rest: below the
    // orbital on upright screens, beside it on wide ones (the menus at the
    // left, the notes and the plot at the right). Where that leaves the
    // orbital less than a third of the screen across (a phone at a large
    // text size), the plot makes room first, then the menus' spare gaps,
    // their rows' height and the columns' width, then the legend (the help card tells the colours).
    // In a row below the orbital; in a grid of two in a column beside it.
    // "Compare" lays a second curve over the plot: it goes where the plot goes.
    ui::Stack toolRow, toolGrid, plainRow, plainGrid;
    toolRow.row({{&hybrids}, {&toggle}, {&compare}}).row({{&note, 0, 0, &cutDepth}}, 40.0f);
    toolGrid.grid({&hybrids, &toggle, &compare}, 110.0f).row({{&note, 0, 0, &cutDepth}}, 40.0f);
    plainRow.row({{&hybrids}, {&toggle}}).row({{&note, 0, 0, &cutDepth}}, 40.0f);
    plainGrid.grid({&hybrids, &toggle}, 110.0f).row({{&note, 0, 0, &cutDepth}}, 40.0f);
    // The plot taller in the side column of a wide screen, lower on short upright ones.
    const auto plotting = [&plotObject, &caption](const ui::Frame& f) {
        ui::Stack s;
        s.row({{&plotObject}}, f.size.x > f.size.y ? 190.0f : f.sizeDp().y >= 800.0f ? 150.0f : 110.0f)
            .text(caption, 3,
                  {"2s: most probable radius 5.24 bohr (2.77 \xC3\x85), radial node at 2.00 bohr; 2p: most probable "
                   "radius 4.00 bohr (2.12 \xC3\x85), no radial node"});
        return s;
    };
    ui::Stack legendRows;
    legendRows.text(legend, 3);
    struct Room {
        bool plot, tight, legend;
    };
    viewerLayout(screen, camera, kOrbitalExtent * 1.25f,
                 [=, &orbitalMenu, &hybridMenu, &hybridNote, &plotObject, &caption, &legend, &compare, &fSet](ui::Frame& f) {
                     const bool wide = f.size.x > f.size.y;
                     // Lays the screen out on `g` as `room` says; false where a part does not fit.
                     const auto arrange = [&](ui::Frame& g, Room room) {
                         const ui::Stack& tools = wide ? (room.plot ? toolGrid : plainGrid) : (room.plot ? toolRow : plainRow);
                         compare.setShown(room.plot);
                         // Tight: the menus' targets at the least touch height, their spare gaps at 4 dp.
                         const float pad = g.px(room.tight ? 4.0f : ui::kGap), touch = g.px(room.tight ? 44.0f : ui::kTouch),
                                     tight = g.px(4.0f);
                         const float rowGap = room.tight ? tight : g.gap;
                         const float leftDp = room.tight ? 300.0f : 340.0f, rightDp = room.tight ? 240.0f : 280.0f;
                         // n and the letter share a row where eight touch targets fit across.
                         const float across = std::min(wide ? g.px(leftDp) : g.free.width(), g.px(520.0f));
                         const bool oneRow = across - 2 * pad >= 8 * touch + 7 * tight;
                         const int rowCount = oneRow ? 3 : 4;
                         const float menusHeight = rowCount * touch + (rowCount - 1) * rowGap + 2 * pad;
                         plotObject.setShown(room.plot);
                         caption.setShown(room.plot);
                         legend.setShown(room.legend);
                         ui::Stack notes;
                         if (room.legend) notes.append(legendRows);
                         Rect menus, rest;
                         bool fits = true;
                         if (wide) {
                             Rect side = g.right(g.px(rightDp));
                             rest = g.left(g.px(leftDp));
                             // The tools under the menus, or in the right column where the left one is too low.
                             const bool toolsLeft = menusHeight + g.gap + tools.height(g, rest.width()) <= rest.height();
                             ui::Stack right = toolsLeft ? notes : tools;
                             if (!toolsLeft) right.append(notes);
                             const float plotHeight = room.plot ? plotting(g).height(g, side.width()) + g.gap : 0.0f;
                             fits = menusHeight <= rest.height() && plotHeight + right.height(g, side.width()) <= side.height();
                             right.place(g, ui::cutBottom(side, right.height(g, side.width())));
                             if (room.plot) plotting(g).place(g, side);
                             menus = ui::cutTop(rest, menusHeight, g.gap);
                             if (toolsLeft) tools.place(g, rest);
                         } else {
                             ui::Stack sizing;
                             if (room.plot) sizing.append(plotting(g));
                             sizing.row({{nullptr}}, menusHeight / g.dp).append(tools).append(notes);
                             const float width = std::min(g.free.width(), g.px(520.0f));
                             fits = sizing.height(g, width) + g.gap <= g.free.height();
                             rest = ui::centred(ui::controlsArea(g, sizing, 0.0f), {g.px(520.0f), 1e9f});
                             // The plot right below the orbital, then the menus.
                             if (room.plot) plotting(g).place(g, ui::cutTop(rest, plotting(g).height(g, rest.width()), g.gap));
                             menus = ui::cutTop(rest, menusHeight, g.gap);
                             ui::Stack below = tools;
                             below.append(notes);
                             below.place(g, rest);
                         }
                         for (Object* panel : {&orbitalMenu, &hybridMenu}) ui::place(*panel, menus);
                         const auto rows = ui::rows(ui::inset(menus, pad), rowCount, rowGap);
                         std::vector<Rect> letters;
                         if (oneRow) {
                             letters = ui::columns(rows[0], 8, tight);
                         } else {
                             letters = ui::columns(rows[0], 4, tight);
                             const auto second = ui::columns(rows[1], 4, tight);
                             letters.insert(letters.end(), second.begin(), second.end());
                         }
                         for (std::size_t i = 0; i < letterRow.size(); ++i) ui::place(*letterRow[i], letters[i]);
                         const Rect members{rows[rowCount - 1].min, rows[rowCount - 2].max};
                         auto cells = ui::grid(members, kMemberCells, kMemberCells / 2, rowGap);
                         // The choice of set as wide as its words need, the f orbitals beside it the rest of their row.
                         const Button& set = fSet.get<Toggle>();
                         const float setWidth = std::min(g.twoLineWidth(set.text, 14.0f) + g.px(16.0f), 0.4f * members.width());
                         if (cells.back().width() < setWidth) {
                             Rect last{cells[kMemberCells / 2].min, cells.back().max};
                             cells.back() = ui::cutRight(last, setWidth, rowGap);
                             const auto rest = ui::columns(last, kMemberCells / 2 - 1, rowGap);
                             std::copy(rest.begin(), rest.end(), cells.begin() + kMemberCells / 2);
                         }
                         for (std::size_t i = 0; i < memberCells.size(); ++i) ui::place(*memberCells[i], cells[i]);
                         const auto hybridCells = ui::columns(rows[0], 4, g.gap);
                         for (std::size_t i = 0; i < hybridRow.size(); ++i) ui::place(*hybridRow[i], hybridCells[i]);
                         ui::place(hybridNote, {rows[rowCount - 1].min, rows[1].max});
                         return fits;
                     };
                     const float third = std::min(f.size.x, f.size.y) / 3.0f;
                     // Upright screens lower than 720 dp never take the plot.
                     const bool plotFits = wide || f.sizeDp().y >= 720.0f;
                     for (Room room : {Room{plotFits, false, true}, Room{false, false, true}, Room{false, true, true}}) {
                         ui::Frame trial = f;
                         if (arrange(trial, room) && std::min(trial.free.width(), trial.free.height()) >= third) {
                             arrange(f, room);
                             return;
                         }
                     }
                     arrange(f, {false, true, false});
                 });

    // Another screen may ask for an orbital or a hybrid (the molecule
    // screens' "sp³ carbon"), or for one subshell (the periodic table's
    // "See its orbitals"), whose first orbital of the lowest shell is shown.
    OrbitalRequest& request = screen.engine().runState<OrbitalRequest>();
    const OrbitalRequest asked = std::exchange(request, {});
    if (!asked.orbital.empty()) {
        picker.select(asked.orbital);
    } else if (asked.subshell) {
        const int l = static_cast<int>(std::string_view(kSubshellLetters).find(asked.subshell));
        if (l >= 0 && l < 4) picker.select(orbitalKey({l + 1, subshellShapes(l).front()}));
    }

    // The choice is kept when the student leaves and comes back, by its key.
    KeptState::of(screen).add(
        "orbital", [pick] { return pick ? pick->key() : std::string(); },
        [pick](const std::string& key) {
            if (pick) pick->select(key);
        });
}

}  // namespace atomscope
