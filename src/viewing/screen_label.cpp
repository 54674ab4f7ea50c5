#include "viewing/screen_label.h"

namespace atomscope {

void ScreenLabel::update() {
    object().setShown(target->shown());
    const auto pixel = cam->worldToScreen(target->position());
    if (!pixel) return;
    const Vec3 at(*pixel + offset, 0.0f);
    if (object().position() != at) object().setPosition(at);
}

}  // namespace atomscope
