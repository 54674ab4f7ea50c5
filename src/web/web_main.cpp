// The web front end: the window's code (SDL2, OpenGL ES 3 as WebGL 2, Dear
// ImGui) drawing into the page's canvas. The browser owns the loop: each
// animation frame runs one frame of the session, which lives on the heap
// because main() returns at once and its stack is gone.
//
// The page (page.js) hands over three things: the browser's history back,
// which acts as the device's back key; scripts for window.atomscope.run;
// the ?screen=NAME of the address, read here at start.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <deque>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/desktop/desktop_session.h"
#include "platform/desktop/script_player.h"
#include "platform/desktop/shaders.h"
#include "platform/net/browser/fetch_downloads.h"
#include "runner/script.h"
#include "screens/all_screens.h"

namespace {

using namespace atomscope;

// clang-format off
EM_JS(char*, page_requested_screen, (), {
    const name = new URLSearchParams(location.search).get("screen") || "";
    return stringToNewUTF8(name);
});
EM_JS(void, page_started, (), { Module.atomscopeStarted(); });
EM_JS(void, page_failed, (const char* message), { Module.atomscopeFailed(UTF8ToString(message)); });
EM_JS(void, page_script_done, (int id, int status, const char* output, const char* errors), {
    Module.atomscopeScriptDone(id, status, UTF8ToString(output), UTF8ToString(errors));
});
// clang-format on

struct ScriptJob {
    int id;
    std::string text;
};

struct WebApp {
    ScreenRegistry screens;
    FetchDownloads downloads;
    std::unique_ptr<DesktopSession> session;
    std::deque<ScriptJob> scripts;
    bool backHeld = false;  // the back key went down for the coming frame
    bool started = false;
};

WebApp* app = nullptr;

void backKey(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = app->session->window().id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

// Plays a script as the headless runner would, with the session's real
// frames at the fixed step; its `frames N` are N frames of the live app.
void runScript(const ScriptJob& job) {
    std::ostringstream out, errors;
    int status = 0;
    try {
        const auto script = parseScript(job.text);
        DesktopSession& session = *app->session;
        session.setPaced(false);
        ScriptPlayer player(session, out, errors);
        status = player.run(script);
        session.setPaced(true);
    } catch (const ScriptError& e) {
        errors << e.what() << '\n';
        status = 2;
    }
    page_script_done(job.id, status, out.str().c_str(), errors.str().c_str());
}

void tick(void*) {
    DesktopSession& session = *app->session;
    if (!app->scripts.empty()) {
        const ScriptJob job = std::move(app->scripts.front());
        app->scripts.pop_front();
        runScript(job);
    } else {
        session.frame();
    }
    if (app->backHeld) {  // held for exactly one frame: one step back
        backKey(false);
        app->backHeld = false;
    }
    if (!app->started) {
        app->started = true;
        page_started();
    }
}

std::string startScreen(const ScreenRegistry& screens) {
    char* raw = page_requested_screen();
    std::string name = raw;
    std::free(raw);
    if (name.empty()) return "MainMenu";
    if (screens.find(name)) return name;
    std::cerr << "atomscope: no screen named \"" << name << "\"; starting at MainMenu\n";
    return "MainMenu";
}

}  // namespace

extern "C" {

// The browser's history went back: the device's back key, pressed once.
EMSCRIPTEN_KEEPALIVE void atomscope_back() {
    if (!app || !app->session || app->backHeld) return;
    backKey(true);
    app->backHeld = true;
}

EMSCRIPTEN_KEEPALIVE void atomscope_run(const char* script, int id) {
    if (app) app->scripts.push_back({id, script});
}

}  // extern "C"

int main() {
    app = new WebApp;
    registerAllScreens(app->screens);
    double width = 0, height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    Options options;
    options.width = std::max(1, static_cast<int>(width));
    options.height = std::max(1, static_cast<int>(height));
    options.uiScale = static_cast<float>(std::clamp(emscripten_get_device_pixel_ratio(), 0.5, 4.0));
    options.android = true;  // phones and tablets: the history back is the back key
    options.screen = startScreen(app->screens);
    try {
        app->session = std::make_unique<DesktopSession>(options, app->screens, app->downloads);
    } catch (const WindowError& e) {
        page_failed(e.what());
        return 1;
    } catch (const ShaderError& e) {
        page_failed(e.what());
        return 1;
    }
    emscripten_set_main_loop_arg(tick, nullptr, 0, false);
    return 0;
}
