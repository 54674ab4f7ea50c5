// The orbital screen: sixteen hydrogen orbitals as their 90 % probability
// surfaces, positive phase warm and negative phase blue, chosen through a
// main group of family buttons and a sub-menu of the family's orbitals.
#include <glm/gtx/quaternion.hpp>
#include <string_view>
#include <tuple>
#include <utility>

#include "content/orbitals.h"
#include "navigation/screen_history.h"
#include "navigation/screen_names.h"
#include "platform/renderer.h"
#include "screens/all_screens.h"
#include "screens/run_state.h"
#include "screens/viewer_screen.h"
#include "viewing/orbitals_viewer.h"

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

// Builds an orbital's lobes into its "lobes" group unless they are there
// already. Each orbital is built the first time it is shown, so that the
// screen opens without waiting for all sixteen; the meshes go with the screen.
Action buildLobesOnce(Ref<Object> lobes, Orbital orbital, Ref<OrbitalSizes> sizes) {
    return [lobes, orbital, sizes] {
        if (!lobes->children().empty()) return;
        const OrbitalSurface surface = buildOrbitalSurface(orbital);
        for (const auto& [mesh, material, name] : {std::tuple{surface.positive, positivePhase(), "positive lobes"},
                                                  std::tuple{surface.negative, negativePhase(), "negative lobes"}}) {
            if (mesh->indices.empty()) continue;
            lobes->screen().create(name, &lobes.get()).add<MeshRenderer>(mesh, material);
        }
        sizes->add(lobes, trueSizeScale(surface));
    };
}

struct OrbitalModel {
    Object& model;
    Object& lobes;  // empty until the orbital is first shown
};

// The orbital's lobes, the nucleus and the three axes (x red, y green, z
// blue and up), turning together.
OrbitalModel orbitalModel(Screen& screen, Orbital orbital) {
    Object& model = screen.create(std::string(orbitalLabel(orbital)) + " orbital");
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

// A panel of buttons, under a caption line when `caption` is given.
Object& menuPanel(Screen& screen, const char* name, const char* caption = nullptr) {
    Object& panel = ui::panel(screen, name, ui::byLayout);
    panel.get<Panel>().background = ui::kPanel;
    if (caption) {
        Object& line = ui::label(screen, std::string(name) + " caption", caption, ui::byLayout, &panel);
        line.get<Label>().align = Align::Center;
        line.get<Label>().fontSize = 15;
        line.get<Label>().textColor = ui::kLightInk;
    }
    return panel;
}

// An orbital's short name for the screen's memory and the page's address:
// its button's name without blanks, superscripts as digits, the minus sign
// as a hyphen ("3d z²" is "3dz2").
std::string orbitalCode(std::string_view name) {
    std::string code;
    for (std::size_t i = 0; i < name.size();) {
        if (name.substr(i, 2) == "\xC2\xB2") code += '2', i += 2;
        else if (name.substr(i, 2) == "\xC2\xB3") code += '3', i += 2;
        else if (name.substr(i, 3) == "\xE2\x88\x92") code += '-', i += 3;
        else if (name[i] == ' ') ++i;
        else code += name[i++];
    }
    return code;
}

constexpr int kMenuCells = 8;          // the largest menu: seven f orbitals and the way back
constexpr float kMenuCellDp = 140.0f;  // the narrowest button
constexpr float kMenuCaptionDp = 22.0f;

}  // namespace

