#pragma once
#include "platform/camera.h"
#include "platform/component.h"

namespace atomscope {

// Keeps its widget object at the pixel where a 3D object appears (plus an
// offset), so a caption stays beside its model whatever the window's size;
// the caption shows only while its object does.
class ScreenLabel : public Component {
public:
    Ref<Camera> cam;
    Ref<Object> target;
    Vec2 offset{0.0f};

    void start() override { update(); }
    void update() override;
};

}  // namespace atomscope
