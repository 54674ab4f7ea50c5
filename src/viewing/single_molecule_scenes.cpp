#include "viewing/single_molecule_scenes.h"

#include "viewing/gestures.h"

namespace atomscope {

void SingleMoleculeScenes::update() { handleGestures(); }

void SingleMoleculeScenes::handleGestures() {
    atomscope::handleGestures(GestureForm::OneFinger, input(), {cam, current, rotationSpeed, zoomSpeed});
}

}  // namespace atomscope
