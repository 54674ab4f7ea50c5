#include <gtest/gtest.h>

#include <limits>

#include "platform/input.h"

namespace atomscope {
namespace {

constexpr float kMouse = InputTracker::kMouseAxisPerPixel;
constexpr float kTouch = InputTracker::kTouchAxisPerPixel;

TEST(InputTracking, AMouseDragStandsInForOneTouchWhenAsked) {
    InputTracker t;
    t.setMouseStandsInForTouch(true);
    t.pointerMoved({100, 100});
    EXPECT_EQ(t.nextFrame().touchCount(), 0);  // hovering is no touch
    t.pointerPressed();
    Input down = t.nextFrame();
    ASSERT_EQ(down.touchCount(), 1);
    EXPECT_TRUE(down.pointerDown());
    EXPECT_EQ(down.touch(0).deltaPosition, Vec2(0, 0));
    t.pointerMoved({130, 90});
    Input drag = t.nextFrame();
    ASSERT_EQ(drag.touchCount(), 1);
    EXPECT_EQ(drag.touch(0).deltaPosition, Vec2(30, -10));
    EXPECT_FLOAT_EQ(drag.axis("Mouse X"), 30 * kMouse);
    EXPECT_FALSE(drag.pointerDown());
    EXPECT_FALSE(drag.touchSupported());
    t.pointerReleased();
    EXPECT_EQ(t.nextFrame().touchCount(), 0);
}

TEST(InputTracking, AxesAndPressesShowInTheNextFrameOnly) {
    InputTracker t;
    t.pointerMoved({10, 10});
    t.pointerPressed();
    t.nextFrame();
    t.pointerMoved({20, 5});
    t.scroll(1.5f);
    t.pointerReleased();
    t.pointerPressed();  // up and down again between two frames still counts
    Input a = t.nextFrame();
    EXPECT_FLOAT_EQ(a.axis("Mouse X"), 10 * kMouse);
    EXPECT_FLOAT_EQ(a.axis("Mouse Y"), -5 * kMouse);
    EXPECT_FLOAT_EQ(a.axis("Mouse ScrollWheel"), 1.5f);
    EXPECT_TRUE(a.pointerDown());
    Input b = t.nextFrame();
    EXPECT_EQ(b.axis("Mouse X"), 0.0f);
    EXPECT_EQ(b.axis("Mouse ScrollWheel"), 0.0f);
    EXPECT_FALSE(b.pointerDown());
}

TEST(InputTracking, AMouseMovesTheAxesOnlyWhileItsButtonIsHeld) {
    InputTracker t;
    t.pointerMoved({0, 0});
    t.nextFrame();
    t.pointerMoved({50, 20});  // hovering
    Input hover = t.nextFrame();
    EXPECT_EQ(hover.axis("Mouse X"), 0.0f);
    EXPECT_EQ(hover.pointerPosition(), Vec2(50, 20));
    t.pointerPressed();
    t.pointerMoved({60, 20});
    t.pointerReleased();
    t.pointerMoved({90, 20});  // after the release: no drag
    EXPECT_FLOAT_EQ(t.nextFrame().axis("Mouse X"), 10 * kMouse);
}

TEST(InputTracking, APointerThatReentersTheWindowDoesNotJump) {
    InputTracker t;
    t.pointerMoved({100, 100});
    t.pointerPressed();
    t.nextFrame();
    t.pointerMoved({0, 100});  // dragged out at the left edge
    t.pointerEntered();        // and back in at the right
    t.pointerMoved({1200, 100});
    t.pointerMoved({1190, 100});
    EXPECT_FLOAT_EQ(t.nextFrame().axis("Mouse X"), -110 * kMouse);  // the way outside does not count
}

TEST(InputTracking, ATapIsTakenWhereItPressed) {
    InputTracker t;
    t.pointerMoved({10, 10});
    t.nextFrame();
    // The pointer moves to a new place and presses there, then moves on,
    // all before the next frame.
    t.pointerMoved({500, 300});
    t.pointerPressed();
    t.pointerMoved({520, 310});
    Input press = t.nextFrame();
    EXPECT_TRUE(press.pointerDown());
    EXPECT_EQ(press.pointerPosition(), Vec2(500, 300));
    EXPECT_EQ(t.nextFrame().pointerPosition(), Vec2(520, 310));
}

TEST(InputTracking, AFingerPressesWhereItLandsEvenWhenLiftedWithinTheFrame) {
    InputTracker t;
    t.pointerMoved({10, 10});
    t.nextFrame();
    t.touchMoved(3, {1010, 383});
    t.touchEnded(3);
    Input tap = t.nextFrame();
    EXPECT_TRUE(tap.touchSupported());
    EXPECT_TRUE(tap.pointerDown());
    EXPECT_EQ(tap.pointerPosition(), Vec2(1010, 383));
    EXPECT_EQ(tap.touchCount(), 0);
    Input after = t.nextFrame();
    EXPECT_FALSE(after.pointerDown());
    EXPECT_EQ(after.pointerPosition(), Vec2(1010, 383));

    // A finger that stays: pressed once, then its drag drives the axes.
    t.touchMoved(4, {50, 60});
    Input down = t.nextFrame();
    EXPECT_TRUE(down.pointerDown());
    EXPECT_EQ(down.pointerPosition(), Vec2(50, 60));
    t.touchMoved(4, {80, 60});
    Input drag = t.nextFrame();
    EXPECT_FALSE(drag.pointerDown());
    EXPECT_FLOAT_EQ(drag.axis("Mouse X"), 30 * kTouch);
    EXPECT_EQ(drag.pointerPosition(), Vec2(80, 60));
}

TEST(InputTracking, TwoFingersLandingTogetherStartAPinchNotATap) {
    InputTracker t;
    t.touchMoved(0, {100, 100});
    t.touchMoved(1, {300, 100});
    Input both = t.nextFrame();
    EXPECT_FALSE(both.pointerDown());
    EXPECT_EQ(both.touchCount(), 2);
    EXPECT_EQ(both.axis("Mouse X"), 0.0f);
}

TEST(InputTracking, CoordinatesThatAreNotFiniteNeverEnter) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    InputTracker t;
    t.touchMoved(0, {600, 300});
    t.nextFrame();
    for (Vec2 bad : {Vec2(nan, 300), Vec2(600, inf), Vec2(-inf, nan)}) {
        t.touchMoved(0, bad);
        t.touchMoved(1, bad);
        t.pointerMoved(bad);
        Input in = t.nextFrame();
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.touch(0).position, Vec2(600, 300));
        EXPECT_EQ(in.pointerPosition(), Vec2(600, 300));
    }
    t.scroll(nan);
    t.wheel(inf);
    EXPECT_EQ(t.nextFrame().axis("Mouse ScrollWheel"), 0.0f);
    // Absurd but finite ones are kept within reach of float arithmetic.
    t.touchMoved(1, {600, -1e38f});
    Input far = t.nextFrame();
    ASSERT_EQ(far.touchCount(), 2);
    EXPECT_EQ(far.touch(1).position, Vec2(600, -InputTracker::kCoordinateLimit));
}

TEST(InputTracking, TheBackKeyReportsHeldAndPressedApart) {
    InputTracker t;
    t.setBackHeld(true);
    Input first = t.nextFrame();
    EXPECT_TRUE(first.backHeld());
    EXPECT_TRUE(first.backPressed());
    t.setBackHeld(true);  // a key repeat is no new press
    Input second = t.nextFrame();
    EXPECT_TRUE(second.backHeld());
    EXPECT_FALSE(second.backPressed());
    t.setBackHeld(false);
    EXPECT_FALSE(t.nextFrame().backHeld());
}

}  // namespace
}  // namespace atomscope
