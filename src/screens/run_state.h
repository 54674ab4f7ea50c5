#pragma once
// What one screen hands to the next it opens, kept in the engine's run-long
// store (Engine::runState) because the screen that asks is gone by the time
// the next one is built.
#include <string>

#include "appdata/display_settings.h"

namespace atomscope {

// What the orbital screen opens on: a choice by its key ("3dz2", "sp3-set"),
// or else a subshell ('s', 'p', 'd' or 'f'), or its usual start when both
// are empty. The orbital screen takes the request when it is built.
struct OrbitalRequest {
    std::string orbital;
    char subshell = 0;
};

}  // namespace atomscope
