#include "platform/input.h"

#include <algorithm>

namespace atomscope {

float Input::axis(std::string_view name) const {
    if (name == "Mouse X") return axes_.x;
    if (name == "Mouse Y") return axes_.y;
    if (name == "Mouse ScrollWheel") return wheel_;
    return 0.0f;
}

void InputTracker::pointerMoved(Vec2 pixel) { pointer_ = pixel; }

void InputTracker::pointerPressed() {
    pressedSinceFrame_ = true;
    held_ = true;
}

void InputTracker::pointerReleased() { held_ = false; }

void InputTracker::wheel(float notches) { wheelAxis_ += notches * kWheelAxisPerNotch; }

void InputTracker::scroll(float axisValue) { wheelAxis_ += axisValue; }

void InputTracker::touchMoved(int id, Vec2 pixel) {
    touchSupported_ = true;
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const TrackedTouch& t) { return t.id == id; });
    if (it == touches_.end()) touches_.push_back({id, pixel, pixel, true});
    else it->position = pixel;
}

void InputTracker::touchEnded(int id) {
    std::erase_if(touches_, [id](const TrackedTouch& t) { return t.id == id; });
}

Input InputTracker::nextFrame() {
    Input in;
    in.touchSupported_ = touchSupported_;
    bool touchBegan = false;
    for (auto& t : touches_) {
        in.touches_.push_back({t.id, t.position, t.position - t.lastFramePosition});
        t.lastFramePosition = t.position;
        touchBegan = touchBegan || t.isNew;
        t.isNew = false;
    }
    const bool mouseTouch = mouseTouch_ && (held_ || pressedSinceFrame_) && touches_.empty();
    if (mouseTouch) {
        const Vec2 last = mouseTouchDown_ ? mouseTouchLast_ : pointer_;
        in.touches_.push_back({-1, pointer_, pointer_ - last});
        mouseTouchLast_ = pointer_;
    }
    mouseTouchDown_ = mouseTouch;
    if (in.touches_.size() == 1) {
        // One finger is the pointer.
        const Touch& t = in.touches_.front();
        pointer_ = t.position;
        in.axes_ = t.deltaPosition * kPointerAxisPerPixel;
    } else if (in.touches_.empty()) {
        in.axes_ = (pointer_ - lastFramePointer_) * kPointerAxisPerPixel;
    }
    lastFramePointer_ = pointer_;
    in.pointer_ = pointer_;
    in.wheel_ = wheelAxis_;
    in.pointerDown_ = pressedSinceFrame_ || (touchBegan && in.touches_.size() == 1);
    in.pointerHeld_ = held_ || !touches_.empty();
    in.backHeld_ = backHeld_;
    wheelAxis_ = 0.0f;
    pressedSinceFrame_ = false;
    return in;
}

}  // namespace atomscope
