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
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/failures.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/web.h"

namespace atomscope {

using ScreenBuilder = std::function<void(Screen&)>;
class Engine;

// A file the user hands the app: named on the command line, dropped on the
// window, picked in a chooser, or uploaded in a browser (then with its text).
struct UserFile {
    std::string name;                 // shown to the user
    std::string path;                 // empty for an upload
    std::optional<std::string> text;  // the contents, when there is no path
    bool cutShort = false;            // an upload of which only a part arrived: reported, never opened
};
using FileOpener = std::function<void(Engine&, const UserFile&)>;

// Told of every change of screen: `leaving` while the old screen still
// stands (with the name of the next), `started` once the new one has run
// its start steps; `opened` when the app (re)starts on a screen
// (Engine::open), where nothing lies behind. The app's history of screens
// lives there.
struct ScreenWatcher {
    std::function<void(Engine&)> opened;
    std::function<void(Screen& leaving, const std::string& next)> leaving;
    std::function<void(Screen& started)> started;
};

class ScreenRegistry {
public:
    void add(std::string name, ScreenBuilder builder);
    const ScreenBuilder* find(const std::string& name) const;
    std::vector<std::string> names() const;
    // What the app does with a file the user hands it.
    void setFileOpener(FileOpener opener) { fileOpener_ = std::move(opener); }
    const FileOpener& fileOpener() const { return fileOpener_; }
    void setScreenWatcher(ScreenWatcher watcher) { watcher_ = std::move(watcher); }
    const ScreenWatcher& screenWatcher() const { return watcher_; }

private:
    std::map<std::string, ScreenBuilder> builders_;
    FileOpener fileOpener_;
    ScreenWatcher watcher_;
};

class Engine {
public:
    Engine(const ScreenRegistry& screens, Browser& browser, Downloads& downloads, Vec2 screenSize = {1280, 720});
    ~Engine();

    // Builds the first screen at once; false when no screen has that name.
    bool open(const std::string& name);
    // Requests a load at the end of this frame (the last request wins).
    void loadScreen(const std::string& name);
    bool loadRequested() const { return loadRequested_; }
    // Withdraws a requested load: the current screen stays.
    void cancelLoad() { loadRequested_ = false; }
    // The user asked to leave the app (the back key on its root screen); the
    // front end ends the session after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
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
    // the display's density (or the user's choice), and the student's text
    // size is a factor on it; the screen is laid out anew when either
    // changes. The factor grows the interface only as far as the screen's
    // smaller side stays kNarrowestLayoutDp across: a larger text on a
    // smaller screen would leave the model and the controls no room (a
    // phone 360 dp across takes at most 1.125). Values that are not finite
    // and positive are ignored.
    static constexpr float kNarrowestLayoutDp = 320.0f;
    float dp() const;
    void setDp(float pixelsPerDp);
    float textScale() const { return textScale_; }
    void setTextScale(float scale);
    long frameCount() const { return frames_; }
    // How many screens have been built: a new count is a new screen.
    std::uint64_t screenLoads() const { return loads_; }
    float deltaTime() const { return deltaTime_; }

    // Whether the pointer lies over a shown widget that blocks the pointer.
    bool pointerOverWidget() const;
    // The top-most shown widget object under a pixel that takes presses.
    Object* widgetAt(Vec2 pixel) const;

    // Widget interactions by the user, applied at the start of the next frame.
    void pressButton(Object& button);
    void moveSlider(Object& slider, float value);
    void pickDropdown(Object& dropdown, int index);
    // Typed text replaces the field's text; `submit` then presses Enter.
    void typeText(Object& field, std::string text, bool submit);

    void frame(float seconds = 1.0f / 60.0f);
    // Whether a next frame would change anything even without new input:
    // the last frame changed the screen, or an animation, a download, a
    // screen load or a widget interaction is under way. When it is false and
    // no input comes, a front end may sleep: a frame would find nothing to do.
    bool wantsFrame() const;

    // Hands a file of the user's to the app (which opens it, or says why not).
    void openFile(const UserFile& file);
    // Carries out a requested screen load at once (at start-up, before the
    // first frame).
    void settle() {
        if (loadRequested_) switchScreen();
    }

    // What the user chose that lives for the whole run rather than one
    // screen (the file they opened, their settings): one value of each type,
    // made on first use.
    // Every failure a guarded operation caught (see platform/failures.h).
    const FailureLog& failures() const { return failures_; }
    FailureLog& failures() { return failures_; }

    template <class T>
    T& runState() {
        auto& slot = runState_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    void applyInteractions();
    void switchScreen();

    const ScreenRegistry& screens_;
    Browser& browser_;
    Downloads& downloads_;
    Vec2 size_;
    float dp_ = 1.0f;
    float textScale_ = 1.0f;
    std::unique_ptr<Screen> screen_;
    std::string pendingLoad_;
    bool loadRequested_ = false;
    bool quitRequested_ = false;
    bool opening_ = false;  // the screen being built is the one the app (re)starts on
    Input input_;
    bool pressOnWidget_ = false;  // the held press began on a widget
    bool android_ = false;
    long frames_ = 0;
    std::uint64_t loads_ = 0;
    bool lastFrameChanged_ = true;
    bool animating_ = false;
    float deltaTime_ = 1.0f / 60.0f;
    std::vector<std::function<void()>> interactions_;
    std::vector<std::string> unknownRequests_;
    FailureLog failures_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> runState_;
};

}  // namespace atomscope
