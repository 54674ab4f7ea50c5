#pragma once
// The reaction screens for tests: every registered screen that shows a
// mechanism (it has the "ReactionSlider"), so a new mechanism meets every
// test of the others, and one of them opened as a student would.
#include <string>
#include <vector>

#include "screens/all_screens.h"
#include "support/test_app.h"

namespace atomscope::testing {

inline const std::vector<std::string>& reactionScreens() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        TestApp app;
        registerAllScreens(app.registry);
        for (const std::string& name : app.registry.names())
            if (app.open(name).findAny("ReactionSlider")) out.push_back(name);
        return out;
    }();
    return names;
}

// A reaction screen opened and run one frame; its buttons pressed as the
// window presses them (a queued press, taken in the next frame).
struct ReactionApp {
    TestApp app;
    explicit ReactionApp(const std::string& name) {
        registerAllScreens(app.registry);
        app.open(name);
        app.frame();
    }
    Screen& s() { return app.screen(); }
    Object* find(const std::string& name) { return s().findAny(name); }
    void press(const char* button, int frames = 1) {
        app.engine.pressButton(*find(button));
        app.frame(frames);
    }
    int stepCount() {
        int n = 0;
        while (find("Step " + std::to_string(n + 1))) ++n;
        return n;
    }
};

}  // namespace atomscope::testing
