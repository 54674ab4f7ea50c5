#pragma once
// The script language of user actions that drives the app without a person:
// one command a line, '#' starts a comment, a name with blanks stands in
// double quotes. The headless runner and the window both read it.
//
//   screen NAME          request the load of screen NAME
//   frames [N]           run N frames (1 when left out)
//   pointer X Y          the pointer moves to pixel (X, Y)
//   press | release      the primary button goes down / up
//   tap X Y              pointer to (X, Y), press, one frame, release
//   wheel D              the scroll-wheel axis reads D in the next frame
//   touch I X Y          touch I appears at or moves to (X, Y)
//   untouch I            touch I ends
//   key escape down|up   hold / release the back key
//   android on|off       whether the platform reports Android
//   click NAME           press the button of the shown object NAME
//   set NAME VALUE       move the slider of NAME to VALUE, or pick index VALUE of its dropdown
//   dump                 print the screen's state as one line of JSON
//   screenshot FILE      save the window as PNG (window only)
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace atomscope {

struct ScriptCommand {
    enum class Kind { Screen, Frames, Pointer, Press, Release, Tap, Wheel, Touch, Untouch, Key, Android, Click, Set,
                      Dump, Screenshot };
    Kind kind;
    int line = 0;
    std::string name;           // screen, object or file name
    std::vector<float> numbers;  // the command's numbers, in order
    bool on = false;            // key down / android on
};

// A script error names its line: "line 3: unknown command 'jump'".
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<ScriptCommand> parseScript(const std::string& text);
std::vector<ScriptCommand> loadScript(const std::string& path);

// The script of the command line's --script option (none when empty), or the
// reason it cannot be read, already written to `errors` for the user.
std::optional<std::vector<ScriptCommand>> scriptOption(const std::string& path, std::ostream& errors);

}  // namespace atomscope
