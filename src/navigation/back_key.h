#pragma once
#include <string>

namespace atomscope {

class Engine;

// The single way the device's back key acts: on Android, while the back key
// is held in this frame, request the load of `target`. Returns whether it
// fired, in which case the caller's per-frame step ends. It fires in every
// frame the key is held, so one long press can lead back through several
// screens in turn. An empty target is no target: the key does nothing.
bool backKeyCheck(Engine& engine, const std::string& target);

}  // namespace atomscope
