#include "navigation/screen_names.h"
#include "screens/all_screens.h"
#include "screens/viewer_screen.h"
#include "viewing/rotation.h"
#include "viewing/single_molecule_scenes.h"

namespace atomscope {

namespace {

// A screen with one model turned by one finger (or a mouse drag).
void singleModel(Screen& screen, const char* heading, const char* backTarget, const char* file, const char* name,
                 Vec3 tilt) {
    Object& camera = viewerFrame(screen, heading, backTarget, true);
    auto& viewer = modelViewer<SingleMoleculeScenes>(screen, camera, {{&SingleMoleculeScenes::current, file, name}});
    viewer.current->rotateEuler(tilt);
}

}  // namespace

void buildAromatics(Screen& screen) {
    // Tilted towards the viewer, so the flat ring reads as a ring.
    singleModel(screen, "Benzene", screens::kModelsMenu, "benzene", "Benzene", {-60, 0, 0});
}

void buildEthers(Screen& screen) {
    singleModel(screen, "Diethyl ether", screens::kMoleculeCubes, "diethyl-ether", "Diethyl ether", {-20, 20, 0});
}

// The chair of cyclohexane, turned by four arrow buttons.
void buildCyclohexane(Screen& screen) {
    Object& camera = viewerFrame(screen, "Cyclohexane (chair)", screens::kModelsMenu, true);
    screen.findAny("Hint")->get<Label>().setText("Turn with the arrows \xC2\xB7 pinch to zoom");
    auto& rotation = modelViewer<Rotation>(screen, camera, {{&Rotation::current, "cyclohexane", "Cyclohexane"}});
    rotation.rotationSpeed = 15.0f;
    Ref<Rotation> ref = rotation;
    const struct {
        const char* name;
        const char* arrow;
        Vec2 offset;
        void (Rotation::*turn)();
    } arrows[] = {
        {"RotateUpButton", "\xE2\x86\x91", {-90, 150}, &Rotation::RotateUp},
        {"RotateLeftButton", "\xE2\x86\x90", {-160, 80}, &Rotation::RotateLeft},
        {"RotateRightButton", "\xE2\x86\x92", {-20, 80}, &Rotation::RotateRight},
        {"RotateDownButton", "\xE2\x86\x93", {-90, 10}, &Rotation::RotateDown},
    };
    for (const auto& a : arrows) {
        Object& b = ui::button(screen, a.name, a.arrow, {{1, 0}, a.offset + Vec2(0, 20), {64, 64}, Vec2(0.5f, 0)},
                               {bind(ref, a.turn)});
        b.get<Button>().fontSize = 34;
    }
}

}  // namespace atomscope
