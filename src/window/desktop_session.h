#pragma once
// One run of the app in a window: the window and GL context, the engine and
// its screens, the scene and widget passes, and the frame loop that ties
// them together.
//
// A frame: SDL's events feed the input adapter; the engine runs its step
// with that Input; the widget pass runs (it hands the user's clicks to the
// engine for the next step); then the picture is drawn and shown only when
// it would differ from the one on screen.
//
// Adaptive quality: on a software renderer (the desktop's or the browser's)
// a picture drawn while the 3D scene moves (a drag, a pinch, the wheel, an
// animation: a change under a finger, a held button or the wheel, or in two
// frames running, so that a single change, a model switched by a click, is
// drawn sharp at once) has its scene drawn at half the
// resolution on each axis and stretched, and without multisampling; the
// interface on top stays at full resolution. Once the scene has stood
// still for three frames the picture is drawn once more in full quality. A
// real GPU always draws in full quality.
//
// At rest, when a frame without new events changed neither the screen nor
// the widgets and the engine has nothing under way, the paced loop sleeps in
// SDL's event wait without a timeout: no step, no widget pass, no drawing,
// until the next event. In the browser, whose animation frames keep coming,
// such frames return at once.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "window/input_adapter.h"
#include "platform/gl/reduced_picture.h"
#include "platform/gl/scene_renderer.h"
#include "window/sdl_browser.h"
#include "window/ui_context.h"
#include "window/widget_drawer.h"
#include "window/window.h"
#include "platform/engine.h"
#include "runner/command_line.h"
#include "runner/dump.h"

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
    // Whether the next paced frame sleeps until an event comes.
    bool resting() const { return resting_; }
    // Frames run (engine step and widget pass) and pictures drawn so far.
    // (Readable from another thread.)
    long framesRun() const { return framesRun_; }
    long picturesDrawn() const { return picturesDrawn_; }

    // Paced frames wait for their turn at about 60 a second, sleeping in
    // SDL's event wait, and step the engine by the real time that passed.
    // Unpaced ones (scripts, benchmarks) run at once with a fixed step.
    void setPaced(bool paced) { paced_ = paced; }
    // Draws every frame, whether or not the picture changed.
    void setAlwaysDraw(bool always) { alwaysDraw_ = always; }
    // Whether the picture on screen was drawn in the lower quality of movement.
    bool roughPicture() const { return roughPicture_; }
    // How the picture on screen was drawn.
    PictureState picture() const { return picture_; }
    // The bytes that drawing while moving holds beyond the window's own (the
    // smaller picture's), now: none once a full picture followed.
    std::size_t movingBytes() const { return reduced_.bytes(); }

    // A file is on its way (a browser reads it while the page goes on): the
    // programs of a large model start compiling now rather than at its first picture.
    void prepareForFile() { scene_.prepareImpostors(); }

    void frame();
    void frames(int count);
    // Draws the current picture and saves it; false when the file cannot be written.
    bool screenshot(const std::string& path);

private:
    using Clock = std::chrono::steady_clock;
    // What the scene pass drew from: which screen, and how many changes to
    // its 3D picture it had seen.
    struct SceneStamp {
        std::uint64_t screen = 0;
        std::uint64_t changes = 0;
        bool operator==(const SceneStamp&) const = default;
    };

    void pumpEvents();
    void handle(const SDL_Event& event);
    SceneStamp sceneStamp() const;
    // `rough`: in the quality of movement.
    void drawPicture(bool rough = false);

    Window window_;
    float dp_;  // pixels per dp, for the whole run
    UiContext ui_;
    SceneRenderer scene_;
    ReducedPicture reduced_;
    WidgetDrawer widgets_;
    std::set<SDL_Scancode> keysDownThisFrame_;
    std::vector<SDL_Event> lateKeyUps_;  // releases held back a frame (see handle)
    InputAdapter input_;
    SdlBrowser browser_;
    PixelSpace space_;
    Engine engine_;

    bool paced_ = true;
    bool alwaysDraw_ = false;
    bool closed_ = false;
    bool windowDirty_ = true;  // resized, exposed: the window needs a picture
    bool eventsCame_ = false;  // since the last frame
    bool resting_ = false;
    bool adaptive_ = false;       // on a software renderer: draw in lower quality while moving
    bool sceneMovedBefore_ = false;  // the 3D scene changed in the frame before
    int stillFrames_ = 0;            // since the 3D scene last changed
    bool roughPicture_ = false;   // the picture on screen, drawn while moving
    PictureState picture_;
    std::atomic<long> framesRun_ = 0, picturesDrawn_ = 0;
    SceneStamp drawnScene_;
    std::uint64_t uiFingerprint_ = 0, drawnUi_ = 0;
    Clock::time_point nextFrame_ = Clock::now();
    Clock::time_point lastFrame_ = Clock::now();
};

}  // namespace atomscope
