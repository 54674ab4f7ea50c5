// What counts as a change of the picture, and when the frame loop may rest.
#include <gtest/gtest.h>

#include <functional>

#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/renderer.h"
#include "platform/widgets.h"
#include "screens/all_screens.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

using testing::TestApp;

struct Scene {
    TestApp app;
    Object* parent = nullptr;
    Object* child = nullptr;
    Screen& screen;
    Scene() : screen((app.add("s", [](Screen&) {}), app.open("s"))) {
        parent = &screen.create("parent");
        parent->setLocalPosition({1, 2, 3});
        parent->rotateEuler({10, 20, 30});
        parent->setLocalScale({2, 2, 2});
        child = &screen.create("child", parent);
        child->setPosition({4, 5, 6});
        child->add<MeshRenderer>(Mesh::sphere(), makeMaterial("m", {1, 0, 0, 1}));
        child->add<Label>("text");
        child->add<Camera>();
    }
};

TEST(ChangeCounting, SettingWhatAnObjectAlreadyHasIsNoChange) {
    const std::pair<const char*, std::function<void(Object&)>> cases[] = {
        {"same world position", [](Object& o) { o.setPosition(o.position()); }},
        {"same world rotation, set twice", [](Object& o) { o.setRotation(Quat(0.5f, 0.5f, 0.5f, 0.5f)); }},
        {"same local position", [](Object& o) { o.setLocalPosition(o.localPosition()); }},
        {"same local rotation", [](Object& o) { o.setLocalRotation(o.localRotation()); }},
        {"same local scale", [](Object& o) { o.setLocalScale(o.localScale()); }},
        {"turn by zero about an axis", [](Object& o) { o.rotateAround({0, 1, 0}, 0.0f); }},
        {"turn by zero Euler degrees", [](Object& o) { o.rotateEuler(Vec3(0.0f)); }},
        {"same name", [](Object& o) { o.setName("child"); }},
        {"same shown flag", [](Object& o) { o.setShown(true); }},
        {"same text", [](Object& o) { o.get<Label>().setText("text"); }},
        {"same material", [](Object& o) { o.get<MeshRenderer>().setMaterial(o.get<MeshRenderer>().material()); }},
        {"same field of view", [](Object& o) { o.get<Camera>().setFieldOfView(o.get<Camera>().fieldOfView()); }},
    };
    for (const auto& [what, set] : cases) {
        Scene scene;
        set(*scene.child);  // the first call may change the object (it sets once)
        const auto before = scene.screen.changeCount();
        set(*scene.child);
        EXPECT_EQ(scene.screen.changeCount(), before) << what;
    }
}

TEST(ChangeCounting, RealChangesCount) {
    const std::pair<const char*, std::function<void(Object&)>> cases[] = {
        {"moved", [](Object& o) { o.setPosition(o.position() + Vec3(0.0f, 1e-3f, 0.0f)); }},
        {"turned a little", [](Object& o) { o.rotateAround({0, 1, 0}, 1e-3f); }},
        {"turned by Euler degrees", [](Object& o) { o.rotateEuler({0, 0, 1}); }},
        {"scaled", [](Object& o) { o.setLocalScale({1, 1, 2}); }},
        {"hidden", [](Object& o) { o.setShown(false); }},
        {"new text", [](Object& o) { o.get<Label>().setText("other"); }},
        {"new material", [](Object& o) { o.get<MeshRenderer>().setMaterial(makeMaterial("m", {1, 0, 0, 1})); }},
    };
    for (const auto& [what, set] : cases) {
        Scene scene;
        const auto before = scene.screen.changeCount();
        set(*scene.child);
        EXPECT_GT(scene.screen.changeCount(), before) << what;
    }
}

