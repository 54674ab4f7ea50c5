// The orbital screen: sixteen hydrogen orbitals as their 90 % probability
// surfaces, positive phase warm and negative phase blue, chosen through a
// main group of family buttons and a sub-menu of the family's orbitals.
#include <glm/gtx/quaternion.hpp>
#include <tuple>
#include <utility>

#include "content/orbitals.h"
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

constexpr float kCaptionHeight = 36;

// A column of `rows` buttons, under a caption line when `caption` is given.
Object& menuPanel(Screen& screen, const char* name, int rows, const char* caption = nullptr) {
    const float height = 64.0f * static_cast<float>(rows) + 16 + (caption ? kCaptionHeight : 0);
    Object& panel = ui::panel(screen, name, {{0, 0.5f}, {16, 0}, {230, height}, {}});
    panel.get<Panel>().background = {0.16f, 0.20f, 0.28f, 0.92f};
    if (caption) {
        Object& line = ui::label(screen, std::string(name) + " caption", caption,
                                 {{0, 0.5f}, {115, height / 2 - 26}, {200, 28}, Vec2(0.5f)}, &panel);
        line.get<Label>().align = Align::Center;
        line.get<Label>().fontSize = 17;
        line.get<Label>().textColor = ui::kLightInk;
    }
    return panel;
}

// Button i of a panel's column, from the top.
ui::Place inPanel(const Object& panel, int i, bool captioned = false) {
    const float top = panel.get<Panel>().size.y / 2 - 40 - (captioned ? kCaptionHeight : 0);
    return {{0, 0.5f}, {115, top - 64.0f * static_cast<float>(i)}, {200, 54}, Vec2(0.5f)};
}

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
    frameModels(camera, kOrbitalExtent * 1.25f);
    Ref<Orbitals> orbitals = viewer;

    // Fitted or true sizes, for every orbital built so far and those to come.
    Ref<OrbitalSizes> sizes = screen.create("Sizes").add<OrbitalSizes>();
    Object& toggle = ui::button(screen, "ToScaleToggle", "", ui::bottomRight({-16, 92}, {200, 54}),
                                {bind(sizes, &OrbitalSizes::toggleToScale)});
    Object& note = ui::label(screen, "ScaleNote", "", ui::bottomCenter({0, 56}, {900, 30}));
    note.get<Label>().align = Align::Center;
    note.get<Label>().fontSize = 18;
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
    Object& families = menuPanel(screen, "Families", 5);
    groups->ImportantUI = {families};
    const struct {
        const char* name;
        const char* text;
        int first, count;
        const char* caption;
    } family[] = {{"pFamily", "p orbitals \xE2\x80\xBA", 1, 3, nullptr},
                  {"dFamily", "d orbitals \xE2\x80\xBA", 4, 5, nullptr},
                  {"fFamily", "f orbitals \xE2\x80\xBA", 9, 7, "The cubic set of seven"}};
    ui::button(screen, "sOrbital", "1s orbital", inPanel(families, 0), chooseActions(entries[0]), &families);
    // A screen that sent the student here for one subshell (the periodic
    // table's "See its orbitals") opens on that family's first orbital.
    std::vector<Action> requested;
    const char subshell = std::exchange(screen.engine().runState<OrbitalRequest>().subshell, 0);
    int row = 1;
    for (const auto& f : family) {
        // Each family's sub-menu panel is listed in the shared sub-menu group
        // (so one removeSubUI closes whichever is open) and has a group of its
        // own to open just that panel.
        Object& panel = menuPanel(screen, (std::string(f.name) + " menu").c_str(), f.count + 1, f.caption);
        const bool captioned = f.caption != nullptr;
        Ref<UI_update> own = panel.add<UI_update>();
        own->subMolecules = {panel};
        groups->subMolecules.emplace_back(panel);
        for (int i = 0; i < f.count; ++i) {
            const Entry& e = entries[f.first + i];
            ui::button(screen, std::string(e.name) + " button", e.text, inPanel(panel, i, captioned),
                       chooseActions(e), &panel);
        }
        ui::button(screen, std::string(f.name) + " back", "\xE2\x80\xB9 Families", inPanel(panel, f.count, captioned),
                   {bind(groups, &UI_update::removeSubUI), bind(groups, &UI_update::restoreImportantUI)}, &panel);
        const std::vector<Action> open{bind(groups, &UI_update::removeImportantUI), bind(own, &UI_update::restoreSubUI)};
        ui::button(screen, f.name, f.text, inPanel(families, row++), open, &families);
        panel.setShown(false);
        if (f.name[0] == subshell) {
            requested = chooseActions(entries[f.first]);
            requested.insert(requested.end(), open.begin(), open.end());
        }
    }
    ui::button(screen, "HideOrbital", "Hide orbital", inPanel(families, 4),
               {bind(orbitals, &Orbitals::deactivateCurrentModel)}, &families);

    Object& legend = ui::label(screen, "Legend",
                               "Warm lobes: \xCF\x88 > 0 \xC2\xB7 blue lobes: \xCF\x88 < 0 \xC2\xB7 axes x red, y green, z blue",
                               ui::bottomCenter({0, 24}, {900, 30}));
    legend.get<Label>().align = Align::Center;
    legend.get<Label>().fontSize = 18;

    // The pointer marker, on the widget layer, shown while the sub-menu is closed.
    Object& marker = ui::panel(screen, "PointerMarker", ui::center({0, 0}, {18, 18}));
    auto& dot = marker.get<Panel>();
    dot.background = {1.0f, 1.0f, 1.0f, 0.55f};
    dot.rounding = 9;
    dot.blocksPointer = false;
    marker.add<TouchPosFollower>();
    viewer.rotationFollower = marker;
    for (const Action& a : requested) runGuarded(a);
}

}  // namespace atomscope
