/*
 * Makes the widgets of a screen as named objects and lays them out in pixels, with y growing
 * upwards. A maker attaches the widget and its colours, then either pins it with a Place or leaves
 * it to the screen's layout pass. That pass applies the pinned places first, then hands a fresh
 * Frame to the screen's own code, which places widgets in bands cut from the rectangles it holds.
 * A Stack measures its rows for a given width before it places them in an area of that width. The
 * header finds its parts by object name, so those names are part of the contract between makers
 * and layout.
 */
#include "screens/ui.h"

#include <algorithm>

#include "navigation/help_panel.h"
#include "navigation/open_parts.h"
#include "navigation/navigators.h"
#include "platform/text.h"
#include "screens/help_texts.h"
#include "viewing/keyboard_view.h"
#include "viewing/view_reset.h"

namespace atomscope::ui {

namespace {

// A widget's anchored Place, applied on every layout pass.
struct Anchored : Attachment {
    explicit Anchored(Place p) : place(std::move(p)) {}
    // Kept in dp and multiplied by the screen's dp on each pass, so one place serves after a
    // resize or a changed unit.
    Place place;
};

// Sizes and positions the pinned widgets; objects lacking either a widget or an Anchored are
// passed over and keep what a layout pass gave them.
void applyPlaces(Screen& screen) {
    const float dp = screen.dp();
    for (Object* o : screen.objects()) {
        const Anchored* a = o->find<Anchored>();
        Widget* w = o->find<Widget>();
        if (!a || !w) continue;
        w->size = a->place.size * dp;
        const Object* parent = o->parent();
        // Inside another widget only the offset counts, measured from the parent, with no clamping
        // to the screen. A parent without a widget, such as a plain group, does not count, and its
        // children are placed against the screen.
        if (parent && parent->find<Widget>()) {
            o->setLocalPosition(Vec3(a->place.offset * dp, 0.0f));
            continue;
        }
        // A top-level widget stays inside the screen, however small.
        const Vec2 room = glm::max(Vec2(0.0f), screen.size() - 16.0f * dp);
        // The 16 dp are for both sides together. This limits the size only; the clamp below lets a
        // widget touch the edge.
        w->size = glm::min(w->size, room);
        Vec2 at = a->place.anchor * screen.size() + a->place.offset * dp;
        // The pivot is the point of the widget that lands on `at`, so the lower left corner is
        // worked out first and clamped. On a screen 400 wide, a widget 100 wide with anchor and
        // pivot 1 and offset 12 aims at 412; its corner 312 is held to 300, and its pivot ends at
        // 400.
        const Vec2 min = glm::clamp(at - w->pivot * w->size, Vec2(0.0f), glm::max(Vec2(0.0f), screen.size() - w->size));
        o->setPosition(Vec3(min + w->pivot * w->size, 0.0f));
    }
}

template <class W>
W& placed(Object& o, W& widget, const OptionalPlace& place, Object* parent) {
    // No place means that nothing is attached, so applyPlaces leaves the widget alone and the
    // layout pass must place it.
    if (!place) return widget;
    // Without a pivot of its own a widget is held by the same point as its anchor: anchored to the
    // top right corner, it hangs by its own top right corner.
    widget.pivot = place->pivot.value_or(place->anchor);
    const Widget* parentWidget = parent ? parent->find<Widget>() : nullptr;
    widget.anchor = parentWidget ? parentWidget->anchor : place->anchor;
    o.add<Anchored>(*place);
    // The first pinned widget gives the screen a default rule. A rule already set is kept, since
    // one made by layout() calls applyPlaces itself.
    if (!o.screen().hasLayout()) o.screen().setLayout([&screen = o.screen()] { applyPlaces(screen); });
    return widget;
}

Object& makeLabel(Screen& screen, std::string name, std::string text, const OptionalPlace& place, Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    auto& l = placed(o, o.add<Label>(std::move(text)), place, parent);
    l.textColor = kLightInk;
    l.fontSize = kBodyText;
    return o;
}

Object& makeButton(Screen& screen, std::string name, std::string text, const OptionalPlace& place,
                   std::vector<Action> onClick, Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    auto& b = placed(o, o.add<Button>(std::move(text)), place, parent);
    b.onClick = std::move(onClick);
    b.background = kAccent;
    b.textColor = kAccentText;
    b.fontSize = kBodyText + 1.0f;
    return o;
}

Object& makeDropdown(Screen& screen, std::string name, const OptionalPlace& place, std::vector<std::string> options,
                     Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    placed(o, o.add<Dropdown>(std::move(options)), place, parent).fontSize = kBodyText;
    return o;
}

template <class W>
Object& makeWidget(Screen& screen, std::string name, const OptionalPlace& place, Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    placed(o, o.add<W>(), place, parent);
    return o;
}

}  // namespace

Object& group(Screen& screen, std::string name, Object* parent) { return screen.create(std::move(name), parent); }

// The overload with a Place pins the label; the one with nullopt leaves it to the layout pass. The
// other makers with two overloads split the same way.
Object& label(Screen& screen, std::string name, std::string text, const Place& place, Object* parent) {
    return makeLabel(screen, std::move(name), std::move(text), place, parent);
}
Object& label(Screen& screen, std::string name, std::string text, std::nullopt_t, Object* parent) {
    return makeLabel(screen, std::move(name), std::move(text), std::nullopt, parent);
}

// The name is what header() looks for; it also resets the size and alignment on each pass, so the
// values here hold only on screens that do not call it.
Object& heading(Screen& screen, std::string text, Object* parent) {
    Object& o = label(screen, "Heading", std::move(text), byLayout, parent);
    auto& l = o.get<Label>();
    l.fontSize = 28.0f;
    l.align = Align::Center;
    l.wrap = true;
    return o;
}

Object& button(Screen& screen, std::string name, std::string text, const Place& place, std::vector<Action> onClick,
               Object* parent) {
    return makeButton(screen, std::move(name), std::move(text), place, std::move(onClick), parent);
}
Object& button(Screen& screen, std::string name, std::string text, std::nullopt_t, std::vector<Action> onClick,
               Object* parent) {
    return makeButton(screen, std::move(name), std::move(text), std::nullopt, std::move(onClick), parent);
}

// Takes no place, so a toggle has to be positioned by a layout pass.
Object& toggle(Screen& screen, std::string name, std::string text, std::vector<Action> onChange, bool on,
               Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    auto& t = o.add<Toggle>(std::move(text), on);
    t.textColor = kAccentText;
    // Attached after the widget is constructed with its starting state, so that state runs none of
    // the actions.
    t.onValueChanged = std::move(onChange);
    return o;
}

Object& slider(Screen& screen, std::string name, const OptionalPlace& place, float min, float max, bool wholeNumbers,
               float value, Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    placed(o, o.add<Slider>(min, max, wholeNumbers, value), place, parent);
    return o;
}

Object& dropdown(Screen& screen, std::string name, const Place& place, std::vector<std::string> options, Object* parent) {
    return makeDropdown(screen, std::move(name), place, std::move(options), parent);
}
Object& dropdown(Screen& screen, std::string name, std::nullopt_t, std::vector<std::string> options, Object* parent) {
    return makeDropdown(screen, std::move(name), std::nullopt, std::move(options), parent);
}

Object& panel(Screen& screen, std::string name, const Place& place, Object* parent) {
    return makeWidget<Panel>(screen, std::move(name), place, parent);
}
Object& panel(Screen& screen, std::string name, std::nullopt_t, Object* parent) {
    return makeWidget<Panel>(screen, std::move(name), std::nullopt, parent);
}

Object& textField(Screen& screen, std::string name, std::string placeholder, const OptionalPlace& place, Object* parent) {
    Object& o = screen.create(std::move(name), parent);
    auto& f = placed(o, o.add<TextField>(std::move(placeholder)), place, parent);
    f.background = kSurface;
    f.textColor = kInk;
    f.fontSize = kBodyText;
    return o;
}

Object& image(Screen& screen, std::string name, const Place& place, Object* parent) {
    return makeWidget<RawImage>(screen, std::move(name), place, parent);
}
Object& image(Screen& screen, std::string name, std::nullopt_t, Object* parent) {
    return makeWidget<RawImage>(screen, std::move(name), std::nullopt, parent);
}

// Created on first use and found by name afterwards, so a screen's tools share one parent
// whichever helper adds the first of them.
Object& toolbar(Screen& screen) {
    Object* bar = screen.findAny("Toolbar");
    return bar ? *bar : group(screen, "Toolbar");
}

Object& toolbarButton(Screen& screen, std::string name, std::string text, std::vector<Action> onClick) {
    return button(screen, std::move(name), std::move(text), byLayout, std::move(onClick), &toolbar(screen));
}

Object& camera(Screen& screen, Vec3 position, float fieldOfView, Color background) {
    Object& o = screen.create("Main Camera");
    o.setPosition(position);
    auto& cam = o.add<Camera>();
    cam.setFieldOfView(fieldOfView);
    cam.background = background;
    screen.setMainCamera(cam);
    return o;
}

// The name "BackButton" matters to header(), which places it, and to withHelp(), which chooses the
// help button's position by it. The target goes both into the navigator's field and into the
// click's argument; change them together.
ManuNavigator& backButton(Screen& screen, const std::string& target) {
    Object& nav = screen.create("Navigation");
    auto& navigator = nav.add<ManuNavigator>();
    navigator.BackScene = target;
    button(screen, "BackButton", "\xE2\x80\xB9 Back", byLayout,
           {bind(Ref<ManuNavigator>(navigator), &ManuNavigator::goBack, target)});
    return navigator;
}

// Wraps a screen's builder with a help button and a hidden panel. The builder has to run before
// the rest, because what follows looks for the back button it may have made and wraps the layout
// rule it may have set.
void withHelp(Screen& screen, const std::function<void(Screen&)>& build) {
    Ref<HelpPanel> help = screen.create("Help panel").add<HelpPanel>();
    build(screen);
    const std::vector<Action> open{bind(help, &HelpPanel::open)};
    // With a back button, Help joins the toolbar and header() lays it out. Without one it is
    // pinned 12 dp in from the top left corner; the offset is negative because y grows upwards.
    Object& button = screen.findAny("BackButton") ? toolbarButton(screen, "Help", "Help", open)
                                                 : ui::button(screen, "Help", "Help", topLeft({12, -12}, {88, kTouch}), open);
    button.get<Button>().background = {0.30f, 0.35f, 0.44f, 1};
    // A veil over the screen, so that the tap that closes the help presses
    // nothing under it; the card of text in its middle, which the help
    // panel lays out as it opens.
    Object& veil = panel(screen, "HelpVeil", center({0, 0}, {1e5f, 1e5f}));
    veil.get<Panel>().background = {0.0f, 0.0f, 0.0f, 0.45f};
    veil.get<Panel>().rounding = 0;
    Object& card = panel(screen, "HelpPanel", byLayout, &veil);
    Object& title = label(screen, "HelpTitle", "How this screen works", byLayout, &card);
    title.get<Label>().fontSize = 22;
    title.get<Label>().textColor = kInk;
    title.get<Label>().align = Align::Center;
    Object& text = label(screen, "HelpText", std::string(helpText(screen.name())), byLayout, &card);
    text.get<Label>().wrap = true;
    text.get<Label>().textColor = kInk;
    Object& hint = label(screen, "HelpHint", "Tap anywhere or press back to close", byLayout, &card);
    hint.get<Label>().fontSize = kSmallText;
    hint.get<Label>().align = Align::Center;
    hint.get<Label>().textColor = {0.40f, 0.44f, 0.52f, 1};
    // The card and its texts are children of the veil, so hiding the veil hides the whole panel
    // until it is opened.
    veil.setShown(false);
    help->panel = veil;
    help->card = card;
    help->title = title;
    help->text = text;
    help->hint = hint;
    // The help covers everything else the screen may open.
    OpenParts::of(screen).add([help] { return help && help->isOpen(); }, [help] { help->close(); },
                              OpenParts::Layer::Cover);
    // The card follows the screen's own layout pass (a resize, a new dp).
    screen.setLayout([rest = screen.layoutRule(), help] {
        // `rest` is the rule as it stood when withHelp ran, and it goes first so that the card is
        // laid out last. A later setLayout on the screen would replace this wrapper, and the card
        // would no longer follow a resize.
        if (rest) rest();
        if (help) help->layOut();
    });
}

// The button and the keyboard handler share one ViewReset, so both ways of resetting act on the
// same object.
void resetViewButton(Screen& screen) {
    Ref<ViewReset> reset = screen.create("ViewReset").add<ViewReset>();
    screen.create("Keyboard").add<KeyboardView>().reset = reset;
    toolbarButton(screen, "ResetViewButton", "Reset view", {bind(reset, &ViewReset::resetView)});
}

// ---- layout ----------------------------------------------------------------

Rect cutTop(Rect& r, float height, float gap) {
    // The band is limited to what is left, and `r` loses the band and the gap. From a rectangle
    // 100 high, a cut of 30 with gap 8 returns 70 to 100 and leaves 0 to 62. A used-up rectangle
    // ends with zero height instead of a negative one, which std::clamp relies on at the next cut;
    // further bands are then empty.
    height = std::clamp(height, 0.0f, r.height());
    const Rect band{{r.min.x, r.max.y - height}, r.max};
    r.max.y = std::max(r.min.y, band.min.y - gap);
    return band;
}

Rect cutBottom(Rect& r, float height, float gap) {
    // The mirror of cutTop: `r` keeps its top edge and its bottom moves up by the band and the
    // gap.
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
    // Successive cuts run from right to left, so a caller that wants reading order has to cut its
    // last item first.
    width = std::clamp(width, 0.0f, r.width());
    const Rect band{{r.max.x - width, r.min.y}, r.max};
    r.max.x = std::max(r.min.x, band.min.x - gap);
    return band;
}

std::vector<Rect> columns(Rect r, int count, float gap) {
    std::vector<Rect> out;
    if (count <= 0) return out;
    // Only the gaps between columns are taken off: 320 wide with 3 columns and gap 10 gives (320 -
    // 20) / 3 = 100, at 0, 110 and 220. If the gaps alone exceed the width, the columns have zero
    // width.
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
        // Counted down from the top edge, so the first rectangle is the highest row.
        const float y = r.max.y - static_cast<float>(i) * (h + gap);
        out.push_back({{r.min.x, y - h}, {r.max.x, y}});
    }
    return out;
}

