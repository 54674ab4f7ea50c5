#include "viewing/shape_guide.h"

#include "platform/screen.h"

namespace atomscope {

void ShapeGuide::onToggle() {
    const bool on = toggle && toggle->on();
    for (const Ref<Object>& lobe : lobes)
        if (lobe) lobe->setShown(on);
}

const std::string& ShapeGuide::shownHybrids() const {
    static const std::string none;
    for (const Model& m : models)
        if (m.model && m.model->shown()) return m.hybrids;
    return none;
}

void ShapeGuide::update() {
    for (const Model& m : models)
        if (m.model && m.model->shown()) {
            const bool linked = !m.hybrids.empty();
            if (label->text() == m.shape && (!link || (link->object().shownSelf() == linked && link->text == m.linkText))) return;
            label->setText(m.shape);
            if (link) {
                link->text = m.linkText;
                link->object().setShown(linked);
            }
            // A longer or shorter line may take another line's height.
            screen().layout();
            return;
        }
}

}  // namespace atomscope
