#pragma once
// The frame loop. One frame:
// 1. the front end has handed over this frame's Input and last frame's widget
//    interactions (button pressed, slider moved, dropdown picked);
// 2. those interactions are applied, raising widget events;
// 3. every component's update() runs, in creation order;
// 4. animations advance, destroyed objects are reclaimed, and a requested
//    screen load happens: the old screen goes whole, the new one is built by
//    name and its components' start() runs.
// Loading a name that no screen has leaves the current screen in place.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/screen.h"
#include "platform/web.h"

namespace atomscope {

using ScreenBuilder = std::function<void(Screen&)>;

class ScreenRegistry {
public:
    void add(std::string name, ScreenBuilder builder);
    const ScreenBuilder* find(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, ScreenBuilder> builders_;
};

class Engine {
public:
    Engine(const ScreenRegistry& screens, Browser& browser, Downloads& downloads, Vec2 screenSize = {1280, 720});
    ~Engine();

    // Builds the first screen at once; false when no screen has that name.
    bool open(const std::string& name);
    // Requests a load at the end of this frame (the last request wins).
    void loadScreen(const std::string& name);
    // Names asked for that no screen has, in order (the current screen stayed).
    const std::vector<std::string>& unknownScreenRequests() const { return unknownRequests_; }

    Screen& screen() const;
    bool hasScreen() const { return static_cast<bool>(screen_); }
    const Input& input() const { return input_; }
    void setInput(Input input) { input_ = std::move(input); }
    bool isAndroid() const { return android_; }
    void setAndroid(bool android) { android_ = android; }
    Browser& browser() const { return browser_; }
    Downloads& downloads() const { return downloads_; }
    Vec2 screenSize() const { return size_; }
    // Lays the screen out anew for its new size (see Screen::setLayout); a
    // screen without a layout keeps its top-level widgets at their distance
    // to their anchors.
    void setScreenSize(Vec2 size);
    // Pixels per dp, the interface's unit of length: front ends set it from
    // the display's density (or the user's choice); the screen is laid out
    // anew when it changes. Values that are not finite and positive are
    // ignored.
    float dp() const { return dp_; }
    void setDp(float pixelsPerDp);
    long frameCount() const { return frames_; }
    float deltaTime() const { return deltaTime_; }

    // Whether the pointer lies over a shown widget that blocks the pointer.
    bool pointerOverWidget() const;
    // The top-most shown widget object under a pixel that takes presses.
    Object* widgetAt(Vec2 pixel) const;

    // Widget interactions by the user, applied at the start of the next frame.
    void pressButton(Object& button);
    void moveSlider(Object& slider, float value);
    void pickDropdown(Object& dropdown, int index);

    void frame(float seconds = 1.0f / 60.0f);

private:
    void applyInteractions();
    void switchScreen();

    const ScreenRegistry& screens_;
    Browser& browser_;
    Downloads& downloads_;
    Vec2 size_;
    float dp_ = 1.0f;
    std::unique_ptr<Screen> screen_;
    std::string pendingLoad_;
    bool loadRequested_ = false;
    Input input_;
    bool android_ = false;
    long frames_ = 0;
    float deltaTime_ = 1.0f / 60.0f;
    std::vector<std::function<void()>> interactions_;
    std::vector<std::string> unknownRequests_;
};

}  // namespace atomscope
