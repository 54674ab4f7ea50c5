#pragma once
// Turns the Rotation's current model to a chosen view in a short, eased
// animation: from above its stacking axis (world y seen end on) or from the
// side. The turn of the view, not the camera, changes, so the buttons,
// drags and "Reset view" keep working on it as before.
#include "platform/component.h"
#include "viewing/rotation.h"

namespace atomscope {

class ViewTurn : public Component {
public:
    Ref<Rotation> rotation;
    Quat top{1, 0, 0, 0}, side{1, 0, 0, 0};  // the two views' turns
    float seconds = 0.6f;

    void update() override;
    void showTopView() { turnTo(top); }
    void showSideView() { turnTo(side); }

    // The view from above: the model's +y axis towards the camera, turned
    // about it by `spinDegrees`.
    static Quat fromAbove(float spinDegrees);
    // From the side, `tiltDegrees` above the layers, turned by `spinDegrees`.
    static Quat fromSide(float tiltDegrees, float spinDegrees);

private:
    void turnTo(Quat to);

    Ref<Object> turning_;
    Quat from_{1, 0, 0, 0}, to_{1, 0, 0, 0};
    float done_ = 1.0f;  // of the animation
};

}  // namespace atomscope
