#pragma once
// AnimationPlayer plays named states on its object. A state tweens the
// object's position from wherever it is when the state starts to `to` over
// `duration` seconds; `to` is relative to the anchor point of the object's
// widget (or the origin for non-widget objects), so an animated panel still
// lands right after a resize, and playing a state again where it already
// ended moves nothing.
#include <map>
#include <string>

#include "platform/object.h"

namespace atomscope {

struct AnimationState {
    Vec3 to{0.0f};
    float duration = 0.3f;
};

class AnimationPlayer : public Attachment {
public:
    std::map<std::string, AnimationState> states;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Starts a state from its beginning; an unknown name moves nothing. A
    // disabled player remembers the state but does not advance it.
    void play(const std::string& state);
    const std::string& lastPlayed() const { return last_; }
    int playCount() const { return plays_; }
    bool running() const { return running_; }

    // Called by the frame loop.
    void advance(float seconds);

private:
    void apply(const AnimationState& state, float t);
    Vec3 anchorPoint() const;

    bool enabled_ = true;
    std::string last_;
    int plays_ = 0;
    bool running_ = false;
    float time_ = 0.0f;
    Vec3 start_{0.0f};  // where the running state began, relative to the anchor point
};

}  // namespace atomscope
