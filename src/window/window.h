#pragma once
// The SDL window with its OpenGL 3.3 core context: resizable, high-DPI
// aware, vsync, 4x multisampling where the display offers it (in a browser,
// unless its WebGL draws in software).
#include <SDL.h>
#include <stdexcept>
#include <string>

#include "window/pixel_space.h"

namespace atomscope {

struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Window {
public:
    // Throws WindowError when SDL or the display cannot give a GL 3.3 window,
    // also when the display does not answer and SDL would draw nowhere
    // (unless SDL_VIDEODRIVER=offscreen asked for exactly that).
    Window(int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    SDL_GLContext context() const { return context_; }
    bool multisampled() const { return multisampled_; }
    // Whether the GL draws on the CPU (Mesa's llvmpipe or softpipe, a
    // browser's SwiftShader, and the like): then every sample of every pixel
    // costs processor time.
    bool softwareRendered() const { return software_; }
    // The GL's renderer; in a browser the one behind WebGL where the browser
    // tells it.
    const std::string& renderer() const { return renderer_; }
    Uint32 id() const { return SDL_GetWindowID(window_); }

    // Sizes as they are now, in pixels and window coordinates.
    PixelSpace space() const;
    void present();

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool multisampled_ = false;
    bool software_ = false;
    std::string renderer_;
    // SDL's offscreen driver: nothing is shown, and GL work must be finished
    // every frame or it queues up without bound.
    bool offscreen_ = false;
};

// True when a window can be shown: an X11 or Wayland display is set, or the
// offscreen driver was asked for by SDL_VIDEODRIVER=offscreen.
bool displayAvailable();

}  // namespace atomscope
