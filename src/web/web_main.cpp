// The web front end: the window's code (SDL2, OpenGL ES 3 as WebGL 2, Dear
// ImGui) drawing into the page's canvas. The browser owns the loop: each
// animation frame runs one frame of the session, which lives on the heap
// because main() returns at once and its stack is gone.
//
// The page (page.js) hands over four things: the browser's history back,
// which acts as the device's back key; scripts for window.atomscope.run;
// molecule files picked or dropped on the page; the address
// (?screen=NAME and the screen's choices), read here at start. The app
// tells the page in turn what it shows, for the address bar and the
// history entries (page_sync).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iostream>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "window/desktop_session.h"
#include "window/script_player.h"
#include "platform/gl/shaders.h"
#include "platform/net/browser/fetch_downloads.h"
#include "runner/interpreter.h"
#include "platform/config_store.h"
#include "platform/user_files.h"
#include "screens/all_screens.h"
#include "screens/page_address.h"

namespace {

using namespace atomscope;

// clang-format off
EM_JS(char*, page_requested_address, (), { return stringToNewUTF8(location.search); });
// The browser's languages, most wanted first, one a line.
EM_JS(char*, page_languages, (), {
    const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    return stringToNewUTF8(list.join("\n"));
});
EM_JS(void, page_started, (), { Module.atomscopeStarted(); });
// Behind the app's own history entries lies the page before it, if any.
EM_JS(void, page_leave, (), { Module.atomscopeLeave(); });
// What the app shows, for the address bar, and the history entries it needs.
EM_JS(void, page_sync, (const char* query, int depth), { Module.atomscopeSync(UTF8ToString(query), depth); });
EM_JS(void, page_failed, (const char* message), { Module.atomscopeFailed(UTF8ToString(message)); });
EM_JS(void, page_script_done, (int id, int status, const char* output, const char* errors), {
    Module.atomscopeScriptDone(id, status, UTF8ToString(output), UTF8ToString(errors));
});
// A file the app made for the user (a molecule they built) as a download.
EM_JS(void, page_download, (const char* name, const char* data, int size), {
    const url = URL.createObjectURL(new Blob([HEAPU8.slice(data, data + size)], { type: "chemical/x-mdl-molfile" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
});
// The student's settings in the page's storage; storage a browser refuses
// (private modes, a full quota) keeps nothing.
EM_JS(char*, page_config_load, (const char* name), {
    try {
        const text = localStorage.getItem("atomscope." + UTF8ToString(name));
        return text === null ? 0 : stringToNewUTF8(text);
    } catch (e) {
        return 0;
    }
});
EM_JS(int, page_config_save, (const char* name, const char* text), {
    try {
        localStorage.setItem("atomscope." + UTF8ToString(name), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
// The text field the app types into has the page's typing element over it
// (CSS pixels from the top left), so that a phone opens its keyboard.
EM_JS(void, page_typing, (double x, double y, double w, double h), { Module.atomscopeTyping(x, y, w, h); });
EM_JS(void, page_typing_done, (), { Module.atomscopeTypingDone(); });
// Counts the frames run, for the page's test face (a page at rest runs none).
EM_JS(void, page_frame_ran, (), { window.atomscope.frames++; });
// clang-format on

// A script of window.atomscope.run, played by the one interpreter with the
// live app's frames: its `frames N` are the next N animation frames.
struct RunningScript {
    RunningScript(int id, std::string text, DesktopSession& session)
        : id(id), player(session), interpreter(player, scriptFromText(std::move(text)), out, errors) {}
    int id;
    std::ostringstream out, errors;
    ScriptPlayer player;
    ScriptInterpreter interpreter;
    int framesLeft = 0;
};

struct WebApp {
    Options options;
    ScreenRegistry screens;
    FetchDownloads downloads;
    std::unique_ptr<DesktopSession> session;
    std::unique_ptr<ScriptPlayer> device;  // the phone's own back key
    std::deque<std::pair<int, std::string>> waiting;
    std::unique_ptr<RunningScript> script;
    bool backHeld = false;  // the back key went down for the coming frame
    bool started = false;
    // What the page was last told: the screen's stamp, its address and depth.
    std::pair<std::uint64_t, std::uint64_t> addressStamp{0, 0};
    std::string query;
    int depth = -1;
    std::optional<Rect> typingAt;  // the field the page's typing element was last put over
    bool paused = false;           // the loop stopped at rest, until the page reports input
    std::string fileBytes;         // a file the page is reading, until it is opened
};

WebApp* app = nullptr;

void finishScript() {
    const RunningScript& s = *app->script;
    page_script_done(s.id, s.interpreter.status(), s.out.str().c_str(), s.errors.str().c_str());
    app->script.reset();
}

// Plays the running script (or starts the next waiting one) up to its next
// frames; false when no script needs this frame.
bool scriptWantsFrame() {
    while (app->script || !app->waiting.empty()) {
        if (!app->script) {
            auto [id, text] = std::move(app->waiting.front());
            app->waiting.pop_front();
            app->script = std::make_unique<RunningScript>(id, std::move(text), *app->session);
            app->session->setPaced(false);  // the fixed step of every front end's scripts
        }
        RunningScript& s = *app->script;
        if (s.framesLeft > 0) return true;
        if (const auto frames = s.interpreter.advance()) {
            s.framesLeft = *frames;
            continue;
        }
        finishScript();
        app->session->setPaced(true);
    }
    return false;
}

// Opens the session; false after telling the page why it cannot.
bool openSession() {
    try {
        app->session = std::make_unique<DesktopSession>(app->options, app->screens, app->downloads);
        app->device = std::make_unique<ScriptPlayer>(*app->session);
        return true;
    } catch (const WindowError& e) {
        page_failed(e.what());
    } catch (const ShaderError& e) {
        page_failed(e.what());
    }
    return false;
}

// Tells the page what the app shows whenever the screen changed.
void syncAddress() {
    Engine& engine = app->session->engine();
    if (!engine.hasScreen()) return;
    const std::pair stamp{engine.screenLoads(), engine.screen().changeCount()};
    if (stamp == app->addressStamp) return;
    app->addressStamp = stamp;
    std::string query = addressQuery(engine);
    const int depth = pageHistoryDepth(engine);
    if (query == app->query && depth == app->depth) return;
    app->query = std::move(query);
    app->depth = depth;
    page_sync(app->query.c_str(), depth);
}

// Puts the page's typing element over the field being typed into, or takes
// it away when none is.
void syncTyping() {
    std::optional<Rect> now;
    if (const Object* field = app->session->widgets().typingField(); field && field->shown())
        if (const Widget* w = field->find<Widget>()) now = w->rect();
    const bool same = now.has_value() == app->typingAt.has_value() &&
                      (!now || (now->min == app->typingAt->min && now->max == app->typingAt->max));
    if (same) return;
    app->typingAt = now;
    if (!now) return page_typing_done();
    const PixelSpace space = app->session->space();
    const Vec2 topLeft = space.toWindow({now->min.x, now->max.y}), bottomRight = space.toWindow({now->max.x, now->min.y});
    page_typing(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
}

void tick(void*) {
    if (scriptWantsFrame()) --app->script->framesLeft;
    app->session->frame();
    if (app->session->closed()) {
        // The back key on the main menu leaves the app: the browser goes to
        // the page before it. Where there is none, the app starts afresh.
        page_leave();
        if (app->script) finishScript();  // leaving the app ends a script, as in the other front ends
        app->device.reset();
        app->session.reset();
        app->options.screen = "MainMenu";
        app->depth = -1;
        if (!openSession()) emscripten_cancel_main_loop();
        return;
    }
    syncAddress();
    if (app->backHeld) {  // held for exactly one frame: one step back
        app->device->backKey(false);
        app->backHeld = false;
    }
    syncTyping();
    page_frame_ran();
    if (!app->started) {
        app->started = true;
        page_started();
    }
    // At rest the loop stops: no animation frame runs, no CPU is spent,
    // until the page reports input (atomscope_wake).
    if (app->session->resting() && !app->script && app->waiting.empty() && !app->backHeld) {
        app->paused = true;
        emscripten_pause_main_loop();
    }
}

PageAddress requestedAddress() {
    char* raw = page_requested_address();
    PageAddress address = parseAddressQuery(raw);
    std::free(raw);
    return address;
}

std::string startScreen(const ScreenRegistry& screens, const std::string& name) {
    if (name.empty()) return "MainMenu";
    if (screens.find(name)) return name;
    std::cerr << "atomscope: no screen named \"" << name << "\"; starting at MainMenu\n";
    return "MainMenu";
}

}  // namespace

extern "C" {

// Something for the app to do (input, a script, a file, a resize): the loop
// runs again if it had stopped at rest.
EMSCRIPTEN_KEEPALIVE void atomscope_wake() {
    if (!app || !app->paused) return;
    app->paused = false;
    emscripten_resume_main_loop();
}

// The browser's history went back: the device's back key, pressed once.
EMSCRIPTEN_KEEPALIVE void atomscope_back() {
    atomscope_wake();
    if (!app || !app->session || app->backHeld) return;
    app->device->backKey(true);
    app->backHeld = true;
}

// Room for the bytes of a file the page reads, which it writes there
// itself; size 0 lets go of them (a file the page could not read whole).
EMSCRIPTEN_KEEPALIVE char* atomscope_file_buffer(int size) {
    if (!app) return nullptr;
    app->fileBytes.assign(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (size == 0) app->fileBytes.shrink_to_fit();
    else if (app->session) app->session->prepareForFile();
    return app->fileBytes.data();
}

// The file whose bytes the page read into the buffer above, opened as the
// user picked or dropped it.
EMSCRIPTEN_KEEPALIVE void atomscope_open(const char* name) {
    atomscope_wake();
    if (!app) return;
    std::string bytes = std::move(app->fileBytes);
    app->fileBytes.clear();
    if (!app->session) return;
    app->session->engine().openFile({name, {}, std::move(bytes)});
}

// A file the page could read only in part: never opened, but the user is
// told why nothing opened.
EMSCRIPTEN_KEEPALIVE void atomscope_open_cut_short(const char* name) {
    atomscope_wake();
    if (!app || !app->session) return;
    app->session->engine().openFile({name, {}, std::nullopt, true});
}

// Text typed into the page's typing element, for the field being edited:
// as the window's own text input events, at most 31 bytes each, cut
// between characters.
EMSCRIPTEN_KEEPALIVE void atomscope_text(const char* utf8) {
    atomscope_wake();
    if (!app || !app->session) return;
    const std::string text = utf8;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = std::min(text.size(), at + 31);
        while (end > at + 1 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = app->session->window().id();
        text.copy(e.text.text, end - at, at);
        SDL_PushEvent(&e);
        at = end;
    }
}

// Enter (13) or backspace (8) on the page's typing element, pressed and
// released: as the window's key events.
EMSCRIPTEN_KEEPALIVE void atomscope_key(int key) {
    atomscope_wake();
    if (!app || !app->session || (key != 8 && key != 13)) return;
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = app->session->window().id();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key == 13 ? SDLK_RETURN : SDLK_BACKSPACE;
        e.key.keysym.scancode = key == 13 ? SDL_SCANCODE_RETURN : SDL_SCANCODE_BACKSPACE;
        SDL_PushEvent(&e);
    }
}

EMSCRIPTEN_KEEPALIVE void atomscope_run(const char* script, int id) {
    atomscope_wake();
    if (app) app->waiting.emplace_back(id, script);
}

}  // extern "C"

int main() {
    app = new WebApp;
    // The keyboard goes to the app where the canvas has the focus; typing
    // into a text field comes through the page's typing element instead.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    setConfigStore({[](const std::string& name) -> std::optional<std::string> {
                        char* raw = page_config_load(name.c_str());
                        if (!raw) return std::nullopt;
                        std::string text = raw;
                        std::free(raw);
                        return text;
                    },
                    [](const std::string& name, const std::string& text) {
                        return page_config_save(name.c_str(), text.c_str()) != 0;
                    }});
    registerAllScreens(app->screens);
    // The texts in the first of the browser's languages that the app speaks.
    if (char* raw = page_languages()) {
        std::istringstream list{std::string(raw)};
        std::free(raw);
        std::vector<std::string> wanted;
        for (std::string tag; std::getline(list, tag);) wanted.push_back(tag);
        followSystemLanguage(wanted);
    }
    setDownloadSaver([](const std::string& name, const std::string& text) {
        page_download(name.c_str(), text.data(), static_cast<int>(text.size()));
    });
    double width = 0, height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    Options& options = app->options;
    options.width = std::max(1, static_cast<int>(width));
    options.height = std::max(1, static_cast<int>(height));
    // The device's pixels per CSS pixel, half as large again for a page as
    // large as a 1920 x 1080 projector (as the window does).
    options.uiScale = PixelSpace{Vec2(options.width, options.height) * static_cast<float>(emscripten_get_device_pixel_ratio()),
                                 Vec2(options.width, options.height)}
                          .defaultInterfaceScale();
    options.uiScaleGiven = true;
    options.android = true;  // phones and tablets: the history back is the back key
    const PageAddress address = requestedAddress();
    options.screen = startScreen(app->screens, address.screen);
    if (!openSession()) return 1;
    applyAddressChoices(app->session->engine(), address);
    emscripten_set_main_loop_arg(tick, nullptr, 0, false);
    return 0;
}
