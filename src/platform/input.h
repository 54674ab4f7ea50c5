#pragma once
// What the components may ask of the user's input in one frame, and the
// tracker through which front ends turn events into that per-frame answer.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace atomscope {

// The desktop's keyboard shortcuts: arrows turn, + and − zoom, R resets the
// view, Backspace goes back.
enum class Key { Left, Right, Up, Down, ZoomIn, ZoomOut, ResetView, Back };
inline constexpr int kKeyCount = 8;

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
    // The press now held began on a widget: the drag is the widget's (a
    // slider's knob), not the 3D scene's. Set by the engine each frame.
    bool pressOnWidget() const { return pressOnWidget_; }
    void setPressOnWidget(bool onWidget) { pressOnWidget_ = onWidget; }
    // In a frame where the pointer went down, where it went down (a pointer
    // moved on within the frame still taps where it pressed).
    Vec2 pointerPosition() const { return pointer_; }
    bool backHeld() const { return backHeld_; }
    bool backPressed() const { return backPressed_; }  // went down in this frame
    bool keyHeld(Key k) const { return keysHeld_[static_cast<int>(k)]; }
    bool keyPressed(Key k) const { return keysPressed_[static_cast<int>(k)]; }  // went down in this frame
    // Something took the back key and the Back shortcut (an open panel they
    // closed): the rest of the frame sees them up.
    void takeBack() {
        backHeld_ = backPressed_ = false;
        keysHeld_[static_cast<int>(Key::Back)] = keysPressed_[static_cast<int>(Key::Back)] = false;
    }
    // Something over the screen took the pointer (a dropdown's open list,
    // whose entry is being picked): the rest of the frame sees no press,
    // drag, touch or wheel, so nothing under the list acts on it too.
    void takePointer() {
        touches_.clear();
        axes_ = Vec2(0.0f);
        wheel_ = 0.0f;
        pointerDown_ = pointerHeld_ = false;
    }

private:
    friend class InputTracker;
    bool touchSupported_ = false;
    std::vector<Touch> touches_;
    Vec2 axes_{0.0f};
    float wheel_ = 0.0f;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pressOnWidget_ = false;
    Vec2 pointer_{0.0f};
    bool backHeld_ = false;
    bool backPressed_ = false;
    std::array<bool, kKeyCount> keysHeld_{}, keysPressed_{};
};

// Collects events between frames; nextFrame() yields the next frame's Input.
//
// Pointer axes: a finger's movement reads 0.1 per pixel, as common engines
// scale them; a mouse's reads 0.3 per pixel, so that the turn of a mouse drag
// clears the viewers' dead zone from about a pixel a frame on (a slow drag
// turns, hand jitter does not). A mouse stands in for a finger: it moves the
// axes only while its button is held, so reaching for a widget turns nothing.
// Wheel: 10 per notch, a notch towards the user reads positive.
//
// A single touch drives the pointer (position, axes, press) as a mouse would:
// the first finger down presses the pointer where it lands, also when it is
// lifted again before the frame. Touch support is reported from the first
// touch on, or when set.
//
// Coordinates that are not finite are dropped where they enter, and finite
// ones are kept within a million pixels, so no product of them overflows.
class InputTracker {
public:
    static constexpr float kTouchAxisPerPixel = 0.1f;
    static constexpr float kMouseAxisPerPixel = 0.3f;
    static constexpr float kWheelAxisPerNotch = 10.0f;
    static constexpr float kCoordinateLimit = 1e6f;

    void pointerMoved(Vec2 pixel);
    // The mouse came (back) into the window: its next position is a new
    // reference, the way outside the window is no movement.
    void pointerEntered() { mouseReference_ = false; }
    void pointerPressed();
    void pointerReleased();
    void wheel(float notches);
    void scroll(float axisValue);  // adds straight to the scroll-wheel axis
    void touchMoved(int id, Vec2 pixel);  // appears or moves
    void touchEnded(int id);
    void setBackHeld(bool held);
    void setKeyHeld(Key key, bool held);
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
    };
    void press(Vec2 at);

    Vec2 pointer_{0.0f};  // the mouse's or the single finger's
    Vec2 mouse_{0.0f};
    bool mouseReference_ = false;  // mouse_ is where the mouse last was in the window
    Vec2 dragged_{0.0f};           // mouse movement with the button held, since the frame
    float wheelAxis_ = 0.0f;
    bool pressedSinceFrame_ = false;
    Vec2 pressedAt_{0.0f};
    bool fingerPress_ = false;  // the pending press is a finger's
    bool held_ = false;
    bool backHeld_ = false;
    bool backPressedSinceFrame_ = false;
    std::array<bool, kKeyCount> keysHeld_{}, keysPressedSinceFrame_{};
    bool touchSupported_ = false;
    bool mouseTouch_ = false;
    bool mouseTouchDown_ = false;
    std::vector<TrackedTouch> touches_;
};

}  // namespace atomscope
