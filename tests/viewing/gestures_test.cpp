#include <gtest/gtest.h>

#include "support/test_app.h"
#include "viewing/gestures.h"

namespace atomscope {
namespace {

// A camera and one model; the input of each frame is built by the test.
struct Gestures : ::testing::Test {
    testing::TestApp app;
    Ref<Camera> cam;
    Ref<Object> model;
    float rotationSpeed = 0.5f;
    float zoomSpeed = 0.1f;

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
    // Two fingers from a distance to another distance, in one frame.
    void pinch(float from, float to) {
        app.input.touchMoved(0, {600 - from / 2, 300});
        app.input.touchMoved(1, {600 + from / 2, 300});
        app.input.nextFrame();
        app.input.touchMoved(0, {600 - to / 2, 300});
        app.input.touchMoved(1, {600 + to / 2, 300});
    }
};

TEST_F(Gestures, StandardFormTurnsByThePointerAboutWorldAxes) {
    app.input.pointerMoved({0, 0});
    app.input.nextFrame();
    app.input.pointerMoved({10, 0});  // Mouse X = 1: h = 0.5 rad
    run(GestureForm::Standard);
    const Quat expected = glm::angleAxis(0.5f, Vec3(0, -1, 0));
    EXPECT_NEAR(std::abs(glm::dot(model->rotation(), expected)), 1.0f, 1e-6f);
    // Still pointer: a turn by zero, no change; the field of view stays.
    const Quat before = model->rotation();
    run(GestureForm::Standard);
    EXPECT_EQ(model->rotation(), before);
    EXPECT_EQ(cam->fieldOfView(), 60.0f);
}

TEST_F(Gestures, TurnsDownAxisFirstThenRightAxis) {
    app.input.pointerMoved({0, 0});
    app.input.nextFrame();
    app.input.pointerMoved({10, 10});
    run(GestureForm::Standard);
    const Quat expected = glm::angleAxis(0.5f, Vec3(1, 0, 0)) * glm::angleAxis(0.5f, Vec3(0, -1, 0));
    EXPECT_NEAR(std::abs(glm::dot(model->rotation(), expected)), 1.0f, 1e-6f);
}

TEST_F(Gestures, PinchUsesTheFirstTwoTouchesAndClamps) {
    pinch(200, 300);  // spread by 100 px: fov 60 - 10
    app.input.touchMoved(2, {10, 10});  // a third finger is ignored
    run(GestureForm::Standard);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 50.0f);
    EXPECT_FALSE(turned());

    cam->setFieldOfView(179.0f);
    pinch(300, 100);  // together: wider, but not past 179
    run(GestureForm::Standard);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 179.0f);
    cam->setFieldOfView(0.1f);
    pinch(100, 900);
    run(GestureForm::Standard);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 0.1f);
    // Still fingers: difference 0, but an out-of-range value is clamped.
    cam->setFieldOfView(500.0f);
    pinch(100, 100);
    run(GestureForm::Standard);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 179.0f);
}

// Which forms act on what: one finger moving, a mouse moving without touch.
struct FormCase {
    const char* name;
    GestureForm form;
    bool oneFingerTurns;
    bool mouseTurns;
};

class GestureForms : public Gestures, public ::testing::WithParamInterface<FormCase> {};

TEST_P(GestureForms, OneFingerAndMouse) {
    const FormCase& c = GetParam();
    app.input.touchMoved(0, {100, 100});
    app.input.nextFrame();
    app.input.touchMoved(0, {140, 100});
    run(c.form);
    EXPECT_EQ(turned(), c.oneFingerTurns) << c.name << ", one finger";
    EXPECT_EQ(cam->fieldOfView(), 60.0f);

    SetUp();  // fresh model, no touch
    app.input = {};
    app.input.pointerMoved({0, 0});
    app.input.nextFrame();
    app.input.pointerMoved({40, 0});
    run(c.form);
    EXPECT_EQ(turned(), c.mouseTurns) << c.name << ", mouse";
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
    app.input.pointerMoved({50, 50});
    run(GestureForm::TouchAware);
    EXPECT_FALSE(turned());
    EXPECT_EQ(cam->fieldOfView(), 300.0f);  // Zoom not called, so not clamped yet
}

TEST_F(Gestures, TouchAwareMouseBranchHasADeadZoneAndWheelZoom) {
    rotationSpeed = 0.02f;
    cam->setFieldOfView(300.0f);
    app.input.pointerMoved({0, 0});
    app.input.nextFrame();
    app.input.pointerMoved({10, 0});  // h = 1 * 0.02 = 0.02 exactly: inside the band
    run(GestureForm::TouchAware);
    EXPECT_FALSE(turned());
    EXPECT_EQ(cam->fieldOfView(), 179.0f);  // clamped in the first frame, wheel still

    rotationSpeed = 0.021f;
    app.input.pointerMoved({20, 0});
    run(GestureForm::TouchAware);
    EXPECT_NEAR(std::abs(glm::dot(model->rotation(), glm::angleAxis(0.021f, Vec3(0, -1, 0)))), 1.0f, 1e-6f);

    app.input.scroll(-100.0f);  // wheel towards the user narrows by 100 * 0.1
    run(GestureForm::TouchAware);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 169.0f);
}

TEST_F(Gestures, UnsetReferencesStopTheRoutine) {
    model.reset();
    app.input.pointerMoved({5, 5});
    EXPECT_THROW(run(GestureForm::Standard), MissingReference);
    cam.reset();
    pinch(100, 200);
    EXPECT_THROW(run(GestureForm::PinchOnly), MissingReference);
}

}  // namespace
}  // namespace atomscope
