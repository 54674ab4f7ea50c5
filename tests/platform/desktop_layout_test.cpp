// Coordinate spaces and widget geometry of the desktop front end: the
// scripted user actions aim by these, so an error here misses the widget.
#include <gtest/gtest.h>

#include "window/pixel_space.h"
#include "window/widget_layout.h"
#include "platform/engine.h"

namespace atomscope {
namespace {

TEST(DesktopPixelSpace, WindowCoordinatesFlipYAndScaleOnHighDpi) {
    struct Case {
        PixelSpace space;
        Vec2 window, pixel;
    };
    const Case cases[] = {
        {{{1280, 720}, {1280, 720}}, {0, 0}, {0, 720}},        // top-left corner
        {{{1280, 720}, {1280, 720}}, {100, 700}, {100, 20}},   // near the bottom
        {{{2560, 1440}, {1280, 720}}, {100, 700}, {200, 40}},  // two pixels per window unit
        {{{1920, 1080}, {1280, 720}}, {640, 360}, {960, 540}},  // the middle stays the middle
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.space.fromWindow(c.window), c.pixel);
        EXPECT_EQ(c.space.toWindow(c.pixel), c.window);
    }
}

TEST(DesktopPixelSpace, TouchesAreNormalisedFromTheTopLeft) {
    const PixelSpace space{{1000, 500}, {500, 250}};
    EXPECT_EQ(space.fromTouch({0.0f, 0.0f}), Vec2(0, 500));
    EXPECT_EQ(space.fromTouch({0.25f, 1.0f}), Vec2(250, 0));
    EXPECT_EQ(space.toTouch({750, 125}), Vec2(0.75f, 0.75f));
    const Vec2 back = space.fromTouch(space.toTouch({321, 123}));
    EXPECT_NEAR(back.x, 321.0f, 1e-3f);
    EXPECT_NEAR(back.y, 123.0f, 1e-3f);
}

TEST(DesktopPixelSpace, FlipIsItsOwnInverse) {
    const PixelSpace space{{800, 600}, {800, 600}};
    EXPECT_EQ(space.flip({10, 0}), Vec2(10, 600));
    EXPECT_EQ(space.flip(space.flip({10, 42})), Vec2(10, 42));
}

class DesktopSliderTrack : public ::testing::Test {
protected:
    // A slider object on a screen, with its rectangle at x 100..400, y 50..90.
    Slider& make(float min, float max, bool whole, float value) {
        Object& o = screen_.create("Slider");
        Slider& s = o.add<Slider>(min, max, whole, value);
        s.size = {300, 40};
        s.pivot = {0, 0};
        o.setPosition({100, 50, 0});
        return s;
    }
    ScreenRegistry registry_;
    RecordingBrowser browser_;
    MemoryDownloads downloads_;
    Engine engine_{registry_, browser_, downloads_};
    Screen screen_{engine_, "test"};
};

TEST_F(DesktopSliderTrack, KnobStaysInsideAndMapsBothWays) {
    const Slider& s = make(0, 10, false, 2.5f);
    const SliderTrack t = sliderTrack(s.rect(), 1.0f);
    EXPECT_FLOAT_EQ(t.knobRadius, 14.0f);
    EXPECT_FLOAT_EQ(t.left, 114.0f);
    EXPECT_FLOAT_EQ(t.right, 386.0f);
    EXPECT_FLOAT_EQ(t.y, 70.0f);
    EXPECT_FLOAT_EQ(t.xOf(s), 114.0f + 0.25f * 272.0f);
    EXPECT_FLOAT_EQ(t.valueAt(s, t.xOf(s)), 2.5f);
    // Beyond the ends the value holds at the range's ends.
    EXPECT_FLOAT_EQ(t.valueAt(s, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(t.valueAt(s, 1000.0f), 10.0f);
}

TEST_F(DesktopSliderTrack, WholeNumbersSnapToTheNearestStep) {
    const Slider& s = make(2, 4, true, 2);
    const SliderTrack t = sliderTrack(s.rect(), 1.0f);
    const float step = (t.right - t.left) / 2.0f;
    EXPECT_FLOAT_EQ(t.valueAt(s, t.left + 0.49f * step), 2.0f);
    EXPECT_FLOAT_EQ(t.valueAt(s, t.left + 0.51f * step), 3.0f);
    EXPECT_FLOAT_EQ(t.valueAt(s, t.right - 0.4f * step), 4.0f);
}

TEST_F(DesktopSliderTrack, EmptyRangeAndSmallRectanglesStayFinite) {
    const Slider& s = make(5, 5, false, 5);
    const SliderTrack t = sliderTrack(s.rect(), 1.0f);
    EXPECT_FLOAT_EQ(t.xOf(s), t.left);
    EXPECT_FLOAT_EQ(t.valueAt(s, 250.0f), 5.0f);
    // A knob never outgrows a thin or a narrow slider; the UI scale grows it otherwise.
    EXPECT_FLOAT_EQ(sliderTrack({{0, 0}, {300, 10}}, 1.0f).knobRadius, 5.0f);
    EXPECT_FLOAT_EQ(sliderTrack({{0, 0}, {8, 40}}, 1.0f).knobRadius, 4.0f);
    EXPECT_FLOAT_EQ(sliderTrack({{0, 0}, {300, 80}}, 2.0f).knobRadius, 28.0f);
    const SliderTrack point = sliderTrack({{10, 10}, {10, 10}}, 1.0f);
    EXPECT_FLOAT_EQ(point.valueAt(s, 10.0f), 5.0f);
}

TEST(DesktopFontSizes, NearestSizeWinsAndTiesGoToTheSmaller) {
    const std::vector<float> sizes{16, 22, 28, 34, 54};
    EXPECT_EQ(nearestSize(sizes, 22), 1u);
    EXPECT_EQ(nearestSize(sizes, 30), 2u);
    EXPECT_EQ(nearestSize(sizes, 31), 2u);  // 28 and 34 are equally near
    EXPECT_EQ(nearestSize(sizes, 5), 0u);
    EXPECT_EQ(nearestSize(sizes, 200), 4u);
    EXPECT_EQ(nearestSize({}, 20), 0u);
}

}  // namespace
}  // namespace atomscope
