// The layout toolkit on its own: rectangles cut and split, stacks of rows,
// the controls' area and the header, each against the rectangles it must give.
#include <gtest/gtest.h>

#include "screens/furniture.h"
#include "screens/layout.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

using ui::Frame;

// y grows upward here, so min is the lower left corner and max the upper right. The checks are
// non-fatal and compare within a few units of float rounding, so one wrong rectangle reports each
// of its wrong edges and the test goes on.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.min.x, expected.min.x) << what;
    EXPECT_FLOAT_EQ(actual.min.y, expected.min.y) << what;
    EXPECT_FLOAT_EQ(actual.max.x, expected.max.x) << what;
    EXPECT_FLOAT_EQ(actual.max.y, expected.max.y) << what;
}

// A widget's rectangle, whatever its pivot.
Rect rectOf(const Object& o) {
    const Widget& w = o.get<Widget>();
    // An object's position is where its pivot stands, and the pivot is a fraction of the size. A
    // 100 by 40 widget with pivot (1, 1) at (300, 500) therefore starts at (200, 460); without
    // this step, widgets with different pivots could not be compared.
    const Vec2 min = Vec2(o.position()) - w.pivot * w.size;
    return {min, min + w.size};
}

// A cut returns the band it takes and shrinks the rectangle it was given to what is left beyond
// the gap. From a height of 200, a top cut of 50 with gap 10 gives the band 150 to 200 and leaves
// 0 to 140. A negative amount counts as 0, yet its gap is still taken: the rest ends at 190.
TEST(LayoutCuts, BandAndRestOfEachSide) {
    using Cut = Rect (*)(Rect&, float, float);
    const Rect r{{0, 0}, {100, 200}};
    const struct {
        const char* what;
        Cut cut;
        float amount, gap;
        Rect band, rest;
    } cases[] = {
        {"top", &ui::cutTop, 50, 10, {{0, 150}, {100, 200}}, {{0, 0}, {100, 140}}},
        {"bottom", &ui::cutBottom, 50, 10, {{0, 0}, {100, 50}}, {{0, 60}, {100, 200}}},
        {"left", &ui::cutLeft, 30, 10, {{0, 0}, {30, 200}}, {{40, 0}, {100, 200}}},
        {"right", &ui::cutRight, 30, 10, {{70, 0}, {100, 200}}, {{0, 0}, {60, 200}}},
        {"top, no gap", &ui::cutTop, 50, 0, {{0, 150}, {100, 200}}, {{0, 0}, {100, 150}}},
        // More than there is: the band is all of it, the rest empty at the far side.
        {"top, too high", &ui::cutTop, 500, 10, {{0, 0}, {100, 200}}, {{0, 0}, {100, 0}}},
        {"bottom, too high", &ui::cutBottom, 500, 10, {{0, 0}, {100, 200}}, {{0, 200}, {100, 200}}},
        {"left, too wide", &ui::cutLeft, 500, 10, {{0, 0}, {100, 200}}, {{100, 0}, {100, 200}}},
        {"right, too wide", &ui::cutRight, 500, 10, {{0, 0}, {100, 200}}, {{0, 0}, {0, 200}}},
        {"negative", &ui::cutTop, -5, 10, {{0, 200}, {100, 200}}, {{0, 0}, {100, 190}}},
    };
    for (const auto& c : cases) {
        // The cut writes into its argument, so each case needs its own copy of r. The band is
        // checked first because that call does the cutting; the line after it then reads what the
        // cut left in the copy.
        Rect rest = r;
        expectRect(c.cut(rest, c.amount, c.gap), c.band, std::string(c.what) + ": band");
        expectRect(rest, c.rest, std::string(c.what) + ": rest");
    }
}

