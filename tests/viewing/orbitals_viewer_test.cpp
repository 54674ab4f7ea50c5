/*
 * Checks choosing, turning, sizing and zooming of orbital models by calling methods directly or
 * feeding simulated input to a test app. The OrbitalScreen tests share a fixture whose builder
 * wires the viewer, its two button groups, the marker and the orbital models into one screen. The
 * later tests build a bare screen holding only the component they exercise. Input set on app.input
 * is followed by app.frame() before its effect is checked, so a test that leaves a frame out
 * checks the state from before the input.
 */
#include <gtest/gtest.h>

#include "support/test_app.h"
#include "viewing/orbitals_viewer.h"
#include "viewing/rotation.h"

namespace atomscope {
namespace {

struct OrbitalScreen : ::testing::Test {
    testing::TestApp app;
    Orbitals* viewer = nullptr;
    UI_update* groups = nullptr;
    Object* marker = nullptr;
    Object* mainButton = nullptr;
    Object* subButton = nullptr;

    // The builder fills the fixture's pointers, so they are null until the screen is opened at the
    // end of SetUp.
    void SetUp() override {
        app.add("Orbitals", [this](Screen& s) {
            groups = &s.create("groups").add<UI_update>();
            mainButton = &s.create("main");
            subButton = &s.create("sub");
            // The screen starts with the main group open: its button is shown and the sub-menu's
            // button is hidden.
            subButton->setShown(false);
            groups->ImportantUI = {*mainButton};
            groups->subMolecules = {*subButton};
            marker = &s.create("marker");
            marker->add<TouchPosFollower>();
            viewer = &s.create("viewer").add<Orbitals>();
            viewer->rotationFollower = *marker;
            viewer->ui_update = *groups;
            viewer->cam = s.create("cam").add<Camera>();
            viewer->heading = s.create("heading").add<Label>("s orbital");
            for (auto field : {&Orbitals::s, &Orbitals::px, &Orbitals::py, &Orbitals::pz, &Orbitals::dxy, &Orbitals::dxz,
                               &Orbitals::dyz, &Orbitals::dx2y2, &Orbitals::dz2, &Orbitals::fxyz, &Orbitals::fx2y2,
                               &Orbitals::fy2z2, &Orbitals::fx2z2, &Orbitals::fz3zr3, &Orbitals::fx3, &Orbitals::fy3}) {
                // The models share one name, so the tests tell them apart by the field that refers
                // to them.
                Object& m = s.create("orbital");
                m.setShown(false);
                viewer->*field = m;
            }
            // current has to name the one model that is shown, because choosing another orbital
            // hides whatever current refers to.
            viewer->current = viewer->s;
            viewer->s->setShown(true);
        });
        // An empty destination for the back key, so that leaving the orbital screen can be seen by
        // name.
        app.add("3DmodelsMenu", [](Screen&) {});
        app.open("Orbitals");
    }
};

// Headings as a textbook writes them: shell and subshell, superscript
// powers, a true minus sign.
TEST_F(OrbitalScreen, ChooseOperationsShowTheirModelWithItsHeading) {
    struct Case {
        void (Orbitals::*op)();
        Ref<Object> Orbitals::*model;
        const char* heading;
    };
    // The rows run in order on one viewer, so each starts from the model the row before it left
    // showing.
    const Case cases[] = {
        {&Orbitals::choose_S_Orbital, &Orbitals::s, "1s orbital"},
        {&Orbitals::choosePx, &Orbitals::px, "2p(x) orbital"},
        {&Orbitals::choosePy, &Orbitals::py, "2p(y) orbital"},
        {&Orbitals::choosePz, &Orbitals::pz, "2p(z) orbital"},
        {&Orbitals::choosDxy, &Orbitals::dxy, "3d(xy) orbital"},
        {&Orbitals::choosDxz, &Orbitals::dxz, "3d(xz) orbital"},
        {&Orbitals::choosDyz, &Orbitals::dyz, "3d(yz) orbital"},
        {&Orbitals::choosDx2y2, &Orbitals::dx2y2, "3d(x²−y²) orbital"},
        {&Orbitals::choosDz2, &Orbitals::dz2, "3d(z²) orbital"},
        {&Orbitals::choosFxyz, &Orbitals::fxyz, "4f(xyz) orbital"},
        {&Orbitals::choosFx2y2, &Orbitals::fx2y2, "4f(z(x²−y²)) orbital"},
        {&Orbitals::choosFx2z2, &Orbitals::fx2z2, "4f(y(x²−z²)) orbital"},
        {&Orbitals::choosFy2z2, &Orbitals::fy2z2, "4f(x(z²−y²)) orbital"},
        {&Orbitals::choosFz3zr3, &Orbitals::fz3zr3, "4f(5z³−3zr²) orbital"},
        {&Orbitals::chooseFx3, &Orbitals::fx3, "4f(5x³−3xr²) orbital"},
        {&Orbitals::chooseFy3, &Orbitals::fy3, "4f(5y³−3yr²) orbital"},
        {&Orbitals::choosePx, &Orbitals::px, "2p(x) orbital"},
        {&Orbitals::choosePx, &Orbitals::px, "2p(x) orbital"},  // again: hidden and shown, still shown
    };
    Orbitals& orbitals = *viewer;
    for (const Case& c : cases) {
        // Taken before the operation runs, since the operation replaces current.
        Ref<Object> previous = orbitals.current;
        (orbitals.*(c.op))();
        EXPECT_EQ(orbitals.current, orbitals.*(c.model)) << c.heading;
        EXPECT_TRUE((orbitals.*(c.model))->shown()) << c.heading;
        // Choosing the model already on show leaves previous equal to current, as in the first row
        // (s is the start model) and the last one. It must then stay visible, so the hidden check
        // is skipped.
        if (previous != orbitals.current) {
            EXPECT_FALSE(previous->shown()) << c.heading;
        }
        EXPECT_EQ(orbitals.heading->text(), c.heading);
    }
}

TEST_F(OrbitalScreen, DeactivatedOrbitalStillTurnsAndComesBackInItsOwnOrientation) {
    viewer->rotationSpeed = 0.1f;
    // Hidden before the drag, so the turn measured below is made while the model can't be seen.
    viewer->deactivateCurrentModel();
    EXPECT_FALSE(viewer->s->shown());
    app.input.pointerMoved({0, 0});
    app.input.pointerPressed();
    app.input.pointerMoved({100, 0});
    app.frame();
    const Quat turned = viewer->s->rotation();
    // The identity quaternion, written w first, is the orientation the model started with.
    EXPECT_NE(turned, Quat(1, 0, 0, 0));
    viewer->choosePx();
    viewer->choose_S_Orbital();
    EXPECT_TRUE(viewer->s->shown());
    // Compared exactly: going to px and back must leave the stored rotation of s untouched.
    EXPECT_EQ(viewer->s->rotation(), turned);
}

TEST_F(OrbitalScreen, MarkerFollowsThePointerWhileTheSubMenuIsClosed) {
    app.input.pointerMoved({321, 123});
    app.frame();
    EXPECT_TRUE(marker->shown());
    EXPECT_EQ(marker->position(), Vec3(321, 123, 0));
    // Removing the main group is what sets isInSubUI, and removing the sub group clears it; the
    // restore calls only bring buttons back.
    groups->removeImportantUI();
    groups->restoreSubUI();
    EXPECT_TRUE(groups->isInSubUI);
    EXPECT_FALSE(mainButton->shown());
    EXPECT_TRUE(subButton->shown());
    // The marker's visibility is updated during a frame, so each change of group needs one before
    // the check.
    app.frame();
    EXPECT_FALSE(marker->shown());
    groups->removeSubUI();
    groups->restoreImportantUI();
    EXPECT_FALSE(groups->isInSubUI);
    app.frame();
    EXPECT_TRUE(marker->shown());
    // Restoring alone leaves the flag as it was.
    groups->removeImportantUI();
    // The flag therefore stays true here even though the main button is back.
    groups->restoreImportantUI();
    EXPECT_TRUE(groups->isInSubUI);
    EXPECT_TRUE(mainButton->shown());
}

TEST_F(OrbitalScreen, BackKeyClosesTheSubMenuThenLeaves) {
    app.engine.setAndroid(true);
    groups->removeImportantUI();
    groups->restoreSubUI();
    // Moves the heading off its initial "s orbital", so a rebuilt screen would show up in the
    // heading check.
    viewer->choosePz();
    app.input.setBackHeld(true);
    app.frame(5);  // one press, held for several frames: the sub-menu closes, nothing more
    EXPECT_EQ(app.screen().name(), "Orbitals");
    EXPECT_FALSE(groups->isInSubUI);
    EXPECT_TRUE(mainButton->shown());
    EXPECT_FALSE(subButton->shown());
    EXPECT_EQ(viewer->heading->text(), "2p(z) orbital");  // the same screen, not a fresh one
    // A frame with the key up has to pass between the two, or the second press would count as the
    // first still being held.
    app.input.setBackHeld(false);
    app.frame();
    app.input.setBackHeld(true);
    app.frame();  // a second press, from the main group, leaves
    EXPECT_EQ(app.screen().name(), "3DmodelsMenu");
}

TEST_F(OrbitalScreen, BackKeyActsOnlyOnAndroid) {
    // Sets the flag that a handled back press would clear, so both the flag and the screen name
    // show that the key did nothing.
    groups->removeImportantUI();
    app.input.setBackHeld(true);
    app.frame();
    EXPECT_TRUE(groups->isInSubUI);
    EXPECT_EQ(app.screen().name(), "Orbitals");
}

TEST(OrbitalSizes, SwitchesBuiltAndLaterLobesBetweenFittedAndTrueSizes) {
    testing::TestApp app;
    app.add("s", [](Screen&) {});
    Screen& s = app.open("s");
    auto& sizes = s.create("sizes").add<OrbitalSizes>();
    sizes.toggle = s.create("toggle").add<Button>();
    sizes.note = s.create("note").add<Label>();
    // No frame is run in this test, so start() is called by hand to put the fitted texts in place
    // before they are copied.
    sizes.start();
    const std::string fittedNote = sizes.note->text(), fittedToggle = sizes.toggle->text;
    EXPECT_NE(fittedNote.find("Not to scale"), std::string::npos);
    Object& small = s.create("1s lobes");
    // The second argument is the scale for true size; while sizes are fitted it is only remembered
    // and the object stays at 1.
    sizes.add(small, 0.08f);
    EXPECT_EQ(small.localScale(), Vec3(1));

    sizes.toggleToScale();
    EXPECT_TRUE(sizes.toScale);
    EXPECT_EQ(small.localScale(), Vec3(0.08f));
    Object& large = s.create("4f lobes");
    sizes.add(large, 0.9f);  // built while shown to scale
    EXPECT_EQ(large.localScale(), Vec3(0.9f));
    EXPECT_NE(sizes.note->text().find("To scale"), std::string::npos);
    EXPECT_NE(sizes.toggle->text, fittedToggle);

    sizes.toggleToScale();
    EXPECT_EQ(small.localScale(), Vec3(1));
    // The object added in true-size mode also returns to 1, not to the 0.9 it was first given.
    EXPECT_EQ(large.localScale(), Vec3(1));
    EXPECT_EQ(sizes.note->text(), fittedNote);
    EXPECT_EQ(sizes.toggle->text, fittedToggle);
}

TEST(RotationButtons, TurnAboutWorldAxesAndUndoEachOther) {
    testing::TestApp app;
    app.add("s", [](Screen&) {});
    Screen& s = app.open("s");
    auto& r = s.create("rotation").add<Rotation>();
    // One call turns a quarter circle, which keeps the expected positions whole numbers.
    r.rotationSpeed = 90;
    Object& model = s.create("model");
    model.setPosition({1, 2, 3});
    Object& tip = s.create("tip", &model);
    // A child one unit along -z from the model at (1, 2, 3), so the tip starts at (1, 2, 2) in the
    // world and shows which way the model turned.
    tip.setLocalPosition({0, 0, -1});
    r.current = model;
    auto near = [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-4f; };
    r.RotateLeft();  // +90 about world y: the tip at -z goes to -x
    EXPECT_TRUE(near(tip.position(), {0, 2, 3}));
    r.RotateRight();
    EXPECT_TRUE(near(tip.position(), {1, 2, 2}));
    r.RotateUp();  // -90 about world x: -z goes to -y
    EXPECT_TRUE(near(tip.position(), {1, 1, 3}));
    r.RotateDown();
    EXPECT_TRUE(near(tip.position(), {1, 2, 2}));
    // Four quarter turns make 360 degrees and bring the tip back, within the tolerance for
    // rounding.
    for (int i = 0; i < 4; ++i) r.RotateLeft();
    EXPECT_TRUE(near(tip.position(), {1, 2, 2}));
    EXPECT_EQ(model.position(), Vec3(1, 2, 3));
    // With no model to turn, a button call must throw and not pass silently.
    r.current.reset();
    EXPECT_THROW(r.RotateLeft(), MissingReference);
}

TEST(RotationButtons, OneFingerTurnsNothingTwoFingersZoom) {
    testing::TestApp app;
    app.add("s", [](Screen&) {});
    Screen& s = app.open("s");
    auto& r = s.create("rotation").add<Rotation>();
    r.cam = s.create("cam").add<Camera>();
    r.current = s.create("model");
    r.zoomSpeed = 1.0f;
    app.input.touchMoved(0, {100, 100});
    app.frame();
    app.input.touchMoved(0, {300, 100});
    // The lone finger has moved 200 px by now, yet the model keeps its identity rotation.
    app.frame();
    EXPECT_EQ(r.current->rotation(), Quat(1, 0, 0, 0));
    app.input.touchMoved(1, {110, 100});
    // This frame records the starting gap, 300 - 110 = 190 px, against which the next one is
    // measured.
    app.frame();
    app.input.touchMoved(1, {900, 100});  // spread from 190 to 600 px apart
    app.frame();
    // The tangent of half the view angle shrinks by the ratio of the gaps. From 60 degrees, tan 30
    // * 190 / 600 is about 0.183, which gives a field of view near 20.7 degrees.
    const float expected = glm::degrees(2.0f * std::atan(std::tan(glm::radians(30.0f)) * 190.0f / 600.0f));
    EXPECT_NEAR(r.cam->fieldOfView(), expected, 1e-3f);
}

}  // namespace
}  // namespace atomscope
