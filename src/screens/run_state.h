#pragma once
// What one screen hands to the next it opens, kept in the engine's run-long
// store (Engine::runState) because the screen that asks is gone by the time
// the next one is built.
namespace atomscope {

// The student's display settings, chosen on "Settings": the palette every
// screen applies as it is built (screens/display_settings.h), and the text
// size, a factor on the engine's dp that the front end set.
struct DisplaySettings {
    bool colourBlindSafe = false;  // the safe atom colours, and symbols on the atoms
    float textScale = 1.0f;
};

// The subshell the orbital screen opens on ('s', 'p', 'd' or 'f'; 0 for its
// usual start). The orbital screen takes the request when it is built.
struct OrbitalRequest {
    char subshell = 0;
};

}  // namespace atomscope
