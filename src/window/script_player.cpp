#include "window/script_player.h"

#include "window/input_adapter.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "window/widget_layout.h"
#include "platform/input.h"

namespace atomscope {

namespace {

// Made-up device for scripted touches; the app does not tell devices apart.
constexpr SDL_TouchID kScriptTouchDevice = 1;
// Frames a dropdown may take to show its open list.
constexpr int kListFrames = 5;

void push(SDL_Event& e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

// SDL's window coordinates are whole; a script may name any finite pixel.
Sint32 windowCoordinate(float v) { return static_cast<Sint32>(std::lround(std::clamp(v, -1.0e6f, 1.0e6f))); }

}  // namespace

void ScriptPlayer::pointer(Vec2 pixel) {
    const Vec2 from = session_.space().toWindow(pointer_);
    const Vec2 to = session_.space().toWindow(pixel);
    pointer_ = pixel;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = session_.window().id();
    e.motion.state = held_ ? SDL_BUTTON_LMASK : 0;
    e.motion.x = windowCoordinate(to.x);
    e.motion.y = windowCoordinate(to.y);
    e.motion.xrel = e.motion.x - windowCoordinate(from.x);
    e.motion.yrel = e.motion.y - windowCoordinate(from.y);
    push(e);
}

void ScriptPlayer::button(bool down) {
    held_ = down;
    const Vec2 at = session_.space().toWindow(pointer_);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = session_.window().id();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = windowCoordinate(at.x);
    e.button.y = windowCoordinate(at.y);
    push(e);
}

void ScriptPlayer::dropFile(const std::string& path) {
    // As a file manager drops it: the window's drop event, which frees the name.
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    e.drop.file = SDL_strdup(path.c_str());
    e.drop.windowID = session_.window().id();
    push(e);
}

void ScriptPlayer::wheel(float axis) {
    // The script gives the axis value (positive towards the user); SDL
    // reports notches, positive away from the user.
    const float away = -axis / InputTracker::kWheelAxisPerNotch;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = session_.window().id();
    e.wheel.y = windowCoordinate(away);
    e.wheel.preciseY = away;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push(e);
}

void ScriptPlayer::backKey(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = session_.window().id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    push(e);
}

void ScriptPlayer::key(Key key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = session_.window().id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = keycodeOf(key);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    push(e);
}

void ScriptPlayer::finger(int id, Vec2 pixel, bool lifted) {
    const Vec2 at = session_.space().toTouch(pixel);
    SDL_Event e{};
    if (lifted) e.type = SDL_FINGERUP;
    else e.type = fingers_.contains(id) ? SDL_FINGERMOTION : SDL_FINGERDOWN;
    if (lifted) fingers_.erase(id);
    else fingers_.insert(id);
    e.tfinger.touchId = kScriptTouchDevice;
    e.tfinger.fingerId = id;
    e.tfinger.x = at.x;
    e.tfinger.y = at.y;
    e.tfinger.pressure = lifted ? 0.0f : 1.0f;
    e.tfinger.windowID = session_.window().id();
    push(e);
}

ScriptSteps ScriptPlayer::dragSlider(Object& slider, float value) {
    const Slider& s = slider.get<Slider>();
    const SliderTrack track = sliderTrack(s.rect(), session_.engine().dp());
    const float range = s.max() - s.min();
    const float t = range != 0.0f ? std::clamp((value - s.min()) / range, 0.0f, 1.0f) : 0.0f;
    const Vec2 knob{track.xOf(s), track.y};
    const Vec2 target{track.left + t * (track.right - track.left), track.y};
    // Grab the knob, drag it to the value, let go.
    return {{[this, knob] {
                 pointer(knob);
                 press();
                 return true;
             },
             1},
            {[this, target] {
                 pointer(target);
                 return true;
             },
             1},
            {[this] {
                 release();
                 return true;
             },
             1}};
}

ScriptSteps ScriptPlayer::pickDropdown(Object& dropdown, int index) {
    ScriptSteps steps = clickAt(*this, dropdown.get<Widget>().rect().center());
    // Wait for the open list to show the entry, then click it.
    auto entry = std::make_shared<Vec2>();
    auto waited = std::make_shared<int>(0);
    steps.push_back({[this, ref = Ref<Object>(dropdown), name = dropdown.name(), index, entry, waited] {
                         const auto rect = ref ? session_.widgets().entryRect(*ref, index) : std::nullopt;
                         if (rect) {
                             *entry = rect->center();
                             return true;
                         }
                         if (++*waited > kListFrames)
                             throw CommandRefused("the list of \"" + name + "\" did not show entry " +
                                                  std::to_string(index));
                         return false;
                     },
                     0});
    steps.push_back({[this, entry] {
                         pointer(*entry);
                         return true;
                     },
                     1});
    ScriptSteps click = clickAt(*this, {});
    steps.insert(steps.end(), click.begin() + 1, click.end());
    return steps;
}

}  // namespace atomscope
