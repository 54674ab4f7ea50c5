#include "viewing/view_reset.h"

#include "platform/engine.h"
#include "platform/widgets.h"

namespace atomscope {

void ViewReset::recordStartView() {
    recorded_ = true;
    for (Object* o : screen().objects())
        if (!o->parent() && !o->find<Widget>() && !o->find<Camera>()) turns_.push_back({*o, o->localRotation()});
    if (Camera* cam = screen().mainCamera()) {
        camera_ = *cam;
        fieldOfView_ = cam->fieldOfView();
    }
}

void ViewReset::resetView() {
    if (!recorded_) recordStartView();
    for (const Turn& t : turns_)
        if (t.model) t.model->setLocalRotation(t.rotation);
    if (camera_) camera_->setFieldOfView(fieldOfView_);
}

bool ViewReset::tapOnEmptySpace() const {
    const Vec2 at = input().pointerPosition();
    if (engine().widgetAt(at)) return false;
    return !screen().mainCamera() || !screen().raycast(screen().rayThrough(at));
}

void ViewReset::update() {
    if (!recorded_) recordStartView();  // every start step has run: the view is the one shown first
    clock_ += engine().deltaTime();
    if (!input().pointerDown()) return;
    if (!tapOnEmptySpace()) {
        lastTap_.reset();
        return;
    }
    const Vec2 at = input().pointerPosition();
    if (lastTap_ && clock_ - lastTap_->time <= kDoubleTapSeconds && glm::distance(at, lastTap_->pixel) <= kDoubleTapPixels) {
        lastTap_.reset();
        resetView();
        return;
    }
    lastTap_ = Tap{at, clock_};
}

}  // namespace atomscope
