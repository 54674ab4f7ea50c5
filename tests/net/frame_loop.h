#pragma once
// Runs frames the way the front ends do, with a short pause between them,
// until a condition holds; a generous bound ends a test whose download never
// finishes instead of hanging it.
#include <chrono>
#include <thread>

namespace atomscope::testing {

// Returns the number of frames run.
template <class Frame, class Until>
int runFrames(Frame frame, Until until, std::chrono::seconds bound = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + bound;
    int frames = 0;
    while (!until() && std::chrono::steady_clock::now() < end) {
        frame();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
}

}  // namespace atomscope::testing
