#pragma once
// Labels that follow atoms on the screen: each label sits over its atom's
// centre, shown while the atom is shown and in front of the camera.
#include <vector>

#include "platform/camera.h"
#include "platform/component.h"

namespace atomscope {

class AtomLabels : public Component {
public:
    static constexpr float kWidthDp = 34.0f, kHeightDp = 20.0f;
    struct Pair {
        Ref<Object> atom, label;
    };
    std::vector<Pair> pairs;
    Ref<Camera> cam;

    void start() override { update(); }
    void update() override;
};

}  // namespace atomscope
