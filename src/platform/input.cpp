#include "platform/input.h"

#include <algorithm>
#include <cmath>

namespace atomscope {

namespace {

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

Vec2 bounded(Vec2 p) {
    const float limit = InputTracker::kCoordinateLimit;
    return glm::clamp(p, Vec2(-limit), Vec2(limit));
}

}  // namespace

float Input::axis(std::string_view name) const {
    if (name == "Mouse X") return axes_.x;
    if (name == "Mouse Y") return axes_.y;
    if (name == "Mouse ScrollWheel") return wheel_;
    return 0.0f;
}

void InputTracker::pointerMoved(Vec2 pixel) {
    if (!finite(pixel)) return;
    pixel = bounded(pixel);
    if (held_ && mouseReference_) dragged_ += pixel - mouse_;
    mouse_ = pixel;
    mouseReference_ = true;
    pointer_ = pixel;
}

void InputTracker::press(Vec2 at) {
    if (!pressedSinceFrame_) pressedAt_ = at;  // the first press of the frame is the tap
    pressedSinceFrame_ = true;
}

void InputTracker::pointerPressed() {
    press(pointer_);
    fingerPress_ = false;
    held_ = true;
}

void InputTracker::pointerReleased() { held_ = false; }

void InputTracker::wheel(float notches) { scroll(notches * kWheelAxisPerNotch); }

void InputTracker::scroll(float axisValue) {
    if (std::isfinite(axisValue)) wheelAxis_ = std::clamp(wheelAxis_ + axisValue, -kCoordinateLimit, kCoordinateLimit);
}

void InputTracker::touchMoved(int id, Vec2 pixel) {
    if (!finite(pixel)) return;
    pixel = bounded(pixel);
    touchSupported_ = true;
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const TrackedTouch& t) { return t.id == id; });
    if (it != touches_.end()) {
        it->position = pixel;
    } else {
        if (touches_.empty()) {
            press(pixel);
            fingerPress_ = true;
        } else if (fingerPress_) {
            pressedSinceFrame_ = false;  // a second finger in the same frame: a pinch, no tap
        }
        touches_.push_back({id, pixel, pixel});
    }
    if (touches_.size() == 1) pointer_ = pixel;
}

void InputTracker::touchEnded(int id) {
    std::erase_if(touches_, [id](const TrackedTouch& t) { return t.id == id; });
}

void InputTracker::setBackHeld(bool held) {
    backPressedSinceFrame_ = backPressedSinceFrame_ || (held && !backHeld_);
    backHeld_ = held;
}

void InputTracker::setKeyHeld(Key key, bool held) {
    const auto k = static_cast<std::size_t>(key);
    keysPressedSinceFrame_[k] = keysPressedSinceFrame_[k] || (held && !keysHeld_[k]);
    keysHeld_[k] = held;
}

Input InputTracker::nextFrame() {
    Input in;
    in.touchSupported_ = touchSupported_;
    for (auto& t : touches_) {
        in.touches_.push_back({t.id, t.position, t.position - t.lastFramePosition});
        t.lastFramePosition = t.position;
    }
    const bool mouseTouch = mouseTouch_ && (held_ || pressedSinceFrame_) && touches_.empty();
    if (mouseTouch) in.touches_.push_back({-1, pointer_, mouseTouchDown_ ? dragged_ : Vec2(0.0f)});
    mouseTouchDown_ = mouseTouch;
    if (in.touches_.size() == 1) {
        // One finger (or the mouse standing in for it) is the pointer.
        const Touch& t = in.touches_.front();
        pointer_ = t.position;
        in.axes_ = t.deltaPosition * (mouseTouch ? kMouseAxisPerPixel : kTouchAxisPerPixel);
    } else if (in.touches_.empty()) {
        in.axes_ = dragged_ * kMouseAxisPerPixel;
    }
    dragged_ = Vec2(0.0f);
    in.pointerDown_ = pressedSinceFrame_;
    in.pointer_ = pressedSinceFrame_ ? pressedAt_ : pointer_;
    in.wheel_ = wheelAxis_;
    in.pointerHeld_ = held_ || !touches_.empty();
    in.backHeld_ = backHeld_;
    in.backPressed_ = backPressedSinceFrame_;
    in.keysHeld_ = keysHeld_;
    in.keysPressed_ = keysPressedSinceFrame_;
    keysPressedSinceFrame_ = {};
    wheelAxis_ = 0.0f;
    pressedSinceFrame_ = false;
    fingerPress_ = false;
    backPressedSinceFrame_ = false;
    return in;
}

}  // namespace atomscope
