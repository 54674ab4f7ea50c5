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
    if (running_ && enabled_) apply(states.at(state), 0.0f);
}

void AnimationPlayer::advance(float seconds) {
    if (!running_ || !enabled_) return;
    const AnimationState& state = states.at(last_);
    time_ += seconds;
    const float t = state.duration > 0.0f ? std::min(1.0f, time_ / state.duration) : 1.0f;
    apply(state, t);
    if (t >= 1.0f) running_ = false;
}

void AnimationPlayer::apply(const AnimationState& state, float t) {
    Object& o = object();
    const Widget* w = o.find<Widget>();
    const Vec3 anchorPoint = w ? Vec3(w->anchor * o.screen().size(), 0.0f) : Vec3(0.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    o.setPosition(anchorPoint + state.from + (state.to - state.from) * eased);
}

}  // namespace atomscope