std::vector<Rect> grid(Rect r, int count, int columnCount, float gap) {
    std::vector<Rect> out;
    // At least one column, so the divisions below are valid and columns() returns a first cell to
    // measure.
    columnCount = std::max(1, columnCount);
    // Rounds up: 7 items in 3 columns make (7 + 2) / 3 = 3 rows.
    const int rowCount = (count + columnCount - 1) / columnCount;
    const auto bands = rows(r, rowCount, gap);
    const float cell = columns(r, columnCount, gap)[0].width();
    for (int i = 0; i < count; ++i) {
        const int row = i / columnCount, column = i % columnCount;
        // An incomplete last row stands in the middle.
        const int inRow = std::min(columnCount, count - row * columnCount);
        // The row's width is its cells and the gaps between them, centred on `r`. With cells of
        // 100, gap 10 and the centre at 160, a lone item starts at 160 - 50 = 110, and a pair
        // starts at 160 - 105 = 55.
        const float x = r.center().x - (static_cast<float>(inRow) * (cell + gap) - gap) * 0.5f +
                        static_cast<float>(column) * (cell + gap);
        const Rect band = bands[static_cast<std::size_t>(row)];
        out.push_back({{x, band.min.y}, {x + cell, band.max.y}});
    }
    return out;
}

int columnsFitting(float width, float minCell, float gap, int count) {
    // n cells need n - 1 gaps, so one gap is added to the width before dividing: (320 + 10) / (100
    // + 10) = 3. Without a least width all items go in one row.
    const int fit = minCell > 0.0f ? static_cast<int>((width + gap) / (minCell + gap)) : count;
    return std::clamp(fit, 1, std::max(1, count));
}

