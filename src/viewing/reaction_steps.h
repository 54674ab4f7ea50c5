#pragma once
// A reaction mechanism shown step by step and in motion between the steps:
// reactants, intermediates or transition state, products. Each step is a
// model of its own, or a group of models shown side by side as alternatives
// (the two paths of an addition): a step's children that have atoms of
// their own are such models. A turn of such a step turns each of its models
// about its own middle: they keep their places on the screen.
//
// The mechanism has a position from 0 (the first step) to the last step's
// index; whole numbers show the steps as they are built, the moments in
// between a model in motion (one per pair of steps, made at start): atoms
// travel along a ReactionPath, bonds both steps share stay drawn, bonds that
// break grow thin and fade, bonds that form appear dashed and thicken into
// their new order, and a partial bond of a transition state is reached
// continuously. The slider scrubs the position; play runs it forward,
// resting a moment on each step; previous and next glide to the steps
// before and after. Captions, the step counter and the buttons follow the
// nearest step. One finger turns what is shown, two fingers zoom, while it
// plays too. At rest (paused, nowhere to glide) nothing changes.
#include <string>
#include <vector>

#include "content/molecule.h"
#include "content/reaction_path.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/mesh.h"
#include "platform/widgets.h"

namespace atomscope {

class ReactionSteps : public Component {
public:
    Ref<Camera> cam;
    Ref<Object> current;  // the step (or the motion between two) shown and turned
    float rotationSpeed = 0.0f;
    float zoomSpeed = 0.0f;
    std::vector<Ref<Object>> steps;
    // Per step, the molecules of its models in the order of its models
    // (bonds marked partial where the step draws them so).
    std::vector<std::vector<Molecule>> species;
    std::vector<std::string> captions;  // one line per step
    Ref<Label> caption;
    Ref<Label> stepCounter;  // "Step 2 of 3"
    Ref<Button> previousButton;
    Ref<Button> nextButton;
    Ref<Slider> slider;       // 0 to the last step's index
    Ref<Button> playButton;   // "Play" / "Pause"
    Ref<Button> speedButton;  // "Speed 1×", "Speed ½×", "Speed ¼×"
    Ref<Toggle> arrowsToggle;  // the steps' curly arrows (objects named "arrow") drawn or not
    float morphSeconds = 0.8f;  // a glide to the next or previous step
    float stepSeconds = 3.0f;   // playing: from one step to the next, at full speed
    float restSeconds = 1.5f;   // playing: the pause on each step, at full speed

    // Makes the motion between each two steps from `steps` and `species`.
    // The screen calls it once they are set, so that what it does to every
    // model (the student's palette) reaches the moving atoms as well.
    void buildMotion();

    void start() override;
    void update() override;
    void nextStep();
    void previousStep();
    void play();         // play, or pause while playing
    void scrub();        // the slider moved
    void changeSpeed();  // full, half, quarter speed, and round again
    void showArrows();   // as the arrows toggle says

    int step() const;  // the nearest step
    float speed() const;

private:
    struct Look {  // one stick of a bond
        float fill = 1.0f;   // dash length over dash pitch; 1 is solid
        float radius = 0.0f;
        float alpha = 0.0f;
        float offset = 0.0f;  // across the bond, towards `spread`
    };
    struct Stick {
        int from, to;
        Look a, b;
        std::vector<Ref<Object>> dashes;
        bool aromatic;  // laid towards the ring's middle
    };
    struct MotionModel {
        Ref<Object> root;
        std::vector<Ref<Object>> atoms;
        std::vector<std::string> elements;
        std::vector<Stick> sticks;
        ReactionPath path;
        Vec3 fromOffset{0.0f}, toOffset{0.0f};  // the model's place in its group
    };
    struct Segment {
        Ref<Object> root;
        std::vector<MotionModel> models;
    };
    struct Placed {
        Ref<Object> part;
        Vec3 offset;  // from the step's middle, in the world
    };
    void buildSegment(int k);
    void buildModel(Segment& segment, Object& fromModel, const Molecule& fromMolecule, Object& toModel,
                    const Molecule& toMolecule, Vec3 fromOffset, Vec3 toOffset);
    void pose(Segment& segment, float t);
    void showAt(float position);
    void show(Object& object);
    void keepInPlace();
    void glideTo(float target);
    void setSliderQuietly(float value);
    MaterialPtr material(const std::string& element, float alpha);

    float at_ = -1.0f;  // nothing shown yet
    float target_ = 0.0f;
    float glideRate_ = 0.0f;  // steps per second; 0 at rest
    bool playing_ = false;
    float resting_ = 0.0f;  // seconds still to rest on a step while playing
    int speedIndex_ = 0;
    bool settingSlider_ = false;
    std::vector<Segment> segments_;
    std::vector<std::vector<Placed>> layouts_;  // per step; empty for a step of one model
    struct CachedMaterial {
        std::string element;
        int alpha;
        MaterialPtr material;
    };
    std::vector<CachedMaterial> materials_;
};

}  // namespace atomscope
