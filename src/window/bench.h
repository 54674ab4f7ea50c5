#pragma once
#include <chrono>
#include <iosfwd>

#include "window/desktop_session.h"

namespace atomscope {

// Draws a few hundred frames as fast as they go, one finger turning the
// model a little each frame so every picture differs, and prints the median
// and 99th-percentile frame time, the time from `started` to the first
// picture on screen, and the peak memory of the process.
void runBench(DesktopSession& session, std::chrono::steady_clock::time_point started, std::ostream& out);

}  // namespace atomscope
