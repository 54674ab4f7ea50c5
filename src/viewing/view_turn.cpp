#include "viewing/view_turn.h"

#include <algorithm>

#include <glm/gtx/quaternion.hpp>

#include "platform/engine.h"

namespace atomscope {

Quat ViewTurn::fromAbove(float spinDegrees) {
    // The camera looks along +z: the top faces it when +y points along -z.
    return glm::rotation(Vec3(0, 1, 0), Vec3(0, 0, -1)) * glm::angleAxis(glm::radians(spinDegrees), Vec3(0, 1, 0));
}

Quat ViewTurn::fromSide(float tiltDegrees, float spinDegrees) {
    return glm::angleAxis(glm::radians(-tiltDegrees), Vec3(1, 0, 0)) * glm::angleAxis(glm::radians(spinDegrees), Vec3(0, 1, 0));
}

void ViewTurn::turnTo(Quat to) {
    turning_ = rotation->current;
    from_ = turning_->localRotation();
    to_ = to;
    done_ = 0.0f;
}

void ViewTurn::update() {
    if (done_ >= 1.0f || !turning_) return;
    done_ = std::min(1.0f, done_ + engine().deltaTime() / std::max(seconds, 1e-3f));
    const float eased = done_ * done_ * (3.0f - 2.0f * done_);
    turning_->setLocalRotation(glm::slerp(from_, to_, eased));
}

}  // namespace atomscope
