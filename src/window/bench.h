#pragma once
#include <chrono>
#include <iosfwd>

#include "window/desktop_session.h"

namespace atomscope {

// The peak memory, in MiB, of a bare window of this size with the app's GL
// context: cleared only, and then drawing one triangle (any drawing compiles
// a shader, which costs memory of its own). Measured in a child process
// forked before the app opens its own window; negative when it cannot be.
struct BareWindowFloor {
    double cleared = -1.0;
    double drawing = -1.0;
};
BareWindowFloor bareWindowFloor(int width, int height);

// The app's figures on its first screen, each on a line of its own:
// - frame time (median, 99th percentile) and CPU a frame over a few hundred
//   frames drawn as fast as they go, one finger turning the model a little
//   each frame, then as many of the wheel zooming in and out;
// - the time from `started` to the first picture on screen;
// - the peak memory of the process, beside the bare window `floor`;
// - 10 s at rest: CPU ticks, frames run and pictures drawn, and how soon an
//   input wakes the loop;
// - the time from loading each screen to its first picture;
// - frame times of generated structures of 100 to 100,000 atoms.
void runBench(DesktopSession& session, const ScreenRegistry& screens, std::chrono::steady_clock::time_point started,
              BareWindowFloor floor, std::ostream& out);

}  // namespace atomscope
