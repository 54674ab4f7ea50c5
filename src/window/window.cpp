#include "window/window.h"

#include <cstdlib>
#include <string>

#include "platform/gl/gl.h"
#include "window/software_renderer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <unistd.h>
#endif

namespace atomscope {

namespace {

#ifdef __EMSCRIPTEN__
// clang-format off
// The renderer under the page's WebGL, asked of a context of its own that is
// let go at once: the canvas's context keeps the attributes it was first
// made with, so multisampling has to be decided before it exists.
EM_JS(char*, page_webgl_renderer, (), {
    try {
        const gl = document.createElement("canvas").getContext("webgl2");
        if (!gl) return 0;
        const info = gl.getExtension("WEBGL_debug_renderer_info");
        const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
        const lose = gl.getExtension("WEBGL_lose_context");
        if (lose) lose.loseContext();
        return stringToNewUTF8(name);
    } catch (e) {
        return 0;
    }
});
// clang-format on
#endif

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

#ifndef __EMSCRIPTEN__
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    for (std::string rest = path ? path : ""; !rest.empty();) {
        const std::size_t colon = rest.find(':');
        const std::string folder = rest.substr(0, colon);
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    return false;
}

// SDL asks for the D-Bus session bus as it starts (input methods, the
// screen saver). Where none is named and there is no dbus-launch to start
// one (a bare X server, a container), libdbus still tries to launch it, and
// the failed try keeps the kilobyte it read into for good. For SDL's start
// only, a bus that cannot be there is named instead: the try fails at once
// and SDL goes on without D-Bus, as it would have.
class NoDoomedBusLaunch {
public:
    NoDoomedBusLaunch() : named_(!std::getenv(kVariable) && !onPath("dbus-launch") && setenv(kVariable, kNowhere, 0) == 0) {}
    ~NoDoomedBusLaunch() {
        if (named_) unsetenv(kVariable);
    }

private:
    static constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";
    static constexpr const char* kNowhere = "unix:path=/nonexistent/atomscope/no-session-bus";
    bool named_;
};
#endif

void requestContext(bool multisample) {
#ifdef ATOMSCOPE_GLES
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
}

bool offscreenRequested() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string(driver) == "offscreen";
}

}  // namespace

bool displayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    return offscreenRequested() || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

Window::Window(int width, int height) {
    // A touch must not also arrive as a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    {
#ifndef __EMSCRIPTEN__
        const NoDoomedBusLaunch noLaunch;
#endif
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw WindowError(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver == "offscreen" || driver == "dummy";
    if (offscreen_ && !offscreenRequested()) {
        // SDL fell back to drawing nowhere: the display named does not answer.
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        SDL_Quit();
        throw WindowError(std::string("no window can be shown: the display ") +
                          (display && *display ? std::string("DISPLAY=") + display : std::string()) +
                          (display && *display && wayland && *wayland ? " / " : "") +
                          (wayland && *wayland ? std::string("WAYLAND_DISPLAY=") + wayland : std::string()) +
                          " does not answer.\n  Run with --headless to use the app without a window, or set "
                          "SDL_VIDEODRIVER=offscreen\n  to draw without showing anything.");
    }
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    bool multisampleWanted = true;
#ifdef __EMSCRIPTEN__
    // A browser drawing in software shades every sample of its canvas on the
    // CPU, and its canvas cannot leave multisampling off for a moving
    // picture as the desktop's window does: there it is never asked for
    // (4 to 5 times quicker a picture; the outlines lose their smoothing).
    if (char* renderer = page_webgl_renderer()) {
        renderer_ = renderer;
        std::free(renderer);
        software_ = softwareRenderer(renderer_);
        multisampleWanted = !software_;
    }
#endif
    for (bool multisample : {true, false}) {
        if (multisample && !multisampleWanted) continue;
        requestContext(multisample);
        window_ = SDL_CreateWindow("Atomscope", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            multisampled_ = multisample;
            break;
        }
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        const std::string error = SDL_GetError();
        SDL_Quit();
        throw WindowError("cannot open an OpenGL 3.3 window: " + error);
    }
    SDL_GL_MakeCurrent(window_, context_);
#ifndef __EMSCRIPTEN__
    SDL_GL_SetSwapInterval(1);  // in the browser, animation frames pace the loop
#endif
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer_.empty() && renderer) renderer_ = renderer;
    if (renderer && softwareRenderer(renderer)) software_ = true;
    if (multisampled_) {  // the display may have given fewer samples than asked for
        GLint samples = 0;
        glGetIntegerv(GL_SAMPLES, &samples);
        multisampled_ = samples > 1;
    }
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

PixelSpace Window::space() const {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    return {Vec2(std::max(dw, 1), std::max(dh, 1)), Vec2(std::max(ww, 1), std::max(wh, 1))};
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
    if (offscreen_) glFinish();
}

}  // namespace atomscope
