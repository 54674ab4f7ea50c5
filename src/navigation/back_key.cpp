#include "navigation/back_key.h"

#include "navigation/screen_names.h"
#include "platform/engine.h"

namespace atomscope {

bool backKeyCheck(Engine& engine, const std::string& target) {
    const Input& input = engine.input();
    if (target.empty() || !engine.isAndroid() || !input.backHeld()) return false;
    if (target == screens::kMainMenu && engine.screen().name() == screens::kMainMenu) {
        if (input.backPressed()) engine.quit();
        return true;
    }
    engine.loadScreen(target);
    return true;
}

}  // namespace atomscope
