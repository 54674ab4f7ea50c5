#include "content/molecule_model.h"
#include "navigation/navigators.h"
#include "navigation/screen_names.h"
#include "screens/all_screens.h"
#include "screens/ui.h"
#include "viewing/single_molecule_scenes.h"

namespace atomscope {

// Benzene on its own: drag with one finger to turn, pinch to zoom.
void buildAromatics(Screen& screen) {
    Object& cam = ui::camera(screen, {0, 0, -12}, 50);
    ui::backButton(screen, screens::kModelsMenu);
    Object& back = screen.create("BackKey");
    back.add<BackButtonAndroid>().backScene = screens::kModelsMenu;
    ui::heading(screen, "Benzene");

    Object& model = buildMoleculeModel(screen, "benzene", "Benzene");
    model.rotateEuler({-60, 0, 0});  // tilted towards the viewer, ring seen at an angle
    auto& viewer = screen.create("Viewer").add<SingleMoleculeScenes>();
    viewer.cam = cam.get<Camera>();
    viewer.current = model;
    viewer.rotationSpeed = 0.05f;
    viewer.zoomSpeed = 0.1f;
}

}  // namespace atomscope