// Cells share what the gaps leave: three columns across 100 with gaps of 5 are (100 - 10) / 3 = 30
// wide, and two rows in 50 with a gap of 10 are 20 high. Rows and grids count from the top, so the
// first row has the larger y.
TEST(LayoutCuts, ColumnsRowsAndGrids) {
    const Rect r{{0, 0}, {100, 50}};
    const struct {
        const char* what;
        std::vector<Rect> actual, expected;
    } cases[] = {
        {"columns", ui::columns(r, 3, 5), {{{0, 0}, {30, 50}}, {{35, 0}, {65, 50}}, {{70, 0}, {100, 50}}}},
        {"rows from the top", ui::rows(r, 2, 10), {{{0, 30}, {100, 50}}, {{0, 0}, {100, 20}}}},
        {"no columns", ui::columns(r, 0, 5), {}},
        // Three cells in two columns: the last row's one cell stands in the middle.
        {"grid", ui::grid(r, 3, 2, 10),
         {{{0, 30}, {45, 50}}, {{55, 30}, {100, 50}}, {{27.5f, 0}, {72.5f, 20}}}},
    };
    for (const auto& c : cases) {
        // Fatal, because the loop below indexes both lists by the length of the actual one.
        ASSERT_EQ(c.actual.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < c.actual.size(); ++i)
            expectRect(c.actual[i], c.expected[i], std::string(c.what) + " " + std::to_string(i));
    }
    // n columns need n cells of the least width and n - 1 gaps. At 99 wide three columns would
    // need 100, so two are given. With a least width of 0 the gaps of seven columns take just 30
    // of 100, and the item count sets the limit.
    const struct {
        float width, minCell, gap;
        int count, columns;
    } fits[] = {
        {100, 30, 5, 10, 3},  // 3·30 + 2·5 = 100
        {99, 30, 5, 10, 2},   {100, 30, 5, 2, 2},  // never more than the items
        {10, 30, 5, 10, 1},   // one at the least
        {100, 0, 5, 7, 7},
    };
    for (const auto& f : fits)
        EXPECT_EQ(ui::columnsFitting(f.width, f.minCell, f.gap, f.count), f.columns)
            << f.width << " wide, cells of " << f.minCell;
    expectRect(ui::inset(r, 10), {{10, 10}, {90, 40}}, "inset");
    // 40 off each side of a height of 50 would turn the rectangle inside out, so y collapses to
    // the middle, 25, while x still has 40 to 60.
    expectRect(ui::inset(r, 40), {{40, 25}, {60, 25}}, "inset past the middle of one side");
    // The wanted height of 80 is more than the 50 there is and is cut to it; the width of 20 fits
    // and stands at 40 to 60.
    expectRect(ui::centred(r, {20, 80}), {{40, 0}, {60, 50}}, "centred, clamped");
}

// A screen of `size` pixels at `dp` with nothing on it but what a test makes.
struct LayoutScreen {
    testing::TestApp app;
    Screen* screen = nullptr;
    // The size and density are set before the screen opens, so it is built for them from the
    // start. The builder is empty: a test adds its widgets afterwards and runs the layout by hand
    // through a Frame.
    LayoutScreen(Vec2 size, float dp) {
        app.add("Layout", [](Screen&) {});
        app.engine.setScreenSize(size);
        app.engine.setDp(dp);
        screen = &app.open("Layout");
    }
    // A bare panel is enough to be placed and measured. Tests pass other pivots to show that the
    // rectangle a widget gets does not depend on them.
    Object& widget(const char* name, Vec2 pivot = Vec2(0.5f)) {
        Object& o = screen->create(name);
        o.add<Panel>().pivot = pivot;
        return o;
    }
};

