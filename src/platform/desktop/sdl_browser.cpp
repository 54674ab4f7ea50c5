#include "platform/desktop/sdl_browser.h"

#include <SDL.h>
#include <iostream>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace atomscope {

void SdlBrowser::open(const std::string& url) {
    opened_.push_back(url);
#ifdef __EMSCRIPTEN__
    // A new tab that cannot reach back into the app (SDL's own opens it without noopener).
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
#else
    if (SDL_OpenURL(url.c_str()) != 0) std::cerr << "atomscope: cannot open " << url << ": " << SDL_GetError() << '\n';
#endif
}

}  // namespace atomscope
