#pragma once
#include <string>

namespace atomscope {

class Engine;

// The single way the device's back key acts: on Android, while the back key
// is held in this frame, request the load of `target`. Returns whether it
// fired, in which case the caller's per-frame step ends. It fires in every
// frame the key is held, so one long press can lead back through several
// screens in turn. An empty target is no target: the key does nothing.
//
// On the app's root screen ("MainMenu" with itself as target) there is
// nowhere further back: a press of the key made there leaves the app, as an
// Android app's root does, and a key still held from the screen before does
// nothing (a long press ends on the main menu, not outside the app).
//
// The desktop's Back shortcut (Backspace) leads to `target` once a press, on
// any platform, and never leaves the app.
bool backKeyCheck(Engine& engine, const std::string& target);

}  // namespace atomscope
