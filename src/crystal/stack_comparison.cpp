#include "crystal/stack_comparison.h"

namespace atomscope {

void StackComparison::OnToggle() {
    if (toggle->on()) {
        for (Ref<Object>& view : views)
            if (view->shownSelf()) hidden_ = view;
        if (!hidden_) return;
        comparison->setLocalRotation(hidden_->localRotation());
        hidden_->setShown(false);
        comparison->setShown(true);
        for (Ref<Object>& stack : stacks) stack->setShown(true);
        rotation->current = comparison;
        captionBefore_ = caption->text();
        caption->setText(text);
    } else if (hidden_) {
        hidden_->setLocalRotation(comparison->localRotation());
        comparison->setShown(false);
        for (Ref<Object>& stack : stacks) stack->setShown(false);
        hidden_->setShown(true);
        rotation->current = hidden_;
        caption->setText(captionBefore_);
        hidden_ = {};
    }
}

void StackComparison::update() {
    if (!hidden_) return;
    for (Ref<Object>& stack : stacks) stack->setLocalRotation(comparison->localRotation());
    // Another view chosen meanwhile (the view list): the comparison gives way.
    for (Ref<Object>& view : views)
        if (view->shownSelf()) {
            comparison->setShown(false);
            for (Ref<Object>& stack : stacks) stack->setShown(false);
            caption->setText(captionBefore_);
            hidden_ = {};
            toggle->setOn(false);
            return;
        }
}

}  // namespace atomscope
