#include "window/window.h"

#include <cstdlib>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "platform/gl/gl.h"
#include "window/software_renderer.h"

namespace atomscope {

namespace {

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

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

#ifdef __EMSCRIPTEN__
// WebGL's own renderer string names no device ("WebKit WebGL"); the debug
// extension, where the browser offers it, names the one behind it.
// clang-format off
EM_JS(char*, page_gl_renderer, (), {
    const gl = GL.currentContext ? GL.currentContext.GLctx : null;
    if (!gl) return 0;
    const info = gl.getExtension("WEBGL_debug_renderer_info");
    const name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
    return stringToNewUTF8(String(name || ""));
});
// clang-format on
#endif

std::string rendererName() {
#ifdef __EMSCRIPTEN__
    if (char* raw = page_gl_renderer()) {
        std::string name = raw;
        std::free(raw);
        return name;
    }
#endif
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer ? renderer : "";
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
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(std::string("cannot start SDL video: ") + SDL_GetError());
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
    for (bool multisample : {true, false}) {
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
    renderer_ = rendererName();
    software_ = softwareRenderer(renderer_);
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