// An item is an object, a width and a height, where 0 or nothing means a share of the row's width
// or the row's full height. At dp 1 the row of 300 loses 100 for the fixed item and 16 for two
// gaps, so the other two get 92 each.
TEST(LayoutStack, RowsShareWhatFixedWidthsLeave) {
    // Running at two densities catches a length that is not scaled, which would go unnoticed at dp
    // 1.
    for (const float dp : {1.0f, 2.0f}) {
        LayoutScreen s({1000, 1000}, dp);
        Object& a = s.widget("a", {0, 0});
        Object& b = s.widget("b", {1, 1});
        Object& c = s.widget("c");
        Object& low = s.widget("low");
        ui::Stack stack;
        stack.row({{&a, 100}, {&b}, {&c}}, 40).row({{&low, 0, 20}}, 40, 0);
        Frame f(*s.screen);
        const Rect area{{0, 0}, {600 * dp, 500 * dp}};
        // The width given to height() is in pixels, while the one given to place() below is in dp:
        // the same 300 is multiplied here and not there.
        EXPECT_FLOAT_EQ(stack.height(f, 300 * dp), (40 + 8 + 40) * dp);
        const Rect taken = stack.place(f, area, 300);
        // The stack is narrower than the area, so it is centred: (600 - 300) / 2 = 150 on the
        // left. It hangs from the top of the area, and the space below it stays unused.
        const float x0 = 150 * dp, top = 500 * dp, g = 8 * dp;
        const std::string at = "dp " + std::to_string(dp);
        expectRect(taken, {{x0, top - 88 * dp}, {x0 + 300 * dp, top}}, at + ": taken");
        const float share = (300 * dp - 100 * dp - 2 * g) / 2;
        expectRect(rectOf(a), {{x0, top - 40 * dp}, {x0 + 100 * dp, top}}, at + ": fixed");
        expectRect(rectOf(b), {{x0 + 100 * dp + g, top - 40 * dp}, {x0 + 100 * dp + g + share, top}}, at + ": share");
        expectRect(rectOf(c), {{x0 + 300 * dp - share, top - 40 * dp}, {x0 + 300 * dp, top}}, at + ": last share");
        // An item lower than its row sits in its middle.
        expectRect(rectOf(low), {{x0, top - 88 * dp + 10 * dp}, {x0 + 300 * dp, top - 48 * dp - 10 * dp}},
                   at + ": low item");
    }
}

TEST(LayoutStack, GridRowsFlowIntoColumnsThatFit) {
    // The cells ask for at least 90 and rows of 30. Three cells with two gaps of 8 need 286 of the
    // 300, four would need 384, so five cells make rows of three and two.
    LayoutScreen s({1000, 1000}, 1);
    std::vector<Object*> cells;
    for (const char* n : {"g1", "g2", "g3", "g4", "g5"}) cells.push_back(&s.widget(n));
    ui::Stack stack;
    stack.grid(cells, 90, 30);
    Frame f(*s.screen);
    // 300 wide takes three cells of at least 90 a row: two rows.
    EXPECT_FLOAT_EQ(stack.height(f, 300), 30 + 8 + 30);
    stack.place(f, {{0, 0}, {300, 200}});
    // The three cells widen to fill the row, about 94.67 each. The second row keeps that width and
    // is centred on 150, half a gap on either side, with its top at 200 - 30 - 8 = 162.
    const float cell = (300 - 16) / 3.0f;
    expectRect(rectOf(*cells[0]), {{0, 170}, {cell, 200}}, "first cell");
    expectRect(rectOf(*cells[3]), {{150 - cell - 4, 132}, {150 - 4, 162}}, "the short row's first cell");
}

// Whether a widget's text is set whole: neither shortened nor broken inside a word.
bool setWhole(const Object& o, float dp) {
    // The result is empty when there is no text to set, and that counts as not whole. The density
    // matters because the same text takes more pixels at a higher one.
    const auto t = setText(o.get<Widget>(), dp);
    return t && !t->shortened && !t->fitted.cutWord;
}

