#pragma once
// The window's front end for the script interpreter (runner/interpreter.h).
// Each action reaches the app the way a user's would: pointer, button,
// wheel, key and touch actions become real SDL events in the queue, and a
// slider or dropdown is dragged or picked where the widget layer draws it.
#include <set>
#include <vector>

#include "window/desktop_session.h"
#include "runner/interpreter.h"

namespace atomscope {

class ScriptPlayer : public ScriptFrontEnd {
public:
    explicit ScriptPlayer(DesktopSession& session) : session_(session) {}

    Engine& engine() override { return session_.engine(); }
    const std::vector<std::string>& opened() const override { return session_.browser().opened(); }
    void pointer(Vec2 pixel) override;
    void press() override { button(true); }
    void release() override { button(false); }
    void wheel(float axis) override;
    void touch(int id, Vec2 pixel) override { finger(id, pixel, false); }
    void untouch(int id) override { finger(id, {0.0f, 0.0f}, true); }
    void backKey(bool down) override;
    void key(Key key, bool down) override;
    void dropFile(const std::string& path) override;
    ScriptSteps dragSlider(Object& slider, float value) override;
    ScriptSteps pickDropdown(Object& dropdown, int index) override;
    bool hasWindow() const override { return true; }
    std::optional<PictureState> picture() const override { return session_.picture(); }
    bool screenshot(const std::string& path) override { return session_.screenshot(path); }

private:
    void button(bool down);
    void finger(int id, Vec2 pixel, bool lifted);

    DesktopSession& session_;
    Vec2 pointer_{0.0f};
    bool held_ = false;
    std::set<int> fingers_;
};

}  // namespace atomscope
