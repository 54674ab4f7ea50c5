#include "viewing/rotation.h"

#include "viewing/gestures.h"

namespace atomscope {

void Rotation::update() { handleGestures(); }

void Rotation::handleGestures() {
    if (dragSpeed > 0.0f) atomscope::handleGestures(GestureForm::TouchAware, input(), {cam, current, dragSpeed, zoomSpeed});
    else atomscope::handleGestures(GestureForm::PinchOnly, input(), {cam, current, rotationSpeed, zoomSpeed});
}

void Rotation::turn(Vec3 eulerDegrees) { current->rotateEuler(eulerDegrees); }

void Rotation::RotateUp() { turn({currentRotation.x - rotationSpeed, currentRotation.y, currentRotation.z}); }
void Rotation::RotateDown() { turn({currentRotation.x + rotationSpeed, currentRotation.y, currentRotation.z}); }
void Rotation::RotateLeft() { turn({currentRotation.x, currentRotation.y + rotationSpeed, currentRotation.z}); }
void Rotation::RotateRight() { turn({currentRotation.x, currentRotation.y - rotationSpeed, currentRotation.z}); }

}  // namespace atomscope