// Four buttons in one row of 400 get (400 - 24) / 4 = 94 each. That holds the short texts but not
// the long word, so the flow goes to two columns of 196. Rows are 48 high with gaps of 8, which
// makes two rows 104.
TEST(LayoutStack, FlowRowsTakeAsFewEvenRowsAsTheirWidestTextNeeds) {
    const struct {
        const char* what;
        float width;
        const char* longest;  // the twin's text
        int rows;
    } cases[] = {
        {"all in one row", 400, "Add layer", 1},
        {"a narrow column: two rows of two", 200, "Add layer", 2},
        {"a hidden twin's long word counts too", 400, "Schichthinzufuegenknopf", 2},
    };
    for (const auto& c : cases) {
        LayoutScreen s({1000, 1000}, 1);
        std::vector<Object*> buttons;
        for (const char* text : {"Top view", "Side view", "Build", "Compare"})
            buttons.push_back(&ui::button(*s.screen, text, text, ui::byLayout, {}));
        Object& twin = ui::button(*s.screen, "Add", c.longest, ui::byLayout, {});
        ui::Stack stack;
        // The fourth value of an item is its twin, which gets the same cell as the item itself.
        // Its text has to count towards the number of rows, or it would not fit when it takes the
        // item's place.
        stack.flow({{buttons[0]}, {buttons[1]}, {buttons[2], 0, 0, &twin}, {buttons[3]}});
        Frame f(*s.screen);
        EXPECT_FLOAT_EQ(stack.height(f, c.width), c.rows * 48.0f + (c.rows - 1) * 8.0f) << c.what;
        stack.place(f, {{0, 0}, {c.width, 500}});
        expectRect(rectOf(twin), rectOf(*buttons[2]), std::string(c.what) + ": the twin shares its cell");
        const float top = rectOf(*buttons[0]).max.y;
        // The last button shares the first one's top exactly when everything fits in one row, so
        // this one comparison covers both outcomes.
        EXPECT_EQ(rectOf(*buttons[3]).max.y == top, c.rows == 1) << c.what;
        if (c.rows == 2) {
            EXPECT_FLOAT_EQ(rectOf(*buttons[1]).max.y, top) << c.what << ": two in the first row";
        }
        for (Object* b : buttons) EXPECT_TRUE(setWhole(*b, 1)) << c.what << ": " << b->name();
    }
}

// Being wider than high is not enough to put the controls at the side: 1280 by 720 still has them
// below, 900 by 400 does not. The 200 is the width of the column they get at the side.
TEST(LayoutControls, BelowTheModelOrBesideItOnWideLowScreens) {
    const struct {
        Vec2 size;
        bool beside;
    } cases[] = {{{400, 900}, false}, {{1280, 720}, false}, {{900, 400}, true}};
    for (const auto& c : cases) {
        LayoutScreen s(c.size, 1);
        Object& w = s.widget("w");
        ui::Stack stack;
        stack.row({{&w}}, 100);
        Frame f(*s.screen);
        // controlsArea() cuts its area and a gap of 8 out of f.free, so the earlier value is kept
        // to compare with: 208 less in width beside the model, or 108 less in height below it.
        const Rect before = f.free;
        const Rect area = ui::controlsArea(f, stack, 200);
        const std::string at = std::to_string(c.size.x) + "x" + std::to_string(c.size.y);
        if (c.beside) {
            expectRect(area, {{before.max.x - 200, before.min.y}, {before.max.x, before.min.y + 100}}, at);
            EXPECT_FLOAT_EQ(f.free.max.x, before.max.x - 208) << at;
        } else {
            EXPECT_FLOAT_EQ(area.height(), 100) << at;
            EXPECT_FLOAT_EQ(area.min.y, before.min.y) << at;
            EXPECT_FLOAT_EQ(f.free.min.y, before.min.y + 108) << at;
            EXPECT_FLOAT_EQ(f.free.max.x, before.max.x) << at;
        }
    }
}

