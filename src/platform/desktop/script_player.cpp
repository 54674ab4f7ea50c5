#include "platform/desktop/script_player.h"

#include <cmath>
#include <ostream>

#include "platform/desktop/widget_layout.h"
#include "platform/input.h"
#include "runner/dump.h"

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

}  // namespace

ScriptPlayer::ScriptPlayer(DesktopSession& session, std::ostream& out, std::ostream& errors)
    : session_(session), out_(out), errors_(errors) {}

int ScriptPlayer::fail(const ScriptCommand& c, const std::string& message) {
    errors_ << "line " << c.line << ": " << message << '\n';
    return 2;
}

Object* ScriptPlayer::shownObject(const ScriptCommand& c) {
    Engine& engine = session_.engine();
    Object* o = engine.hasScreen() ? engine.screen().find(c.name) : nullptr;
    if (!o) fail(c, "no shown object named \"" + c.name + "\"");
    return o;
}

void ScriptPlayer::moveTo(Vec2 pixel) {
    const Vec2 from = session_.space().toWindow(pointer_);
    const Vec2 to = session_.space().toWindow(pixel);
    pointer_ = pixel;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = session_.window().id();
    e.motion.state = held_ ? SDL_BUTTON_LMASK : 0;
    e.motion.x = static_cast<Sint32>(std::lround(to.x));
    e.motion.y = static_cast<Sint32>(std::lround(to.y));
    e.motion.xrel = e.motion.x - static_cast<Sint32>(std::lround(from.x));
    e.motion.yrel = e.motion.y - static_cast<Sint32>(std::lround(from.y));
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
    e.button.x = static_cast<Sint32>(std::lround(at.x));
    e.button.y = static_cast<Sint32>(std::lround(at.y));
    push(e);
}

void ScriptPlayer::wheel(float axis) {
    // The script gives the axis value (positive towards the user); SDL
    // reports notches, positive away from the user.
    const float away = -axis / InputTracker::kWheelAxisPerNotch;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = session_.window().id();
    e.wheel.y = static_cast<Sint32>(std::lround(away));
    e.wheel.preciseY = away;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    push(e);
}

void ScriptPlayer::key(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = session_.window().id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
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

void ScriptPlayer::clickAt(Vec2 pixel) {
    // As a user's hand would: the pointer rests on the widget for a frame
    // (so it is hovered, also in a script's very first command), then clicks.
    moveTo(pixel);
    session_.frames(1);
    button(true);
    session_.frames(1);
    button(false);
    // The widget layer sees the release in the next frame and hands the
    // click to the engine, which applies it in the frame after.
    session_.frames(2);
}

int ScriptPlayer::setSlider(const ScriptCommand& c, const Slider& s) {
    const SliderTrack track = sliderTrack(s.rect(), session_.engine().dp());
    const float range = s.max() - s.min();
    const float t = range != 0.0f ? std::clamp((c.numbers[0] - s.min()) / range, 0.0f, 1.0f) : 0.0f;
    const float knob = track.xOf(s);
    // Grab the knob and drag it to the value.
    moveTo({knob, track.y});
    button(true);
    session_.frames(1);
    moveTo({track.left + t * (track.right - track.left), track.y});
    session_.frames(1);
    button(false);
    session_.frames(1);
    return 0;
}

int ScriptPlayer::setDropdown(const ScriptCommand& c, Object& o, const Dropdown& d) {
    const float value = c.numbers[0];
    if (value != std::floor(value)) return fail(c, "a dropdown index must be a whole number");
    const int index = static_cast<int>(value);
    if (index < 0 || index >= static_cast<int>(d.options.size()))
        return fail(c, "\"" + c.name + "\" has no entry " + std::to_string(index));
    clickAt(d.rect().center());
    std::optional<Rect> entry = session_.widgets().entryRect(o, index);
    for (int i = 0; !entry && i < kListFrames; ++i) {
        session_.frames(1);
        entry = session_.widgets().entryRect(o, index);
    }
    if (!entry) return fail(c, "the list of \"" + c.name + "\" did not show entry " + std::to_string(index));
    clickAt(entry->center());
    return 0;
}

int ScriptPlayer::play(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    const auto& n = c.numbers;
    switch (c.kind) {
        case Kind::Screen: session_.engine().loadScreen(c.name); return 0;
        case Kind::Frames: session_.frames(static_cast<int>(n[0])); return 0;
        case Kind::Pointer: moveTo({n[0], n[1]}); return 0;
        case Kind::Press: button(true); return 0;
        case Kind::Release: button(false); return 0;
        case Kind::Tap:
            moveTo({n[0], n[1]});
            button(true);
            session_.frames(1);
            button(false);
            return 0;
        case Kind::Wheel: wheel(n[0]); return 0;
        case Kind::Touch: finger(static_cast<int>(n[0]), {n[1], n[2]}, false); return 0;
        case Kind::Untouch: finger(static_cast<int>(n[0]), {0.0f, 0.0f}, true); return 0;
        case Kind::Key: key(c.on); return 0;
        case Kind::Android: session_.engine().setAndroid(c.on); return 0;
        case Kind::Click: {
            Object* o = shownObject(c);
            if (!o) return 2;
            const Button* b = o->find<Button>();
            if (!b) return fail(c, "\"" + c.name + "\" is no button");
            clickAt(b->rect().center());
            return 0;
        }
        case Kind::Set: {
            Object* o = shownObject(c);
            if (!o) return 2;
            if (const Slider* s = o->find<Slider>()) return setSlider(c, *s);
            if (const Dropdown* d = o->find<Dropdown>()) return setDropdown(c, *o, *d);
            return fail(c, "\"" + c.name + "\" is no slider or dropdown");
        }
        case Kind::Dump: out_ << dumpState(session_.engine(), session_.browser().opened()) << std::endl; return 0;
        case Kind::Screenshot:
            if (!session_.screenshot(c.name)) return fail(c, "cannot write " + c.name);
            return 0;
    }
    return 0;
}

int ScriptPlayer::run(const std::vector<ScriptCommand>& script) {
    for (const ScriptCommand& c : script) {
        if (session_.closed()) break;  // the user closed the window
        if (const int status = play(c)) return status;
    }
    out_.flush();
    return 0;
}

}  // namespace atomscope
