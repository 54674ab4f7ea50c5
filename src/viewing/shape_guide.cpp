#include "viewing/shape_guide.h"

namespace atomscope {

void ShapeGuide::onToggle() {
    const bool on = toggle && toggle->on();
    for (const Ref<Object>& lobe : lobes)
        if (lobe) lobe->setShown(on);
}

void ShapeGuide::update() {
    for (const Model& m : models)
        if (m.model && m.model->shown()) {
            label->setText(m.shape);
            return;
        }
}

}  // namespace atomscope
