#pragma once
// What one screen hands to the next it opens, kept in the engine's run-long
// store (Engine::runState) because the screen that asks is gone by the time
// the next one is built.
#include "appdata/display_settings.h"

namespace atomscope {

// The subshell the orbital screen opens on ('s', 'p', 'd' or 'f'; 0 for its
// usual start). The orbital screen takes the request when it is built.
struct OrbitalRequest {
    char subshell = 0;
};

}  // namespace atomscope