TEST(LayoutHeader, PlacesThePartsItIsToldWhateverTheirNames) {
    for (const Vec2 size : {Vec2(1280, 720), Vec2(360, 640)}) {
        LayoutScreen s(size, 1);
        Screen& screen = *s.screen;
        Object& back = ui::button(screen, "Go home", "Back", ui::byLayout, {});
        Object& title = ui::label(screen, "Title", "Water", ui::byLayout);
        Object& tip = ui::label(screen, "Tip", "Drag to turn", ui::byLayout);
        Object& bar = ui::group(screen, "Tools");
        Object& tool = ui::button(screen, "Tool", "Reset view", ui::byLayout, {}, &bar);
        Object& tool2 = ui::button(screen, "Tool 2", "Measure", ui::byLayout, {}, &bar);
        Object& tool3 = ui::button(screen, "Tool 3", "Lone pairs", ui::byLayout, {}, &bar);
        Object& reading = ui::label(screen, "Reading", "", ui::byLayout);
        Frame f(screen);
        const Rect before = f.free;
        // The parts are named in the order back, heading, hint, toolbar, lines. Passing them
        // explicitly is what lets these objects have any name; header(f) alone relies on the parts
        // the screen has recorded.
        ui::header(f, {&back, &title, &tip, &bar, {&reading}});
        const std::string at = std::to_string(size.x) + " wide";
        const float top = before.max.y;
        EXPECT_FLOAT_EQ(rectOf(back).min.x, before.min.x) << at;
        EXPECT_FLOAT_EQ(rectOf(back).max.y, top) << at;
        EXPECT_FLOAT_EQ(rectOf(tool3).max.x, before.max.x) << at;
        EXPECT_LT(rectOf(tool).max.x, rectOf(tool2).min.x) << at;
        EXPECT_LT(rectOf(tool2).max.x, rectOf(tool3).min.x) << at;
        // 600 merely tells the two sizes of this test apart; it is not a limit taken from the
        // layout.
        if (size.x > 600) {
            // One bar: the heading centred on the screen between the two ends.
            EXPECT_FLOAT_EQ(rectOf(tool).max.y, top) << at;
            EXPECT_FLOAT_EQ(rectOf(title).center().x, size.x / 2) << at;
        } else {
            // The full toolbar takes a row of its own under the back button.
            EXPECT_FLOAT_EQ(rectOf(tool).max.y, top - 48 - 8) << at;
            EXPECT_GT(rectOf(title).min.x, rectOf(back).max.x) << at;
        }
        // Hint, then the reading, each under what is above it; the rest is free below.
        EXPECT_LE(rectOf(tip).max.y, std::min(rectOf(tool).min.y, rectOf(back).min.y)) << at;
        EXPECT_LE(rectOf(reading).max.y, rectOf(tip).min.y) << at;
        // A line with empty text still takes a height of 20, so the free area below, 8 further
        // down, already leaves room for it.
        EXPECT_FLOAT_EQ(rectOf(reading).height(), 20) << at;
        EXPECT_FLOAT_EQ(f.free.max.y, rectOf(reading).min.y - 8) << at;
    }
}

// A phone's toolbar too full for its texts on one line: the texts that gain
// most break onto two lines, the short ones stay whole on one, none is cut.
TEST(LayoutHeader, AFullToolbarBreaksItsLongestTextsOntoTwoLines) {
    // 360 pixels at this density are 320 dp, too narrow for the four Spanish texts side by side on
    // one line each.
    LayoutScreen s({360, 640}, 1.125f);
    Screen& screen = *s.screen;
    ui::backButton(screen, "MainMenu");
    ui::heading(screen, "Ácido hipofosfórico");
    std::vector<Object*> tools;
    for (const char* text : {"Restablecer vista", "Medir", "Pares solitarios", "Ayuda"})
        tools.push_back(&ui::toolbarButton(screen, text, text, {}));
    Frame f(screen);
    ui::header(f);
    for (Object* tool : tools) {
        const Button& b = tool->get<Button>();
        const auto set = setText(b, f.dp);
        ASSERT_TRUE(set) << tool->name();
        EXPECT_TRUE(setWhole(*tool, f.dp)) << tool->name();
        // A text can break at a space without cutting a word, so the two-word texts are expected
        // on two lines and the single words on one.
        EXPECT_EQ(set->fitted.lines.size(), b.text.find(' ') == std::string::npos ? 1u : 2u) << tool->name();
        EXPECT_GE(rectOf(*tool).min.x, f.margin - 0.5f) << tool->name() << " inside the screen";
    }
    for (std::size_t i = 0; i + 1 < tools.size(); ++i) EXPECT_LT(rectOf(*tools[i]).max.x, rectOf(*tools[i + 1]).min.x);
}

