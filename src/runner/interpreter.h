#pragma once
// The one interpreter of the script language (runner/script.h). It reads a
// script a line at a time, checks each command against the screen as it is
// when the command starts, and plays it as steps of user input on a front
// end: the headless runner, the window, the browser.
//
// The rules are the interpreter's, so every front end gives the same result:
// - `click NAME` is a user's click at the centre of the button: the pointer
//   rests there for a frame, presses for a frame and lets go; the front end's
//   widget layer sees the release in the next frame and the button's action
//   runs in the engine step of the frame after (the click's fourth frame).
//   A button that is hidden, off the screen or covered by another widget at
//   its centre is refused (a real click would press what covers it).
// - `set NAME VALUE` moves a slider (any finite value; it stops at the ends
//   of its range) or picks a dropdown entry (a whole index of an entry that
//   exists); the same rules of cover apply.
// Steps never wait inside a front end: the interpreter says how many frames
// are to run before it goes on, so a browser can run them in its own loop.
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "runner/dump.h"
#include "runner/script.h"

namespace atomscope {

class Widget;

// One step of a command: what it does now, then the frames to run before
// the next step. A step whose `act` answers false is waiting for something
// the front end shows (an open list): it runs again after one more frame.
// An `act` that cannot go on throws CommandRefused with its reason.
struct ScriptStep {
    std::function<bool()> act;
    int framesAfter = 0;
};
using ScriptSteps = std::vector<ScriptStep>;

// Why a command cannot be done; the interpreter names the line.
struct CommandRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a front end does for the interpreter. Input calls take effect at the
// next frame, as a user's events would; none of them runs frames.
class ScriptFrontEnd {
public:
    virtual ~ScriptFrontEnd() = default;
    virtual Engine& engine() = 0;
    // The addresses the app opened in a browser so far.
    virtual const std::vector<std::string>& opened() const = 0;

    virtual void pointer(Vec2 pixel) = 0;
    virtual void press() = 0;
    virtual void release() = 0;
    virtual void wheel(float axis) = 0;
    virtual void touch(int id, Vec2 pixel) = 0;
    virtual void untouch(int id) = 0;
    virtual void backKey(bool down) = 0;
    virtual void key(Key key, bool down) = 0;  // a keyboard shortcut's key
    // A file the user drops on the app; a window takes it through its own
    // drop event, other front ends hand it to the engine.
    virtual void dropFile(const std::string& path);

    // A user's drag of a slider to `value` (within its range) in exactly
    // three frames; the slider holds the value in the engine step of the last.
    virtual ScriptSteps dragSlider(Object& slider, float value) = 0;
    // A user's pick of entry `index` (one that exists) in kDropdownFrames
    // frames (and any a step waits); the dropdown holds it in the engine step
    // of the last.
    virtual ScriptSteps pickDropdown(Object& dropdown, int index) = 0;

    // False when this front end has no picture to save (the headless runner).
    virtual bool hasWindow() const = 0;
    // How the last picture was drawn, for the dump; none without a window.
    virtual std::optional<PictureState> picture() const { return std::nullopt; }
    // False when the file cannot be written.
    virtual bool screenshot(const std::string& path) = 0;
};

inline constexpr int kClickFrames = 4;
// A dropdown pick is a click on the box, then a click on the entry.
inline constexpr int kSliderFrames = 3;
inline constexpr int kDropdownFrames = 2 * kClickFrames;

class ScriptInterpreter {
public:
    ScriptInterpreter(ScriptFrontEnd& frontEnd, ScriptReader script, std::ostream& out, std::ostream& errors);

    // Plays steps until frames must pass; returns how many, or none when the
    // script has ended (see status()).
    std::optional<int> advance();
    // 0, or 2 after "line N: ..." went to `errors`.
    int status() const { return status_; }

    // Plays the whole script on a front end that runs frames at once.
    // `frames` runs that many frames; `closed` says the user closed the app.
    int run(const std::function<void(int)>& frames, const std::function<bool()>& closed = [] { return false; });

private:
    ScriptSteps stepsFor(const ScriptCommand& c);
    Object& shownObject(const ScriptCommand& c);
    void mustReach(const Object& o, const Widget& w);
    void stop(const std::string& message);

    ScriptFrontEnd& frontEnd_;
    ScriptReader script_;
    std::ostream& out_;
    std::ostream& errors_;
    ScriptSteps steps_;
    std::size_t next_ = 0;
    int line_ = 0;  // of the command being played
    int status_ = 0;
    bool ended_ = false;
};

// The steps of a click at a pixel, from the primitives of a front end.
ScriptSteps clickAt(ScriptFrontEnd& frontEnd, Vec2 pixel);

}  // namespace atomscope
