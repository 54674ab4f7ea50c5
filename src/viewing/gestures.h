#pragma once
// The gesture routine shared by every viewer: the pointer's movement turns
// the current model about world axes, two fingers (or on some viewers the
// scroll wheel) zoom the camera by its vertical field of view, kept within
// 0.1 to 179 degrees. Each viewer class calls it from its own per-frame step
// with its own form.
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/object.h"

namespace atomscope {

enum class GestureForm {
    Standard,    // 2+ touches zoom, otherwise the pointer axes turn (every frame)
    TouchAware,  // touch devices: 2+ zoom, 1 turns, 0 nothing; mouse: dead zone turn + wheel zoom
    OneFinger,   // 2+ zoom, exactly 1 turns, 0 nothing
    PinchOnly,   // 2+ zoom, otherwise nothing
};

inline constexpr float kMinFieldOfView = 0.1f;
inline constexpr float kMaxFieldOfView = 179.0f;
inline constexpr float kTurnDeadZone = 0.02f;

// field of view += deltaMagnitudeDiff * speed, then clamped. Throws
// MissingReference at its first step when `cam` is unset.
void zoomCamera(const Ref<Camera>& cam, float deltaMagnitudeDiff, float speed);

// The viewer's fields that the routine reads; the references are the
// component's own, so an unset one stops the routine where it is first used.
struct GestureTarget {
    const Ref<Camera>& cam;
    const Ref<Object>& current;
    float rotationSpeed;
    float zoomSpeed;
};

void handleGestures(GestureForm form, const Input& input, const GestureTarget& target);

}  // namespace atomscope
