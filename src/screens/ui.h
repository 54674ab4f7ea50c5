#pragma once
// Building blocks for screen builders: widget objects, the camera, the back
// button and the theme, and the layout toolkit in dp with which each screen
// places its widgets for any size and density (see Screen::setLayout).
//
// A widget is placed either by an anchored Place (kept, and applied anew on
// every layout pass) or by the screen's own layout pass (`byLayout`), which
// cuts bands off the screen for its bars and controls, stacks rows in them
// and leaves the rest to the 3D model.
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
// bottom-left corner, (1,1) the top-right), `offset` dp from there, and the
// widget's own `pivot` sits on that point (by default the same fraction as
// the anchor, so an anchor at the top-right corner keeps the widget inside
// the screen). `size` is in dp. Children of a widget are placed relative to
// their parent's position instead, and move with it.
struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset{0.0f};
    Vec2 size{160.0f, 48.0f};
    std::optional<Vec2> pivot;
};
// For widgets that the screen's layout pass places.
inline constexpr std::nullopt_t byLayout = std::nullopt;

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
inline constexpr Color kMutedInk{0.70f, 0.78f, 0.88f, 1.0f};
inline constexpr Color kSurface{0.95f, 0.96f, 0.98f, 1.0f};
inline constexpr Color kPanel{0.16f, 0.20f, 0.28f, 0.92f};

// Theme measures, in dp.
inline constexpr float kTouch = 48.0f;  // height of buttons, sliders, dropdowns (44 at the least)
inline constexpr float kGap = 8.0f;     // between widgets
inline constexpr float kBodyText = 16.0f;
inline constexpr float kSmallText = 13.0f;

using OptionalPlace = std::optional<Place>;

// Each widget maker comes in two forms: with a Place, or with `byLayout`.
Object& group(Screen& screen, std::string name, Object* parent = nullptr);
Object& label(Screen& screen, std::string name, std::string text, const Place& place, Object* parent = nullptr);
Object& label(Screen& screen, std::string name, std::string text, std::nullopt_t, Object* parent = nullptr);
Object& heading(Screen& screen, std::string text, Object* parent = nullptr);  // object "Heading"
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
// The screen's toolbar: its buttons (and toggles) are placed by the header at
// the right end of the top bar, so a screen adds one without any placement
// of its own.
Object& toolbar(Screen& screen);
Object& toolbarButton(Screen& screen, std::string name, std::string text, std::vector<Action> onClick);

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
// button (in the toolbar of a screen with a header, else at the top left)
// and the panel with the screen's text from the help table, drawn over
// everything else.
void withHelp(Screen& screen, const std::function<void(Screen&)>& build);

// The way back to a 3D screen's start view: the "Reset view" button
// ("ResetViewButton", in the toolbar), a double tap on empty 3D space, and
// the keyboard's R (with the arrow keys that turn and + and − that zoom).
// Call it from any screen that turns or zooms its models.
void resetViewButton(Screen& screen);

// ---- layout ----------------------------------------------------------------

// Rectangles in pixels (origin bottom-left), cut and split.
Rect cutTop(Rect& r, float height, float gap = 0.0f);  // the band; `r` keeps the rest below it
Rect cutBottom(Rect& r, float height, float gap = 0.0f);
Rect cutLeft(Rect& r, float width, float gap = 0.0f);
Rect cutRight(Rect& r, float width, float gap = 0.0f);
std::vector<Rect> columns(Rect r, int count, float gap);
std::vector<Rect> rows(Rect r, int count, float gap);  // from the top
// `count` cells of a grid of `columns` filled row by row from the top left.
std::vector<Rect> grid(Rect r, int count, int columns, float gap);
// How many columns of at least `minCell` pixels fit `width` (1 at the least, `count` at the most).
int columnsFitting(float width, float minCell, float gap, int count);
Rect inset(Rect r, float by);
Rect centred(Rect in, Vec2 size);  // `size` (clamped to `in`) in the middle of `in`

// Puts a widget's rectangle at `r`, whatever its pivot.
void place(Object& widget, Rect r);

