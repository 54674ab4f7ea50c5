#include "viewing/reaction_steps.h"

#include <algorithm>
#include <map>

#include "platform/engine.h"
#include "viewing/gestures.h"

namespace atomscope {

namespace {

bool isBond(const Object& o) { return o.name().rfind("bond", 0) == 0; }

// The models of a step: its children that have parts of their own and are
// no bond (models side by side), or else the step itself, whose parts are
// atoms and bonds.
std::vector<Object*> modelsOf(Object& step) {
    std::vector<Object*> models;
    for (Object* child : step.children())
        if (!child->children().empty() && !isBond(*child)) models.push_back(child);
    if (models.empty()) models.push_back(&step);
    return models;
}

// An atom's name within its step: the model's name comes first where the
// step shows several models, so atoms pair up only within the same model.
std::string atomKey(const Object& step, const Object& model, const Object& atom) {
    return &model == &step ? atom.name() : model.name() + "/" + atom.name();
}

}  // namespace

void ReactionSteps::start() {
    // Models side by side keep their places on the screen however the step
    // is turned; so do their labels' anchors.
    layouts_.assign(steps.size(), {});
    for (std::size_t k = 0; k < steps.size(); ++k) {
        Object* step = steps[k].getOrNull();
        if (!step || modelsOf(*step).front() == step) continue;
        for (Object* part : step->children()) layouts_[k].push_back({*part, part->position() - step->position()});
    }
    showStep(0);
}

void ReactionSteps::keepInPlace() {
    Object* shown = current.getOrNull();
    if (!shown || static_cast<std::size_t>(step_) >= layouts_.size()) return;
    const Quat unturn = glm::inverse(shown->rotation());
    for (const Placed& p : layouts_[static_cast<std::size_t>(step_)]) {
        if (!p.part) continue;
        const Vec3 at = unturn * (p.offset / shown->lossyScale());
        if (glm::distance(at, p.part->localPosition()) > 1e-6f) p.part->setLocalPosition(at);
    }
}

void ReactionSteps::update() {
    if (!sliding_.empty()) {
        morphTime_ += engine().deltaTime();
        const float t = std::min(1.0f, morphTime_ / std::max(morphSeconds, 1e-3f));
        const float eased = t * t * (3.0f - 2.0f * t);
        for (const Slide& s : sliding_) s.atom->setLocalPosition(s.from + (s.to - s.from) * eased);
        if (t >= 1.0f) finishMorph();
    }
    keepInPlace();  // also after a turn from elsewhere (the view reset)
    handleGestures(GestureForm::OneFinger, input(), {cam, current, rotationSpeed, zoomSpeed});
    keepInPlace();
}

void ReactionSteps::finishMorph() {
    for (const Slide& s : sliding_)
        if (s.atom) s.atom->setLocalPosition(s.to);
    for (const auto& b : waitingBonds_)
        if (b) b->setShown(true);
    sliding_.clear();
    waitingBonds_.clear();
}

void ReactionSteps::nextStep() { showStep(step_ + 1); }
void ReactionSteps::previousStep() { showStep(step_ - 1); }

void ReactionSteps::slideFrom(Object& previous, Object& target) {
    std::map<std::string, Vec3> before;
    for (Object* model : modelsOf(previous))
        for (const Object* a : model->children())
            if (!isBond(*a)) before[atomKey(previous, *model, *a)] = a->localPosition();
    for (Object* model : modelsOf(target))
        for (Object* a : model->children()) {
            if (isBond(*a)) continue;
            const auto it = before.find(atomKey(target, *model, *a));
            if (it == before.end()) continue;
            sliding_.push_back({*a, it->second, a->localPosition()});
            a->setLocalPosition(it->second);
        }
    if (sliding_.empty()) return;
    for (Object* model : modelsOf(target))
        for (Object* b : model->children())
            if (isBond(*b) && b->shownSelf()) {
                b->setShown(false);
                waitingBonds_.emplace_back(*b);
            }
    morphTime_ = 0.0f;
}

void ReactionSteps::showStep(int step) {
    if (steps.empty()) return;
    step = std::clamp(step, 0, static_cast<int>(steps.size()) - 1);
    finishMorph();
    Object& target = steps[static_cast<std::size_t>(step)].get();
    Object* previous = current.getOrNull();
    if (previous && previous != &target) {
        previous->setShown(false);
        target.setRotation(previous->rotation());  // the view keeps its turn
        slideFrom(*previous, target);
    }
    target.setShown(true);
    current = target;
    step_ = step;
    keepInPlace();
    if (static_cast<std::size_t>(step) < captions.size()) caption->setText(captions[static_cast<std::size_t>(step)]);
    stepCounter->setText("Step " + std::to_string(step + 1) + " of " + std::to_string(steps.size()));
    previousButton->setEnabled(step > 0);
    nextButton->setEnabled(step + 1 < static_cast<int>(steps.size()));
}

}  // namespace atomscope
