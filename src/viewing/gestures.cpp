#include "viewing/gestures.h"

#include <algorithm>
#include <cmath>

namespace atomscope {

namespace {

const Vec3 kDownAxis{0.0f, -1.0f, 0.0f};
const Vec3 kRightAxis{1.0f, 0.0f, 0.0f};

// Touches 0 and 1: previous distance - current distance (positive when the
// fingers move together), and the current distance.
void pinchZoom(const Input& input, const GestureTarget& t) {
    const Touch& a = input.touch(0);
    const Touch& b = input.touch(1);
    const float previous = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = glm::distance(a.position, b.position);
    const float deltaMagnitudeDiff = previous - now;
    Zoom(t.cam, deltaMagnitudeDiff, t.zoomSpeed, now);
}

void wheelZoom(const Input& input, const GestureTarget& t) {
    // 200 notches take any field of view to either end of its range; more
    // would overflow the scale.
    const float notches = std::clamp(input.axis("Mouse ScrollWheel") / InputTracker::kWheelAxisPerNotch, -200.0f, 200.0f);
    zoomByScale(t.cam.get(), std::pow(kWheelNotchScale, notches * t.zoomSpeed));
}

void turn(const Ref<Object>& current, float h, float v) {
    if (!std::isfinite(h) || !std::isfinite(v)) return;
    Object& model = current.get();
    model.rotateAround(kDownAxis, h);
    model.rotateAround(kRightAxis, v);
}

void turnStep(const Input& input, const GestureTarget& t) {
    const float h = input.axis("Mouse X") * t.rotationSpeed;
    const float v = input.axis("Mouse Y") * t.rotationSpeed;
    turn(t.current, h, v);
}

}  // namespace

void Zoom(const Ref<Camera>& cam, float deltaMagnitudeDiff, float speed, float distance) {
    Camera& camera = cam.get();
    zoomByScale(camera, std::pow((distance + deltaMagnitudeDiff) / distance, speed));
}

void zoomByScale(Camera& camera, float scale) {
    const float from = std::clamp(camera.fieldOfView(), kMinFieldOfView, kMaxFieldOfView);
    if (!std::isfinite(from)) return;
    const float halfTangent = std::tan(glm::radians(from) * 0.5f) * scale;
    const float fov = glm::degrees(2.0f * std::atan(halfTangent));
    const bool usable = std::isfinite(scale) && scale > 0.0f && std::isfinite(fov);
    camera.setFieldOfView(usable ? std::clamp(fov, kMinFieldOfView, kMaxFieldOfView) : from);
}

void handleGestures(GestureForm form, const Input& input, const GestureTarget& t) {
    // A drag that began on a widget moves the widget, not the model.
    if (input.pressOnWidget()) return;
    const int touches = input.touchCount();
    const bool wheelMoved = input.axis("Mouse ScrollWheel") != 0.0f;
    switch (form) {
        case GestureForm::Standard:
            if (touches >= 2) pinchZoom(input, t);
            else turnStep(input, t);
            break;
        case GestureForm::TouchAware:
            if (input.touchSupported()) {
                if (touches >= 2) pinchZoom(input, t);
                else if (touches == 1) turnStep(input, t);
            } else {
                const float h = input.axis("Mouse X") * t.rotationSpeed;
                const float v = input.axis("Mouse Y") * t.rotationSpeed;
                if (h < -kTurnDeadZone || h > kTurnDeadZone || v < -kTurnDeadZone || v > kTurnDeadZone)
                    turn(t.current, h, v);
                wheelZoom(input, t);
                return;
            }
            break;
        case GestureForm::OneFinger:
            if (touches >= 2) pinchZoom(input, t);
            else if (touches == 1) turnStep(input, t);
            break;
        case GestureForm::PinchOnly:
            if (touches >= 2) pinchZoom(input, t);
            break;
    }
    if (wheelMoved && touches < 2) wheelZoom(input, t);
}

}  // namespace atomscope
