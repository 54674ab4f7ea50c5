#pragma once
// Every registered screen that shows a reaction mechanism (it has the
// "ReactionSlider"), so a new mechanism meets every test of the others.
#include <string>
#include <vector>

#include "screens/all_screens.h"
#include "support/test_app.h"

namespace atomscope::testing {

inline const std::vector<std::string>& reactionScreens() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        TestApp app;
        registerAllScreens(app.registry);
        for (const std::string& name : app.registry.names())
            if (app.open(name).findAny("ReactionSlider")) out.push_back(name);
        return out;
    }();
    return names;
}

}  // namespace atomscope::testing
