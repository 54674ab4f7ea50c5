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
    rotationArrows(screen, rotation);
}

}  // namespace atomscope
