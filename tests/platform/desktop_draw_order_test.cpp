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
    Object& add(const std::string& name, float z, bool transparent, Object* parent = nullptr,
                MeshPtr mesh = Mesh::sphere()) {
        Object& o = screen_.create(name, parent);
        o.setPosition({static_cast<float>(names_.size()), 0, z});
        o.add<MeshRenderer>(std::move(mesh), makeMaterial(name, {1, 1, 1, transparent ? 0.5f : 1.0f}, transparent));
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

// Each batch as "kind: names" in drawing order.
std::vector<std::string> describe(const DrawBatches& b, const std::vector<DrawItem>& items,
                                  const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const DrawBatch& batch : b.batches) {
        std::string text = batch.kind == DrawKind::Sphere ? "spheres" : batch.kind == DrawKind::Stick ? "sticks" : "mesh";
        if (batch.mirrored) text += " mirrored";
        text += ":";
        for (std::size_t k = batch.first; k < batch.first + batch.count; ++k)
            text += " " + names.at(static_cast<std::size_t>(std::lround(items[b.order[k]].world[3].x)));
        out.push_back(text);
    }
    return out;
}

TEST_F(DesktopDrawOrder, OpaqueItemsMakeOneBatchPerWayOfDrawing) {
    add("ball 1", 0, false);
    add("stick 1", 0, false, nullptr, Mesh::cylinder());
    add("cube 1", 0, false, nullptr, Mesh::box());
    add("ball 2", 0, false);
    add("mirrored cube", 0, false, nullptr, Mesh::box()).setLocalScale({-1, 1, 1});
    add("cube 2", 0, false, nullptr, Mesh::box());
    add("stick 2", 0, false, nullptr, Mesh::cylinder());
    auto all = describe(batchDrawItems(collectDrawItems(screen_, camera_->view())),
                        collectDrawItems(screen_, camera_->view()), names_);
    std::sort(all.begin(), all.end());  // batches of opaque items may come in any order
    EXPECT_EQ(all, (std::vector<std::string>{"mesh mirrored: mirrored cube", "mesh: cube 1 cube 2",
                                             "spheres: ball 1 ball 2", "sticks: stick 1 stick 2"}));
}

// Beside meshes of the screen's own, a handful of spheres or sticks are drawn
// as triangles too (no impostor program for them); a model's many stay impostors.
TEST_F(DesktopDrawOrder, AFewSpheresOrSticksBesideMeshesOfTheScreensOwnAreDrawnAsTriangles) {
    auto lobe = std::make_shared<Mesh>();
    lobe->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    lobe->indices = {0, 1, 2};
    add("lobe", 0, false, nullptr, lobe);
    add("nucleus", 0, false);
    for (int i = 0; i < 9; ++i) add("axis", 0, false, nullptr, Mesh::cylinder());
    const auto items = collectDrawItems(screen_, camera_->view());
    auto all = describe(batchDrawItems(items), items, names_);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{"mesh: lobe", "mesh: nucleus",
                                             "sticks: axis axis axis axis axis axis axis axis axis"}));
}

TEST_F(DesktopDrawOrder, TransparentItemsBatchOnlyNeighboursInTheFarthestFirstOrder) {
    add("solid", 0, false);
    add("glass ball far", 9, true);
    add("glass ball farther", 10, true);
    add("glass stick", 8, true, nullptr, Mesh::cylinder());
    add("glass ball near", 7, true);
    const auto items = collectDrawItems(screen_, camera_->view());
    EXPECT_EQ(describe(batchDrawItems(items), items, names_),
              (std::vector<std::string>{"spheres: solid", "spheres: glass ball farther glass ball far",
                                        "sticks: glass stick", "spheres: glass ball near"}));
}

}  // namespace
}  // namespace atomscope
