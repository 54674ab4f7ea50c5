#include "navigation/menu_selectors.h"
#include "navigation/screen_names.h"
#include "platform/renderer.h"
#include "screens/all_screens.h"
#include "screens/ui.h"
#include "viewing/screen_label.h"

namespace atomscope {

namespace {

struct Cube {
    const char* name;     // what a tap recognises
    const char* caption;  // what a student reads beneath it
    Color color;
};

// A row of tilted cubes with their captions, in front of the camera.
void cubeRow(Screen& screen, Camera& camera, const std::vector<Cube>& cubes) {
    const float spacing = 3.2f;
    const float first = -spacing * static_cast<float>(cubes.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < cubes.size(); ++i) {
        const Cube& c = cubes[i];
        Object& cube = screen.create(c.name);
        cube.setPosition({first + spacing * static_cast<float>(i), 0.3f, 0});
        cube.setLocalScale(Vec3(1.5f));
        cube.rotateEuler({-20, 35, 0});
        cube.add<MeshRenderer>(Mesh::box(), makeMaterial(c.name, c.color));
        cube.add<Collider>(Collider::box());
        Object& caption = ui::label(screen, std::string(c.name) + " caption", c.caption, ui::center({0, 0}, {240, 60}));
        auto& text = caption.get<Label>();
        text.align = Align::Center;
        text.wrap = true;
        text.fontSize = 24;
        auto& follow = caption.add<ScreenLabel>();
        follow.cam = camera;
        follow.target = cube;
        follow.offset = {0, -140};
    }
}

Camera& cubeCamera(Screen& screen) {
    return ui::camera(screen, {0, 0, -10}, 50, {0.09f, 0.13f, 0.21f, 1}).get<Camera>();
}

Object& hint(Screen& screen, const char* text) {
    Object& o = ui::label(screen, "Hint", text, ui::bottomCenter({0, 40}, {800, 36}));
    o.get<Label>().align = Align::Center;
    o.get<Label>().textColor = {0.70f, 0.78f, 0.88f, 1};
    return o;
}

}  // namespace

// Tap a cube to open its family of molecules.
void buildMoleculeCubes(Screen& screen) {
    Camera& camera = cubeCamera(screen);
    ui::backButton(screen, screens::kModelsMenu);
    ui::heading(screen, "Molecule cubes");
    hint(screen, "Tap a cube to open its molecules");
    cubeRow(screen, camera,
            {{"sulphur cube", "Sulphur compounds", {0.93f, 0.82f, 0.22f, 1}},
             {"xenon cube", "Xenon compounds", {0.30f, 0.66f, 0.76f, 1}},
             {"ethers cube", "Ethers", {0.85f, 0.45f, 0.35f, 1}},
             {"biomolecules cube", "Biomolecules", {0.40f, 0.75f, 0.40f, 1}}});
    screen.create("Selection").add<ProMoleculesSelection>();
}

// Tap a cube to step through a reaction mechanism.
void buildReactionCubes(Screen& screen) {
    Camera& camera = cubeCamera(screen);
    ui::backButton(screen, screens::kMainMenu);
    ui::heading(screen, "Reactions");
    hint(screen, "Tap a cube to follow its mechanism step by step");
    cubeRow(screen, camera,
            {{"markownikoff cube", "Addition of HBr to propene (Markovnikov's rule)", {0.80f, 0.40f, 0.30f, 1}},
             {"grignard cube", "Forming a Grignard reagent", {0.50f, 0.80f, 0.30f, 1}},
             {"sn2 cube", "SN2 substitution", {0.35f, 0.50f, 0.85f, 1}}});
    screen.create("Selection").add<ReactionMenuSelection>();
}

}  // namespace atomscope