Rect inset(Rect r, float by) {
    const Vec2 c = r.center();
    // An inset larger than the rectangle shrinks it to its centre instead of turning it inside
    // out.
    const Vec2 half = glm::max(Vec2(0.0f), r.size() * 0.5f - by);
    return {c - half, c + half};
}

Rect centred(Rect in, Vec2 size) {
    // Cut down to the outer rectangle first, so the result does not stick out of it.
    size = glm::min(size, in.size());
    const Vec2 min = in.center() - size * 0.5f;
    return {min, min + size};
}

void place(Object& widget, Rect r) {
    Widget& w = widget.get<Widget>();
    w.size = glm::max(Vec2(0.0f), r.size());
    // An object's position is its widget's pivot, so the corner is shifted by it; widgets with
    // different pivots fill `r` alike.
    widget.setPosition(Vec3(r.min + w.pivot * w.size, 0.0f));
}

// Below 600 dp in width or 500 dp in height the margin is 8 dp, otherwise 16. A screen 800 pixels
// wide at dp 2 is 400 dp, so its margin is 16 pixels. `free` is computed from `margin`, which
// therefore has to be declared before it in the class.
Frame::Frame(Screen& s)
    : screen(s),
      dp(s.dp()),
      size(s.size()),
      margin((s.size().x / s.dp() < 600.0f || s.size().y / s.dp() < 500.0f ? 8.0f : 16.0f) * s.dp()),
      gap(kGap * s.dp()),
      free(inset(Rect{{0, 0}, s.size()}, margin)) {}

