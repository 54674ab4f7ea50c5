#pragma once
// The layout toolkit, in dp: each screen's layout pass cuts bands off the
// screen for its bars and controls, stacks rows of widgets in them and
// leaves the rest to the 3D model; it runs again on every resize (see
// Screen::setLayout).
#include <functional>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/widgets.h"
#include "screens/theme.h"

namespace atomscope::ui {

// Rectangles in pixels (origin bottom-left), cut and split. A cut takes a
// band of `height` (or `width`, clamped to `r`) off one side of `r` and
// returns it; `r` keeps the rest, less `gap`.
Rect cutTop(Rect& r, float height, float gap = 0.0f);
Rect cutBottom(Rect& r, float height, float gap = 0.0f);
Rect cutLeft(Rect& r, float width, float gap = 0.0f);
Rect cutRight(Rect& r, float width, float gap = 0.0f);
std::vector<Rect> columns(Rect r, int count, float gap);
std::vector<Rect> rows(Rect r, int count, float gap);  // from the top
// `count` cells of a grid of `columns` filled row by row from the top left;
// an incomplete last row stands in the middle.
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
    // The width of `text` on at most two lines, broken at the blank that
    // makes its longer line shortest, in pixels.
    float twoLineWidth(const std::string& text, float fontDp) const;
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
    // Buttons side by side in one row where each cell holds the widest
    // text on two lines at its smallest size, else flowing into as few
    // even rows as that takes (a twin shares its item's cell); their texts
    // break onto two lines before they shrink.
    Stack& flow(std::vector<Item> items, float rowHeight = kTouch);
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
        bool flow = false;        // a grid whose cells are as wide as the widest item's text needs
    };
    float rowHeight(const Frame& f, const Row& row, float width) const;
    // A grid row's cells across at `width` pixels.
    int gridColumns(const Frame& f, const Row& row, float width) const;
    std::vector<Row> rows_;
};

// Where a screen's controls go: below the model, or on wide low screens to
// its right, whichever leaves the model the larger square. `sideWidthDp` is
// the width of the column beside the model. Returns the controls' area; the
// model keeps `f.free`.
Rect controlsArea(Frame& f, const Stack& controls, float sideWidthDp, float maxWidthDp = 520.0f);

}  // namespace atomscope::ui
