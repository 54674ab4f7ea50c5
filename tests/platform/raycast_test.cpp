#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/renderer.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

struct RaycastTest : ::testing::Test {
    testing::TestApp app;
    Screen* s = nullptr;
    void SetUp() override {
        app.add("s", [](Screen&) {});
        s = &app.open("s");
    }
    Object& at(const std::string& name, Vec3 position, Collider collider) {
        Object& o = s->create(name);
        o.setPosition(position);
        o.add<Collider>(collider);
        return o;
    }
    std::string firstHit(Ray ray) {
        auto hit = s->raycast(ray);
        return hit ? hit->object->name() : "";
    }
};

TEST_F(RaycastTest, FirstHitByDistanceAndHiddenObjectsIgnored) {
    at("far", {0, 0, 10}, Collider::sphere(1.0f));
    Object& near = at("near", {0, 0, 5}, Collider::sphere(1.0f));
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(firstHit(ray), "near");
    EXPECT_NEAR(s->raycast(ray)->distance, 4.0f, 1e-4f);
    near.setShown(false);
    EXPECT_EQ(firstHit(ray), "far");
    EXPECT_EQ(firstHit({{0, 0, 0}, {0, 0, -1}}), "");  // behind the origin
    EXPECT_EQ(firstHit({{0, 0, 0}, {0, 0, 0}}), "");   // a zero ray hits nothing
}

TEST_F(RaycastTest, ShapesHonourWorldPlacementAndScale) {
    Object& box = at("box", {0, 0, 10}, Collider::box({1, 1, 1}));
    box.setLocalScale({6, 1, 1});
    box.rotateEuler({0, 0, 90});  // long side now along y
    EXPECT_EQ(firstHit({{0, 2.5f, 0}, {0, 0, 1}}), "box");
    EXPECT_EQ(firstHit({{2.5f, 0, 0}, {0, 0, 1}}), "");
    Object& sphere = at("sphere", {5, 0, 10}, Collider::sphere(0.5f));
    sphere.setLocalScale(Vec3(4.0f));  // radius 2
    EXPECT_EQ(firstHit({{6.8f, 0, 0}, {0, 0, 1}}), "sphere");
    EXPECT_EQ(firstHit({{7.2f, 0, 0}, {0, 0, 1}}), "");
}

TEST_F(RaycastTest, CapsuleCoversItsShaftAndRoundEnds) {
    // A bond-like capsule from (-2,0,10) to (2,0,10), radius 0.25.
    Object& c = at("capsule", {0, 0, 10}, Collider::capsule(0.25f, 4.5f, 0));
    (void)c;
    EXPECT_EQ(firstHit({{0, 0.2f, 0}, {0, 0, 1}}), "capsule");
    EXPECT_EQ(firstHit({{2.1f, 0, 0}, {0, 0, 1}}), "capsule");
    EXPECT_EQ(firstHit({{0, 0.3f, 0}, {0, 0, 1}}), "");
    EXPECT_EQ(firstHit({{2.4f, 0, 0}, {0, 0, 1}}), "");
    EXPECT_EQ(firstHit({{-5, 0, 10}, {1, 0, 0}}), "capsule");  // along its axis
}

TEST_F(RaycastTest, CameraRaysGoThroughThePixelTheyWereAskedFor) {
    Object& camObject = s->create("cam");
    camObject.setPosition({0, 0, -10});
    auto& cam = camObject.add<Camera>();
    cam.setFieldOfView(60);
    at("target", {3, -1, 5}, Collider::sphere(0.2f));
    const auto pixel = cam.worldToScreen({3, -1, 5});
    ASSERT_TRUE(pixel);
    EXPECT_GT(pixel->x, 640.0f);  // right of centre
    EXPECT_LT(pixel->y, 360.0f);  // below centre (origin bottom-left)
    EXPECT_EQ(firstHit(cam.screenPointToRay(*pixel)), "target");
    const Ray centre = cam.screenPointToRay({640, 360});
    EXPECT_NEAR(centre.direction.z, 1.0f, 1e-5f);
}

TEST_F(RaycastTest, InstantiatedCopiesCanBeHitAndKeepTheirChildren) {
    Object& original = at("atom", {0, 0, 10}, Collider::sphere(0.5f));
    original.add<MeshRenderer>(Mesh::sphere(), makeMaterial("C", {0.5f, 0.5f, 0.5f}));
    s->create("label", &original).setLocalPosition({0, 1, 0});
    Object& copy = s->instantiate(original, {4, 0, 10}, original.rotation());
    EXPECT_EQ(copy.parent(), nullptr);
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(copy.children()[0]->position(), Vec3(4, 1, 10));
    EXPECT_EQ(copy.get<MeshRenderer>().material()->name, "C");
    copy.setName("copy");
    EXPECT_EQ(firstHit({{4, 0, 0}, {0, 0, 1}}), "copy");
}

}  // namespace
}  // namespace atomscope
