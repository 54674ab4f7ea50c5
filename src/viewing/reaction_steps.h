#pragma once
// A reaction mechanism shown step by step: reactants, intermediates or
// transition state, products. Each step is a model of its own, or a group of
// models shown side by side as alternatives (the two paths of an addition):
// a step's children that have children of their own are such models. A turn
// of such a step turns each of its models about its own middle: they keep
// their places on the screen. Where the atoms of two steps correspond
// (same names within the same model, as molecule files listing the atoms in
// the same order give them), moving between the steps slides the atoms from
// the old places to the new, the bonds appearing on arrival. The previous and
// next buttons are disabled at the first and the last step. One finger turns
// the shown step, two fingers zoom.
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/widgets.h"

namespace atomscope {

class ReactionSteps : public Component {
public:
    Ref<Camera> cam;
    Ref<Object> current;  // the step shown and turned
    float rotationSpeed = 0.0f;
    float zoomSpeed = 0.0f;
    std::vector<Ref<Object>> steps;
    std::vector<std::string> captions;  // one line per step
    Ref<Label> caption;
    Ref<Label> stepCounter;  // "Step 2 of 3"
    Ref<Button> previousButton;
    Ref<Button> nextButton;
    float morphSeconds = 0.8f;

    void start() override;
    void update() override;
    void nextStep();
    void previousStep();
    void showStep(int step);

    int step() const { return step_; }
    bool morphing() const { return !sliding_.empty(); }

private:
    struct Slide {
        Ref<Object> atom;
        Vec3 from, to;
    };
    struct Placed {
        Ref<Object> part;
        Vec3 offset;  // from the step's middle, in the world
    };
    void finishMorph();
    void slideFrom(Object& previous, Object& target);
    void keepInPlace();

    int step_ = 0;
    std::vector<Slide> sliding_;
    std::vector<Ref<Object>> waitingBonds_;
    float morphTime_ = 0.0f;
    std::vector<std::vector<Placed>> layouts_;  // per step; empty for a step of one model
};

}  // namespace atomscope
