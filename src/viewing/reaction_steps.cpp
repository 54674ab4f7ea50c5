#include "viewing/reaction_steps.h"

#include <algorithm>
#include <map>

#include "platform/engine.h"
#include "viewing/gestures.h"

namespace atomscope {

namespace {
bool isBond(const Object& o) { return o.name().rfind("bond", 0) == 0; }
}  // namespace

void ReactionSteps::start() { showStep(0); }

void ReactionSteps::update() {
    if (!sliding_.empty()) {
        morphTime_ += engine().deltaTime();
        const float t = std::min(1.0f, morphTime_ / std::max(morphSeconds, 1e-3f));
        const float eased = t * t * (3.0f - 2.0f * t);
        for (const Slide& s : sliding_) s.atom->setLocalPosition(s.from + (s.to - s.from) * eased);
        if (t >= 1.0f) finishMorph();
    }
    handleGestures(GestureForm::OneFinger, input(), {cam, current, rotationSpeed, zoomSpeed});
}

void ReactionSteps::finishMorph() {
    for (const Slide& s : sliding_) s.atom->setLocalPosition(s.to);
    for (const auto& b : waitingBonds_) b->setShown(true);
    sliding_.clear();
    waitingBonds_.clear();
}

void ReactionSteps::nextStep() { showStep(step_ + 1); }
void ReactionSteps::previousStep() { showStep(step_ - 1); }

void ReactionSteps::showStep(int step) {
    if (steps.empty()) return;
    step = std::clamp(step, 0, static_cast<int>(steps.size()) - 1);
    if (!sliding_.empty()) finishMorph();
    Object& target = steps[static_cast<std::size_t>(step)].get();
    Object* previous = current.getOrNull();
    if (previous && previous != &target) {
        previous->setShown(false);
        target.setRotation(previous->rotation());  // the view keeps its turn
        // Atoms with the same name slide from where they stood in the old step.
        std::map<std::string, Vec3> before;
        for (const Object* a : previous->children())
            if (!isBond(*a)) before[a->name()] = a->localPosition();
        for (Object* a : target.children()) {
            if (isBond(*a)) continue;
            const auto it = before.find(a->name());
            if (it == before.end()) continue;
            sliding_.push_back({*a, it->second, a->localPosition()});
            a->setLocalPosition(it->second);
        }
        if (!sliding_.empty()) {
            for (Object* b : target.children())
                if (isBond(*b) && b->shownSelf()) {
                    b->setShown(false);
                    waitingBonds_.emplace_back(*b);
                }
            morphTime_ = 0.0f;
        }
    }
    target.setShown(true);
    current = target;
    step_ = step;
    if (static_cast<std::size_t>(step) < captions.size()) caption->setText(captions[static_cast<std::size_t>(step)]);
    stepCounter->setText("Step " + std::to_string(step + 1) + " of " + std::to_string(steps.size()));
}

}  // namespace atomscope
