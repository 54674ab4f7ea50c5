#include "headless/headless.h"

#include <algorithm>

#include "platform/widgets.h"

namespace atomscope {

HeadlessRunner::HeadlessRunner(Engine& engine, const RecordingBrowser& browser) : engine_(engine), browser_(browser) {}

int HeadlessRunner::run(ScriptReader script, std::ostream& out, std::ostream& errors) {
    ScriptInterpreter interpreter(*this, std::move(script), out, errors);
    // Leaving the app (the back key on its root screen) ends the script, as the window closes.
    return interpreter.run([this](int count) { frames(count); }, [this] { return engine_.quitRequested(); });
}

void HeadlessRunner::frames(int count) {
    for (int i = 0; i < count && !engine_.quitRequested(); ++i) {
        engine_.setInput(tracker_.nextFrame());
        engine_.frame();
        widgetPass();
    }
}

void HeadlessRunner::pointer(Vec2 pixel) {
    mouse_ = pixel;
    fingerPointer_ = fingerPointer_ && !fingers_.empty();
    tracker_.pointerMoved(pixel);
}

void HeadlessRunner::press() {
    tracker_.pointerPressed();
    mouseHeld_ = true;
    pressedSinceFrame_ = true;
}

void HeadlessRunner::release() {
    tracker_.pointerReleased();
    mouseHeld_ = false;
}

void HeadlessRunner::touch(int id, Vec2 pixel) {
    tracker_.touchMoved(id, pixel);
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.first == id; });
    if (it != fingers_.end()) {
        it->second = pixel;
    } else {
        fingers_.emplace_back(id, pixel);
        pressedSinceFrame_ = pressedSinceFrame_ || fingers_.size() == 1;
    }
    lastFinger_ = fingers_.front().second;
    fingerPointer_ = true;
}

void HeadlessRunner::untouch(int id) {
    tracker_.touchEnded(id);
    std::erase_if(fingers_, [id](const auto& f) { return f.first == id; });
}

void HeadlessRunner::widgetPass() {
    // The pointer the window's widget layer sees: the first finger while
    // fingers are down (pressing only when it is alone), where the finger
    // lifted for the frame of its release, else the mouse.
    const bool lifted = fingers_.empty() && fingerPointer_;
    const Vec2 at = !fingers_.empty() ? fingers_.front().second : lifted ? lastFinger_ : mouse_;
    const bool down = (fingers_.empty() ? !lifted && mouseHeld_ : fingers_.size() == 1) || pressedSinceFrame_;
    if (lifted) fingerPointer_ = pressedSinceFrame_;  // a tap within a frame is released in the next
    pressedSinceFrame_ = false;
    if (down && !pointerWasDown_) {
        Object* top = engine_.widgetAt(at);
        pressedButton_ = top && top->find<Button>() ? Ref<Object>(*top) : Ref<Object>();
    } else if (!down && pointerWasDown_) {
        Object* pressed = pressedButton_.getOrNull();
        if (pressed && engine_.widgetAt(at) == pressed) engine_.pressButton(*pressed);
        pressedButton_.reset();
    }
    pointerWasDown_ = down;
}

ScriptSteps HeadlessRunner::dragSlider(Object& slider, float value) {
    // Grab, drag, let go: the value arrives in the last frame, as in the window.
    return {{[] { return true; }, kSliderFrames - 1},
            {[this, ref = Ref<Object>(slider), value] {
                 if (ref) engine_.moveSlider(*ref, value);
                 return true;
             },
             1}};
}

ScriptSteps HeadlessRunner::pickDropdown(Object& dropdown, int index) {
    // A click on the box, then one on the entry of the list it opens.
    return {{[] { return true; }, kDropdownFrames - 1},
            {[this, ref = Ref<Object>(dropdown), index] {
                 if (ref) engine_.pickDropdown(*ref, index);
                 return true;
             },
             1}};
}

}  // namespace atomscope
