#pragma once
// What is open on a screen over its main view (a card, a menu, the help):
// the back key closes the one on top before it leaves the screen. Parts
// register here as the screen is built or starts: covers (the help, over
// everything) before panels, and among each the newest first.
#include <functional>
#include <vector>

#include "platform/component.h"

namespace atomscope {

class OpenParts : public Component {
public:
    enum class Layer { Panel, Cover };
    struct Part {
        std::function<bool()> isOpen;
        std::function<void()> close;
        Layer layer;
    };
    // The screen's register, made on first use.
    static OpenParts& of(Screen& screen);
    // The register when the screen has one, else null.
    static OpenParts* find(const Screen& screen);

    void add(std::function<bool()> isOpen, std::function<void()> close, Layer layer = Layer::Panel);
    // Closes the part on top that is open; false when none is.
    bool closeTop();
    bool anyOpen() const;

private:
    std::vector<Part> parts_;
};

}  // namespace atomscope
