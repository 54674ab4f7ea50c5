// What the desktop scene pass draws, and in which order.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/camera.h"
#include "platform/gl/draw_order.h"
#include "platform/engine.h"

namespace atomscope {
namespace {

class DesktopDrawOrder : public ::testing::Test {
protected:
    DesktopDrawOrder() {
        Object& cam = screen_.create("Camera");
        cam.setPosition({0, 0, -10});
        camera_ = &cam.add<Camera>();
    }
    // Each object stands at its own x, by which the drawn items are told apart.
    Object& add(const std::string& name, float z, bool transparent, Object* parent = nullptr) {
        Object& o = screen_.create(name, parent);
        o.setPosition({static_cast<float>(names_.size()), 0, z});
        o.add<MeshRenderer>(Mesh::sphere(), makeMaterial(name, {1, 1, 1, transparent ? 0.5f : 1.0f}, transparent));
        names_.push_back(name);
        return o;
    }
    std::vector<std::string> order() const {
        std::vector<std::string> drawn;
        for (const DrawItem& i : collectDrawItems(screen_, camera_->view()))
            drawn.push_back(names_.at(static_cast<std::size_t>(std::lround(i.world[3].x))));
        return drawn;
    }

    ScreenRegistry registry_;
    RecordingBrowser browser_;
    MemoryDownloads downloads_;
    Engine engine_{registry_, browser_, downloads_};
    Screen screen_{engine_, "test"};
    Camera* camera_ = nullptr;
    std::vector<std::string> names_;
};

TEST_F(DesktopDrawOrder, OpaqueInCreationOrderThenTransparentFarthestFirst) {
    add("glass near", -5, true);
    add("solid far", 5, false);
    add("glass far", 5, true);
    add("solid near", -5, false);
    add("glass middle", 0, true);
    EXPECT_EQ(order(), (std::vector<std::string>{"solid far", "solid near", "glass far", "glass middle", "glass near"}));
}

TEST_F(DesktopDrawOrder, DepthIsMeasuredAlongTheCameraNotTheWorld) {
    add("glass at -5", -5, true);
    add("glass at +5", 5, true);
    // Turned round and moved behind the objects, the camera sees them the other way.
    camera_->object().setPosition({0, 0, 10});
    camera_->object().setRotation(glm::angleAxis(glm::pi<float>(), Vec3(0, 1, 0)));
    EXPECT_EQ(order(), (std::vector<std::string>{"glass at -5", "glass at +5"}));
}

TEST_F(DesktopDrawOrder, EqualDepthsKeepCreationOrder) {
    add("first", 1, true);
    add("second", 1, true);
    add("third", 1, true);
    EXPECT_EQ(order(), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(DesktopDrawOrder, HiddenInTheHierarchyOrWithoutMeshOrMaterialIsNotDrawn) {
    Object& parent = add("hidden parent", 0, false);
    add("child of hidden", 1, false, &parent);
    parent.setShown(false);
    add("hidden self", 2, false).setShown(false);
    screen_.create("no renderer").setPosition({0, 0, 3});
    screen_.create("no mesh").add<MeshRenderer>(nullptr, makeMaterial("no mesh", {}));
    screen_.create("no material").add<MeshRenderer>(Mesh::box(), nullptr);
    add("shown", 4, false);
    EXPECT_EQ(order(), (std::vector<std::string>{"shown"}));
}

TEST_F(DesktopDrawOrder, ItemsCarryTheWorldPlacementThroughParents) {
    Object& parent = screen_.create("parent");
    parent.setPosition({1, 2, 3});
    parent.setLocalScale(Vec3(2.0f));
    Object& child = add("child", 0, false, &parent);
    child.setLocalPosition({1, 0, 0});
    child.setLocalScale({-1, 1, 1});
    const auto items = collectDrawItems(screen_, camera_->view());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(Vec3(items[0].world * Vec4(0, 0, 0, 1)), Vec3(3, 2, 3));
    EXPECT_EQ(Vec3(items[0].world * Vec4(1, 0, 0, 0)), Vec3(-2, 0, 0));  // mirrored, as drawn
    EXPECT_FLOAT_EQ(items[0].viewDepth, 13.0f);
}

}  // namespace
}  // namespace atomscope
