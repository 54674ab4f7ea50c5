#pragma once
#include "platform/camera.h"
#include "platform/component.h"

namespace atomscope {

// Viewer of a screen with one model and no catalogue: one finger turns it,
// two fingers zoom.
class SingleMoleculeScenes : public Component {
public:
    Ref<Camera> cam;
    Ref<Object> current;
    float rotationSpeed = 0.0f;
    float zoomSpeed = 0.0f;

    void update() override;

private:
    void handleGestures();
};

}  // namespace atomscope
