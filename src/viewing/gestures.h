#pragma once
// The gesture routine shared by every viewer: the pointer's movement turns
// the current model about world axes, two fingers or the scroll wheel zoom
// the camera by its vertical field of view, kept within 0.1 to 179 degrees.
// Each viewer class calls it from its own per-frame step with its own form.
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
// Every form also zooms by the scroll wheel when it moves: a mouse cannot
// pinch. The touch-aware form's mouse branch zooms by it in every frame.

inline constexpr float kMinFieldOfView = 0.1f;
inline constexpr float kMaxFieldOfView = 179.0f;
inline constexpr float kTurnDeadZone = 0.02f;
// One notch of the wheel (an axis value of 10) changes the apparent size by
// this factor, a notch either way by its inverse, so notches in and out by
// turns keep the size where it was (a pinch-like 1 + 10/100 and 1 - 10/100
// would creep inwards by 1 % a pair).
inline constexpr float kWheelNotchScale = 1.1f;

// Zoom as a photo viewer does: the apparent size of the model follows the
// ratio of the fingers' distances. `deltaMagnitudeDiff` is the previous
// minus the current distance, `distance` the current one; the tangent of
// half the field of view (the inverse of the apparent size) is scaled by
// (previous / current) ^ speed, so with speed 1 what lies under the fingers
// stays under them. The result is clamped to 0.1..179 degrees (a field of
// view outside that range is clamped by any call); a scale or result that
// is not finite changes nothing. Throws MissingReference at its first step
// when `cam` is unset.
void Zoom(const Ref<Camera>& cam, float deltaMagnitudeDiff, float speed, float distance);

// The zoom step under Zoom: the tangent of half the field of view scaled by
// `scale` (below 1 the model looks larger), clamped as Zoom clamps; a scale
// or result that is not finite changes nothing.
void zoomByScale(Camera& camera, float scale);

// The viewer's fields that the routine reads; the references are the
// component's own, so an unset one stops the routine where it is first used.
struct GestureTarget {
    const Ref<Camera>& cam;
    const Ref<Object>& current;
    float rotationSpeed;
    float zoomSpeed;  // exponent of the distance ratio (1: the size follows the fingers)
};

void handleGestures(GestureForm form, const Input& input, const GestureTarget& target);

}  // namespace atomscope