void buildOrbitals(Screen& screen) {
    Object& camera = viewerFrame(screen, "1s orbital", screens::kModelsMenu, false);
    // The viewer makes this screen's back-key check itself: the back key
    // closes an open sub-menu before it leaves.
    screen.findAny("Navigation")->get<ManuNavigator>().BackScene.clear();
    Ref<UI_update> groups = screen.create("MenuGroups").add<UI_update>();
    auto& viewer = screen.create("Viewer").add<Orbitals>();
    viewer.ui_update = groups;
    viewer.cam = camera.get<Camera>();
    viewer.rotationSpeed = kViewerRotationSpeed;
    viewer.zoomSpeed = kViewerZoomSpeed;
    viewer.heading = screen.findAny("Heading")->get<Label>();
    Ref<Orbitals> orbitals = viewer;

    // Fitted or true sizes, for every orbital built so far and those to come.
    Ref<OrbitalSizes> sizes = screen.create("Sizes").add<OrbitalSizes>();
    Object& toggle = ui::button(screen, "ToScaleToggle", "", ui::byLayout, {bind(sizes, &OrbitalSizes::toggleToScale)});
    Object& note = ui::label(screen, "ScaleNote", "", ui::byLayout);
    note.get<Label>().align = Align::Center;
    note.get<Label>().wrap = true;
    note.get<Label>().fontSize = 14;
    sizes->toggle = toggle.get<Button>();
    sizes->note = note.get<Label>();

    struct Entry {
        Ref<Object> Orbitals::*field;
        Orbital orbital;
        void (Orbitals::*choose)();
        const char* name;  // of the button, "<name> button"
        const char* text;  // the heading's name of the orbital
    };
    const Entry entries[] = {
        {&Orbitals::s, Orbital::S1, &Orbitals::choose_S_Orbital, "1s", "1s"},
        {&Orbitals::px, Orbital::Px, &Orbitals::choosePx, "2p x", "2p(x)"},
        {&Orbitals::py, Orbital::Py, &Orbitals::choosePy, "2p y", "2p(y)"},
        {&Orbitals::pz, Orbital::Pz, &Orbitals::choosePz, "2p z", "2p(z)"},
        {&Orbitals::dxy, Orbital::Dxy, &Orbitals::choosDxy, "3d xy", "3d(xy)"},
        {&Orbitals::dxz, Orbital::Dxz, &Orbitals::choosDxz, "3d xz", "3d(xz)"},
        {&Orbitals::dyz, Orbital::Dyz, &Orbitals::choosDyz, "3d yz", "3d(yz)"},
        {&Orbitals::dx2y2, Orbital::Dx2y2, &Orbitals::choosDx2y2, "3d x²−y²", "3d(x²−y²)"},
        {&Orbitals::dz2, Orbital::Dz2, &Orbitals::choosDz2, "3d z²", "3d(z²)"},
        {&Orbitals::fxyz, Orbital::Fxyz, &Orbitals::choosFxyz, "4f xyz", "4f(xyz)"},
        {&Orbitals::fx2y2, Orbital::Fzx2y2, &Orbitals::choosFx2y2, "4f z(x²−y²)", "4f(z(x²−y²))"},
        {&Orbitals::fx2z2, Orbital::Fyx2z2, &Orbitals::choosFx2z2, "4f y(x²−z²)", "4f(y(x²−z²))"},
        {&Orbitals::fy2z2, Orbital::Fxz2y2, &Orbitals::choosFy2z2, "4f x(z²−y²)", "4f(x(z²−y²))"},
        {&Orbitals::fz3zr3, Orbital::Fz3, &Orbitals::choosFz3zr3, "4f z(5z²−3r²)", "4f(5z³−3zr²)"},
        {&Orbitals::fx3, Orbital::Fx3, &Orbitals::chooseFx3, "4f x(5x²−3r²)", "4f(5x³−3xr²)"},
        {&Orbitals::fy3, Orbital::Fy3, &Orbitals::chooseFy3, "4f y(5y²−3r²)", "4f(5y³−3yr²)"},
    };
    // Choosing an orbital builds its lobes first, the first time.
    std::vector<Action> buildLobes;
    for (const Entry& e : entries) {
        const OrbitalModel built = orbitalModel(screen, e.orbital);
        viewer.*(e.field) = built.model;
        buildLobes.push_back(buildLobesOnce(built.lobes, e.orbital, sizes));
    }
    const auto chooseActions = [&](const Entry& e) {
        return std::vector<Action>{buildLobes[static_cast<std::size_t>(&e - entries)], bind(orbitals, e.choose)};
    };
    viewer.current = viewer.s;
    viewer.s->setShown(true);
    buildLobes.front()();

    // Main group: the families. s has one orbital and is chosen at once.
    Object& families = menuPanel(screen, "Families");
    struct Menu {
        Object* panel;
        Object* caption;
        std::vector<Object*> items;
    };
    std::vector<Menu> menus{{&families, nullptr, {}}};
    groups->ImportantUI = {families};
    const struct {
        const char* name;
        const char* text;
        int first, count;
        const char* caption;
    } family[] = {{"pFamily", "p orbitals \xE2\x80\xBA", 1, 3, nullptr},
                  {"dFamily", "d orbitals \xE2\x80\xBA", 4, 5, nullptr},
                  {"fFamily", "f orbitals \xE2\x80\xBA", 9, 7, "The cubic set of seven"}};
    menus[0].items.push_back(&ui::button(screen, "sOrbital", "1s orbital", ui::byLayout, chooseActions(entries[0]), &families));
    // A screen that sent the student here for one subshell (the periodic
    // table's "See its orbitals") opens on that family's first orbital.
    std::vector<Action> requested;
    const char subshell = std::exchange(screen.engine().runState<OrbitalRequest>().subshell, 0);
    for (const auto& f : family) {
        // Each family's sub-menu panel is listed in the shared sub-menu group
        // (so one removeSubUI closes whichever is open) and has a group of its
        // own to open just that panel.
        Object& panel = menuPanel(screen, (std::string(f.name) + " menu").c_str(), f.caption);
        Menu menu{&panel, f.caption ? panel.children().front() : nullptr, {}};
        Ref<UI_update> own = panel.add<UI_update>();
        own->subMolecules = {panel};
        groups->subMolecules.emplace_back(panel);
        for (int i = 0; i < f.count; ++i) {
            const Entry& e = entries[f.first + i];
            menu.items.push_back(&ui::button(screen, std::string(e.name) + " button", e.text, ui::byLayout,
                                             chooseActions(e), &panel));
        }
        menu.items.push_back(&ui::button(screen, std::string(f.name) + " back", "\xE2\x80\xB9 Families", ui::byLayout,
                                         {bind(groups, &UI_update::removeSubUI), bind(groups, &UI_update::restoreImportantUI)},
                                         &panel));
        const std::vector<Action> open{bind(groups, &UI_update::removeImportantUI), bind(own, &UI_update::restoreSubUI)};
        menus[0].items.push_back(&ui::button(screen, f.name, f.text, ui::byLayout, open, &families));
        panel.setShown(false);
        if (f.name[0] == subshell) {
            requested = chooseActions(entries[f.first]);
            requested.insert(requested.end(), open.begin(), open.end());
        }
        menus.push_back(std::move(menu));
    }
    menus[0].items.push_back(&ui::button(screen, "HideOrbital", "Hide orbital", ui::byLayout,
                                         {bind(orbitals, &Orbitals::deactivateCurrentModel)}, &families));

    Object& legend = ui::label(screen, "Legend",
                               "Warm lobes: \xCF\x88 > 0 \xC2\xB7 blue lobes: \xCF\x88 < 0 \xC2\xB7 axes x red, y green, z blue",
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

    // The menus below the orbital, one at a time in the same place, their
    // buttons in as many columns as fit, and the size toggle, its note and
    // the legend under them; on landscape screens the menus stand at the
    // left of the orbital and the rest at its right.
    ui::Stack below;
    below.row({{&toggle, 200}})
        .text(note, 2, {"To scale: the true relative sizes of the 90 % surfaces",
                        "Not to scale: each orbital is enlarged to fill the view"})
        .text(legend, 3);
    viewerLayout(screen, camera, kOrbitalExtent * 1.25f, [menus, below](ui::Frame& f) {
        const float pad = f.px(ui::kGap);
        const float caption = f.px(kMenuCaptionDp) + f.gap;
        Rect area;
        if (f.size.x > f.size.y) {
            Rect right = f.right(f.px(260.0f));
            below.place(f, ui::cutBottom(right, below.height(f, right.width())));
            area = f.left(f.px(320.0f));
        } else {
            ui::Stack sizing;
            sizing.grid(std::vector<Object*>(kMenuCells, nullptr), kMenuCellDp)
                .row({{nullptr}}, kMenuCaptionDp + 2 * ui::kGap)
                .append(below);
            area = ui::centred(ui::controlsArea(f, sizing, 0.0f), {f.px(520.0f), 1e9f});
        }
        const int columns = ui::columnsFitting(area.width() - 2 * pad, f.px(kMenuCellDp), f.gap, kMenuCells);
        const int rows = (kMenuCells + columns - 1) / columns;
        const float grid = f.px(ui::kTouch) * static_cast<float>(rows) + f.gap * static_cast<float>(rows - 1);
        const Rect menuArea = ui::cutTop(area, grid + caption + 2 * pad, f.gap);
        for (const Menu& m : menus) {
            // Each panel as high as its own rows, at the top of the menus' place.
            const int own = (static_cast<int>(m.items.size()) + columns - 1) / columns;
            Rect inner = ui::inset(menuArea, pad);
            const Rect captionBand = m.caption ? ui::cutTop(inner, f.px(kMenuCaptionDp), f.gap) : Rect{};
            const Rect cells = ui::cutTop(inner, f.px(ui::kTouch) * static_cast<float>(own) + f.gap * static_cast<float>(own - 1));
            ui::place(*m.panel, {{menuArea.min.x, cells.min.y - pad}, menuArea.max});
            if (m.caption) ui::place(*m.caption, captionBand);
            const auto rects = ui::grid(cells, static_cast<int>(m.items.size()), columns, f.gap);
            for (std::size_t i = 0; i < m.items.size(); ++i) ui::place(*m.items[i], rects[i]);
        }
        if (f.size.x <= f.size.y) below.place(f, area);
    });
    for (const Action& a : requested) runGuarded(a);

    // The orbital shown is kept when the student leaves and comes back.
    std::vector<std::pair<std::string, std::vector<Action>>> choices;
    for (const Entry& e : entries) choices.emplace_back(orbitalCode(e.name), chooseActions(e));
    std::vector<std::pair<std::string, Ref<Object>>> models;
    for (const Entry& e : entries) models.emplace_back(orbitalCode(e.name), viewer.*(e.field));
    KeptState::of(screen).add(
        "orbital",
        [orbitals, models] {
            for (const auto& [code, model] : models)
                if (orbitals && model == orbitals->current) return code;
            return std::string();
        },
        [choices](const std::string& code) {
            for (const auto& [c, actions] : choices)
                if (c == code)
                    for (const Action& a : actions) a();
        });
}

}  // namespace atomscope
