#include "viewing/keyboard_view.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/widgets.h"
#include "viewing/gestures.h"

namespace atomscope {

void KeyboardView::update() {
    const Input& in = input();
    if (in.keyPressed(Key::ResetView) && reset) reset->resetView();
    const float dt = engine().deltaTime();
    const auto held = [&](Key k) { return in.keyHeld(k) ? 1.0f : 0.0f; };
    const float yaw = held(Key::Left) - held(Key::Right), pitch = held(Key::Up) - held(Key::Down);
    if (yaw != 0.0f || pitch != 0.0f) {
        const float step = glm::radians(kTurnDegreesPerSecond) * dt;
        for (Object* o : screen().objects()) {
            if (o->parent() || !o->shown() || o->find<Widget>() || o->find<Camera>()) continue;
            if (yaw != 0.0f) o->rotateAround({0, 1, 0}, yaw * step);
            if (pitch != 0.0f) o->rotateAround({1, 0, 0}, pitch * step);
        }
    }
    const float zoom = held(Key::ZoomIn) - held(Key::ZoomOut);
    Camera* cam = screen().mainCamera();
    if (zoom == 0.0f || !cam) return;
    zoomByScale(*cam, std::exp(-zoom * kZoomPerSecond * dt));
}

}  // namespace atomscope
