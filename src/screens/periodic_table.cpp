#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "appdata/messages.h"
#include "navigation/navigators.h"
#include "navigation/screen_names.h"
#include "navigation/open_parts.h"
#include "navigation/screen_history.h"
#include "periodic/details_scroll.h"
#include "periodic/element_details.h"
#include "periodic/element_search.h"
#include "periodic/element_texts.h"
#include "periodic/element_trends.h"
#include "periodic/table_view.h"
#include "appdata/start_selection.h"
#include "screens/all_screens.h"
#include "screens/run_state.h"
#include "screens/ui.h"
#include "platform/text.h"

namespace atomscope {

namespace {

// Where element Z stands: period row 0-6 and group column 0-17, the
// lanthanides and actinides in rows 8 and 9 (row 7 stays as a gap).
Vec2 gridPlace(int z) {
    struct Period {
        int first, last, row;
    };
    if (z >= 57 && z <= 71) return {static_cast<float>(z - 57 + 2), 8};
    if (z >= 89 && z <= 103) return {static_cast<float>(z - 89 + 2), 9};
    if (z == 1) return {0, 0};
    if (z == 2) return {17, 0};
    const Period periods[] = {{3, 10, 1}, {11, 18, 2}, {19, 36, 3}, {37, 54, 4}, {55, 86, 5}, {87, 118, 6}};
    for (const Period& p : periods) {
        if (z < p.first || z > p.last) continue;
        const int offset = z - p.first;
        if (p.last - p.first == 7) return {static_cast<float>(offset < 2 ? offset : offset + 10), static_cast<float>(p.row)};
        if (p.first <= 37 && p.first >= 19) return {static_cast<float>(offset), static_cast<float>(p.row)};
        // Periods 6 and 7: s-block, then (after the f-block row) group 3 onwards.
        if (offset < 2) return {static_cast<float>(offset), static_cast<float>(p.row)};
        return {static_cast<float>(offset - 14), static_cast<float>(p.row)};
    }
    return {0, 0};
}

std::string untabbed(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '\t') out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

struct Category {
    const char* name;
    Color color;
};

const Category kCategories[] = {
    {"Alkali Metal", {0.96f, 0.55f, 0.45f, 1}},     {"Alkaline Earth Metal", {0.98f, 0.76f, 0.45f, 1}},
    {"Transition Metal", {0.96f, 0.86f, 0.55f, 1}}, {"Post-transition Metal", {0.70f, 0.80f, 0.75f, 1}},
    {"Metalloid", {0.66f, 0.85f, 0.62f, 1}},        {"Nonmetal", {0.55f, 0.82f, 0.92f, 1}},
    {"Halogen", {0.62f, 0.72f, 0.98f, 1}},          {"Noble Gas", {0.78f, 0.66f, 0.95f, 1}},
    {"Lanthanide", {0.96f, 0.68f, 0.80f, 1}},       {"Actinide", {0.90f, 0.60f, 0.70f, 1}},
    {"Transactinide", {0.82f, 0.78f, 0.78f, 1}},    {"Unknown properties", {0.86f, 0.86f, 0.86f, 1}},
};

Color categoryColor(const std::string& category) {
    for (const Category& c : kCategories)
        if (category == c.name) return c.color;
    return kCategories[std::size(kCategories) - 1].color;
}

// The legend across the bottom, in as many columns as fit; returns its band.
Rect placeLegend(ui::Frame& f, const std::vector<std::pair<Object*, Object*>>& legend) {
    const int count = static_cast<int>(legend.size());
    const float width = std::min(f.free.width(), f.px(1100.0f));
    const int columns = ui::columnsFitting(width, f.px(170.0f), f.gap, count);
    const int rows = (count + columns - 1) / columns;
    const float rowHeight = f.px(22.0f);
    const Rect band = f.bottom(rowHeight * static_cast<float>(rows) + f.px(2.0f) * static_cast<float>(rows - 1));
    const auto cells = ui::grid(ui::centred(band, {width, band.height()}), count, columns, f.px(2.0f));
    for (std::size_t i = 0; i < legend.size(); ++i) {
        Rect cell = cells[i];
        const Rect swatch = ui::cutLeft(cell, f.px(14.0f), f.px(8.0f));
        ui::place(*legend[i].first, ui::centred(swatch, Vec2(f.px(14.0f))));
        ui::place(*legend[i].second, cell);
    }
    return band;
}

// The trends' colour bar: the scale from the lowest value to the highest,
// and grey for no data, in the middle of the legend's band.
struct TrendBar {
    std::vector<Object*> steps;
    Object *lowest, *highest, *noData, *noDataText;
};

TrendBar trendBar(Screen& screen, PeriodicTrends& trends) {
    Object& legend = ui::group(screen, "TrendLegend");
    TrendBar bar;
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        Object& step = ui::panel(screen, "TrendBar", ui::byLayout, &legend);
        step.get<Panel>().background = trendColor(static_cast<float>(i) / (kSteps - 1));
        step.get<Panel>().rounding = 0;
        bar.steps.push_back(&step);
    }
    auto end = [&](const char* name, Align align) {
        Object& o = ui::label(screen, name, "", ui::byLayout, &legend);
        o.get<Label>().fontSize = 13;
        o.get<Label>().align = align;
        return &o;
    };
    bar.lowest = end("TrendLowest", Align::Right);
    bar.highest = end("TrendHighest", Align::Left);
    bar.noData = &ui::panel(screen, "TrendNoData", ui::byLayout, &legend);
    bar.noData->get<Panel>().background = kNoValueColor;
    bar.noData->get<Panel>().rounding = 4;
    bar.noDataText = end("TrendNoDataText", Align::Left);
    bar.noDataText->get<Label>().setText(tr("elements.trend.no_data"));
    legend.setShown(false);
    trends.trendLegend = legend;
    trends.lowest = bar.lowest->get<Label>();
    trends.highest = bar.highest->get<Label>();
    return bar;
}

void placeTrendBar(ui::Frame& f, const TrendBar& bar, Rect band) {
    // "no data" as wide as the language's words need.
    const float ends = f.px(110.0f);
    const Label& noDataText = bar.noDataText->get<Label>();
    const float noData = std::max(f.px(80.0f), f.textWidth(noDataText.text(), noDataText.fontSize) + f.px(28.0f));
    const float width = std::min(band.width(), f.px(700.0f));
    Rect row = ui::centred(band, {width, std::min(band.height(), f.px(22.0f))});
    ui::place(*bar.lowest, ui::cutLeft(row, ends, f.gap));
    ui::place(*bar.noDataText, ui::cutRight(row, noData - f.px(20.0f)));
    ui::place(*bar.noData, ui::centred(ui::cutRight(row, f.px(20.0f), f.gap), Vec2(f.px(14.0f))));
    ui::place(*bar.highest, ui::cutRight(row, ends, f.gap));
    const auto steps = ui::columns(row, static_cast<int>(bar.steps.size()), 0.0f);
    for (std::size_t i = 0; i < steps.size(); ++i) ui::place(*bar.steps[i], ui::centred(steps[i], {steps[i].width() + 0.5f, f.px(16.0f)}));
}

std::vector<std::string> trendOptions() {
    std::vector<std::string> options;
    for (const TrendInfo& t : allTrends()) options.push_back(tr(t.option));
    return options;
}

// The search field with its message, the trend dropdown, the key's fold and
// the view's reset: one row under the header, two where they do not fit across.
void placeTools(ui::Frame& f, Object& search, Object& message, Object& trend, Object& key, Object& reset) {
    // The two buttons as wide as the longer of their words needs in the
    // language ("Zurücksetzen"), at their text's size.
    float buttons = 76.0f;
    for (Object* o : {&key, &reset})
        buttons = std::max(buttons, f.textWidth(o->get<Button>().text, o->get<Button>().fontSize) / f.dp + 24.0f);
    buttons = std::min(buttons, 0.4f * f.free.width() / f.dp);
    ui::Stack tools;
    // Two rows where the field, both buttons and the dropdown do not fit
    // across at their widths, but one on a low screen: the table needs its height.
    const float oneRow = 260.0f + buttons + std::max(88.0f, buttons) + 280.0f + 3 * ui::kGap;
    if (f.narrow() || (!f.low() && f.free.width() / f.dp < oneRow)) tools.row({{&search}, {&key, buttons}}).row({{&trend}, {&reset, buttons}}).row({{&message}}, 18);
    else tools.row({{&search, 260}, {&message}, {&key, buttons}, {&reset, std::max(88.0f, buttons)}, {&trend, 280}});
    tools.place(f, f.top(tools.height(f, f.free.width())), 1e9f);
}

// A cell's text at the size it is shown: the atomic number above the
// symbol where "118" fits across and both lines fit up and down, or with a
// trend chosen the symbol on the upper line, its value's label on the lower.
void styleCell(Object& cellObject, Label* value, int z, Rect cell, float dp, bool values) {
    Button& b = cellObject.get<Button>();
    const float width = cell.width() / dp, height = cell.height() / dp;
    const std::string& symbol = cellObject.name();
    const float twoLineFont = std::min(width / 2.1f, height / 2.5f);
    if (values) {
        b.text = symbol + "\n ";
        b.fontSize = std::clamp(std::min(width * 0.45f, height / 2.6f), 10.0f, 18.0f);
    } else if (twoLineFont >= 10.0f) {
        b.text = std::to_string(z) + "\n" + symbol;
        b.fontSize = std::min(twoLineFont, 18.0f);
    } else {
        b.text = symbol;
        b.fontSize = std::clamp(std::min(width, height / 1.4f) * 0.55f, 10.0f, 20.0f);
    }
    if (value) value->fontSize = std::clamp(std::min(width, height) * 0.3f, 8.0f, 14.0f);
}

// The 18 groups across the free width, the f-block a little apart below;
// cells up to twice as high as wide where the height allows (an upright
// phone). A cell never gets narrower than 19 dp ("Am" at 10 dp) nor
// lower than 26 dp: on a phone at the largest text size the table then runs
// past the screen's edge, a scroll bar in a strip of its own beside it says
// so, and the student drags it.
void placeTable(ui::Frame& f, PeriodicTableView& view) {
    constexpr float kRows = 9.4f;  // seven periods, a gap of 0.4, the two f-block rows
    Rect area = f.free;
    const auto cellWidth = [&] { return std::max(std::min(area.width() / 18.0f, f.px(72.0f)), f.px(19.0f)); };
    const auto cellHeight = [&](float width) {
        return std::max(std::min(area.height() / kRows, std::min(2.6f * width, f.px(72.0f))), f.px(26.0f));
    };
    // The strip one bar takes may make the table run past the other way too.
    PeriodicTableView::Tracks tracks;
    const float bar = f.px(6.0f), barGap = f.px(4.0f);
    for (int pass = 0; pass < 2; ++pass) {
        if (tracks.across.width() <= 0.0f && 18.0f * cellWidth() > area.width()) tracks.across = ui::cutBottom(area, bar, barGap);
        if (tracks.down.height() <= 0.0f && kRows * cellHeight(cellWidth()) > area.height()) tracks.down = ui::cutRight(area, bar, barGap);
    }
    // Each along the table's own side only.
    if (tracks.across.width() > 0.0f) tracks.across.max.x = std::min(tracks.across.max.x, area.max.x);
    if (tracks.down.height() > 0.0f) tracks.down.min.y = std::max(tracks.down.min.y, area.min.y);
    const float width = cellWidth();
    const float height = cellHeight(width);
    const float gap = std::max(1.0f, std::min(f.px(3.0f), 0.06f * width));
    const Vec2 size{18.0f * width, kRows * height};
    Rect table = ui::centred(area, size);
    if (size.x > area.width()) table.min.x = area.min.x, table.max.x = area.min.x + size.x;
    if (size.y > area.height()) table.max.y = area.max.y, table.min.y = area.max.y - size.y;
    std::vector<Rect> places;
    for (std::size_t i = 0; i < view.cells.size(); ++i) {
        const Vec2 at = gridPlace(static_cast<int>(i) + 1);
        const float top = table.max.y - (at.y - (at.y >= 8 ? 0.6f : 0.0f)) * height;
        const Rect cell{{table.min.x + at.x * width, top - height}, {table.min.x + (at.x + 1) * width, top}};
        places.push_back(ui::inset(cell, 0.5f * gap));
    }
    view.setLayout(std::move(places), area, tracks);
}

// A line of the details panel: its caption and its value.
struct DetailsLine {
    Object *caption, *value;
};

// The height a label's text needs at `font` dp in a box `width` pixels wide.
float textHeight(ui::Frame& f, const Label& label, float font, float width) {
    const float px = f.px(font);
    return text::fit(label.text(), {px, px, true, false}, {std::max(1.0f, width), 1e6f}).size.y;
}

// The details panel: symbol, name and the close button along its top, the
// eighteen facts below in two columns (one on narrow screens), each a
// caption and its value side by side, each line as high as its wrapped text
// needs; between the header and the screen's foot, parked below the screen
// until it slides up. Lines that need more than that height scroll.
void placeDetails(ui::Frame& f, float headerBottom, Object& panel, Object& symbol, Object& name,
                  const std::vector<DetailsLine>& fields, Object& close, const std::array<Object*, 2>& links,
                  DetailsScroll& scroll) {
    const Rect screen{{0, 0}, f.size};
    const int columns = f.narrow() ? 1 : 2;
    const int rows = static_cast<int>(fields.size()) / columns;
    const float pad = f.px(12.0f);
    const float linksRow = f.px(ui::kTouch) + f.gap;
    const float width = std::min(screen.width() - 2.0f * f.margin, f.px(980.0f));
    const float closeWidth = std::max(f.px(96.0f), f.textWidth(close.get<Button>().text, 18.0f) + f.px(28.0f));
    // A name too long for the space between the symbol and the close button
    // ("Rutherfordio" on a phone at the largest text) takes a line of its own.
    const float nameRoom = width - 2.0f * pad - f.px(64.0f) - closeWidth - 2.0f * f.gap;
    const bool nameBelow = f.textWidth(name.get<Label>().text(), 22.0f) > nameRoom;
    const float nameRow = f.px(36.0f);
    const float top = f.px(ui::kTouch) + f.gap + (nameBelow ? nameRow + f.gap : 0.0f);
    // Below the header, with the links' row.
    const float room = std::max(headerBottom - f.gap - f.margin - 2.0f * pad - top - linksRow, f.px(24.0f));
    const float line = std::clamp(room / static_cast<float>(rows), f.px(16.0f), f.px(40.0f));
    const float font = std::clamp(line / f.dp * 0.5f, 13.0f, 16.0f), captionFont = font - 1.0f;
    // The lines leave a gutter at the right for the scroll bar.
    const float gutter = f.px(8.0f);
    const float inner = width - 2.0f * pad - gutter;
    const float columnWidth = (inner - f.px(16.0f) * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    // The captions' column as wide as their longest word needs (German
    // compounds: "Elektronenkonfiguration"), within a third and three fifths
    // of the column; a word wider still sets its caption smaller.
    auto widestWord = [&f](const std::string& text, float fontDp) {
        float widest = 0.0f;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find(' ', at), text.size());
            widest = std::max(widest, f.textWidth(text.substr(at, end - at), fontDp));
            at = end + 1;
        }
        return widest;
    };
    float longest = 0.0f;
    for (const DetailsLine& d : fields) longest = std::max(longest, widestWord(d.caption->get<Label>().text(), captionFont));
    const float captionWidth = std::clamp(longest + f.px(2.0f), columnWidth / 3.0f, 0.6f * columnWidth);
    const float valueWidth = columnWidth - captionWidth - f.px(8.0f);
    // Each row as high as the tallest of its captions and values.
    std::vector<float> rowHeights(static_cast<std::size_t>(rows), line);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        Label& caption = fields[i].caption->get<Label>();
        Label& value = fields[i].value->get<Label>();
        const float word = widestWord(caption.text(), captionFont);
        const float ownFont = word > captionWidth ? std::max(text::kMinSizeDp, captionFont * captionWidth / word) : captionFont;
        caption.fontSize = caption.minFontSize = ownFont;
        value.fontSize = value.minFontSize = font;
        const float needed = std::max(textHeight(f, caption, ownFont, captionWidth), textHeight(f, value, font, valueWidth)) +
                             f.px(6.0f);
        float& h = rowHeights[i % static_cast<std::size_t>(rows)];
        h = std::max(h, needed);
    }
    float linesHeight = 0.0f;
    for (float h : rowHeights) linesHeight += h;
    const float bodyHeight = std::min(linesHeight, room);
    const Vec2 size{width, 2.0f * pad + top + bodyHeight + linksRow};
    const Rect r = ui::centred({{0, f.margin}, {screen.width(), f.margin + size.y}}, size);
    const Vec3 now = panel.position();
    ui::place(panel, r);  // its children are placed on the panel up, then all go where the panel is
    Rect body = ui::inset(r, pad);
    Rect head = ui::cutTop(body, f.px(ui::kTouch), f.gap);
    ui::place(close, ui::cutRight(head, closeWidth, f.gap));
    symbol.get<Label>().fontSize = 30;
    name.get<Label>().fontSize = 22;
    ui::place(symbol, ui::cutLeft(head, f.px(64.0f), f.gap));
    ui::place(name, nameBelow ? ui::cutTop(body, nameRow, f.gap) : head);
    // Where the element leads, along the panel's foot.
    const Rect foot = ui::cutBottom(body, f.px(ui::kTouch), f.gap);
    const auto linkCells = ui::columns(ui::centred(foot, {std::min(foot.width(), f.px(420.0f)), foot.height()}), 2, f.gap);
    for (std::size_t i = 0; i < links.size(); ++i) ui::place(*links[i], linkCells[i]);
    // Column by column: the first half on the left.
    std::vector<DetailsScroll::Line> lines;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t row = i % static_cast<std::size_t>(rows), column = i / static_cast<std::size_t>(rows);
        float rowTop = body.max.y;
        for (std::size_t k = 0; k < row; ++k) rowTop -= rowHeights[k];
        const float left = body.min.x + static_cast<float>(column) * (columnWidth + f.px(16.0f));
        const Rect cell{{left, rowTop - rowHeights[row]}, {left + columnWidth, rowTop}};
        lines.push_back({*fields[i].caption, *fields[i].value, {cell.min, {cell.min.x + captionWidth, cell.max.y}},
                         {{cell.max.x - valueWidth, cell.min.y}, cell.max}});
    }
    scroll.gutter = gutter;
    scroll.setLayout(std::move(lines), ui::cutLeft(body, body.width() - gutter, 0.0f));
    auto& player = panel.get<AnimationPlayer>();
    const Vec3 up{0, f.margin, 0}, down{0, -size.y - f.px(40.0f), 0};
    player.states["Panel Up Animation"] = {up, 0.35f};
    player.states["Panel Down Animation"] = {down, 0.3f};
    panel.setPosition(player.running() ? now
                                       : Vec3(0.5f * f.size.x, 0, 0) + (player.lastPlayed() == "Panel Up Animation" ? up : down));
}

}  // namespace

