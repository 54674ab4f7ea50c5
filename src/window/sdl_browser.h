#pragma once
#include <string>
#include <vector>

#include "platform/web.h"

struct SDL_Window;

namespace atomscope {

// Opens web pages in the system browser through SDL (no shell involved) and
// keeps the addresses for the state dump.
class SdlBrowser : public Browser {
public:
    void open(const std::string& url) override;
    // In the browser: the page's file input.
    bool chooseFile() override;
    // On the desktop: the window's full-screen mode (F11 switches it too).
    bool canFillScreen() const override;
    bool fillsScreen() const override;
    void setFillScreen(bool on) override;
    void setWindow(SDL_Window* window) { window_ = window; }
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
    SDL_Window* window_ = nullptr;
};

}  // namespace atomscope
