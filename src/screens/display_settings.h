#pragma once
// The student's palette applied to a screen just built: with the
// colour-blind-safe colours on, every atom and bond half takes its element's
// safe colour and every atom its symbol (up to kMaxSymbolLabels atoms).
// Models a screen builds later (a file opened, a molecule built) take the
// safe colours as they are made; the molecule file viewer labels its atoms.
#include "platform/screen.h"
#include "screens/run_state.h"

namespace atomscope {

inline constexpr int kMaxSymbolLabels = 300;

void applyDisplaySettings(Screen& screen, const DisplaySettings& settings);

}  // namespace atomscope
