#include "navigation/help_panel.h"

#include "platform/engine.h"

namespace atomscope {

void HelpPanel::open() { panel->setShown(true); }

void HelpPanel::close() { panel->setShown(false); }

void HelpPanel::update() {
    const Input& in = input();
    const bool back = in.backHeld() || in.keyHeld(Key::Back);
    if (holdingBack_ && !back) holdingBack_ = false;
    if (isOpen() && in.pointerDown()) tapping_ = true;
    if (isOpen() && (back || (tapping_ && !in.pointerHeld()))) {
        holdingBack_ = back;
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