float Frame::textWidth(const std::string& text, float fontDp) const { return text::width(text, px(fontDp)); }

float Frame::textHeight(const std::string& text, float fontDp, float width) const {
    // The height limit is too large to matter, so the result is what the text needs at this width.
    return text::fit(text, {px(fontDp), px(fontDp), true, false}, {width, 1e9f}).size.y;
}

void layout(Screen& screen, std::function<void(Frame&)> pass) {
    screen.setLayout([&screen, pass = std::move(pass)] {
        // Pinned places come first so that the pass can override them. The Frame is new each time,
        // so space taken in an earlier pass is free again.
        applyPlaces(screen);
        Frame frame(screen);
        pass(frame);
    });
}

Stack& Stack::row(std::vector<Item> items, float height, float gapDp) {
    rows_.push_back({std::move(items), height, nullptr, 0.0f, gapDp});
    return *this;
}

// For a text row the height field counts lines, not dp. `texts` lists what the label may show
// later: the row is sized for the tallest of them, so the layout holds as the text changes.
Stack& Stack::text(Object& label, int maxLines, std::vector<std::string> texts) {
    rows_.push_back({{{&label}}, static_cast<float>(maxLines), &label, 0.0f, kGap, std::move(texts)});
    return *this;
}

Stack& Stack::lines(Object& label, int lines) {
    rows_.push_back({{{&label}}, static_cast<float>(lines), &label});
    // Makes rowHeight ignore the text and reserve exactly this many lines.
    rows_.back().fixedLines = true;
    return *this;
}

