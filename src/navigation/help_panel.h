#pragma once
// The help of a screen: a panel of text that the "Help" button opens. A tap
// anywhere closes it when the finger lifts (so the lift presses nothing that
// lay under the panel); it is open on top of the screen (OpenParts), so the
// back key closes it first: a student who closes the help stays on the
// screen.
#include "platform/component.h"

namespace atomscope {

class HelpPanel : public Component {
public:
    static constexpr float kCardWidthDp = 560.0f, kCardHeightDp = 440.0f, kMarginDp = 12.0f;

    Ref<Object> panel;                    // shown while the help is open: a veil over the screen
    Ref<Object> card, title, text, hint;  // the card of text on it and its lines

    void open();
    void close();
    bool isOpen() const { return panel && panel->shownSelf(); }
    void update() override;
    // The card in the screen's middle, as large as the screen allows; part
    // of the screen's layout pass.
    void layOut();

private:
    bool tapping_ = false;      // a press went down while the help was open
};

}  // namespace atomscope
