#pragma once
#include <string>
#include <vector>

namespace atomscope {

class Engine;

// The screen's state as one line of JSON: screen, frame, fov, the addresses
// opened so far, and every object with its placement and widget state.
std::string dumpState(const Engine& engine, const std::vector<std::string>& opened);

}  // namespace atomscope