Stack& Stack::grid(std::vector<Object*> items, float minCellDp, float rowHeight) {
    Row row{{}, rowHeight};
    for (Object* o : items) row.items.push_back({o});
    // A least cell width above zero is what marks a row as a grid; with zero it would be laid out
    // as an ordinary row.
    row.minCell = minCellDp;
    rows_.push_back(std::move(row));
    return *this;
}

Stack& Stack::append(const Stack& other) {
    rows_.insert(rows_.end(), other.rows_.begin(), other.rows_.end());
    return *this;
}

// Measures one row in pixels, and place() calls it again for the same row. Both must use the same
// width, since wrapping and the number of grid columns depend on it.
float Stack::rowHeight(const Frame& f, const Row& row, float width) const {
    if (row.minCell > 0.0f) {
        const int count = static_cast<int>(row.items.size());
        // Rounds up to whole lines of cells. At dp 1, five items at least 100 wide in 320 with gap
        // 8 stand three to a line, so they need two lines; at 48 each that is 104 with the gap.
        const int rowCount = (count + columnsFitting(width, f.px(row.minCell), f.gap, count) - 1) /
                             columnsFitting(width, f.px(row.minCell), f.gap, count);
        return f.px(row.height) * static_cast<float>(rowCount) + f.gap * static_cast<float>(std::max(0, rowCount - 1));
    }
    if (!row.text) return f.px(row.height);
    const Label& l = row.text->get<Label>();
    const float line = f.px(l.fontSize);
    if (row.fixedLines) return line * row.height;
    // The label's present text is measured too, as it need not be among the listed ones.
    float needed = f.textHeight(l.text(), l.fontSize, width);
    for (const std::string& t : row.texts) needed = std::max(needed, f.textHeight(t, l.fontSize, width));
    // An empty text still keeps one line, and a long one is held to the row's limit: 16 to 64
    // pixels for a 16 pixel font and four lines.
    return std::clamp(needed, line, line * row.height);
}

float Stack::height(const Frame& f, float width) const {
    float h = 0.0f;
    for (const Row& row : rows_) h += rowHeight(f, row, width);
    // The size is raised to 1 before subtracting, because an empty stack's unsigned size would
    // wrap round to a huge number of gaps.
    return h + f.gap * static_cast<float>(std::max<std::size_t>(1, rows_.size()) - 1);
}

