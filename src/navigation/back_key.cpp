#include "navigation/back_key.h"

#include "navigation/screen_names.h"
#include "platform/engine.h"

namespace atomscope {

bool backKeyCheck(Engine& engine, const std::string& target) {
    const Input& input = engine.input();
    if (target.empty()) return false;
    if (input.keyPressed(Key::Back)) {
        // The desktop's Backspace: one step back a press; the app stays open.
        if (target != engine.screen().name()) engine.loadScreen(target);
        return true;
    }
    if (!engine.isAndroid() || !input.backHeld()) return false;
    if (target == screens::kMainMenu && engine.screen().name() == screens::kMainMenu) {
        if (input.backPressed()) engine.quit();
        return true;
    }
    engine.loadScreen(target);
    return true;
}

}  // namespace atomscope
