#pragma once
// The student's display settings, chosen on the settings screen and kept
// for the whole run in the engine's run-long store (Engine::runState): the
// colour-blind-safe atom palette, and the text size, a factor on the
// engine's dp that the front end set; the language the student chose (the
// current one lives in appdata/messages.h).
#include <array>
#include <string>

namespace atomscope {

// The text sizes a student can choose.
inline constexpr std::array<float, 3> kTextScales{1.0f, 1.25f, 1.5f};

struct DisplaySettings {
    bool colourBlindSafe = false;  // the safe atom colours, and symbols on the atoms
    float textScale = 1.0f;
    std::string language;  // a code of kLanguages; empty: the system's
};

}  // namespace atomscope