// Lays the rows from the top down in a centred column no wider than maxWidthDp. In an area that is
// too low, cutTop shortens the rows that no longer fit, down to nothing.
Rect Stack::place(const Frame& f, Rect area, float maxWidthDp) const {
    const float width = std::min(area.width(), f.px(maxWidthDp));
    Rect rest = centred(area, {width, area.height()});
    const Rect all = rest;
    for (const Row& row : rows_) {
        Rect band = cutTop(rest, rowHeight(f, row, width), f.gap);
        if (row.minCell > 0.0f) {
            const int count = static_cast<int>(row.items.size());
            const auto cells = ui::grid(band, count, columnsFitting(width, f.px(row.minCell), f.gap, count), f.gap);
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (row.items[i].object) ui::place(*row.items[i].object, cells[i]);
            continue;
        }
        // Items with a width keep it; those with zero or less share equally what remains after the
        // fixed widths and gaps.
        float fixed = 0.0f;
        int shares = 0;
        for (const Item& item : row.items) {
            fixed += f.px(item.width);
            if (item.width <= 0.0f) ++shares;
        }
        const float gap = f.px(row.gap);
        const float gaps = gap * static_cast<float>(row.items.size() - 1);
        // In a band of 400 with items of 108, 0 and 108 and gap 8, the middle one gets 400 - 216 -
        // 16 = 168. If the fixed items already fill the band, the share is zero.
        const float share = shares ? std::max(0.0f, band.width() - fixed - gaps) / static_cast<float>(shares) : 0.0f;
        // With nothing to stretch, the row stands as a block in the middle instead of at the left
        // edge.
        if (!shares) band = centred(band, {std::min(band.width(), fixed + gaps), band.height()});
        for (const Item& item : row.items) {
            const Rect cell = cutLeft(band, item.width > 0.0f ? f.px(item.width) : share, gap);
            // An item without an object has still used up its cell, so it works as a spacer.
            if (!item.object) continue;
            const float h = item.height > 0.0f ? std::min(f.px(item.height), cell.height()) : cell.height();
            ui::place(*item.object, centred(cell, {cell.width(), h}));
            // The twin gets exactly the same rectangle as the object.
            if (item.twin) ui::place(*item.twin, centred(cell, {cell.width(), h}));
        }
    }
    return {{all.min.x, rest.max.y + f.gap}, all.max};
}

