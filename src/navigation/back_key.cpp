#include "navigation/back_key.h"

#include "platform/engine.h"

namespace atomscope {

bool backKeyCheck(Engine& engine, const std::string& target) {
    if (target.empty() || !engine.isAndroid() || !engine.input().backHeld()) return false;
    engine.loadScreen(target);
    return true;
}

}  // namespace atomscope
