#include "platform/desktop/sdl_browser.h"

#include <SDL.h>
#include <iostream>

namespace atomscope {

void SdlBrowser::open(const std::string& url) {
    opened_.push_back(url);
    if (SDL_OpenURL(url.c_str()) != 0) std::cerr << "atomscope: cannot open " << url << ": " << SDL_GetError() << '\n';
}

}  // namespace atomscope
