#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/component.h"
#include "platform/renderer.h"
#include "platform/widgets.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

using testing::TestApp;

// Records what the frame loop does to it.
struct Probe : Component {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    Ref<Object> target;
    void start() override { log->push_back(tag + " start"); }
    void update() override {
        log->push_back(tag + " update");
        target->setName("touched");  // throws when target is none
        log->push_back(tag + " after");
    }
};

TEST(References, ReadAsNoneOnceTheObjectIsDestroyed) {
    TestApp app;
    app.add("s", [](Screen&) {});
    Screen& s = app.open("s");
    Object& parent = s.create("parent");
    Object& child = s.create("child", &parent);
    Ref<Object> toParent = parent, toChild = child;
    Ref<Collider> toCollider = child.add<Collider>();
    Ref<Object> never;
    EXPECT_FALSE(never);
    EXPECT_THROW(never.get(), MissingReference);
    s.destroy(parent);
    EXPECT_FALSE(toParent);
    EXPECT_FALSE(toChild);
    EXPECT_FALSE(toCollider);
    EXPECT_THROW(toChild->name(), MissingReference);
    EXPECT_EQ(s.findAny("child"), nullptr);
    app.frame();  // reclaimed here; the references stay none
    EXPECT_FALSE(toChild);
    EXPECT_TRUE(s.objects().empty());
}

TEST(FrameLoop, MissingReferenceStopsOneStepOnly) {
    std::vector<std::string> log;
    TestApp app;
    app.add("s", [&](Screen& s) {
        auto& a = s.create("a").add<Probe>();
        a.log = &log;
        a.tag = "a";  // no target: its update stops half-way
        auto& b = s.create("b").add<Probe>();
        b.log = &log;
        b.tag = "b";
        b.target = s.create("t");
    });
    app.open("s");
    app.frame(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "b start", "a update", "b update", "b after", "a update",
                                             "b update", "b after"}));
}

TEST(FrameLoop, ScreenLoadIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> log;
    TestApp app;
    struct Loader : Component {
        std::vector<std::string>* log;
        void update() override {
            engine().loadScreen("second");
            log->push_back("still on " + screen().name());
        }
    };
    struct Second : Component {
        std::vector<std::string>* log;
        void start() override { log->push_back("second start"); }
    };
    Ref<Object> firstObject;
    app.add("first", [&](Screen& s) {
        s.create("loader").add<Loader>().log = &log;
        firstObject = s.create("thing");
    });
    app.add("second", [&](Screen& s) { s.create("c").add<Second>().log = &log; });
    app.open("first");
    app.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"still on first", "second start"}));
    EXPECT_EQ(app.screen().name(), "second");
    EXPECT_FALSE(firstObject);  // the old screen went whole
}

TEST(FrameLoop, LoadingAnUnknownScreenKeepsTheCurrentOne) {
    TestApp app;
    app.add("s", [](Screen& s) { s.create("x"); });
    app.open("s");
    app.engine.loadScreen("no such screen");
    app.frame();
    EXPECT_EQ(app.screen().name(), "s");
    EXPECT_NE(app.screen().findAny("x"), nullptr);
}

TEST(Widgets, ValueChangesRaiseEventsOnlyWhenTheValueChanges) {
    TestApp app;
    app.add("s", [](Screen&) {});
    Screen& s = app.open("s");
    int sliderEvents = 0, dropdownEvents = 0;
    auto& slider = s.create("slider").add<Slider>(1.0f, 5.0f, true, 2.0f);
    slider.onValueChanged.push_back([&] { ++sliderEvents; });
    auto& dropdown = s.create("dropdown").add<Dropdown>(std::vector<std::string>{"a", "b"});
    dropdown.onValueChanged.push_back([&] { ++dropdownEvents; });
    slider.setValue(2.0f);
    dropdown.setIndex(0);
    EXPECT_EQ(sliderEvents + dropdownEvents, 0);
    slider.setValue(3.4f);  // whole numbers: 3
    EXPECT_EQ(slider.value(), 3.0f);
    slider.setValue(9.0f);  // clamped to 5
    EXPECT_EQ(slider.value(), 5.0f);
    for (float odd : {std::nanf(""), -INFINITY, INFINITY}) slider.setValue(odd);  // no knob position: no change
    EXPECT_EQ(slider.value(), 5.0f);
    EXPECT_EQ(Slider(0.0f, 1.0f, false, std::nanf("")).value(), 0.0f);
    dropdown.setIndex(7);  // kept as given
    EXPECT_EQ(dropdown.index(), 7);
    EXPECT_EQ(sliderEvents, 2);
    EXPECT_EQ(dropdownEvents, 1);
}

TEST(Widgets, AnEventSetByCodeRunsToItsEndBeforeTheSetterReturns) {
    TestApp app;
    app.add("s", [](Screen&) {});
    Screen& s = app.open("s");
    std::vector<std::string> log;
    auto& dropdown = s.create("dropdown").add<Dropdown>(std::vector<std::string>{"a", "b"}, 1);
    Ref<Object> none;
    dropdown.onValueChanged.push_back([&] {
        log.push_back("dropdown event");
        none->name();  // stops this action only
    });
    dropdown.onValueChanged.push_back([&] { log.push_back("second action"); });
    auto& slider = s.create("slider").add<Slider>(0.0f, 10.0f, false, 0.0f);
    slider.onValueChanged.push_back([&] {
        log.push_back("slider before");
        dropdown.setIndex(0);
        log.push_back("slider after");
    });
    slider.setValue(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"slider before", "dropdown event", "second action", "slider after"}));
}

