#include "window/input_adapter.h"

#include <imgui.h>

#include <algorithm>

namespace atomscope {

namespace {

constexpr std::pair<SDL_Keycode, Key> kShortcuts[] = {
    {SDLK_LEFT, Key::Left},       {SDLK_RIGHT, Key::Right},      {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},       {SDLK_PLUS, Key::ZoomIn},      {SDLK_EQUALS, Key::ZoomIn},
    {SDLK_KP_PLUS, Key::ZoomIn},  {SDLK_MINUS, Key::ZoomOut},    {SDLK_KP_MINUS, Key::ZoomOut},
    {SDLK_r, Key::ResetView},     {SDLK_BACKSPACE, Key::Back},
};

// Keys typed into a text field are text, not shortcuts.
bool typingText() { return ImGui::GetCurrentContext() && ImGui::GetIO().WantTextInput; }

}  // namespace

std::optional<Key> shortcutKey(SDL_Keycode key) {
    for (const auto& [code, k] : kShortcuts)
        if (code == key) return k;
    return std::nullopt;
}

SDL_Keycode keycodeOf(Key key) {
    for (const auto& [code, k] : kShortcuts)
        if (k == key) return code;
    return SDLK_UNKNOWN;
}

InputAdapter::InputAdapter() {
    tracker_.setTouchSupported(SDL_GetNumTouchDevices() > 0);
    tracker_.setMouseStandsInForTouch(true);
}

void InputAdapter::handle(const SDL_Event& e, const PixelSpace& space) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = space.fromWindow({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            mousePresent_ = true;
            fingerPointer_ = fingerPointer_ && !fingers_.empty();
            tracker_.pointerMoved(mouse_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouse_ = space.fromWindow({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            mousePresent_ = true;
            tracker_.pointerMoved(mouse_);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                tracker_.pointerPressed();
                mouseHeld_ = true;
                pressedSinceFrame_ = true;
            } else {
                tracker_.pointerReleased();
                mouseHeld_ = false;
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL counts a notch away from the user as +1; the engine counts towards the user.
            const float away = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            tracker_.wheel(-away);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE) tracker_.setBackHeld(e.type == SDL_KEYDOWN);
            // A key let go always counts, so none stays held after typing.
            else if (const auto key = shortcutKey(e.key.keysym.sym); key && (e.type == SDL_KEYUP || !typingText()))
                tracker_.setKeyHeld(*key, e.type == SDL_KEYDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION: {
            const Vec2 pixel = space.fromTouch({e.tfinger.x, e.tfinger.y});
            tracker_.touchMoved(static_cast<int>(e.tfinger.fingerId), pixel);
            auto it = std::find_if(fingers_.begin(), fingers_.end(),
                                   [&](const Finger& f) { return f.id == e.tfinger.fingerId; });
            if (it != fingers_.end()) {
                it->pixel = pixel;
            } else {
                fingers_.push_back({e.tfinger.fingerId, pixel});
                pressedSinceFrame_ = pressedSinceFrame_ || fingers_.size() == 1;
            }
            lastFinger_ = fingers_.front().pixel;
            fingerPointer_ = true;
            break;
        }
        case SDL_FINGERUP:
            tracker_.touchEnded(static_cast<int>(e.tfinger.fingerId));
            std::erase_if(fingers_, [&](const Finger& f) { return f.id == e.tfinger.fingerId; });
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) mousePresent_ = false;
            if (e.window.event == SDL_WINDOWEVENT_ENTER) tracker_.pointerEntered();
            break;
        default:
            break;
    }
}

UiPointer InputAdapter::nextUiPointer() {
    UiPointer p;
    if (!fingers_.empty()) {
        p = {true, fingers_.front().pixel, fingers_.size() == 1};
    } else if (fingerPointer_) {
        // Lifted: the release lands where the finger left, one frame after a
        // press that came in the same frame.
        p = {true, lastFinger_, false};
        fingerPointer_ = pressedSinceFrame_;
    } else {
        p = {mousePresent_ || mouseHeld_, mouse_, mouseHeld_};
    }
    p.down = p.down || pressedSinceFrame_;
    pressedSinceFrame_ = false;
    return p;
}

}  // namespace atomscope