// The periodic table: 118 element buttons in the standard layout, coloured by
// category, and the details panel that slides up when one is tapped.
void buildPeriodicTable(Screen& screen) {
    ui::camera(screen, {0, 0, -10}, 60, {0.09f, 0.13f, 0.21f, 1});
    Ref<ManuNavigator> navigator = ui::backButton(screen, screens::kMainMenu);
    screen.create("BackKey").add<BackButtonAndroid>().backScene = screens::kMainMenu;
    Object& title = ui::heading(screen, tr("elements.screen.title"));
    title.get<Label>().fontSize = 30;

    Ref<ElementDatabase> database = screen.create("Database").add<ElementDatabase>();
    Object& detailsObject = screen.create("Details");
    Ref<OpenElementDetails> details = detailsObject.add<OpenElementDetails>();
    details->database = database;
    Ref<ElementLinks> links = detailsObject.add<ElementLinks>();
    Ref<DetailsScroll> scroll = detailsObject.add<DetailsScroll>();
    auto& trends = screen.create("Trends").add<PeriodicTrends>();
    trends.database = database;

    Ref<PeriodicTableView> view = screen.create("TableView").add<PeriodicTableView>();
    // Its scroll bars: a faint track and a thumb.
    for (const auto& [name, bar] : {std::pair{"TableScrollAcross", &PeriodicTableView::barAcross},
                                    std::pair{"TableScrollDown", &PeriodicTableView::barDown}}) {
        Object& track = ui::panel(screen, name, ui::byLayout);
        track.get<Panel>().background = {1.0f, 1.0f, 1.0f, 0.16f};
        track.get<Panel>().rounding = 3;
        Object& thumb = ui::panel(screen, std::string(name) + " thumb", ui::byLayout, &track);
        thumb.get<Panel>().background = {0.82f, 0.87f, 0.95f, 1.0f};
        thumb.get<Panel>().rounding = 3;
        track.setShown(false);
        view.get().*bar = track;
    }
    for (int row = 0; row < 118; ++row) {
        const std::string symbol = untabbed(database->ElementsOtherData.at(row, 1));
        // A finger that dragged or pinched the table opens nothing where it lifts.
        // The panel's lines take the height the element's values need.
        Object& b = ui::button(screen, symbol, symbol, ui::byLayout, {[view, details, links, scroll, row, &screen] {
                                   if (!view->tapAllowed()) return;
                                   details->openDetails(row);
                                   links->showFor(row);
                                   scroll->toTop();
                                   screen.layout();
                               }});
        auto& button = b.get<Button>();
        button.background = categoryColor(untabbed(database->ElementsOtherData.at(row, 3)));
        button.textColor = ui::kInk;
        button.minFontSize = 10;  // a symbol in the smallest cells of a phone
        Object& value = ui::label(screen, symbol + " value", "", ui::byLayout, &b);
        value.get<Label>().align = Align::Center;
        value.get<Label>().minFontSize = 8;  // small, under the symbol
        value.setShown(false);
        trends.cells.emplace_back(button);
        trends.values.emplace_back(value.get<Label>());
        trends.categoryColors.push_back(button.background);
        view->cells.emplace_back(b);
        view->cellParts.emplace_back(value);
    }
    Object& categoryLegend = ui::group(screen, "CategoryLegend");
    trends.categoryLegend = categoryLegend;
    std::vector<std::pair<Object*, Object*>> legend;  // swatch and text
    for (const Category& c : kCategories) {
        Object& swatch = ui::panel(screen, std::string("Legend ") + c.name, ui::byLayout, &categoryLegend);
        swatch.get<Panel>().background = c.color;
        swatch.get<Panel>().rounding = 4;
        Object& text = ui::label(screen, std::string("Legend text ") + c.name, categoryText(c.name), ui::byLayout, &categoryLegend);
        text.get<Label>().fontSize = 13;
        legend.emplace_back(&swatch, &text);
    }
    const TrendBar bar = trendBar(screen, trends);

    // What colours the cells, and the way to an element by its name.
    Object& trend = ui::dropdown(screen, "TrendDropdown", ui::byLayout, trendOptions());
    trends.dropdown = trend.get<Dropdown>();
    trend.get<Dropdown>().onValueChanged = {bind(Ref<PeriodicTrends>(trends), &PeriodicTrends::OnTrendChange)};
    auto& search = screen.create("Search").add<ElementSearch>();
    search.database = database;
    search.cells = trends.cells;
    Object& field = ui::textField(screen, "ElementSearch", tr("elements.search.hint"), ui::byLayout);
    search.field = field.get<TextField>();
    field.get<TextField>().onSubmit = {bind(Ref<ElementSearch>(search), &ElementSearch::OnSubmit)};
    Object& message = ui::label(screen, "ElementSearchMessage", "", ui::byLayout);
    message.get<Label>().fontSize = 14;
    message.get<Label>().textColor = {1.0f, 0.78f, 0.45f, 1};
    search.message = message.get<Label>();
    // The key folds away so that the table keeps a phone's screen (folded
    // there until the student opens it); the reset undoes pinch and drag.
    auto keyChosen = std::make_shared<bool>(false);
    Object& key = ui::toggle(screen, "KeyToggle", tr("elements.screen.key"), {}, true);
    key.get<Toggle>().onClick = {[keyChosen, &screen] {
        *keyChosen = true;
        screen.layout();
    }};
    Object& reset = ui::button(screen, "ResetTableView", tr("elements.screen.reset"), ui::byLayout, {bind(view, &PeriodicTableView::reset)});
    for (Object* o : {&key, &reset}) o->get<Button>().fontSize = 16;

    // The details panel, parked below the screen until an element is tapped.
    Object& panel = ui::panel(screen, "DetailsPanel", ui::byLayout);
    auto& panelWidget = panel.get<Panel>();
    panelWidget.background = {0.97f, 0.98f, 1.0f, 1.0f};
    panelWidget.pivot = panelWidget.anchor = {0.5f, 0.0f};  // it slides up from the bottom middle
    auto& animation = panel.add<AnimationPlayer>();
    details->PanelAnimation = animation;
    scroll->panel = panel;
    Object& scrollBar = ui::panel(screen, "DetailsScrollBar", ui::byLayout, &panel);
    scrollBar.get<Panel>().background = {0.55f, 0.60f, 0.68f, 1.0f};
    scrollBar.get<Panel>().rounding = 2;
    scrollBar.setShown(false);
    scroll->bar = scrollBar;
    auto text = [&](const std::string& name) -> Ref<Label> {
        Object& o = ui::label(screen, name, "", ui::byLayout, &panel);
        auto& l = o.get<Label>();
        l.textColor = ui::kInk;
        return l;
    };
    OpenElementDetails& fields = *details;
    fields.symbol = text("symbol");
    fields.ElementName = text("ElementName");
    std::vector<DetailsLine> fieldObjects;
    for (const DetailsRow& row : detailsRows()) {
        Ref<Label> caption = text((std::string(row.name) + "Caption").c_str());
        caption->setText(tr(row.caption));
        caption->textColor = {0.33f, 0.37f, 0.45f, 1};
        caption->wrap = true;
        fields.*row.value = text(row.name);
        (fields.*row.value)->wrap = true;
        fieldObjects.push_back({&caption->object(), &(fields.*row.value)->object()});
    }
    Object& close = ui::button(screen, "ClosePanelButton", tr("elements.screen.close"), ui::byLayout, {bind(details, &OpenElementDetails::PanelDown)},
                               &panel);
    // Where the element leads: its orbitals, its crystal.
    Object& orbitals = ui::button(screen, "See its orbitals", tr("elements.screen.see_orbitals"), ui::byLayout,
                                  {[links, &engine = screen.engine()] {
                                       engine.runState<OrbitalRequest>().subshell = links->subshell();
                                   },
                                   bind(navigator, &ManuNavigator::MENU_ACTION_GotoPage, std::string(screens::kOrbitals))},
                                  &panel);
    Object& crystal = ui::button(screen, "See its crystal", tr("elements.screen.see_crystal"), ui::byLayout,
                                 {[links, navigator, &engine = screen.engine()] {
                                     switch (links->packing()) {
                                         case ClosePacking::Hexagonal: navigator->MENU_ACTION_GotoPage(screens::kHcpStructure); return;
                                         case ClosePacking::Cubic: navigator->MENU_ACTION_GotoPage(screens::kCcpStructure); return;
                                         case ClosePacking::None: break;
                                     }
                                     const CrystalStructure* lattice = links->lattice();
                                     if (!lattice) return;
                                     const auto& all = crystalStructures();
                                     const auto index = static_cast<float>(lattice - all.data());
                                     engine.runState<StartSelection>() = {screens::kCrystalLattices, {{"LatticeDropdown", index}}};
                                     navigator->MENU_ACTION_GotoPage(screens::kCrystalLattices);
                                 }},
                                 &panel);
    for (Object* link : {&orbitals, &crystal}) link->setShown(false);
    links->orbitalsButton = orbitals;
    links->crystalButton = crystal;
    // The back key lowers the panel before it leaves the table; the element
    // shown is kept when the student leaves and comes back.
    OpenParts::of(screen).add([details] { return details && details->shownRow() >= 0; },
                              [details] { details->PanelDown(); });
    KeptState::of(screen).add(
        "element",
        [details, database] {
            const int row = details ? details->shownRow() : -1;
            return row < 0 ? std::string() : untabbed(database->ElementsOtherData.at(row, 1));
        },
        [&screen](const std::string& symbol) {
            if (Object* button = screen.find(symbol); button && button->find<Button>()) button->get<Button>().press();
        });
    const std::array<Object*, 2> linkButtons{&orbitals, &crystal};

    Object& symbol = fields.symbol->object();
    Object& name = fields.ElementName->object();
    view->styleCell = [view, trends = Ref<PeriodicTrends>(trends), dp = [&screen] { return screen.dp(); }](std::size_t i, Rect r) {
        Label* value = i < trends->values.size() ? trends->values[i].getOrNull() : nullptr;
        styleCell(*view->cells[i], value, static_cast<int>(i) + 1, r, dp(), trends->showsValues());
    };
    ui::layout(screen, [legend, bar, &field, &message, &trend, &key, &reset, keyChosen, view, &trends, &categoryLegend,
                        &panel, &symbol, &name, fieldObjects, &close, linkButtons, scroll](ui::Frame& f) {
        ui::header(f);
        const float headerBottom = f.free.max.y;
        placeTools(f, field, message, trend, key, reset);
        f.free.min.x = f.px(4.0f);  // the table may use the whole width
        f.free.max.x = f.size.x - f.px(4.0f);
        Toggle& keyToggle = key.get<Toggle>();
        if (!*keyChosen) keyToggle.setOn(!f.narrow() && !f.low());
        trends.legendFolded = !keyToggle.on();
        categoryLegend.setShown(keyToggle.on() && !trends.showsValues());
        trends.trendLegend->setShown(keyToggle.on() && trends.showsValues());
        if (keyToggle.on()) placeTrendBar(f, bar, placeLegend(f, legend));
        placeTable(f, *view);
        placeDetails(f, headerBottom, panel, symbol, name, fieldObjects, close, linkButtons, *scroll);
    });
    screen.layout();  // the panel starts parked where the layout puts it
    fields.PanelDown();  // every value starts empty; the panel stays parked
}

}  // namespace atomscope
