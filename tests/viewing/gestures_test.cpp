#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "support/test_app.h"
#include "viewing/gestures.h"

namespace atomscope {
namespace {

constexpr float kMouse = InputTracker::kMouseAxisPerPixel;

// The field of view whose apparent size is `factor` times that of `fov`.
float enlarged(float fov, float factor) {
    return glm::degrees(2.0f * std::atan(std::tan(glm::radians(fov) * 0.5f) / factor));
}

// A camera and one model; the input of each frame is built by the test.
struct Gestures : ::testing::Test {
    testing::TestApp app;
    Ref<Camera> cam;
    Ref<Object> model;
    float rotationSpeed = 0.5f;
    float zoomSpeed = 1.0f;

    void SetUp() override {
        app.add("s", [](Screen&) {});
        Screen& s = app.open("s");
        Object& c = s.create("cam");
        cam = c.add<Camera>();
        model = s.create("model");
    }
    // Runs the routine on the tracker's next frame.
    void run(GestureForm form) { handleGestures(form, app.input.nextFrame(), {cam, model, rotationSpeed, zoomSpeed}); }
    bool turned() const { return std::abs(model->rotation().w) < 1.0f - 1e-6f; }
    bool turnedBy(const Quat& q) const { return std::abs(glm::dot(model->rotation(), q)) > 1.0f - 1e-6f; }
    // Two fingers from a distance to another distance, in one frame.
    void pinch(float from, float to) {
        app.input.touchMoved(0, {600 - from / 2, 300});
        app.input.touchMoved(1, {600 + from / 2, 300});
        app.input.nextFrame();
        app.input.touchMoved(0, {600 - to / 2, 300});
        app.input.touchMoved(1, {600 + to / 2, 300});
    }
    // The mouse button goes down at the origin; the drag follows.
    void grab() {
        app.input.pointerMoved({0, 0});
        app.input.pointerPressed();
        app.input.nextFrame();
    }
};

TEST_F(Gestures, StandardFormTurnsByAMouseDragAboutWorldAxes) {
    grab();
    app.input.pointerMoved({10, 0});  // Mouse X = 10 * kMouse
    run(GestureForm::Standard);
    EXPECT_TRUE(turnedBy(glm::angleAxis(10 * kMouse * 0.5f, Vec3(0, -1, 0))));
    // Still pointer: a turn by zero, no change; the field of view stays.
    const Quat before = model->rotation();
    run(GestureForm::Standard);
    EXPECT_EQ(model->rotation(), before);
    EXPECT_EQ(cam->fieldOfView(), 60.0f);
}

TEST_F(Gestures, TurnsDownAxisFirstThenRightAxis) {
    grab();
    app.input.pointerMoved({10, 10});
    run(GestureForm::Standard);
    const float a = 10 * kMouse * 0.5f;
    EXPECT_TRUE(turnedBy(glm::angleAxis(a, Vec3(1, 0, 0)) * glm::angleAxis(a, Vec3(0, -1, 0))));
}

TEST_F(Gestures, AMouseTurnsOnlyWhileItsButtonIsHeld) {
    for (GestureForm form : {GestureForm::Standard, GestureForm::TouchAware}) {
        SetUp();
        app.input = {};
        app.input.pointerMoved({0, 0});
        app.input.nextFrame();
        app.input.pointerMoved({200, 80});  // reaching for a slider
        run(form);
        EXPECT_FALSE(turned());
        app.input.pointerPressed();
        app.input.pointerMoved({230, 80});
        run(form);
        EXPECT_TRUE(turned());
        const Quat held = model->rotation();
        app.input.pointerReleased();
        app.input.pointerMoved({400, 300});
        run(form);
        EXPECT_EQ(model->rotation(), held);
    }
}

TEST_F(Gestures, PinchScalesTheApparentSizeByTheFingersRatio) {
    cam->setFieldOfView(45.0f);
    pinch(200, 400);  // twice as far apart: the model looks twice as large
    app.input.touchMoved(2, {10, 10});  // a third finger is ignored
    run(GestureForm::Standard);
    EXPECT_NEAR(cam->fieldOfView(), enlarged(45.0f, 2.0f), 1e-4f);
    EXPECT_FALSE(turned());
    // An ordinary 200 px spread stays far from the limit.
    cam->setFieldOfView(45.0f);
    pinch(300, 500);
    run(GestureForm::Standard);
    EXPECT_NEAR(cam->fieldOfView(), enlarged(45.0f, 5.0f / 3.0f), 1e-4f);
    EXPECT_GT(cam->fieldOfView(), 25.0f);
    // Together again: back where it was.
    pinch(500, 300);
    run(GestureForm::Standard);
    EXPECT_NEAR(cam->fieldOfView(), 45.0f, 1e-3f);
}

TEST_F(Gestures, ZoomStaysWithinItsLimits) {
    struct Case {
        float fov, from, to, expected;
    };
    for (const Case& c : {Case{179.0f, 300, 100, 179.0f}, Case{0.1f, 100, 900, 0.1f}, Case{100.0f, 10, 1e5, 0.1f},
                          Case{500.0f, 100, 100, 179.0f},  // still fingers: an out-of-range value is clamped
                          Case{-5.0f, 100, 100, 0.1f}}) {
        cam->setFieldOfView(c.fov);
        pinch(c.from, c.to);
        run(GestureForm::Standard);
        EXPECT_FLOAT_EQ(cam->fieldOfView(), c.expected) << c.fov << " " << c.from << " -> " << c.to;
    }
}

// The wheel: a notch in and a notch out by turns leave the size where it
// was, however often; a spin past the range stops at its ends.
TEST_F(Gestures, WheelNotchesUndoEachOtherAndStopAtTheLimits) {
    struct Case {
        float fov, notches;
        int pairs;
    };
    for (const Case& c : {Case{45.0f, 1.0f, 1}, Case{45.0f, 1.0f, 150}, Case{10.0f, 0.25f, 40}, Case{120.0f, 3.0f, 20}}) {
        cam->setFieldOfView(c.fov);
        for (int i = 0; i < c.pairs; ++i)
            for (float n : {-c.notches, c.notches}) {
                app.input.wheel(n);
                run(GestureForm::TouchAware);
            }
        EXPECT_NEAR(cam->fieldOfView(), c.fov, 1e-3f * c.fov) << c.fov << ", " << c.pairs << " pairs of " << c.notches;
    }
    for (const auto& [notches, end] : {std::pair{1e30f, 179.0f}, std::pair{-1e30f, 0.1f}, std::pair{-500.0f, 0.1f}}) {
        cam->setFieldOfView(45.0f);
        app.input.wheel(notches);
        run(GestureForm::TouchAware);
        EXPECT_FLOAT_EQ(cam->fieldOfView(), end) << notches;
    }
}

TEST_F(Gestures, ZoomRefusesWhatIsNotFinite) {
    struct Case {
        float diff, distance;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{nan, 100}, Case{inf, 100}, Case{-inf, 100}, Case{10, 0}, Case{-100, 100},
                          Case{10, nan}, Case{10, inf}}) {
        cam->setFieldOfView(45.0f);
        Zoom(cam, c.diff, 1.0f, c.distance);
        EXPECT_EQ(cam->fieldOfView(), 45.0f) << c.diff << " over " << c.distance;
    }
    cam->setFieldOfView(45.0f);
    Zoom(cam, 10.0f, nan, 100.0f);
    EXPECT_EQ(cam->fieldOfView(), 45.0f);
}

// Which forms act on what: one finger moving, a mouse dragging without
// touch, the wheel.
struct FormCase {
    const char* name;
    GestureForm form;
    bool oneFingerTurns;
    bool mouseTurns;
};

class GestureForms : public Gestures, public ::testing::WithParamInterface<FormCase> {};

TEST_P(GestureForms, OneFingerMouseAndWheel) {
    const FormCase& c = GetParam();
    app.input.touchMoved(0, {100, 100});
    app.input.nextFrame();
    app.input.touchMoved(0, {140, 100});
    run(c.form);
    EXPECT_EQ(turned(), c.oneFingerTurns) << c.name << ", one finger";
    EXPECT_EQ(cam->fieldOfView(), 60.0f);

    SetUp();  // fresh model, no touch
    app.input = {};
    grab();
    app.input.pointerMoved({40, 0});
    run(c.form);
    EXPECT_EQ(turned(), c.mouseTurns) << c.name << ", mouse";

    // A mouse cannot pinch: on every form the wheel zooms, one notch towards
    // the user making the model a tenth smaller.
    cam->setFieldOfView(45.0f);
    app.input.wheel(1.0f);
    run(c.form);
    EXPECT_NEAR(cam->fieldOfView(), enlarged(45.0f, 1.0f / 1.1f), 1e-4f) << c.name << ", wheel";
}

INSTANTIATE_TEST_SUITE_P(All, GestureForms,
                         ::testing::Values(FormCase{"standard", GestureForm::Standard, true, true},
                                           FormCase{"touch_aware", GestureForm::TouchAware, true, true},
                                           FormCase{"one_finger", GestureForm::OneFinger, true, false},
                                           FormCase{"pinch_only", GestureForm::PinchOnly, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gestures, TouchAwareWithTouchSupportAndNoTouchDoesNothing) {
    app.input.setTouchSupported(true);
    cam->setFieldOfView(300.0f);
    grab();
    app.input.pointerMoved({50, 50});
    run(GestureForm::TouchAware);
    EXPECT_FALSE(turned());
    EXPECT_EQ(cam->fieldOfView(), 300.0f);  // Zoom not called, so not clamped yet
}

TEST_F(Gestures, TouchAwareMouseBranchHasADeadZoneOfAboutAPixel) {
    rotationSpeed = 0.05f;  // the viewers' speed: a pixel of mouse turns 0.015 rad
    cam->setFieldOfView(300.0f);
    grab();
    app.input.pointerMoved({1, 0});  // a pixel of jitter stays inside the band
    run(GestureForm::TouchAware);
    EXPECT_FALSE(turned());
    EXPECT_EQ(cam->fieldOfView(), 179.0f);  // clamped in the first frame, wheel still
    // 180 px a second at 60 frames a second: 3 px a frame turns by them.
    app.input.pointerMoved({4, 0});
    run(GestureForm::TouchAware);
    EXPECT_TRUE(turnedBy(glm::angleAxis(3 * kMouse * rotationSpeed, Vec3(0, -1, 0))));

    // The band's edge: just inside 0.02 turns nothing, 0.021 turns by h.
    SetUp();
    app.input = {};
    grab();
    rotationSpeed = 0.0199f / (10 * kMouse);
    app.input.pointerMoved({10, 0});
    run(GestureForm::TouchAware);
    EXPECT_FALSE(turned());
    rotationSpeed = 0.021f / (10 * kMouse);
    app.input.pointerMoved({20, 0});
    run(GestureForm::TouchAware);
    EXPECT_TRUE(turnedBy(glm::angleAxis(0.021f, Vec3(0, -1, 0))));
}

TEST_F(Gestures, UnsetReferencesStopTheRoutine) {
    model.reset();
    grab();
    app.input.pointerMoved({5, 5});
    EXPECT_THROW(run(GestureForm::Standard), MissingReference);
    cam.reset();
    pinch(100, 200);
    EXPECT_THROW(run(GestureForm::PinchOnly), MissingReference);
}

}  // namespace
}  // namespace atomscope
