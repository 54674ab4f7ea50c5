#include "navigation/navigators.h"

#include "navigation/back_key.h"
#include "platform/engine.h"

namespace atomscope {

void ManuNavigator::MENU_ACTION_GotoPage(const std::string& sceneName) { engine().loadScreen(sceneName); }

void ManuNavigator::GoToWebPage(const std::string& address) { engine().browser().open(address); }

void ManuNavigator::goBack(const std::string& fallback) { atomscope::goBack(engine(), fallback); }

void ManuNavigator::update() { backKeyCheck(engine(), BackScene); }

void BackButtonAndroid::update() { backKeyCheck(engine(), backScene); }

}  // namespace atomscope
