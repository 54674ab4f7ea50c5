#pragma once
#include <string>

namespace atomscope {

class Engine;

// One step back, the same for the back key and the on-screen Back button:
// the part open on top of the screen closes (a card, a menu, the help);
// else the app returns to the screen the student came from, as they left
// it; else, with nothing behind (the app started here, or the history was
// walked to its start), to `fallback`, the screen's fixed back target. On
// the app's root screen ("MainMenu", its own fallback) with nothing behind,
// the back key leaves the app as an Android app's root does when
// `mayLeave`; the on-screen button and the desktop's Backspace never do.
// At most one step a frame, however many components of the screen ask.
void goBack(Engine& engine, const std::string& fallback, bool mayLeave = false);

// The single way the device's back key acts: on Android, in the frame the
// back key goes down (a press, however long it is held, is one step), and on
// any platform for the desktop's Back shortcut (Backspace), one goBack with
// `target` as the fallback. Returns whether it fired, in which case the
// caller's per-frame step ends. An empty target is no target: the key does
// nothing.
bool backKeyCheck(Engine& engine, const std::string& target);

}  // namespace atomscope
