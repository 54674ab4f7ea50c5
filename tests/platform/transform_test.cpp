#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"

namespace atomscope {
namespace {

struct TransformTest : ::testing::Test {
    ScreenRegistry registry;
    RecordingBrowser browser;
    MemoryDownloads downloads;
    Engine engine{registry, browser, downloads};
    Screen screen{engine, "test"};
};

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, WorldPlacementComposesDownTheTree) {
    Object& parent = screen.create("parent");
    parent.setPosition({1, 2, 3});
    parent.setLocalScale({2, 2, 2});
    parent.rotateEuler({0, 90, 0});
    Object& child = screen.create("child", &parent);
    child.setLocalPosition({1, 0, 0});
    // A quarter turn about +y takes +x to -z; scale 2 doubles the offset.
    expectNear(child.position(), {1, 2, 1});
    expectNear(child.lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacement) {
    Object& a = screen.create("a");
    a.setPosition({5, 0, 0});
    a.rotateEuler({0, 0, 45});
    a.setLocalScale({2, 1, 1});
    Object& b = screen.create("b");
    b.setPosition({0, 1, 2});
    b.rotateEuler({30, 0, 0});
    b.setLocalScale({0.5f, 0.5f, 0.5f});
    const Vec3 pos = a.position();
    const Quat rot = a.rotation();
    const Vec3 scale = a.lossyScale();
    ASSERT_TRUE(a.setParent(&b));
    expectNear(a.position(), pos);
    EXPECT_NEAR(std::abs(glm::dot(a.rotation(), rot)), 1.0f, 1e-5f);
    expectNear(a.lossyScale(), scale);
    // Moving the parent now moves the child with it.
    b.setPosition(b.position() + Vec3(1, 0, 0));
    expectNear(a.position(), pos + Vec3(1, 0, 0));
}

TEST_F(TransformTest, ReparentingRefusesCycles) {
    Object& a = screen.create("a");
    Object& b = screen.create("b", &a);
    Object& c = screen.create("c", &b);
    EXPECT_FALSE(a.setParent(&c));
    EXPECT_FALSE(a.setParent(&a));
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
}

TEST_F(TransformTest, WorldAxisTurnsFeelNaturalInTheLeftHandedWorld) {
    // The camera looks along +z, so the side facing it has z = -1.
    Object& o = screen.create("o");
    Object& front = screen.create("front", &o);
    front.setLocalPosition({0, 0, -1});
    o.rotateAround({0, -1, 0}, 0.3f);
    EXPECT_GT(front.position().x, 0.0f);  // moved right
    o.setRotation(Quat(1, 0, 0, 0));
    o.rotateAround({1, 0, 0}, 0.3f);
    EXPECT_GT(front.position().y, 0.0f);  // moved up
}

TEST_F(TransformTest, EulerTurnsInDegreesAboutWorldAxesKeepPosition) {
    Object& o = screen.create("o");
    o.setPosition({3, 4, 5});
    Object& tip = screen.create("tip", &o);
    tip.setLocalPosition({1, 0, 0});
    o.rotateEuler({0, 0, 90});
    expectNear(o.position(), {3, 4, 5});
    expectNear(tip.position(), {3, 5, 5});
    for (int i = 0; i < 3; ++i) o.rotateEuler({0, 0, 90});
    expectNear(tip.position(), {4, 4, 5});
}

TEST_F(TransformTest, HiddenParentHidesChildren) {
    Object& a = screen.create("a");
    Object& b = screen.create("b", &a);
    a.setShown(false);
    EXPECT_TRUE(b.shownSelf());
    EXPECT_FALSE(b.shown());
    EXPECT_EQ(screen.find("b"), nullptr);
    EXPECT_EQ(screen.findAny("b"), &b);
}

}  // namespace
}  // namespace atomscope
