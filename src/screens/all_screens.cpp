#include "screens/all_screens.h"

#include "navigation/screen_names.h"

namespace atomscope {

void registerAllScreens(ScreenRegistry& registry) {
    registry.add(screens::kMainMenu, buildMainMenu);
    registry.add(screens::kAromatics, buildAromatics);
}

}  // namespace atomscope
