#include "navigation/help_panel.h"

#include "platform/engine.h"

namespace atomscope {

void HelpPanel::open() { panel->setShown(true); }

void HelpPanel::close() { panel->setShown(false); }

void HelpPanel::update() {
    const Input& in = input();
    if (holdingBack_ && !in.backHeld()) holdingBack_ = false;
    if (isOpen() && in.pointerDown()) tapping_ = true;
    if (isOpen() && (in.backHeld() || (tapping_ && !in.pointerHeld()))) {
        holdingBack_ = in.backHeld();
        close();
    }
    if (!in.pointerHeld()) tapping_ = false;
    if (holdingBack_) {
        Input taken = in;
        taken.takeBack();
        engine().setInput(taken);
    }
}

}  // namespace atomscope
