#include "appdata/messages.h"
#include "navigation/screen_names.h"
#include "screens/all_screens.h"
#include "screens/viewer_screen.h"
#include "viewing/rotation.h"
#include "viewing/single_molecule_scenes.h"

namespace atomscope {

namespace {

// A screen with one model turned by one finger (or a mouse drag); `heading`
// is the id of its text.
void singleModel(Screen& screen, const char* heading, const char* backTarget, const char* file, const char* name,
                 bool explainShape = false) {
    Object& camera = viewerFrame(screen, tr(heading), backTarget, true);
    float radius = 1.0f;
    const std::vector<ModelFile<SingleMoleculeScenes>> models{{&SingleMoleculeScenes::current, file, name}};
    auto& viewer = modelViewer<SingleMoleculeScenes>(screen, camera, models, radius);
    if (explainShape) shapeGuide(screen, viewer, models);
    viewerLayout(screen, camera, radius);
}

}  // namespace

void buildAromatics(Screen& screen) {
    singleModel(screen, "shapes.single.benzene.name", screens::kModelsMenu, "benzene", "Benzene", true);
}

void buildEthers(Screen& screen) {
    singleModel(screen, "shapes.single.diethyl_ether.name", screens::kMoleculeCubes, "diethyl-ether", "Diethyl ether");
}

// The chair of cyclohexane, turned by a drag or by four arrow buttons.
void buildCyclohexane(Screen& screen) {
    Object& camera = viewerFrame(screen, tr("shapes.single.cyclohexane.name"), screens::kModelsMenu, true);
    screen.findAny("Hint")->get<Label>().setText(tr("ui.viewer.hint_arrows"));
    float radius = 1.0f;
    auto& rotation = modelViewer<Rotation>(screen, camera, {{&Rotation::current, "cyclohexane", "Cyclohexane"}}, radius);
    rotation.rotationSpeed = 15.0f;
    rotation.dragSpeed = kViewerRotationSpeed;
    ui::Stack controls;
    arrowsRow(controls, rotationArrows(screen, rotation));
    viewerLayout(screen, camera, radius, std::move(controls), 260.0f);
}

}  // namespace atomscope
