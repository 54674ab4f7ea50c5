#pragma once
// The help of a screen: a panel of text that the "Help" button opens. A tap
// anywhere closes it when the finger lifts (so the lift presses nothing that
// lay under the panel), and the back key closes it at once, which then does nothing else
// until it is let go: a student who closes the help stays on the screen.
// Create it before every other component of the screen, so that it takes the
// back key before anything that would leave.
#include "platform/component.h"

namespace atomscope {

class HelpPanel : public Component {
public:
    Ref<Object> panel;  // shown while the help is open

    void open();
    void close();
    bool isOpen() const { return panel && panel->shownSelf(); }
    void update() override;

private:
    bool holdingBack_ = false;  // the back key that closed the help is still down
    bool tapping_ = false;      // a press went down while the help was open
};

}  // namespace atomscope
