#pragma once
#include "platform/camera.h"
#include "platform/component.h"

namespace atomscope {

// Viewer turned by four buttons; two fingers zoom. Each press turns
// `current` by `rotationSpeed` degrees about a world axis. Where the screen
// sets `dragSpeed`, a drag turns the model too, as on every other viewer.
class Rotation : public Component {
public:
    Ref<Camera> cam;
    Ref<Object> current;  // replaced by the crystal screens when the shown view changes
    float rotationSpeed = 0.0f;
    float zoomSpeed = 0.0f;
    float dragSpeed = 0.0f;  // radians per pointer-axis unit; 0: the buttons alone turn

    void update() override;
    void RotateUp();
    void RotateDown();
    void RotateLeft();
    void RotateRight();

private:
    void handleGestures();
    void turn(Vec3 eulerDegrees);

    // Base of the Euler angles of every press; nothing writes it.
    Quat currentRotation{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace atomscope