// One layout pass: the screen in pixels and dp, and the part of it that is
// still free (inside the margins), which bands are cut off as widgets take
// them; what is left at the end is the model's.
class Frame {
public:
    explicit Frame(Screen& screen);
    Screen& screen;
    const float dp;
    const Vec2 size;  // pixels
    const float margin, gap;
    Rect free;

    float px(float dpValue) const { return dpValue * dp; }
    Vec2 px(Vec2 dpValue) const { return dpValue * dp; }
    Vec2 sizeDp() const { return size / dp; }
    // A phone held upright (or any screen narrower than two columns of controls).
    bool narrow() const { return sizeDp().x < 600.0f; }
    // A phone on its side: too low for a model between a top bar and controls.
    bool low() const { return sizeDp().y < 500.0f; }
    Rect top(float height) { return cutTop(free, height, gap); }
    Rect bottom(float height) { return cutBottom(free, height, gap); }
    Rect left(float width) { return cutLeft(free, width, gap); }
    Rect right(float width) { return cutRight(free, width, gap); }
    // The width of one line of text at `fontDp`, in pixels.
    float textWidth(const std::string& text, float fontDp) const;
    // The height of `text` wrapped into `width` pixels at `fontDp`, in pixels.
    float textHeight(const std::string& text, float fontDp, float width) const;
};

// Registers the screen's layout pass; anchored widgets are placed before it.
void layout(Screen& screen, std::function<void(Frame&)> pass);

// Rows of widgets stacked from the top of a rectangle, centred in it up to a
// width. A row's items take fixed widths (dp) or share what is left
// (width 0); an item may be lower than its row (it is centred in it). A
// screen adds a widget by adding it to a row: no coordinates.
struct Item {
    Object* object;
    float width = 0.0f;     // dp; 0 shares the rest
    float height = 0.0f;    // dp; 0 takes the row's height
    Object* twin = nullptr;  // a widget on the same place, never shown with it
};
class Stack {
public:
    Stack& row(std::vector<Item> items, float height = kTouch, float gapDp = kGap);
    // A wrapped label as high as its text needs at the stack's width (or
    // the tallest of `texts`, the ones it will show, when given).
    Stack& text(Object& label, int maxLines = 6, std::vector<std::string> texts = {});
    // A label as high as `lines` lines of its text, whatever it says.
    Stack& lines(Object& label, int lines);
    // Items flowing into as many columns of at least `minCellDp` as the width
    // holds, in as many rows as they need (null items keep a cell free).
    Stack& grid(std::vector<Object*> items, float minCellDp, float rowHeight = kTouch);
    Stack& append(const Stack& other);
    float height(const Frame& f, float width) const;  // pixels, for a stack `width` pixels wide
    // Places the rows from the top of `area`; returns what they took.
    Rect place(const Frame& f, Rect area, float maxWidthDp = 1e9f) const;

private:
    struct Row {
        std::vector<Item> items;
        float height;
        Object* text = nullptr;  // a wrapped label: `height` is its line count limit
        float minCell = 0.0f;    // a grid of cells at least this wide (dp)
        float gap = kGap;        // between the row's items (dp)
        std::vector<std::string> texts{};
        bool fixedLines = false;  // `height` lines, whatever the text
    };
    float rowHeight(const Frame& f, const Row& row, float width) const;
    std::vector<Row> rows_;
};

// The top bar: the back button at the left, the toolbar's buttons at the
// right, the heading between them (centred on the screen where there is
// room, on a line of its own on narrow screens when the bar is full), the
// hint below, and under it the lines of a measuring tool's reading and of
// the shown molecule's shape where the screen has them. Takes that band off
// `f.free`.
void header(Frame& f);

// Where a screen's controls go: below the model, or on wide low screens to
// its right, whichever leaves the model the larger square. `sideWidthDp` is
// the width of the column beside the model. Returns the controls' area; the
// model keeps `f.free`.
Rect controlsArea(Frame& f, const Stack& controls, float sideWidthDp, float maxWidthDp = 520.0f);

}  // namespace atomscope::ui
