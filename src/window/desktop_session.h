#pragma once
// One run of the app in a window: the window and GL context, the engine and
// its screens, the scene and widget passes, and the frame loop that ties
// them together.
//
// A frame: SDL's events feed the input adapter; the engine runs its step
// with that Input; the widget pass runs (it hands the user's clicks to the
// engine for the next step); then the picture is drawn and shown only when
// it would differ from the one on screen.
#include <chrono>
#include <cstdint>
#include <string>

#include "window/input_adapter.h"
#include "platform/gl/scene_renderer.h"
#include "window/sdl_browser.h"
#include "window/ui_context.h"
#include "window/widget_drawer.h"
#include "window/window.h"
#include "platform/engine.h"
#include "runner/command_line.h"

namespace atomscope {

class DesktopSession {
public:
    // Opens the window and the options' first screen (which must exist).
    DesktopSession(const Options& options, const ScreenRegistry& screens, Downloads& downloads);

    Engine& engine() { return engine_; }
    const SdlBrowser& browser() const { return browser_; }
    const Window& window() const { return window_; }
    const PixelSpace& space() const { return space_; }
    const WidgetDrawer& widgets() const { return widgets_; }
    bool closed() const { return closed_; }

    // Paced frames wait for their turn at about 60 a second, sleeping in
    // SDL's event wait, and step the engine by the real time that passed.
    // Unpaced ones (scripts, benchmarks) run at once with a fixed step.
    void setPaced(bool paced) { paced_ = paced; }
    // Draws every frame, whether or not the picture changed.
    void setAlwaysDraw(bool always) { alwaysDraw_ = always; }

    void frame();
    void frames(int count);
    // Draws the current picture and saves it; false when the file cannot be written.
    bool screenshot(const std::string& path);

private:
    using Clock = std::chrono::steady_clock;
    // What the scene pass drew from: a screen switch shows as a new first
    // object (its life token is fresh), any change within as a new count.
    struct SceneStamp {
        Life firstObject;
        std::uint64_t changes = 0;
        bool operator==(const SceneStamp&) const = default;
    };

    void pumpEvents();
    void handle(const SDL_Event& event);
    SceneStamp sceneStamp() const;
    bool animating() const;
    void drawPicture();

    Window window_;
    UiContext ui_;
    SceneRenderer scene_;
    WidgetDrawer widgets_;
    InputAdapter input_;
    SdlBrowser browser_;
    PixelSpace space_;
    Engine engine_;

    bool paced_ = true;
    bool alwaysDraw_ = false;
    bool closed_ = false;
    bool windowDirty_ = true;  // resized, exposed: the window needs a picture
    SceneStamp drawnScene_;
    std::uint64_t screenSerial_ = 0;
    Life serialFor_;
    std::uint64_t uiFingerprint_ = 0, drawnUi_ = 0;
    Clock::time_point nextFrame_ = Clock::now();
    Clock::time_point lastFrame_ = Clock::now();
};

}  // namespace atomscope
