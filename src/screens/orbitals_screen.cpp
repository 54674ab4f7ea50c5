// The orbital screen: fourteen hydrogen orbitals as their 90 % probability
// surfaces, positive phase warm and negative phase blue, chosen through a
// main group of family buttons and a sub-menu of the family's orbitals.
#include <glm/gtx/quaternion.hpp>
#include <map>
#include <tuple>

#include "content/orbitals.h"
#include "navigation/screen_names.h"
#include "platform/renderer.h"
#include "screens/all_screens.h"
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

// The orbital's lobes, the nucleus and the three axes (x red, y green, z
// blue and up), turning together.
Object& orbitalModel(Screen& screen, Orbital orbital) {
    Object& model = screen.create(std::string(orbitalLabel(orbital)) + " orbital");
    // Surfaces are immutable meshes: built once, shared by every visit.
    static std::map<Orbital, OrbitalSurface> built;
    if (!built.contains(orbital)) built[orbital] = buildOrbitalSurface(orbital);
    const OrbitalSurface& surface = built[orbital];
    for (const auto& [mesh, material, name] : {std::tuple{surface.positive, positivePhase(), "positive lobes"},
                                              std::tuple{surface.negative, negativePhase(), "negative lobes"}}) {
        if (mesh->indices.empty()) continue;
        screen.create(name, &model).add<MeshRenderer>(mesh, material);
    }
    Object& nucleus = screen.create("nucleus", &model);
    nucleus.setLocalScale(Vec3(0.12f));
    nucleus.add<MeshRenderer>(Mesh::sphere(), makeMaterial("nucleus", {0.2f, 0.2f, 0.22f, 1}));
    const float length = surface.extent * 1.12f;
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
    return model;
}

Object& menuPanel(Screen& screen, const char* name) {
    Object& panel = ui::panel(screen, name, ui::byLayout);
    panel.get<Panel>().background = ui::kPanel;
    return panel;
}

constexpr int kMenuCells = 6;         // the largest menu: five orbitals and the way back
constexpr float kMenuCellDp = 140.0f;  // the narrowest button

}  // namespace

