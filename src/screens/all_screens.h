#pragma once
#include "platform/engine.h"

namespace atomscope {

// Every screen of the app, by name.
void registerAllScreens(ScreenRegistry& registry);

// One builder per screen; each file of screens/ defines one or a family.
void buildMainMenu(Screen& screen);
void buildAromatics(Screen& screen);

}  // namespace atomscope
