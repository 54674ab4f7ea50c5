#pragma once
// The script language of user actions that drives the app without a person:
// one command a line, '#' starts a comment, a name with blanks stands in
// double quotes. Every front end plays it through one interpreter
// (runner/interpreter.h).
//
//   screen NAME          request the load of screen NAME
//   frames [N]           run N frames (1 when left out; at most kMaxFrames)
//   pointer X Y          the pointer moves to pixel (X, Y)
//   press | release      the primary button goes down / up
//   tap X Y              pointer to (X, Y), press, one frame, release
//   wheel D              the scroll-wheel axis reads D in the next frame
//   touch I X Y          touch I (0 to kMaxTouchId) appears at or moves to (X, Y)
//   untouch I            touch I ends
//   key escape down|up   hold / release the back key
//   android on|off       whether the platform reports Android
//   click NAME           click the button of the shown object NAME
//   set NAME VALUE       move the slider of NAME to VALUE, or pick index VALUE of its dropdown
//   dump                 print the screen's state as one line of JSON
//   screenshot FILE      save the window as PNG (a window only)
//   open FILE            hand the app a molecule file, as dropping it on the window does
//
// Numbers are finite; counts and indices are whole numbers.
#include <iosfwd>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/input.h"
#include "platform/math.h"

namespace atomscope {

// One `frames` command runs at most ten minutes' worth at 60 frames a second.
inline constexpr int kMaxFrames = 36000;
inline constexpr int kMaxTouchId = 99;
// Longer lines are refused rather than read into memory whole.
inline constexpr std::size_t kMaxScriptLine = 4096;

struct ScriptCommand {
    enum class Kind { Screen, Frames, Pointer, Press, Release, Tap, Wheel, Touch, Untouch, Key, Android, Click, Set,
                      Dump, Screenshot, Open };
    Kind kind = Kind::Frames;
    int line = 0;
    std::string name;     // screen, object or file name
    Vec2 at{0.0f};        // pointer, tap, touch: the pixel
    int count = 0;        // frames: how many; touch, untouch: the touch
    float amount = 0.0f;  // wheel: the axis value
    std::optional<double> value;  // set: the value as a number, when it is one
    std::string text;             // set: the value as written (a text field takes any)
    bool on = false;      // key down, android on
};

// The shortcut key a script names ("left", "plus", "backspace"); escape is
// the back key, no shortcut.
std::optional<Key> scriptKey(std::string_view name);

// A script error names its line: "line 3: unknown command 'jump'".
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One line of a script: its command, or none for a blank or comment line.
// Throws ScriptError.
std::optional<ScriptCommand> parseCommand(std::string_view text, int line);

// Reads a script one line at a time, so that a script of any length takes
// the memory of one line.
class ScriptReader {
public:
    explicit ScriptReader(std::unique_ptr<std::istream> in) : in_(std::move(in)) {}
    // The next command, none at the end. Throws ScriptError.
    std::optional<ScriptCommand> next();

private:
    std::unique_ptr<std::istream> in_;
    int line_ = 0;
};

ScriptReader scriptFromText(std::string text);
// The script of the command line's --script option, or none with the reason
// (a file that cannot be read, a directory) already written to `errors`.
std::optional<ScriptReader> openScript(const std::string& path, std::ostream& errors);

}  // namespace atomscope
