#include "screens/all_screens.h"

#include "navigation/screen_names.h"

namespace atomscope {

void registerAllScreens(ScreenRegistry& registry) {
    registry.add(screens::kMainMenu, buildMainMenu);
    registry.add(screens::kAromatics, buildAromatics);
    registry.add(screens::kModelsMenu, buildModelsMenu);
    registry.add(screens::kMoleculeCubes, buildMoleculeCubes);
    registry.add(screens::kReactionCubes, buildReactionCubes);
    registry.add(screens::kCreatorStudio, buildCreatorStudio);
    registry.add(screens::kPeriodicTable, buildPeriodicTable);
}

}  // namespace atomscope
