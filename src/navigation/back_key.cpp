#include "navigation/back_key.h"

#include "navigation/open_parts.h"
#include "navigation/screen_history.h"
#include "navigation/screen_names.h"
#include "platform/engine.h"

namespace atomscope {

namespace {
// The frame of the last step back: several components of one screen make
// the check, and one press is one step.
struct LastBackStep {
    long frame = -1;
};
}  // namespace

void goBack(Engine& engine, const std::string& fallback, bool mayLeave) {
    long& last = engine.runState<LastBackStep>().frame;
    if (last == engine.frameCount()) return;
    last = engine.frameCount();
    Screen& screen = engine.screen();
    if (OpenParts* open = OpenParts::find(screen); open && open->closeTop()) return;
    ScreenHistory& history = engine.runState<ScreenHistory>();
    if (history.back(engine)) return;
    if (fallback.empty()) return;
    if (fallback == screen.name()) {
        if (mayLeave && fallback == screens::kMainMenu) engine.quit();
        return;  // nowhere further back
    }
    history.backTo(engine, fallback);
}

bool backKeyCheck(Engine& engine, const std::string& target) {
    if (target.empty()) return false;
    const Input& input = engine.input();
    const bool device = engine.isAndroid() && input.backPressed();
    if (!device && !input.keyPressed(Key::Back)) return false;
    goBack(engine, target, device);
    return true;
}

}  // namespace atomscope
