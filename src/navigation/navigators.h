#pragma once
// Small navigation components: buttons that open screens and web pages, and
// configurable back targets.
#include <string>

#include "platform/component.h"

namespace atomscope {

class ManuNavigator : public Component {
public:
    std::string BackScene;

    void MENU_ACTION_GotoPage(const std::string& sceneName);
    void GoToWebPage(const std::string& address);
    // The on-screen Back button: one step back, as the back key takes it,
    // with `fallback` where the history has nothing behind.
    void goBack(const std::string& fallback);
    void update() override;
};

class BackButtonAndroid : public Component {
public:
    std::string backScene;

    void update() override;
};

// Keeps no data and does nothing.
class LoadAndSave : public Component {};

}  // namespace atomscope
