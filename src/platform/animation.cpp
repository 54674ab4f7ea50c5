#include "platform/animation.h"

#include <algorithm>

#include "platform/screen.h"
#include "platform/widgets.h"

namespace atomscope {

void AnimationPlayer::play(const std::string& state) {
    last_ = state;
    ++plays_;
    time_ = 0.0f;
    running_ = states.contains(state);
    start_ = object().position() - anchorPoint();
}

void AnimationPlayer::advance(float seconds) {
    if (!running_ || !enabled_) return;
    const AnimationState& state = states.at(last_);
    time_ += seconds;
    const float t = state.duration > 0.0f ? std::min(1.0f, time_ / state.duration) : 1.0f;
    apply(state, t);
    if (t >= 1.0f) running_ = false;
}

Vec3 AnimationPlayer::anchorPoint() const {
    const Object& o = object();
    const Widget* w = o.find<Widget>();
    return w ? Vec3(w->anchor * o.screen().size(), 0.0f) : Vec3(0.0f);
}

void AnimationPlayer::apply(const AnimationState& state, float t) {
    const float eased = t * t * (3.0f - 2.0f * t);
    object().setPosition(anchorPoint() + start_ + (state.to - start_) * eased);
}

}  // namespace atomscope
