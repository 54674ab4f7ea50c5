#pragma once
// The desktop's keyboard on a 3D screen: while an arrow key is held the
// shown models turn about the screen's axes (left and right about the
// vertical, up and down about the horizontal), + and − zoom the camera as a
// pinch would, and R puts the view back as the Reset view button does.
#include "platform/component.h"
#include "viewing/view_reset.h"

namespace atomscope {

class KeyboardView : public Component {
public:
    static constexpr float kTurnDegreesPerSecond = 90.0f;
    static constexpr float kZoomPerSecond = 1.0f;  // the apparent size grows e-fold in a second

    Ref<ViewReset> reset;
    void update() override;
};

}  // namespace atomscope
