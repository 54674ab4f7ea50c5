#include "crystal/stack_builder.h"

namespace atomscope {

void StackBuilder::startBuilding() {
    placed_ = 0;
    for (auto& layer : layers)
        for (Ref<Object>& sphere : layer) sphere->setShown(false);
    showMarks();
}

void StackBuilder::addLayer() {
    if (!building()) return;
    for (Ref<Object>& sphere : layers[static_cast<std::size_t>(placed_)]) sphere->setShown(true);
    ++placed_;
    showMarks();
}

void StackBuilder::showMarks() {
    for (std::size_t k = 0; k < marks.size(); ++k) marks[k]->setShown(static_cast<int>(k) == placed_);
    otherMarks->setShown(placed_ == 2);
    if (placed_ >= 0 && placed_ < static_cast<int>(steps.size())) caption->setText(steps[static_cast<std::size_t>(placed_)]);
}

void StackBuilder::stop() {
    placed_ = -1;
    for (Ref<Object>& m : marks) m->setShown(false);
    otherMarks->setShown(false);
    caption->setText(restingText);
}

void StackBuilder::update() {
    // A layer shown by other means (the layer controls' "Show all") ends
    // the build: the stack is whole again.
    if (building())
        for (std::size_t k = static_cast<std::size_t>(placed_); k < layers.size(); ++k)
            if (!layers[k].empty() && layers[k].front()->shown()) {
                stop();
                break;
            }
    // A finished build keeps its last words until the student builds again
    // or leaves the packing view.
    const bool onPacking = packing->shown();
    if (!onPacking && placed_ >= 0) stop();
    buildButton->setShown(onPacking && !building());
    addButton->setShown(onPacking && building());
}

}  // namespace atomscope