// A line too long beside its link: on a tall screen the link stands on a
// row of its own below the line; on a low one it is hidden.
TEST(LayoutHeader, ALinkMovesBelowALineTooLongBesideIt) {
    const std::string text =
        "P: t\u00e9tra\u00e9drique, AX4 \u00b7 97,9\u00b0, 107,1\u00b0, 113,9\u00b0, 114,8\u00b0 (id\u00e9alement 109,5\u00b0 : "
        "le domaine plus grand de la liaison multiple \u00e9carte les autres liaisons)";
    for (const Vec2 size : {Vec2(412, 915), Vec2(360, 480)}) {
        LayoutScreen s(size, 1.2875f);
        Screen& screen = *s.screen;
        Object& line = ui::label(screen, "Shape", text, ui::byLayout);
        // A plain label is no part of the header until it is given a role. The link's group is
        // made a child of this line, which ties the two together.
        ui::addToHeader(line, ui::HeaderRole::Line);
        Object& group = ui::group(screen, "Link", &line);
        Object& link = ui::button(screen, "HybridOrbitalsButton", "Orbitales hybrides sp\u00b3", ui::byLayout, {}, &group);
        Frame f(screen);
        ui::header(f);
        const std::string at = std::to_string(size.y) + " high";
        EXPECT_TRUE(setWhole(line, f.dp)) << at;
        // The line gives up no width to the link: it runs from margin to margin, whether the link
        // stands below it or is hidden.
        EXPECT_FLOAT_EQ(rectOf(line).width(), f.size.x - 2 * f.margin) << at << ": the line has the whole width";
        // shownSelf() asks for the group's own setting. In dp the screens are about 711 and 373
        // high, and the 600 pixels here just separate the two cases.
        EXPECT_EQ(group.shownSelf(), size.y > 600) << at;
        if (group.shownSelf()) {
            EXPECT_LE(rectOf(link).max.y, rectOf(line).min.y) << at;
            EXPECT_FLOAT_EQ(rectOf(link).center().x, f.size.x / 2) << at;
        }
    }
}

TEST(LayoutHeader, FurnitureMakersTellTheHeaderTheirParts) {
    LayoutScreen s({1280, 720}, 1);
    Screen& screen = *s.screen;
    ui::backButton(screen, "MainMenu");
    Object& heading = ui::heading(screen, "Water");
    Object& hint = ui::hint(screen, "Drag to turn");
    Object& tool = ui::toolbarButton(screen, "ResetViewButton", "Reset view", {});
    ui::toolbarButton(screen, "Other", "Other", {});
    // The makers above have recorded their parts on the screen, and this collects them. The first
    // toolbar button creates the toolbar and later ones join it, so both buttons end up under one
    // parent.
    const ui::HeaderParts parts = ui::headerParts(screen);
    EXPECT_EQ(parts.back, screen.findAny("BackButton"));
    EXPECT_EQ(parts.heading, &heading);
    EXPECT_EQ(parts.hint, &hint);
    // Fatal, since the checks below read the toolbar's children through this pointer.
    ASSERT_NE(parts.toolbar, nullptr);
    EXPECT_EQ(tool.parent(), parts.toolbar);
    EXPECT_EQ(parts.toolbar->children().size(), 2u);  // one toolbar, however many buttons
    EXPECT_TRUE(parts.lines.empty());
    // A label merely called "Hint" is no part of the header.
    LayoutScreen t({1280, 720}, 1);
    ui::label(*t.screen, "Hint", "text", ui::byLayout);
    EXPECT_EQ(ui::headerParts(*t.screen).hint, nullptr);
}

}  // namespace
}  // namespace atomscope
