#include "viewing/shape_guide.h"

#include "platform/screen.h"

namespace atomscope {

void ShapeGuide::onToggle() {
    const bool on = toggle && toggle->on();
    for (const Ref<Object>& lobe : lobes)
        if (lobe) lobe->setShown(on);
}

void ShapeGuide::update() {
    for (const Model& m : models)
        if (m.model && m.model->shown()) {
            if (label->text() == m.shape) return;
            label->setText(m.shape);
            // A longer or shorter line may take another line's height.
            screen().layout();
            return;
        }
}

}  // namespace atomscope
