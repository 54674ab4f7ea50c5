// The periodic table on phones, tablets and desktops at every text size: no
// two cells overlap, a tap at any cell's centre opens that element (the
// table dragged to a cell that lies past the screen's edge), pinch and drag
// enlarge and move it and reset puts it back, and a chosen trend writes its
// values under the symbols.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "periodic/element_details.h"
#include "periodic/table_view.h"
#include "screens/all_screens.h"
#include "support/run_app.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

struct Device {
    float width, height, dp;
};
const Device kDevices[] = {
    {360, 640, 1}, {412, 915, 1}, {1082, 2402, 2.625f}, {915, 412, 1},
    {800, 1280, 1}, {1280, 800, 1}, {1280, 720, 1}, {2560, 1600, 2},
};
const float kTextScales[] = {1.0f, 1.25f, 1.5f};  // the settings' normal, large, largest

// The periodic table as it first shows on the device, at the text size.
Screen& openTableOn(testing::TestApp& app, const Device& d, float textScale) {
    registerAllScreens(app.registry);
    app.engine.setScreenSize({d.width, d.height});
    app.engine.setDp(d.dp * textScale);
    Screen& s = app.open("PeriodicTable");
    app.frame();
    return s;
}

bool overlap(const Rect& a, const Rect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > 0.5f &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > 0.5f;
}

TEST(PeriodicTablePhone, EveryCellOpensItsElementByATapAtItsCentreAtEveryTextSize) {
    for (const Device& d : kDevices)
        for (float textScale : kTextScales) {
            SCOPED_TRACE(::testing::Message() << d.width << "x" << d.height << "@" << d.dp << ", text x" << textScale);
            testing::TestApp app;
            Screen& s = openTableOn(app, d, textScale);
            auto& view = s.findAny("TableView")->get<PeriodicTableView>();
            auto& details = s.findAny("Details")->get<OpenElementDetails>();
            const Rect screen{{0, 0}, {d.width, d.height}};
            // At rest: the cells shown lie on the screen and apart, large enough to read.
            std::vector<Rect> shown;
            for (const auto& cell : view.cells) {
                if (!cell->shown()) continue;
                const Rect r = cell->get<Button>().rect();
                EXPECT_TRUE(screen.contains(r.min) && screen.contains(r.max)) << cell->name();
                EXPECT_GE(std::min(r.width(), r.height()), 18.0f * d.dp - 0.5f) << cell->name();
                const auto text = setText(cell->get<Button>(), app.engine.dp());
                ASSERT_TRUE(text);
                EXPECT_FALSE(text->shortened) << cell->name() << " reads " << cell->get<Button>().text;
                for (const Rect& o : shown) EXPECT_FALSE(overlap(r, o)) << cell->name();
                shown.push_back(r);
            }
            // At the normal text size the whole table shows at rest; larger
            // text may push some cells past the edge, to be dragged into view.
            if (textScale == 1.0f) {
                EXPECT_EQ(shown.size(), 118u);
            }
            EXPECT_GE(shown.size(), 1u);
            // Every cell, dragged into view where it lies past the edge as a
            // student would drag it, is the widget at its centre...
            auto bringIntoView = [&](std::size_t i) {
                if (!view.cells[i]->shown())
                    view.pan(view.viewport().center() - view.shownPlace(i).center());
                return view.cells[i]->shown();
            };
            for (std::size_t i = 0; i < view.cells.size(); ++i) {
                Object& cell = *view.cells[i];
                ASSERT_TRUE(bringIntoView(i)) << cell.name() << " cannot be dragged into view";
                const Object* top = app.engine.widgetAt(cell.get<Button>().rect().center());
                EXPECT_EQ(top, &cell) << cell.name() << " is covered at its centre by " << (top ? top->name() : "nothing");
                view.reset();
            }
            // ...and opens its own element.
            for (std::size_t i = 0; i < view.cells.size(); ++i) {
                ASSERT_TRUE(bringIntoView(i));
                app.engine.pressButton(*view.cells[i]);
                app.frame();
                EXPECT_EQ(details.shownRow(), static_cast<int>(i)) << view.cells[i]->name();
                view.reset();
            }
        }
}

// The real runner, fingers on a phone at the largest text size.
struct Cell {
    float x, y, w, h;
    bool shown;
};
std::map<std::string, Cell> cellsOf(const std::string& dump) {
    const auto d = nlohmann::json::parse(dump);
    std::map<std::string, Cell> out;
    for (const auto& o : d["objects"])
        if (o.contains("widget") && o["widget"] == "button" && o["path"] == o["name"]) {
            const auto& r = o["rect"];
            out[o["name"]] = {r[0], r[1], r[2], r[3], o["shown"]};
        }
    return out;
}

