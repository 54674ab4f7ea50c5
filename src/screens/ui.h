#pragma once
// Building blocks for screen builders: widget objects placed by anchor and
// pixel offset, the camera, the back button and the theme's colours.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/element_style.h"
#include "platform/action.h"
#include "platform/camera.h"
#include "platform/screen.h"
#include "platform/widgets.h"

namespace atomscope {
class ManuNavigator;
}

namespace atomscope::ui {

// Where a widget goes: `anchor` is a point of the screen (0..1; (0,0) the
// bottom-left corner, (1,1) the top-right), `offset` pixels from there, and
// the widget's own `pivot` sits on that point (by default the same fraction
// as the anchor, so an anchor at the top-right corner keeps the widget inside
// the screen). Children of a widget are placed relative to their parent's
// position instead, and move with it.
struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset{0.0f};
    Vec2 size{160.0f, 48.0f};
    std::optional<Vec2> pivot;
};

inline Place topLeft(Vec2 offset, Vec2 size) { return {{0, 1}, offset, size, {}}; }
inline Place topRight(Vec2 offset, Vec2 size) { return {{1, 1}, offset, size, {}}; }
inline Place topCenter(Vec2 offset, Vec2 size) { return {{0.5f, 1}, offset, size, {}}; }
inline Place bottomLeft(Vec2 offset, Vec2 size) { return {{0, 0}, offset, size, {}}; }
inline Place bottomRight(Vec2 offset, Vec2 size) { return {{1, 0}, offset, size, {}}; }
inline Place bottomCenter(Vec2 offset, Vec2 size) { return {{0.5f, 0}, offset, size, {}}; }
inline Place center(Vec2 offset, Vec2 size) { return {{0.5f, 0.5f}, offset, size, {}}; }

// Theme colours.
inline constexpr Color kAccent{0.16f, 0.45f, 0.75f, 1.0f};
inline constexpr Color kAccentText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kInk{0.12f, 0.14f, 0.18f, 1.0f};
inline constexpr Color kLightInk{0.92f, 0.94f, 0.97f, 1.0f};
inline constexpr Color kSurface{0.95f, 0.96f, 0.98f, 1.0f};

Object& group(Screen& screen, std::string name, Object* parent = nullptr);
Object& label(Screen& screen, std::string name, std::string text, const Place& place, Object* parent = nullptr);
Object& heading(Screen& screen, std::string text, Object* parent = nullptr);  // object "Heading"
Object& button(Screen& screen, std::string name, std::string text, const Place& place, std::vector<Action> onClick,
               Object* parent = nullptr);
Object& slider(Screen& screen, std::string name, const Place& place, float min, float max, bool wholeNumbers,
               float value, Object* parent = nullptr);
Object& dropdown(Screen& screen, std::string name, const Place& place, std::vector<std::string> options,
                 Object* parent = nullptr);
Object& textField(Screen& screen, std::string name, std::string placeholder, const Place& place,
                  Object* parent = nullptr);
Object& panel(Screen& screen, std::string name, const Place& place, Object* parent = nullptr);
Object& image(Screen& screen, std::string name, const Place& place, Object* parent = nullptr);

// A camera at `position` looking along +z (towards the origin from -z).
Object& camera(Screen& screen, Vec3 position, float fieldOfView, Color background = kSceneBackground);

// The on-screen back button ("BackButton", top-left) calling a ManuNavigator
// whose back target is `target` too, so the device's back key leads there as
// well; returns that navigator, for the screen's other buttons. Create it
// before the screen's viewer: a viewer that makes its own back-key check then
// has the last word within a frame.
ManuNavigator& backButton(Screen& screen, const std::string& target);

// Builds a screen with its help: the help panel's component first (it takes
// the back key while the help is open), then the screen, then the "Help"
// button (top left, beside the back button) and the panel with the screen's
// text from the help table, drawn over everything else.
void withHelp(Screen& screen, const std::function<void(Screen&)>& build);

// The way back to a 3D screen's start view: the "Reset view" button
// ("ResetViewButton", top right under the hint), a double tap on empty 3D
// space, and the keyboard's R (with the arrow keys that turn and + and −
// that zoom). Call it from any screen that turns or zooms its models.
void resetViewButton(Screen& screen);

}  // namespace atomscope::ui
