#pragma once
// What the components may ask of the user's input in one frame, and the
// tracker through which front ends turn events into that per-frame answer.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace atomscope {

struct Touch {
    int id = 0;
    Vec2 position{0.0f};       // pixels
    Vec2 deltaPosition{0.0f};  // movement since the last frame, pixels
};

class Input {
public:
    bool touchSupported() const { return touchSupported_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    // "Mouse X", "Mouse Y" (pointer movement) and "Mouse ScrollWheel"; any
    // other name reads 0.
    float axis(std::string_view name) const;
    bool pointerDown() const { return pointerDown_; }  // went down in this frame
    bool pointerHeld() const { return pointerHeld_; }  // a button or a finger is down
    Vec2 pointerPosition() const { return pointer_; }
    bool backHeld() const { return backHeld_; }

private:
    friend class InputTracker;
    bool touchSupported_ = false;
    std::vector<Touch> touches_;
    Vec2 axes_{0.0f};
    float wheel_ = 0.0f;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    Vec2 pointer_{0.0f};
    bool backHeld_ = false;
};

// Collects events between frames; nextFrame() yields the next frame's Input.
// Axes: 0.1 per pointer pixel, as common engines scale them, and 10 per wheel
// notch, so that one zoom speed (degrees per pixel of pinch, or per unit of
// wheel axis) gives a useful step for both: 0.2 gives 20 degrees for a 100 px
// pinch and 2 degrees per notch. A notch towards the user reads positive.
// A single touch drives the pointer (position, axes, press) as a mouse would.
// Touch support is reported from the first touch on, or when set.
class InputTracker {
public:
    static constexpr float kPointerAxisPerPixel = 0.1f;
    static constexpr float kWheelAxisPerNotch = 10.0f;

    void pointerMoved(Vec2 pixel);
    void pointerPressed();
    void pointerReleased();
    void wheel(float notches);
    void scroll(float axisValue);  // adds straight to the scroll-wheel axis
    void touchMoved(int id, Vec2 pixel);  // appears or moves
    void touchEnded(int id);
    void setBackHeld(bool held) { backHeld_ = held; }
    void setTouchSupported(bool supported) { touchSupported_ = supported; }
    // On the desktop the mouse stands in for touch: while the primary button
    // is held (and no finger is down) a drag also counts as one touch, so
    // viewers that turn only by a finger turn by a mouse drag too.
    void setMouseStandsInForTouch(bool on) { mouseTouch_ = on; }

    Input nextFrame();
    Vec2 pointer() const { return pointer_; }

private:
    struct TrackedTouch {
        int id;
        Vec2 position;
        Vec2 lastFramePosition;
        bool isNew;
    };
    Vec2 pointer_{0.0f};
    Vec2 lastFramePointer_{0.0f};
    float wheelAxis_ = 0.0f;
    bool pressedSinceFrame_ = false;
    bool held_ = false;
    bool backHeld_ = false;
    bool touchSupported_ = false;
    bool mouseTouch_ = false;
    Vec2 mouseTouchLast_{0.0f};
    bool mouseTouchDown_ = false;
    std::vector<TrackedTouch> touches_;
    std::vector<int> endedTouches_;
};

}  // namespace atomscope