// Lays out the top of the screen from the parts it finds by name: back button, tools, heading,
// hint and reading lines. The order matters, since the heading gets what the buttons leave and
// each later band is taken below the earlier ones.
void header(Frame& f) {
    Screen& s = f.screen;
    Object* back = s.findAny("BackButton");
    Object* heading = s.findAny("Heading");
    Object* hint = s.findAny("Hint");
    if (hint && !hint->find<Label>()) hint = nullptr;
    // Taken even when the screen has neither button nor heading, so the hint starts at the same
    // height.
    Rect bar = f.top(f.px(kTouch));
    const Rect full = bar;
    float leftUsed = 0.0f, rightUsed = 0.0f;
    auto buttonWidth = [&](Object& o) {
        const Button& b = o.get<Button>();
        return std::max(f.px(kTouch), f.textWidth(b.text, b.fontSize) + f.px(28.0f));
    };
    if (back) {
        // Set before measuring, because buttonWidth reads the font size and the makers start
        // buttons 1 dp larger.
        back->get<Button>().fontSize = kBodyText;
        place(*back, cutLeft(bar, buttonWidth(*back), f.gap));
        leftUsed = bar.min.x - full.min.x;
    }
    if (Object* toolbar = s.findAny("Toolbar")) {
        std::vector<Object*> tools;
        float needed = 0.0f;
        for (Object* o : toolbar->children())
            if (o->find<Button>()) {
                o->get<Button>().fontSize = kBodyText;
                tools.push_back(o);
                needed += buttonWidth(*o) + f.gap;
            }
        // On a narrow screen a full bar leaves the heading no room: the
        // toolbar then takes a row of its own, right-aligned.
        Rect row = bar;
        // With 300 dp of bar and tools needing 200, only 100 would be left for the heading, so the
        // tools move to the next row.
        if (f.narrow() && bar.width() - needed < f.px(150.0f)) row = f.top(f.px(kTouch));
        // `needed` counts a gap after each tool, one more than stand between them, hence the extra
        // gap on the row's side. The lower bound of 1 avoids dividing by zero for a toolbar
        // without buttons.
        const float squeeze = std::min(1.0f, (row.width() + f.gap) / std::max(1.0f, needed));
        for (auto it = tools.rbegin(); it != tools.rend(); ++it)
            place(**it, cutRight(row, std::max(f.px(kTouch), buttonWidth(**it) * squeeze), f.gap));
        // Cutting from the right leaves the top edge alone, so equal tops mean that the tools
        // stayed in the bar; only then do they take room from the heading.
        if (row.max.y == bar.max.y) {
            bar = row;
            rightUsed = full.max.x - bar.max.x;
        }
    }
    if (heading) {
        Label& l = heading->get<Label>();
        if (f.narrow()) {
            l.fontSize = 20.0f;
            l.align = Align::Left;
            // A heading with less than 150 dp beside the buttons gets a centred band of its own
            // instead.
            if (bar.width() >= f.px(150.0f)) {
                place(*heading, bar);
            } else {
                l.align = Align::Center;
                place(*heading, f.top(f.px(40.0f)));
            }
        } else {
            l.fontSize = 28.0f;
            l.align = Align::Center;
            // Centred on the screen where the bar leaves room on both sides.
            const float side = std::max(leftUsed, rightUsed);
            // The wider side is reserved on both sides to keep the middle. In a bar of 1000 with
            // 90 used on the left and 200 on the right, the heading gets 600. Below 320 dp it
            // takes the uneven remainder, which is wider but off centre.
            Rect centredBand = full;
            centredBand.min.x += side;
            centredBand.max.x -= side;
            place(*heading, centredBand.width() >= f.px(320.0f) ? centredBand : bar);
        }
    }
    if (hint) {
        Label& l = hint->get<Label>();
        l.fontSize = kSmallText;
        l.align = Align::Center;
        l.wrap = true;
        const float width = f.free.width();
        // As high as the text needs, up to three font sizes, or 39 dp.
        place(*hint, f.top(std::min(f.textHeight(l.text(), l.fontSize, width), f.px(3.0f * kSmallText))));
    }
    // A measuring tool's reading and the shape guide's line: lines of their own under the hint.
    for (const char* line : {"Measurement", "Shape"})
        if (Object* o = s.findAny(line); o && o->find<Label>() && (line[0] == 'M' || s.findAny("ShapeGuide"))) {
            // Measurement gets its line whenever its label exists; Shape gets one only if the
            // screen also has a ShapeGuide object.
            o->get<Label>().fontSize = 15.0f;
            place(*o, f.top(f.px(20.0f)));
        }
}

// Chooses between controls below the content and controls in a column at the right, and leaves the
// rest in `f.free`. Call it after header(), which takes its bands first, and give Stack::place the
// same maximum width, or the height measured here will not match.
Rect controlsArea(Frame& f, const Stack& controls, float sideWidthDp, float maxWidthDp) {
    // Both arrangements are tried on copies, so the frame changes only once one is chosen.
    Rect below = f.free;
    const float belowWidth = std::min(below.width(), f.px(maxWidthDp));
    const Rect band = cutBottom(below, controls.height(f, belowWidth), f.gap);
    Rect beside = f.free;
    const Rect column = cutRight(beside, f.px(sideWidthDp), f.gap);
    const float sideHeight = controls.height(f, column.width());
    auto square = [](const Rect& r) { return std::min(r.width(), r.height()); };
    // A column is considered only on a screen wider than it is high, and only if the whole stack
    // fits in it.
    const bool sideFits = sideHeight <= column.height() && f.size.x > f.size.y;
    // Compares the largest square each arrangement leaves. With 800 by 400 free, gap 8 and
    // controls 140 high, below leaves 252; a column of 320 leaves 472 by 400, so 400. As 252 is
    // less than 0.8 * 400 = 320, the column wins; a smaller gain keeps the controls below.
    if (sideFits && square(below) < 0.8f * square(beside)) {
        f.free = beside;
        // Only as high as the controls need, from the column's bottom, so they stand in the lower
        // right corner.
        return {column.min, {column.max.x, column.min.y + sideHeight}};
    }
    f.free = below;
    return band;
}

}  // namespace atomscope::ui
