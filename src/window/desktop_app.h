#pragma once
#include "platform/engine.h"
#include "runner/command_line.h"

namespace atomscope {

// Runs the app in a window (SDL2, OpenGL, Dear ImGui). Returns the process
// exit status; 2 when no window can be shown or a script fails.
int runDesktop(const Options& options, const ScreenRegistry& screens, Downloads& downloads);

}  // namespace atomscope