void buildOrbitals(Screen& screen) {
    Object& camera = viewerFrame(screen, "s orbital", screens::kModelsMenu, false);
    Ref<UI_update> groups = screen.create("MenuGroups").add<UI_update>();
    auto& viewer = screen.create("Viewer").add<Orbitals>();
    viewer.ui_update = groups;
    viewer.cam = camera.get<Camera>();
    viewer.rotationSpeed = kViewerRotationSpeed;
    viewer.zoomSpeed = kViewerZoomSpeed;
    viewer.heading = screen.findAny("Heading")->get<Label>();

    struct Entry {
        Ref<Object> Orbitals::*field;
        Orbital orbital;
        void (Orbitals::*choose)();
        const char* text;
    };
    const Entry entries[] = {
        {&Orbitals::s, Orbital::S1, &Orbitals::choose_S_Orbital, "1s"},
        {&Orbitals::px, Orbital::Px, &Orbitals::choosePx, "2p x"},
        {&Orbitals::py, Orbital::Py, &Orbitals::choosePy, "2p y"},
        {&Orbitals::pz, Orbital::Pz, &Orbitals::choosePz, "2p z"},
        {&Orbitals::dxy, Orbital::Dxy, &Orbitals::choosDxy, "3d xy"},
        {&Orbitals::dxz, Orbital::Dxz, &Orbitals::choosDxz, "3d xz"},
        {&Orbitals::dyz, Orbital::Dyz, &Orbitals::choosDyz, "3d yz"},
        {&Orbitals::dx2y2, Orbital::Dx2y2, &Orbitals::choosDx2y2, "3d x\xC2\xB2\xE2\x88\x92y\xC2\xB2"},
        {&Orbitals::dz2, Orbital::Dz2, &Orbitals::choosDz2, "3d z\xC2\xB2"},
        {&Orbitals::fxyz, Orbital::Fxyz, &Orbitals::choosFxyz, "4f xyz"},
        {&Orbitals::fx2y2, Orbital::Fzx2y2, &Orbitals::choosFx2y2, "4f z(x\xC2\xB2\xE2\x88\x92y\xC2\xB2)"},
        {&Orbitals::fx2z2, Orbital::Fyx2z2, &Orbitals::choosFx2z2, "4f y(x\xC2\xB2\xE2\x88\x92z\xC2\xB2)"},
        {&Orbitals::fy2z2, Orbital::Fxz2y2, &Orbitals::choosFy2z2, "4f x(z\xC2\xB2\xE2\x88\x92y\xC2\xB2)"},
        {&Orbitals::fz3zr3, Orbital::Fz3, &Orbitals::choosFz3zr3, "4f z(5z\xC2\xB2\xE2\x88\x92" "3r\xC2\xB2)"},
    };
    for (const Entry& e : entries) viewer.*(e.field) = orbitalModel(screen, e.orbital);
    viewer.current = viewer.s;
    viewer.s->setShown(true);
    Ref<Orbitals> orbitals = viewer;

    // Main group: the families. s has one orbital and is chosen at once.
    Object& families = menuPanel(screen, "Families");
    std::vector<std::pair<Object*, std::vector<Object*>>> menus{{&families, {}}};
    groups->ImportantUI = {families};
    const struct {
        const char* name;
        const char* text;
        int first, count;
    } family[] = {{"pFamily", "p orbitals \xE2\x80\xBA", 1, 3}, {"dFamily", "d orbitals \xE2\x80\xBA", 4, 5},
                  {"fFamily", "f orbitals \xE2\x80\xBA", 9, 5}};
    menus[0].second.push_back(&ui::button(screen, "sOrbital", "s orbital", ui::byLayout,
                                          {bind(orbitals, &Orbitals::choose_S_Orbital)}, &families));
    for (const auto& f : family) {
        // Each family's sub-menu panel is listed in the shared sub-menu group
        // (so one removeSubUI closes whichever is open) and has a group of its
        // own to open just that panel.
        Object& panel = menuPanel(screen, (std::string(f.name) + " menu").c_str());
        std::vector<Object*> items;
        Ref<UI_update> own = panel.add<UI_update>();
        own->subMolecules = {panel};
        groups->subMolecules.emplace_back(panel);
        for (int i = 0; i < f.count; ++i) {
            const Entry& e = entries[f.first + i];
            items.push_back(&ui::button(screen, std::string(e.text) + " button", e.text, ui::byLayout,
                                        {bind(orbitals, e.choose)}, &panel));
        }
        items.push_back(&ui::button(screen, std::string(f.name) + " back", "\xE2\x80\xB9 Families", ui::byLayout,
                                    {bind(groups, &UI_update::removeSubUI), bind(groups, &UI_update::restoreImportantUI)},
                                    &panel));
        menus[0].second.push_back(&ui::button(screen, f.name, f.text, ui::byLayout,
                                              {bind(groups, &UI_update::removeImportantUI), bind(own, &UI_update::restoreSubUI)},
                                              &families));
        panel.setShown(false);
        menus.emplace_back(&panel, std::move(items));
    }
    menus[0].second.push_back(&ui::button(screen, "HideOrbital", "Hide orbital", ui::byLayout,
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

    // The menus below the orbital (beside it on wide low screens), one at a
    // time in the same place, their buttons in as many columns as fit; the
    // legend under them.
    viewerLayout(screen, camera, kOrbitalExtent * 1.25f, [menus, &legend](ui::Frame& f) {
        const float pad = f.px(ui::kGap);
        ui::Stack sizing;
        sizing.grid(std::vector<Object*>(kMenuCells, nullptr), kMenuCellDp).row({{nullptr}}, ui::kGap).text(legend, 3);
        Rect area = ui::centred(ui::controlsArea(f, sizing, 320.0f), {f.px(520.0f), 1e9f});
        const int columns = ui::columnsFitting(area.width() - 2 * pad, f.px(kMenuCellDp), f.gap, kMenuCells);
        const int rows = (kMenuCells + columns - 1) / columns;
        const Rect menu = ui::cutTop(area, f.px(ui::kTouch) * static_cast<float>(rows) +
                                               f.gap * static_cast<float>(rows - 1) + 2 * pad, f.gap);
        for (const auto& [panel, items] : menus) {
            ui::place(*panel, menu);
            const auto cells = ui::grid(ui::inset(menu, pad), static_cast<int>(items.size()), columns, f.gap);
            for (std::size_t i = 0; i < items.size(); ++i) ui::place(*items[i], cells[i]);
        }
        ui::place(legend, area);
    });
}

}  // namespace atomscope
