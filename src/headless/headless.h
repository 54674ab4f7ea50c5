#pragma once
// The headless front end: the real screens and components without a window.
// Input goes through the same tracker as the window's; a small stand-in for
// the window's widget layer lets a press and release on a button click it,
// one frame after the release, as in the window. Sliders and dropdowns move
// through `set` only.
#include <iosfwd>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ref.h"
#include "runner/interpreter.h"

namespace atomscope {

class HeadlessRunner : public ScriptFrontEnd {
public:
    HeadlessRunner(Engine& engine, const RecordingBrowser& browser);
    // Plays a script; the exit status: 0, or 2 after "line N: ..." to `errors`.
    int run(ScriptReader script, std::ostream& out, std::ostream& errors);
    void frames(int count);

    Engine& engine() override { return engine_; }
    const std::vector<std::string>& opened() const override { return browser_.opened(); }
    void pointer(Vec2 pixel) override;
    void press() override;
    void release() override;
    void wheel(float axis) override { tracker_.scroll(axis); }
    void touch(int id, Vec2 pixel) override;
    void untouch(int id) override;
    void backKey(bool down) override { tracker_.setBackHeld(down); }
    void key(Key key, bool down) override { tracker_.setKeyHeld(key, down); }
    ScriptSteps dragSlider(Object& slider, float value) override;
    ScriptSteps pickDropdown(Object& dropdown, int index) override;
    bool hasWindow() const override { return false; }
    bool screenshot(const std::string&) override { return false; }

private:
    // After each engine step, as the window's widget pass: a button pressed
    // and released under the pointer is clicked.
    void widgetPass();

    Engine& engine_;
    const RecordingBrowser& browser_;
    InputTracker tracker_;
    Vec2 mouse_{0.0f};
    bool mouseHeld_ = false;
    bool pressedSinceFrame_ = false;
    std::vector<std::pair<int, Vec2>> fingers_;  // in the order they came down
    bool fingerPointer_ = false;  // the widget pointer is a finger, down or just lifted
    Vec2 lastFinger_{0.0f};
    bool pointerWasDown_ = false;
    Ref<Object> pressedButton_;
};

}  // namespace atomscope
