#pragma once
#include <optional>
#include <vector>

#include "platform/camera.h"
#include "platform/component.h"

namespace atomscope {

// The way back to a 3D screen's start view: the camera's field of view and
// the turn of every model (each top-level 3D object) as they were when the
// screen's first frame began. `resetView` restores them; the screen binds it
// to a button, and a double tap on empty 3D space (no widget, no object
// under either tap) calls it too. Objects made later (atoms a user adds)
// do not belong to the start view and stay as they are.
class ViewReset : public Component {
public:
    static constexpr float kDoubleTapSeconds = 0.4f;
    static constexpr float kDoubleTapPixels = 40.0f;

    void update() override;
    void resetView();

private:
    struct Turn {
        Ref<Object> model;
        Quat rotation;
    };
    void recordStartView();
    bool tapOnEmptySpace() const;

    bool recorded_ = false;
    std::vector<Turn> turns_;
    Ref<Camera> camera_;
    float fieldOfView_ = 0.0f;
    float clock_ = 0.0f;
    struct Tap {
        Vec2 pixel;
        float time;
    };
    std::optional<Tap> lastTap_;
};

}  // namespace atomscope
