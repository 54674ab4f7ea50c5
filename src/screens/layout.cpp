/*
 * Turns a screen's rectangle into places for its widgets, in pixels with y growing upwards. The
 * cutting and splitting functions do the plain geometry; a frame holds the area still free during
 * one pass, and a stack records rows first and measures them only when asked for its height or
 * placed. Measuring and placing share the same row heights, so they agree only when given the same
 * width. Each pass starts from a new frame, so nothing cut off earlier carries over.
 */
#include "screens/layout.h"

#include <algorithm>

#include "platform/text.h"
#include "screens/widget_makers.h"

namespace atomscope::ui {

// With r from y 0 to 100, a height of 30 and a gap of 10, the band is 70 to 100 and r keeps 0 to
// 60.
Rect cutTop(Rect& r, float height, float gap) {
    height = std::clamp(height, 0.0f, r.height());
    const Rect band{{r.min.x, r.max.y - height}, r.max};
    // A gap larger than what remains leaves r empty, not inverted; the clamp of the next cut
    // relies on a height that is not negative.
    r.max.y = std::max(r.min.y, band.min.y - gap);
    return band;
}

Rect cutBottom(Rect& r, float height, float gap) {
    height = std::clamp(height, 0.0f, r.height());
    const Rect band{r.min, {r.max.x, r.min.y + height}};
    r.min.y = std::min(r.max.y, band.max.y + gap);
    return band;
}

Rect cutLeft(Rect& r, float width, float gap) {
    width = std::clamp(width, 0.0f, r.width());
    const Rect band{r.min, {r.min.x + width, r.max.y}};
    r.min.x = std::min(r.max.x, band.max.x + gap);
    return band;
}

Rect cutRight(Rect& r, float width, float gap) {
    width = std::clamp(width, 0.0f, r.width());
    const Rect band{{r.max.x - width, r.min.y}, r.max};
    r.max.x = std::max(r.min.x, band.min.x - gap);
    return band;
}

// Three columns in a width of 320 with gaps of 10 are (320 - 20) / 3 = 100 wide and start at 0,
// 110 and 220. Where the gaps alone exceed the width, the cells get zero width.
std::vector<Rect> columns(Rect r, int count, float gap) {
    std::vector<Rect> out;
    if (count <= 0) return out;
    const float w = std::max(0.0f, (r.width() - gap * static_cast<float>(count - 1)) / static_cast<float>(count));
    for (int i = 0; i < count; ++i) {
        const float x = r.min.x + static_cast<float>(i) * (w + gap);
        out.push_back({{x, r.min.y}, {x + w, r.max.y}});
    }
    return out;
}

std::vector<Rect> rows(Rect r, int count, float gap) {
    std::vector<Rect> out;
    if (count <= 0) return out;
    const float h = std::max(0.0f, (r.height() - gap * static_cast<float>(count - 1)) / static_cast<float>(count));
    for (int i = 0; i < count; ++i) {
        // The upper edge of row i, counted down from the top, since y grows upwards.
        const float y = r.max.y - static_cast<float>(i) * (h + gap);
        out.push_back({{r.min.x, y - h}, {r.max.x, y}});
    }
    return out;
}

std::vector<Rect> grid(Rect r, int count, int columnCount, float gap) {
    std::vector<Rect> out;
    columnCount = std::max(1, columnCount);
    // Rounds up: 7 items in 3 columns take 3 rows. A count of 0 gives no rows and an empty result.
    const int rowCount = (count + columnCount - 1) / columnCount;
    const auto bands = rows(r, rowCount, gap);
    // Measured for a full row, so the cells of an incomplete last row keep the width of the
    // others.
    const float cell = columns(r, columnCount, gap)[0].width();
    for (int i = 0; i < count; ++i) {
        const int row = i / columnCount, column = i % columnCount;
        // An incomplete last row stands in the middle.
        const int inRow = std::min(columnCount, count - row * columnCount);
        // Starts half the row's own width left of the centre: two cells of 100 with a gap of 10
        // span 210, so the first begins 105 to the left.
        const float x = r.center().x - (static_cast<float>(inRow) * (cell + gap) - gap) * 0.5f +
                        static_cast<float>(column) * (cell + gap);
        const Rect band = bands[static_cast<std::size_t>(row)];
        out.push_back({{x, band.min.y}, {x + cell, band.max.y}});
    }
    return out;
}

int columnsFitting(float width, float minCell, float gap, int count) {
    // n cells need n * minCell + (n - 1) * gap, so adding one gap to the width makes this a plain
    // division: (320 + 10) / (100 + 10) = 3.
    const int fit = minCell > 0.0f ? static_cast<int>((width + gap) / (minCell + gap)) : count;
    return std::clamp(fit, 1, std::max(1, count));
}

Rect inset(Rect r, float by) {
    const Vec2 c = r.center();
    // An inset of more than half the size collapses that side to zero at the centre.
    const Vec2 half = glm::max(Vec2(0.0f), r.size() * 0.5f - by);
    return {c - half, c + half};
}

Rect centred(Rect in, Vec2 size) {
    size = glm::min(size, in.size());
    const Vec2 min = in.center() - size * 0.5f;
    return {min, min + size};
}

void place(Object& widget, Rect r) {
    Widget& w = widget.get<Widget>();
    w.size = glm::max(Vec2(0.0f), r.size());
    // The position is where the pivot lies: a pivot of (0.5, 0) puts it in the middle of the
    // bottom edge. The size must be set first, as it enters the sum.
    widget.setPosition(Vec3(r.min + w.pivot * w.size, 0.0f));
}

// Members are initialised in the order of their declaration, so margin must stay declared before
// free, which is inset by it.
Frame::Frame(Screen& s)
    : screen(s),
      dp(s.dp()),
      size(s.size()),
      margin((s.size().x / s.dp() < 600.0f || s.size().y / s.dp() < 500.0f ? 8.0f : 16.0f) * s.dp()),
      gap(kGap * s.dp()),
      free(inset(Rect{{0, 0}, s.size()}, margin)) {}

float Frame::textWidth(const std::string& text, float fontDp) const { return text::width(text, px(fontDp)); }

// Starts from the width on one line and tries a break at each blank, so a text without blanks
// returns its full width.
float Frame::twoLineWidth(const std::string& text, float fontDp) const {
    float best = textWidth(text, fontDp);
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
        best = std::min(best, std::max(textWidth(text.substr(0, at), fontDp), textWidth(text.substr(at + 1), fontDp)));
    return best;
}

float Frame::textHeight(const std::string& text, float fontDp, float width) const {
    // The huge height leaves the width as the only limit on the wrapping.
    return text::fit(text, {px(fontDp), px(fontDp), true, false}, {width, 1e9f}).size.y;
}

// The screen keeps the pass and may run it again, so whatever the pass captures by reference must
// live as long as that.
void layout(Screen& screen, std::function<void(Frame&)> pass) {
    screen.setLayout([&screen, pass = std::move(pass)] {
        applyPlaces(screen);
        Frame frame(screen);
        pass(frame);
    });
}

// Only records the row. The stack holds plain pointers, so the widgets must outlive it.
Stack& Stack::row(std::vector<Item> items, float height, float gapDp) {
    rows_.push_back({std::move(items), height, nullptr, 0.0f, gapDp});
    return *this;
}

Stack& Stack::text(Object& label, int maxLines, std::vector<std::string> texts) {
    // The height field carries a count of lines here, not dp; the label pointer tells rowHeight to
    // read it so.
    rows_.push_back({{{&label}}, static_cast<float>(maxLines), &label, 0.0f, kGap, std::move(texts)});
    return *this;
}

Stack& Stack::lines(Object& label, int lines) {
    rows_.push_back({{{&label}}, static_cast<float>(lines), &label});
    rows_.back().fixedLines = true;
    return *this;
}

Stack& Stack::grid(std::vector<Object*> items, float minCellDp, float rowHeight) {
    Row row{{}, rowHeight};
    for (Object* o : items) row.items.push_back({o});
    // A value above zero is what marks the row as a grid when it is measured and placed.
    row.minCell = minCellDp;
    rows_.push_back(std::move(row));
    return *this;
}

Stack& Stack::flow(std::vector<Item> items, float rowHeight) {
    // gridColumns measures these texts on two lines, so the buttons must be allowed to wrap. This
    // has to run before the items are moved into the row.
    for (const Item& item : items)
        for (Object* o : {item.object, item.twin})
            if (o) o->get<Button>().wrap = true;
    Row row{std::move(items), rowHeight};
    row.flow = true;
    rows_.push_back(std::move(row));
    return *this;
}

Stack& Stack::append(const Stack& other) {
    rows_.insert(rows_.end(), other.rows_.begin(), other.rows_.end());
    return *this;
}

int Stack::gridColumns(const Frame& f, const Row& row, float width) const {
    const int count = static_cast<int>(row.items.size());
    if (!row.flow) return columnsFitting(width, f.px(row.minCell), f.gap, count);
    // The widest text decides; the rows then share the items evenly.
    float cell = f.px(kTouch);
    for (const Item& item : row.items)
        for (const Object* o : {item.object, item.twin})
            if (o) {
                const Button& b = o->get<Button>();
                cell = std::max(cell, buttonWidthHolding(f.twoLineWidth(b.text, std::min(b.fontSize, b.minFontSize)), f.dp) + 1.0f);
            }
    const int rowCount = (count + columnsFitting(width, cell, f.gap, count) - 1) / columnsFitting(width, cell, f.gap, count);
    // Evens out the rows: 6 items where 5 fit need 2 rows, which gives 3 columns, hence 3 and 3
    // instead of 5 and 1.
    return (count + rowCount - 1) / std::max(1, rowCount);
}

float Stack::rowHeight(const Frame& f, const Row& row, float width) const {
    if (row.minCell > 0.0f || row.flow) {
        const int count = static_cast<int>(row.items.size());
        const int rowCount = (count + gridColumns(f, row, width) - 1) / gridColumns(f, row, width);
        return f.px(row.height) * static_cast<float>(rowCount) + f.gap * static_cast<float>(std::max(0, rowCount - 1));
    }
    if (!row.text) return f.px(row.height);
    const Label& l = row.text->get<Label>();
    const float line = f.px(l.fontSize);
    if (row.fixedLines) return line * row.height;
    float needed = f.textHeight(l.text(), l.fontSize, width);
    // Sizing for the tallest text keeps the rows below from moving when the label changes to
    // another of them.
    for (const std::string& t : row.texts) needed = std::max(needed, f.textHeight(t, l.fontSize, width));
    return std::clamp(needed, line, line * row.height);
}

float Stack::height(const Frame& f, float width) const {
    float h = 0.0f;
    for (const Row& row : rows_) h += rowHeight(f, row, width);
    // The size is unsigned, so the max keeps an empty stack from wrapping round to a huge number
    // of gaps.
    return h + f.gap * static_cast<float>(std::max<std::size_t>(1, rows_.size()) - 1);
}

Rect Stack::place(const Frame& f, Rect area, float maxWidthDp) const {
    const float width = std::min(area.width(), f.px(maxWidthDp));
    Rect rest = centred(area, {width, area.height()});
    const Rect all = rest;
    for (const Row& row : rows_) {
        Rect band = cutTop(rest, rowHeight(f, row, width), f.gap);
        if (row.minCell > 0.0f || row.flow) {
            const auto cells = ui::grid(band, static_cast<int>(row.items.size()), gridColumns(f, row, width), f.gap);
            for (std::size_t i = 0; i < cells.size(); ++i)
                for (Object* o : {row.items[i].object, row.items[i].twin})
                    if (o) ui::place(*o, cells[i]);
            continue;
        }
        float fixed = 0.0f;
        int shares = 0;
        for (const Item& item : row.items) {
            fixed += f.px(item.width);
            if (item.width <= 0.0f) ++shares;
        }
        const float gap = f.px(row.gap);
        const float gaps = gap * static_cast<float>(row.items.size() - 1);
        // A band of 300 with one item fixed at 100, two sharing and gaps of 10 leaves (300 - 100 -
        // 20) / 2 = 90 for each sharer.
        const float share = shares ? std::max(0.0f, band.width() - fixed - gaps) / static_cast<float>(shares) : 0.0f;
        // With nothing to stretch, the band shrinks to the items and their gaps, so they stand as
        // a group in the middle.
        if (!shares) band = centred(band, {std::min(band.width(), fixed + gaps), band.height()});
        for (const Item& item : row.items) {
            const Rect cell = cutLeft(band, item.width > 0.0f ? f.px(item.width) : share, gap);
            // The cell is already cut off, so a null item still keeps its space free.
            if (!item.object) continue;
            const float h = item.height > 0.0f ? std::min(f.px(item.height), cell.height()) : cell.height();
            ui::place(*item.object, centred(cell, {cell.width(), h}));
            if (item.twin) ui::place(*item.twin, centred(cell, {cell.width(), h}));
        }
    }
    // The last cut also took a gap below its row; adding it back ends the area at that row's lower
    // edge.
    return {{all.min.x, rest.max.y + f.gap}, all.max};
}

// Tries both arrangements on copies of the free area, then commits one to f.free. It places no
// widgets itself.
Rect controlsArea(Frame& f, const Stack& controls, float sideWidthDp, float maxWidthDp) {
    Rect below = f.free;
    const float belowWidth = std::min(below.width(), f.px(maxWidthDp));
    const Rect band = cutBottom(below, controls.height(f, belowWidth), f.gap);
    Rect beside = f.free;
    const Rect column = cutRight(beside, f.px(sideWidthDp), f.gap);
    const float sideHeight = controls.height(f, column.width());
    auto square = [](const Rect& r) { return std::min(r.width(), r.height()); };
    const bool sideFits = sideHeight <= column.height() && f.size.x > f.size.y;
    // Beside wins only by a clear margin: with a square of 500 beside, the one below must be under
    // 400.
    if (sideFits && square(below) < 0.8f * square(beside)) {
        f.free = beside;
        // The controls take the bottom of the column, only as high as they need.
        return {column.min, {column.max.x, column.min.y + sideHeight}};
    }
    f.free = below;
    return band;
}

}  // namespace atomscope::ui
