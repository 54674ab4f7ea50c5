#pragma once
// The student's display settings, chosen on the settings screen and kept
// for the whole run in the engine's run-long store (Engine::runState): the
// colour-blind-safe atom palette, and the text size, a factor on the
// engine's dp that the front end set.
namespace atomscope {

struct DisplaySettings {
    bool colourBlindSafe = false;  // the safe atom colours, and symbols on the atoms
    float textScale = 1.0f;
};

}  // namespace atomscope
