#pragma once
// Plays the runner's script language (runner/script.h) in the window. Each
// command reaches the app the way a user's action would: pointer, button,
// wheel, key and touch commands become real SDL events in the queue, and
// `click` and `set` aim them at the widget as it is drawn.
#include <iosfwd>
#include <set>
#include <vector>

#include "platform/desktop/desktop_session.h"
#include "runner/script.h"

namespace atomscope {

class ScriptPlayer {
public:
    ScriptPlayer(DesktopSession& session, std::ostream& out, std::ostream& errors);
    // Returns the exit status: 0, or 2 after printing "line N: ..." when a
    // command names an object that is not there or cannot be done.
    int run(const std::vector<ScriptCommand>& script);

private:
    int play(const ScriptCommand& c);
    Object* shownObject(const ScriptCommand& c);
    int fail(const ScriptCommand& c, const std::string& message);

    void moveTo(Vec2 pixel);
    void button(bool down);
    void wheel(float axis);
    void key(bool down);
    void finger(int id, Vec2 pixel, bool lifted);
    // Pointer to `pixel`, press, a frame, release, and the frames it takes
    // until the widget's action has reached the engine.
    void clickAt(Vec2 pixel);
    int setSlider(const ScriptCommand& c, const Slider& s);
    int setDropdown(const ScriptCommand& c, Object& o, const Dropdown& d);

    DesktopSession& session_;
    std::ostream& out_;
    std::ostream& errors_;
    Vec2 pointer_{0.0f};
    bool held_ = false;
    std::set<int> fingers_;
};

}  // namespace atomscope