TEST(PeriodicTablePhone, PinchAndDragEnlargeAndMoveTheTableAndResetPutsItBack) {
    const std::string script =
        "frames 2\ndump\n"
        // Two fingers apart from 100 to 300 pixels around Fe's row: twice as large...
        "touch 0 300 1000\ntouch 1 400 1000\nframes\ntouch 0 250 1000\ntouch 1 450 1000\nframes\n"
        "touch 0 200 1000\ntouch 1 500 1000\nframes\nuntouch 1\nuntouch 0\nframes 5\ndump\n"
        // ...one finger drags it 150 pixels to the left, and lifts over a cell.
        "touch 0 700 1000\nframes\ntouch 0 650 1000\nframes\ntouch 0 600 1000\nframes\ntouch 0 550 1000\nframes\n"
        "untouch 0\nframes 5\ndump\n"
        "click ResetTableView\nframes 5\ndump\n";
    const auto run = testing::runHeadless(script, "--screen PeriodicTable --size 1082x2402 --ui-scale 3.9375");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto dumps = testing::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 4u);
    auto rest = cellsOf(dumps[0]), pinched = cellsOf(dumps[1]), dragged = cellsOf(dumps[2]), back = cellsOf(dumps[3]);
    ASSERT_TRUE(rest.count("Fe"));
    EXPECT_NEAR(pinched["Fe"].w / rest["Fe"].w, 3.0f, 0.05f) << "the fingers went three times as far apart";
    // The drag moved every cell by the finger's way (those still shown).
    const std::string moved = pinched["Ca"].shown ? "Ca" : "Fe";
    EXPECT_NEAR(dragged[moved].x - pinched[moved].x, -150.0f, 1.0f);
    EXPECT_NEAR(dragged[moved].w, pinched[moved].w, 0.01f);
    // The finger lifted over a cell after the drag: no element opened.
    EXPECT_EQ(nlohmann::json::parse(dumps[2]).dump().find("\"text\":\"Iron\""), std::string::npos);
    for (const auto& [name, cell] : rest) {
        EXPECT_FLOAT_EQ(back[name].x, cell.x) << name;
        EXPECT_FLOAT_EQ(back[name].w, cell.w) << name;
        EXPECT_EQ(back[name].shown, cell.shown) << name;
    }
}

TEST(PeriodicTablePhone, TheKeyFoldsAwayAndTheTableTakesItsRoom) {
    const auto run = testing::runHeadless("frames 2\ndump\nclick KeyToggle\nframes 3\ndump\nclick KeyToggle\nframes 3\ndump\n",
                                          "--screen PeriodicTable --size 412x915");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto dumps = testing::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 3u);
    auto legendShown = [](const std::string& dump) {
        const auto d = nlohmann::json::parse(dump);
        for (const auto& o : d["objects"])
            if (o["name"] == "Legend text Halogen") return bool(o["shown"]);
        return false;
    };
    // Folded at first on a phone, opened, folded again.
    EXPECT_FALSE(legendShown(dumps[0]));
    EXPECT_TRUE(legendShown(dumps[1]));
    EXPECT_FALSE(legendShown(dumps[2]));
    // Folded, the table has the legend's room: it stands lower on the screen.
    EXPECT_LT(cellsOf(dumps[0])["Fe"].y, cellsOf(dumps[1])["Fe"].y);
}

TEST(PeriodicTablePhone, AChosenTrendWritesItsValueUnderEachSymbol) {
    testing::TestApp app;
    registerAllScreens(app.registry);
    app.engine.setScreenSize({412, 915});
    Screen& s = app.open("PeriodicTable");
    auto value = [&](const char* symbol) { return s.findAny(std::string(symbol) + " value")->get<Label>().text(); };
    auto shown = [&](const char* symbol) { return s.findAny(std::string(symbol) + " value")->shown(); };
    EXPECT_FALSE(shown("Fe")) << "no values by category";
    Dropdown& trend = s.findAny("TrendDropdown")->get<Dropdown>();
    const struct {
        int option;
        const char* symbol;
        const char* text;
    } cases[] = {
        {1, "F", "3.98"},  {1, "He", ""},   {2, "Cs", "298"},  {3, "He", "24.6"},
        {4, "Fe", "1811"}, {4, "C", ""},    {4, "W", "3695"},  {5, "Os", "22.6"},
        {5, "H", "<0.01"}, {5, "Hs", ""},
    };
    for (const auto& c : cases) {
        trend.setIndex(c.option);
        app.frame();
        EXPECT_EQ(value(c.symbol), c.text) << trend.options[c.option] << " " << c.symbol;
        EXPECT_EQ(shown(c.symbol), *c.text != '\0') << c.symbol;
        // The value sits in the lower part of its own cell.
        const Rect cell = s.findAny(c.symbol)->get<Button>().rect();
        const Rect label = s.findAny(std::string(c.symbol) + " value")->get<Label>().rect();
        EXPECT_TRUE(cell.contains(label.center()) && label.center().y < cell.center().y) << c.symbol;
    }
    trend.setIndex(0);
    app.frame();
    EXPECT_FALSE(shown("Fe"));
}

