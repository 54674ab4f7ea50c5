#include "runner/headless.h"

#include <ostream>

#include "platform/widgets.h"
#include "runner/dump.h"

namespace atomscope {

HeadlessRunner::HeadlessRunner(Engine& engine, const RecordingBrowser& browser, std::ostream& out,
                               std::ostream& errors)
    : engine_(engine), browser_(browser), out_(out), errors_(errors) {}

void HeadlessRunner::frames(int count) {
    for (int i = 0; i < count && !engine_.quitRequested(); ++i) {
        engine_.setInput(tracker_.nextFrame());
        engine_.frame();
    }
}

Object* HeadlessRunner::shownWidget(const ScriptCommand& c) const {
    Object* o = engine_.hasScreen() ? engine_.screen().find(c.name) : nullptr;
    if (!o) errors_ << "line " << c.line << ": no shown object named \"" << c.name << "\"\n";
    return o;
}

int HeadlessRunner::run(const std::vector<ScriptCommand>& script) {
    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& c : script) {
        if (engine_.quitRequested()) break;  // the user left the app, as the window closes
        const auto& n = c.numbers;
        switch (c.kind) {
            case Kind::Screen: engine_.loadScreen(c.name); break;
            case Kind::Frames: frames(static_cast<int>(n[0])); break;
            case Kind::Pointer: tracker_.pointerMoved({n[0], n[1]}); break;
            case Kind::Press: tracker_.pointerPressed(); break;
            case Kind::Release: tracker_.pointerReleased(); break;
            case Kind::Tap:
                tracker_.pointerMoved({n[0], n[1]});
                tracker_.pointerPressed();
                frames(1);
                tracker_.pointerReleased();
                break;
            case Kind::Wheel: tracker_.scroll(n[0]); break;
            case Kind::Touch: tracker_.touchMoved(static_cast<int>(n[0]), {n[1], n[2]}); break;
            case Kind::Untouch: tracker_.touchEnded(static_cast<int>(n[0])); break;
            case Kind::Key: tracker_.setBackHeld(c.on); break;
            case Kind::Android: engine_.setAndroid(c.on); break;
            case Kind::Click: {
                Object* o = shownWidget(c);
                if (!o) return 2;
                const Button* button = o->find<Button>();
                if (!button) {
                    errors_ << "line " << c.line << ": \"" << c.name << "\" is no button\n";
                    return 2;
                }
                // A user's click: the pointer goes to the button and presses it.
                tracker_.pointerMoved(button->rect().center());
                tracker_.pointerPressed();
                engine_.pressButton(*o);
                frames(1);
                tracker_.pointerReleased();
                break;
            }
            case Kind::Set: {
                Object* o = shownWidget(c);
                if (!o) return 2;
                if (o->find<Slider>()) {
                    engine_.moveSlider(*o, n[0]);
                } else if (o->find<Dropdown>()) {
                    if (n[0] != static_cast<float>(static_cast<int>(n[0]))) {
                        errors_ << "line " << c.line << ": a dropdown index must be a whole number\n";
                        return 2;
                    }
                    engine_.pickDropdown(*o, static_cast<int>(n[0]));
                } else {
                    errors_ << "line " << c.line << ": \"" << c.name << "\" is no slider or dropdown\n";
                    return 2;
                }
                frames(1);
                break;
            }
            case Kind::Dump: out_ << dumpState(engine_, browser_.opened()) << '\n'; break;
            case Kind::Screenshot:
                errors_ << "line " << c.line << ": screenshot needs a window; skipped\n";
                break;
        }
    }
    out_.flush();
    return 0;
}

}  // namespace atomscope
