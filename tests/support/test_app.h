#pragma once
// A small app for tests: an engine with in-memory web ports, screens
// registered by the test, and input fed through the same tracker the front
// ends use.
#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/input.h"

namespace atomscope::testing {

struct TestApp {
    ScreenRegistry registry;
    RecordingBrowser browser;
    MemoryDownloads downloads;
    Engine engine{registry, browser, downloads, {1280, 720}};
    InputTracker input;

    void add(const std::string& name, ScreenBuilder builder) { registry.add(name, std::move(builder)); }
    // Builds `name` at once.
    Screen& open(const std::string& name) {
        if (!engine.open(name)) throw std::runtime_error("no screen " + name);
        return engine.screen();
    }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine.setInput(input.nextFrame());
            engine.frame();
        }
    }
    void tap(Vec2 pixel) {
        input.pointerMoved(pixel);
        input.pointerPressed();
        frame();
        input.pointerReleased();
    }
    Screen& screen() { return engine.screen(); }
};

}  // namespace atomscope::testing
