#pragma once
// Widget objects for screen builders, each in the theme's look. A widget is
// placed either by an anchored Place (kept, and applied anew on every layout
// pass) or by the screen's own layout pass (`byLayout`, see layout.h).
#include <optional>
#include <string>
#include <vector>

#include "content/element_style.h"
#include "platform/action.h"
#include "platform/camera.h"
#include "platform/screen.h"
#include "platform/widgets.h"
#include "screens/theme.h"

namespace atomscope::ui {

// Where a widget goes: `anchor` is a point of the screen (0..1; (0,0) the
// bottom-left corner, (1,1) the top-right), `offset` dp from there, and the
// widget's own `pivot` sits on that point (by default the same fraction as
// the anchor, so an anchor at a corner keeps the widget inside the screen).
// `size` is in dp. Children of a widget are placed relative to their
// parent's position instead, and move with it.
struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset{0.0f};
    Vec2 size{160.0f, 48.0f};
    std::optional<Vec2> pivot;
};
// For widgets that the screen's layout pass places.
inline constexpr std::nullopt_t byLayout = std::nullopt;

inline Place topLeft(Vec2 offset, Vec2 size) { return {{0, 1}, offset, size, {}}; }
inline Place bottomCenter(Vec2 offset, Vec2 size) { return {{0.5f, 0}, offset, size, {}}; }
inline Place center(Vec2 offset, Vec2 size) { return {{0.5f, 0.5f}, offset, size, {}}; }

using OptionalPlace = std::optional<Place>;

// Each widget maker comes in two forms: with a Place, or with `byLayout`.
Object& group(Screen& screen, std::string name, Object* parent = nullptr);
Object& label(Screen& screen, std::string name, std::string text, const Place& place, Object* parent = nullptr);
Object& label(Screen& screen, std::string name, std::string text, std::nullopt_t, Object* parent = nullptr);
Object& button(Screen& screen, std::string name, std::string text, const Place& place, std::vector<Action> onClick,
               Object* parent = nullptr);
Object& button(Screen& screen, std::string name, std::string text, std::nullopt_t, std::vector<Action> onClick,
               Object* parent = nullptr);
Object& slider(Screen& screen, std::string name, const OptionalPlace& place, float min, float max, bool wholeNumbers,
               float value, Object* parent = nullptr);
Object& dropdown(Screen& screen, std::string name, const Place& place, std::vector<std::string> options,
                 Object* parent = nullptr);
Object& dropdown(Screen& screen, std::string name, std::nullopt_t, std::vector<std::string> options,
                 Object* parent = nullptr);
Object& panel(Screen& screen, std::string name, const Place& place, Object* parent = nullptr);
Object& panel(Screen& screen, std::string name, std::nullopt_t, Object* parent = nullptr);
Object& textField(Screen& screen, std::string name, std::string placeholder, const OptionalPlace& place,
                  Object* parent = nullptr);
Object& image(Screen& screen, std::string name, const Place& place, Object* parent = nullptr);
Object& image(Screen& screen, std::string name, std::nullopt_t, Object* parent = nullptr);
// A toggle placed by a row, a toolbar or the screen's layout; `onChange`
// runs when it turns on or off.
Object& toggle(Screen& screen, std::string name, std::string text, std::vector<Action> onChange, bool on = false,
               Object* parent = nullptr);

// A camera at `position` looking along +z (towards the origin from -z).
Object& camera(Screen& screen, Vec3 position, float fieldOfView, Color background = kSceneBackground);

// Puts every anchored widget of the screen at its Place for the screen's
// size and dp (the layout pass does this before its own placing).
void applyPlaces(Screen& screen);

}  // namespace atomscope::ui
