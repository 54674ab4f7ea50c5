#include "viewing/gestures.h"

#include <algorithm>

namespace atomscope {

namespace {

const Vec3 kDownAxis{0.0f, -1.0f, 0.0f};
const Vec3 kRightAxis{1.0f, 0.0f, 0.0f};

// previous distance - current distance of touches 0 and 1: positive when the
// fingers move together.
float pinchDifference(const Input& input) {
    const Touch& a = input.touch(0);
    const Touch& b = input.touch(1);
    const float previous = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    const float now = glm::distance(a.position, b.position);
    return previous - now;
}

void pinchZoom(const Input& input, const GestureTarget& t) { zoomCamera(t.cam, pinchDifference(input), t.zoomSpeed); }

void turn(const Ref<Object>& current, float h, float v) {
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

void zoomCamera(const Ref<Camera>& cam, float deltaMagnitudeDiff, float speed) {
    Camera& camera = cam.get();
    const float fov = camera.fieldOfView() + deltaMagnitudeDiff * speed;
    camera.setFieldOfView(std::clamp(fov, kMinFieldOfView, kMaxFieldOfView));
}

void handleGestures(GestureForm form, const Input& input, const GestureTarget& t) {
    const int touches = input.touchCount();
    switch (form) {
        case GestureForm::Standard:
            if (touches >= 2) pinchZoom(input, t);
            else turnStep(input, t);
            return;
        case GestureForm::TouchAware:
            if (input.touchSupported()) {
                if (touches >= 2) pinchZoom(input, t);
                else if (touches == 1) turnStep(input, t);
                return;
            } else {
                const float h = input.axis("Mouse X") * t.rotationSpeed;
                const float v = input.axis("Mouse Y") * t.rotationSpeed;
                if (h < -kTurnDeadZone || h > kTurnDeadZone || v < -kTurnDeadZone || v > kTurnDeadZone)
                    turn(t.current, h, v);
                zoomCamera(t.cam, input.axis("Mouse ScrollWheel"), t.zoomSpeed);
            }
            return;
        case GestureForm::OneFinger:
            if (touches >= 2) pinchZoom(input, t);
            else if (touches == 1) turnStep(input, t);
            return;
        case GestureForm::PinchOnly:
            if (touches >= 2) pinchZoom(input, t);
            return;
    }
}

}  // namespace atomscope