TEST(Widgets, UserInteractionsApplyAtTheStartOfTheNextFrame) {
    TestApp app;
    int presses = 0;
    app.add("s", [&](Screen& s) {
        s.create("button").add<Button>("Go").onClick.push_back([&] { ++presses; });
    });
    Screen& s = app.open("s");
    Object& button = *s.findAny("button");
    app.engine.pressButton(button);
    EXPECT_EQ(presses, 0);
    app.frame();
    EXPECT_EQ(presses, 1);
    button.setShown(false);
    app.engine.pressButton(button);  // a hidden button cannot be pressed
    app.frame();
    EXPECT_EQ(presses, 1);
}

TEST(Widgets, PointerOverWidgetComesFromShownRectangles) {
    TestApp app;
    app.add("s", [](Screen& s) {
        Object& b = s.create("button");
        b.setPosition({100, 100, 0});
        auto& w = b.add<Button>("B");
        w.size = {80, 40};
        Object& l = s.create("label");
        l.setPosition({400, 400, 0});
        l.add<Label>("just text").size = {200, 40};
    });
    Screen& s = app.open("s");
    auto overAt = [&](Vec2 p) {
        app.input.pointerMoved(p);
        app.frame();
        return app.engine.pointerOverWidget();
    };
    EXPECT_TRUE(overAt({70, 85}));
    EXPECT_FALSE(overAt({150, 100}));
    EXPECT_FALSE(overAt({400, 400}));  // labels let the pointer through
    s.findAny("button")->setShown(false);
    EXPECT_FALSE(overAt({100, 100}));
}

TEST(Widgets, AnchoredWidgetsKeepTheirPlaceWhenTheScreenResizes) {
    TestApp app;
    app.add("s", [](Screen& s) {
        Object& corner = s.create("corner");
        corner.setPosition({1270, 710, 0});
        corner.add<Button>().anchor = {1, 1};
        Object& child = s.create("child", &corner);
        child.setPosition({1200, 700, 0});
        child.add<Label>().anchor = {1, 1};
        s.create("fixed").add<Button>().anchor = {0, 0};
    });
    Screen& s = app.open("s");
    app.engine.setScreenSize({800, 600});
    EXPECT_EQ(s.findAny("corner")->position(), Vec3(790, 590, 0));
    EXPECT_EQ(s.findAny("child")->position(), Vec3(720, 580, 0));  // moved once, with its parent
    EXPECT_EQ(s.findAny("fixed")->position(), Vec3(0, 0, 0));
}

// A screen with a layout pass is laid out once built, and again (with its
// state) whenever the size or the dp changes; odd dp values are refused.
TEST(Widgets, TheLayoutPassRunsForEveryNewSizeAndDensity) {
    TestApp app;
    std::vector<Vec3> passes;  // screen size and dp of each pass
    app.add("s", [&](Screen& s) {
        s.create("button").add<Button>("B");
        s.setLayout([&s, &passes] { passes.push_back({s.size(), s.dp()}); });
    });
    app.open("s");
    app.screen().findAny("button")->get<Button>().text = "pressed";
    app.engine.setScreenSize({360, 640});
    app.engine.setDp(2.5f);
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        app.engine.setDp(bad);
    app.engine.setScreenSize({360, 640});  // no change, no pass
    EXPECT_EQ(passes, (std::vector<Vec3>{{1280, 720, 1}, {360, 640, 1}, {360, 640, 2.5f}}));
    EXPECT_EQ(app.screen().findAny("button")->get<Button>().text, "pressed");
}

// A menu that pops up beside the pointer is pulled back onto the screen
// with its buttons where it would stick out; a parked one stays away.
TEST(Widgets, APopUpMenuIsPulledOntoTheScreen) {
    TestApp app;
    app.add("s", [](Screen& s) {
        Object& menu = s.create("menu");
        auto& panel = menu.add<Panel>();
        panel.size = {200, 300};
        panel.pivot = {0, 0.5f};
        panel.keepOnScreen = true;
        Object& item = s.create("item", &menu);
        item.add<Button>("Close").size = {180, 40};
        item.setLocalPosition({100, 0, 0});
    });
    Screen& s = app.open("s");
    Object& menu = *s.findAny("menu");
    const Widget& item = s.findAny("item")->get<Widget>();
    struct Case {
        Vec3 at;
        Vec2 min;  // where the menu's rectangle starts
    } cases[] = {
        {{100, 300, 0}, {100, 150}},      // room enough: where it was put
        {{1200, 700, 0}, {1080, 420}},    // near the top-right corner
        {{1500, -80, 0}, {1080, 0}},      // beyond the right edge, below the bottom
        {{-1000, -1000, 0}, {-1000, -1150}},  // parked
    };
    for (const Case& c : cases) {
        menu.setPosition(c.at);
        EXPECT_EQ(menu.get<Panel>().rect().min, c.min) << c.at.x;
        EXPECT_EQ(item.rect().center(), c.min + Vec2(100, 150)) << c.at.x;  // the button moves along
    }
}

}  // namespace
}  // namespace atomscope