// The widget pass draws widgets itself: a change of a widget without
// children leaves the 3D picture as it is.
TEST(ChangeCounting, WidgetChangesLeaveTheScenePicture) {
    Scene scene;
    Object& label = scene.screen.create("label");
    label.add<Label>("text");
    Object& panel = scene.screen.create("panel");
    panel.add<Panel>();
    scene.screen.create("caption", &panel).add<Label>("in the panel");
    const std::pair<const char*, std::function<void()>> widgetOnly[] = {
        {"label moved", [&] { label.setPosition({5, 5, 0}); }},
        {"label text", [&] { label.get<Label>().setText("other"); }},
        {"label hidden", [&] { label.setShown(false); }},
    };
    for (const auto& [what, change] : widgetOnly) {
        const auto all = scene.screen.changeCount(), picture = scene.screen.sceneChangeCount();
        change();
        EXPECT_GT(scene.screen.changeCount(), all) << what;
        EXPECT_EQ(scene.screen.sceneChangeCount(), picture) << what;
    }
    const std::pair<const char*, std::function<void()>> scenic[] = {
        {"panel with a child moved", [&] { panel.setPosition({5, 5, 0}); }},
        {"model moved", [&] { scene.child->setPosition({0, 0, 9}); }},
        {"zoomed", [&] { scene.child->get<Camera>().setFieldOfView(30.0f); }},
        {"object created", [&] { scene.screen.create("new"); }},
    };
    for (const auto& [what, change] : scenic) {
        const auto picture = scene.screen.sceneChangeCount();
        change();
        EXPECT_GT(scene.screen.sceneChangeCount(), picture) << what;
    }
}

// The app's own screens come to rest when nobody touches them, also with a
// finger held still; a moving finger, or the alcohol screen's crawling text,
// keeps them going.
TEST(Rest, StillScreensWantNoFrames) {
    TestApp app;
    registerAllScreens(app.registry);
    for (const std::string& name : app.registry.names()) {
        app.open(name);
        app.frame(30);  // half a second: opening animations have ended
        EXPECT_EQ(app.engine.wantsFrame(), name == "Alcohols") << name;
    }
    for (const char* name : {"AROMATICS", "Orbitals", "ALKANES", "Biomolecules"}) {
        app.open(name);
        app.input.touchMoved(0, {900, 300});
        app.frame(3);
        EXPECT_FALSE(app.engine.wantsFrame()) << name << ", finger held still";
        app.input.touchMoved(0, {940, 300});
        app.frame();
        EXPECT_TRUE(app.engine.wantsFrame()) << name << ", finger moved";
        app.input.touchEnded(0);
        app.frame(3);
    }
}

TEST(Rest, WorkUnderWayKeepsTheLoopAwake) {
    TestApp app;
    Ref<AnimationPlayer> player;
    Ref<Object> button;
    app.add("s", [&](Screen& s) {
        Object& o = s.create("panel");
        player = o.add<AnimationPlayer>();
        player->states["out"] = {{0, 0, 0}, 0.1f};  // a move to where it is: nothing changes while it runs
        button = s.create("button");
        button->add<Button>("go");
    });
    app.add("t", [](Screen&) {});
    app.open("s");
    app.frame(2);
    ASSERT_FALSE(app.engine.wantsFrame());

    player->play("out");
    int frames = 0;
    for (app.frame(); app.engine.wantsFrame() && frames < 100; app.frame()) ++frames;
    EXPECT_EQ(frames, 5) << "awake while the animation runs (0.1 s at 60 frames a second)";

    app.downloads.serve("http://pictures/a.png", std::make_shared<Picture>(), 3);
    const auto download = app.downloads.start("http://pictures/a.png");
    app.frame();
    EXPECT_TRUE(app.engine.wantsFrame()) << "download under way";
    app.frame(2);
    EXPECT_TRUE(download->done());
    EXPECT_FALSE(app.engine.wantsFrame());

    app.engine.pressButton(*button);
    EXPECT_TRUE(app.engine.wantsFrame()) << "a press waits for the next frame";
    app.frame();
    app.engine.loadScreen("t");
    EXPECT_TRUE(app.engine.wantsFrame()) << "a load waits for the end of the frame";
    app.frame();
    EXPECT_TRUE(app.engine.wantsFrame()) << "the new screen's first frame";
}

}  // namespace
}  // namespace atomscope
