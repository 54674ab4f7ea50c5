#include "window/sdl_browser.h"

#include <SDL.h>
#include <iostream>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// A new tab that cannot reach back into the app (SDL's own opens it without noopener).
EM_JS(void, atomscope_open_page, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
// The page reads the picked file and hands it to atomscope_open.
EM_JS(void, atomscope_choose_file, (), { document.getElementById("file").click(); });
#endif

namespace atomscope {

void SdlBrowser::open(const std::string& url) {
    opened_.push_back(url);
#ifdef __EMSCRIPTEN__
    atomscope_open_page(url.c_str());
#else
    if (SDL_OpenURL(url.c_str()) != 0) std::cerr << "atomscope: cannot open " << url << ": " << SDL_GetError() << '\n';
#endif
}

bool SdlBrowser::chooseFile() {
#ifdef __EMSCRIPTEN__
    atomscope_choose_file();
    return true;
#else
    return false;  // the desktop lists the files nearby and takes dropped ones
#endif
}

bool SdlBrowser::canFillScreen() const {
#ifdef __EMSCRIPTEN__
    return false;  // a phone's browser shows the installed app full screen itself
#else
    return window_ != nullptr;
#endif
}

bool SdlBrowser::fillsScreen() const {
    return canFillScreen() && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlBrowser::setFillScreen(bool on) {
    if (!canFillScreen()) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        std::cerr << "atomscope: cannot switch full screen: " << SDL_GetError() << '\n';
}

}  // namespace atomscope