// A table larger than its viewport says so: a scroll bar along each side it
// runs past, in a strip of its own, its thumb as long as the part in view
// and where that part is; none where the whole table shows.
TEST(PeriodicTablePhone, ATableThatRunsPastTheScreenShowsAScrollBarThatFollowsIt) {
    int overflowing = 0;
    for (const Device& d : kDevices)
        for (float textScale : kTextScales) {
            SCOPED_TRACE(::testing::Message() << d.width << "x" << d.height << "@" << d.dp << ", text x" << textScale);
            testing::TestApp app;
            Screen& s = openTableOn(app, d, textScale);
            auto& view = s.findAny("TableView")->get<PeriodicTableView>();
            Rect table = view.shownPlace(0);
            for (std::size_t i = 1; i < view.cells.size(); ++i) {
                table.min = glm::min(table.min, view.shownPlace(i).min);
                table.max = glm::max(table.max, view.shownPlace(i).max);
            }
            const Rect viewport = view.viewport();
            for (int axis = 0; axis < 2; ++axis) {
                const Object& bar = *s.findAny(axis == 0 ? "TableScrollAcross" : "TableScrollDown");
                const bool runsPast = table.size()[axis] > viewport.size()[axis] + 0.5f;
                ASSERT_EQ(bar.shown(), runsPast) << "axis " << axis;
                if (!runsPast) continue;
                ++overflowing;
                const Rect track = bar.get<Panel>().rect();
                const auto thumbOf = [&] { return bar.children().front()->get<Panel>().rect(); };
                EXPECT_TRUE(Rect({0, 0}, {d.width, d.height}).contains(track.min) && Rect({0, 0}, {d.width, d.height}).contains(track.max));
                for (const auto& cell : view.cells)
                    if (cell->shown()) {
                        EXPECT_FALSE(overlap(cell->get<Button>().rect(), track)) << cell->name();
                    }
                // At rest the thumb stands at the start (left, top), shorter than its track by the part out of view.
                const float shownPart = viewport.size()[axis] / table.size()[axis];
                EXPECT_NEAR(thumbOf().size()[axis], std::max(shownPart * track.size()[axis], 3.0f * track.size()[1 - axis]), 0.5f);
                EXPECT_NEAR(axis == 0 ? thumbOf().min.x : thumbOf().max.y, axis == 0 ? track.min.x : track.max.y, 0.5f);
                // Dragged to the far end, the thumb is at the track's far end.
                view.pan(axis == 0 ? Vec2(-1e4f, 0) : Vec2(0, 1e4f));
                EXPECT_NEAR(axis == 0 ? thumbOf().max.x : thumbOf().min.y, axis == 0 ? track.max.x : track.min.y, 0.5f);
                view.reset();
            }
        }
    EXPECT_GT(overflowing, 0) << "some device runs past its edge at the largest text";
}

// A finger drags a phone's table at the largest text to its far corner:
// the last period's end comes into view, and the thumbs go with it.
TEST(PeriodicTablePhone, AFingerDragsTheTableToItsFarCorner) {
    std::string script = "frames 2\ndump\n";
    for (int step = 0; step <= 15; ++step) script += "touch 0 " + std::to_string(300 - 20 * step) + " " + std::to_string(100 + 20 * step) + "\nframes\n";
    script += "untouch 0\nframes 3\ndump\n";
    const auto run = testing::runHeadless(script, "--screen PeriodicTable --size 360x640 --ui-scale 1.5");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto dumps = testing::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u);
    // A thumb's left edge and its top, pixels.
    const auto thumb = [](const std::string& dump, const std::string& bar) {
        const auto d = nlohmann::json::parse(dump);
        for (const auto& o : d["objects"])
            if (o["name"] == bar + " thumb" && o["shown"]) return Vec2(o["rect"][0].get<float>(), o["rect"][1].get<float>() + o["rect"][3].get<float>());
        return Vec2(-1.0f);
    };
    auto rest = cellsOf(dumps[0]), dragged = cellsOf(dumps[1]);
    EXPECT_FALSE(rest["Og"].shown);
    EXPECT_TRUE(dragged["Og"].shown);
    for (const char* bar : {"TableScrollAcross", "TableScrollDown"}) {
        ASSERT_GE(thumb(dumps[0], bar).x, 0.0f) << bar;
        ASSERT_GE(thumb(dumps[1], bar).x, 0.0f) << bar;
    }
    EXPECT_GT(thumb(dumps[1], "TableScrollAcross").x, thumb(dumps[0], "TableScrollAcross").x) << "rightwards";
    EXPECT_LT(thumb(dumps[1], "TableScrollDown").y, thumb(dumps[0], "TableScrollDown").y) << "downwards";
}

}  // namespace
}  // namespace atomscope
