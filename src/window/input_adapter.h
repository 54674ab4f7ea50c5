#pragma once
// Turns SDL's events into the engine's per-frame Input, and keeps the
// pointer that the widget layer sees. ImGui's SDL backend reads the real
// mouse, which pushed (scripted) events never move, so the widget layer is
// fed from here instead. A finger acts as the mouse there too: it presses
// where it lands, drags, and is released where it lifts (for one frame the
// widget layer still sees the lifted finger's position, then nothing: a
// finger does not hover).
#include <SDL.h>
#include <optional>
#include <vector>

#include "window/pixel_space.h"
#include "platform/input.h"

namespace atomscope {

// The keyboard shortcuts' keys: arrows, + (also = and the keypad's +),
// − (also the keypad's), R and Backspace.
std::optional<Key> shortcutKey(SDL_Keycode key);
// The key that gives a shortcut (for scripts that press it).
SDL_Keycode keycodeOf(Key key);

struct UiPointer {
    bool present = false;  // over the window (a mouse that left it is not)
    Vec2 pixel{0.0f};      // engine pixels
    bool down = false;
};

class InputAdapter {
public:
    InputAdapter();
    void handle(const SDL_Event& event, const PixelSpace& space);
    Input nextFrame() { return tracker_.nextFrame(); }
    // This frame's pointer for the widget layer. A press and release that
    // both came since the last frame still read as down once, then up.
    UiPointer nextUiPointer();

private:
    struct Finger {
        SDL_FingerID id;
        Vec2 pixel;
    };
    InputTracker tracker_;
    Vec2 mouse_{0.0f};
    bool mousePresent_ = false;
    bool mouseHeld_ = false;
    bool pressedSinceFrame_ = false;
    std::vector<Finger> fingers_;
    bool fingerPointer_ = false;  // the widget layer's pointer is a finger, down or just lifted
    Vec2 lastFinger_{0.0f};       // where the first finger is, or lifted
};

}  // namespace atomscope
