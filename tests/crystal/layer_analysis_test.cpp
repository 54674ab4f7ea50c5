#include <gtest/gtest.h>

#include "crystal/layer_analysis.h"
#include "platform/camera.h"
#include "platform/renderer.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

// A row of spheres, one per layer plus one that is no layer, in front of the
// camera; a click-menu widget; the two views and a Rotation.
template <class A>
struct CrystalFixture {
    testing::TestApp app;
    Screen* s = nullptr;
    A* analysis = nullptr;
    Rotation* rotation = nullptr;
    Camera* camera = nullptr;
    std::vector<Object*> spheres;  // spheres[k] carries "layer k"; the last is "no layer"
    Object* menu = nullptr;
    Object* primary = nullptr;
    MaterialPtr opaque = makeMaterial("opaque", {1, 0, 0, 1});
    MaterialPtr transparent = makeMaterial("transparent", {1, 0, 0, 0.3f}, true);
    MaterialPtr initial = makeMaterial("initial", {1, 1, 1, 1});

    CrystalFixture() {
        app.add("s", [this](Screen& screen) {
            s = &screen;
            Object& cam = screen.create("cam");
            cam.setPosition({0, 0, -10});
            camera = &cam.add<Camera>();
            screen.setMainCamera(*camera);
            rotation = &screen.create("rotation").add<Rotation>();
            analysis = &screen.create("analysis").add<A>();
            constexpr int layers = std::is_same_v<A, Analyze> ? 3 : 4;
            std::vector<std::vector<Ref<Object>>*> arrays{&analysis->layer0, &analysis->layer1, &analysis->layer2};
            if constexpr (requires { analysis->layer3; }) arrays.push_back(&analysis->layer3);
            for (int k = 0; k <= layers; ++k) {
                Object& o = screen.create(k < layers ? "layer " + std::to_string(k) : "no layer");
                o.setPosition({-4.0f + 2.0f * static_cast<float>(k), 0, 0});
                o.add<MeshRenderer>(Mesh::sphere(), initial);
                o.add<Collider>(Collider::sphere(0.5f));
                if (k < layers) arrays[static_cast<std::size_t>(k)]->push_back(o);
                spheres.push_back(&o);
            }
            menu = &screen.create("menu");
            menu->setPosition({-1000, -1000, 0});
            menu->add<Panel>().size = {200, 300};
            primary = &screen.create("primary");
            analysis->PrimaryUI = {*primary};
            analysis->OnClickMenu = *menu;
            analysis->Layername = screen.create("Layername").add<Label>("tap a layer");
            analysis->dropdown = screen.create("dropdown").add<Dropdown>(std::vector<std::string>{"a", "b"});
            analysis->SimplifiedStructure = screen.create("simplified");
            if constexpr (requires { analysis->DetailedStructure; })
                analysis->DetailedStructure = screen.create("second");
            else
                analysis->LayeredStructure = screen.create("second");
            analysis->rotaionScript = *rotation;
            analysis->opaque = opaque;
            analysis->transparent = transparent;
        });
        app.open("s");
    }
    Vec2 pixelOf(const Object& o) const { return *camera->worldToScreen(o.position()); }
    // The click menu is parked first, so it never covers the next sphere.
    void tapOn(int k) {
        analysis->CancelMenuButton();
        app.tap(pixelOf(*spheres[static_cast<std::size_t>(k)]));
    }
    std::string material(int k) const {
        return spheres[static_cast<std::size_t>(k)]->template get<MeshRenderer>().material()->name;
    }
    std::string layername() const { return analysis->Layername->text(); }
};

using Hcp = CrystalFixture<Analyze>;
using Ccp = CrystalFixture<CCPAnalyze>;

TEST(LayerAnalysis, StartMakesLayerZeroCurrentAndOpaque) {
    Hcp f;
    EXPECT_EQ(f.analysis->currentLayerNumber(), 0);
    EXPECT_EQ(f.material(0), "opaque");
    EXPECT_EQ(f.material(1), "initial");
    EXPECT_EQ(f.layername(), "tap a layer");
}

// The state table: from a current layer (or none), a tap on a sphere.
struct TapCase {
    const char* name;
    int from;   // current layer before the tap; -1 none
    int tap;    // sphere tapped; 3 (hcp) is the sphere that is no layer
    int to;     // current layer after
    std::vector<const char*> materials;  // of layers 0, 1, 2 after the tap
    const char* layername;
};

class LayerTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(LayerTaps, FollowTheStateTable) {
    const TapCase& c = GetParam();
    Hcp f;
    if (c.from != 0) {  // reach the starting state by taps
        f.tapOn(0);     // layer 0 off: none current
        if (c.from > 0) f.tapOn(c.from);
        for (int k = 0; k < 3; ++k) f.spheres[static_cast<std::size_t>(k)]->get<MeshRenderer>().setMaterial(k == c.from ? f.opaque : f.initial);
        f.analysis->Layername->setText("before");
    }
    ASSERT_EQ(f.analysis->currentLayerNumber(), c.from);
    const Vec2 at = f.pixelOf(*f.spheres[static_cast<std::size_t>(c.tap)]);
    f.tapOn(c.tap);
    EXPECT_EQ(f.analysis->currentLayerNumber(), c.to);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(f.material(k), c.materials[static_cast<std::size_t>(k)]) << "layer " << k;
    EXPECT_EQ(f.layername(), c.layername);
    EXPECT_EQ(f.menu->position(), Vec3(at.x + 150, at.y + 50, 0));
}

INSTANTIATE_TEST_SUITE_P(
    States, LayerTaps,
    ::testing::Values(
        TapCase{"current_tapped_again", 0, 0, -1, {"transparent", "initial", "initial"}, "layer 0"},
        TapCase{"another_layer", 0, 1, 1, {"transparent", "opaque", "initial"}, "layer 1"},
        TapCase{"no_layer_object", 0, 3, -1, {"transparent", "initial", "initial"}, "tap a layer"},
        TapCase{"none_current_then_layer", -1, 2, 2, {"initial", "initial", "opaque"}, "layer 2"},
        TapCase{"none_current_then_no_layer", -1, 3, -1, {"initial", "initial", "initial"}, "before"},
        TapCase{"from_layer_two_to_zero", 2, 0, 0, {"opaque", "initial", "transparent"}, "layer 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayerAnalysis, RetappingAfterTurningOffMakesTheLayerCurrentAgain) {
    Hcp f;
    f.tapOn(0);
    f.tapOn(0);
    EXPECT_EQ(f.analysis->currentLayerNumber(), 0);
    EXPECT_EQ(f.material(0), "opaque");
}

TEST(LayerAnalysis, PressesOverWidgetsOrOnNothingChangeNothing) {
    Hcp f;
    Object& cover = f.s->create("cover");
    const Vec2 at = f.pixelOf(*f.spheres[1]);
    cover.setPosition({at.x, at.y, 0});
    cover.add<Button>("covering");
    f.tapOn(1);
    EXPECT_EQ(f.analysis->currentLayerNumber(), 0);
    EXPECT_EQ(f.menu->position(), Vec3(-1000, -1000, 0));
    f.app.tap({5, 5});  // hits nothing
    EXPECT_EQ(f.analysis->currentLayerNumber(), 0);
    EXPECT_EQ(f.menu->position(), Vec3(-1000, -1000, 0));
}

TEST(LayerAnalysis, HideShowAndShowAll) {
    Ccp f;
    f.tapOn(1);
    f.analysis->hideLayer();
    EXPECT_FALSE(f.spheres[1]->shown());
    f.tapOn(1);  // hidden: the ray passes through to nothing
    EXPECT_EQ(f.analysis->currentLayerNumber(), 1);
    f.tapOn(2);
    EXPECT_EQ(f.analysis->currentLayerNumber(), 2);
    f.analysis->hideLayer();
    f.analysis->showLayer();  // acts on layer 2 only
    EXPECT_TRUE(f.spheres[2]->shown());
    EXPECT_FALSE(f.spheres[1]->shown());
    f.analysis->showAllLayers();
    EXPECT_TRUE(f.spheres[1]->shown());
    EXPECT_EQ(f.material(1), "transparent");  // no material changed
    EXPECT_EQ(f.material(2), "opaque");
    // Every layer of both classes: hide then show restores it.
    for (int k = 0; k < 4; ++k) {
        f.tapOn(k == 2 ? 3 : k);  // skip re-tapping the current one
        f.analysis->hideLayer();
        f.analysis->showLayer();
        for (int j = 0; j < 4; ++j) EXPECT_TRUE(f.spheres[static_cast<std::size_t>(j)]->shown());
    }
}

TEST(LayerAnalysis, LayerOperationsWithNoCurrentLayerDoNothing) {
    Ccp f;
    f.tapOn(0);  // none current
    f.analysis->opaqueCurrentLayer();
    f.analysis->hideLayer();
    for (int k = 0; k < 4; ++k) {
        EXPECT_NE(f.material(k), "opaque");
        EXPECT_TRUE(f.spheres[static_cast<std::size_t>(k)]->shown());
    }
}

TEST(LayerAnalysis, LayerNamesMatchExactly) {
    Ccp f;
    f.spheres[4]->setName("Layer 3");
    f.tapOn(4);
    EXPECT_EQ(f.analysis->currentLayerNumber(), -1);
    f.spheres[4]->setName("layer  3");
    f.tapOn(4);
    EXPECT_EQ(f.analysis->currentLayerNumber(), -1);
    f.tapOn(3);  // the real "layer 3" exists only in the four-layer class
    EXPECT_EQ(f.analysis->currentLayerNumber(), 3);
    EXPECT_EQ(f.layername(), "layer 3");
}

TEST(LayerAnalysis, MenuParksOffScreenUntilTheNextTap) {
    Hcp f;
    f.tapOn(1);
    f.analysis->CancelMenuButton();
    EXPECT_EQ(f.menu->position(), Vec3(-1000, -1000, 0));
    f.tapOn(2);
    const Vec2 at = f.pixelOf(*f.spheres[2]);
    EXPECT_EQ(f.menu->position(), Vec3(at.x + 150, at.y + 50, 0));
}

// Each layer keeps its own colour whatever the taps: the current one in the
// opaque role, the others in the see-through one, as the legend says.
TEST(LayerAnalysis, LayersKeepTheirOwnColoursInBothRoles) {
    Ccp f;
    const Color own[] = {{0.9f, 0.3f, 0.3f, 1}, {0.3f, 0.5f, 0.9f, 1}, {0.3f, 0.8f, 0.4f, 1}, {0.9f, 0.3f, 0.3f, 1}};
    f.analysis->opaque = makeMaterial("opaque", {1, 1, 1, 1});
    f.analysis->transparent = makeMaterial("transparent", {1, 1, 1, 0.25f}, true);
    for (int k = 0; k < 4; ++k)
        f.spheres[static_cast<std::size_t>(k)]->get<MeshRenderer>().setMaterial(
            makeMaterial("layer", {own[k].r, own[k].g, own[k].b, 0.25f}, true));
    for (int tap : {1, 2, 2, 0, 3, 1, 3}) {
        f.tapOn(tap);
        for (int k = 0; k < 4; ++k) {
            const Material& m = *f.spheres[static_cast<std::size_t>(k)]->get<MeshRenderer>().material();
            const bool current = f.analysis->currentLayerNumber() == k;
            if (m.name == "layer") continue;  // not yet given a role
            EXPECT_EQ(m.name, current ? "opaque" : "transparent") << "after tapping " << tap << ", layer " << k;
            EXPECT_EQ(m.transparent, !current);
            EXPECT_FLOAT_EQ(m.color.a, current ? 1.0f : 0.25f);
            EXPECT_TRUE(m.color.r == own[k].r && m.color.g == own[k].g && m.color.b == own[k].b)
                << "after tapping " << tap << ", layer " << k << " lost its colour";
        }
    }
    // The role's colour tints: a reddish opaque role on the current layer.
    ASSERT_EQ(f.analysis->currentLayerNumber(), 3);
    f.analysis->opaque = makeMaterial("opaque", {1, 0.5f, 0.5f, 1});
    f.analysis->opaqueCurrentLayer();
    const Material& m = *f.spheres[3]->get<MeshRenderer>().material();
    EXPECT_FLOAT_EQ(m.color.g, own[3].g * 0.5f);
    EXPECT_FLOAT_EQ(m.color.r, own[3].r);
}

// On a narrow screen the menu would open off its right edge: it goes to the
// left of the pointer instead, and never leaves the screen.
TEST(LayerAnalysis, TheClickMenuStaysOnTheScreen) {
    Hcp f;
    f.menu->get<Panel>().pivot = {0, 0.5f};  // placed by the middle of its left edge
    f.app.engine.setScreenSize({412, 915});
    const Vec2 size{412, 915};
    for (Vec2 p : {Vec2{30, 450}, Vec2{200, 450}, Vec2{400, 450}, Vec2{400, 905}, Vec2{5, 100}}) {
        f.analysis->CancelMenuButton();
        // A press that hits a layer, wherever the pointer is: the sphere sits under it.
        f.spheres[1]->setPosition(f.camera->screenPointToRay(p).origin + f.camera->screenPointToRay(p).direction * 10.0f);
        f.app.tap(p);
        const Rect r = f.menu->get<Panel>().rect();
        EXPECT_GE(r.min.x, 0.0f) << p.x << "," << p.y;
        EXPECT_LE(r.max.x, size.x) << p.x << "," << p.y;
        EXPECT_GE(r.min.y, 0.0f) << p.x << "," << p.y;
        EXPECT_LE(r.max.y, size.y) << p.x << "," << p.y;
    }
    // Where it fits, it stands beside the pointer as ever.
    f.analysis->CancelMenuButton();
    f.spheres[1]->setPosition(f.camera->screenPointToRay({10, 450}).origin + f.camera->screenPointToRay({10, 450}).direction * 10.0f);
    f.app.tap({10, 450});
    EXPECT_EQ(f.menu->position(), Vec3(160, 500, 0));
    // Too near the right edge: its right edge 150 px left of the pointer.
    f.analysis->CancelMenuButton();
    f.spheres[1]->setPosition(f.camera->screenPointToRay({400, 450}).origin + f.camera->screenPointToRay({400, 450}).direction * 10.0f);
    f.app.tap({400, 450});
    EXPECT_EQ(f.menu->get<Panel>().rect().max.x, 250.0f);
}

template <class F>
void checkViews(F& f, bool indexZeroSimplified) {
    Object& simplified = f.analysis->SimplifiedStructure.get();
    Object& second = *f.s->findAny("second");
    for (int index : {0, 1, 5, 0}) {
        f.analysis->dropdown->setIndex(index);
        f.analysis->OnDropdownChanged();
        const bool showsSimplified = (index == 0) == indexZeroSimplified;
        EXPECT_EQ(simplified.shownSelf(), showsSimplified) << index;
        EXPECT_EQ(second.shownSelf(), !showsSimplified) << index;
        EXPECT_EQ(f.primary->shownSelf(), index == 0) << index;
        EXPECT_EQ(f.rotation->current.getOrNull(), showsSimplified ? &simplified : &second) << index;
    }
    // The rotate buttons turn the view now shown; the other keeps its turn.
    f.rotation->rotationSpeed = 30;
    Object& shown = simplified.shownSelf() ? simplified : second;
    Object& other = simplified.shownSelf() ? second : simplified;
    f.rotation->RotateRight();
    EXPECT_NE(shown.rotation(), Quat(1, 0, 0, 0));
    EXPECT_EQ(other.rotation(), Quat(1, 0, 0, 0));
}

TEST(LayerAnalysis, HexagonalIndexZeroShowsTheDetailedView) {
    Hcp f;
    checkViews(f, false);
}

TEST(LayerAnalysis, CubicIndexZeroShowsTheSimplifiedView) {
    Ccp f;
    checkViews(f, true);
}

TEST(LayerAnalysis, BackKeyFiresBeforeAnyTap) {
    Hcp f;
    f.app.add("3DmodelsMenu", [](Screen&) {});
    f.app.engine.setAndroid(true);
    f.app.input.setBackHeld(true);
    Ref<Object> sphere = *f.spheres[1];
    f.tapOn(1);
    EXPECT_EQ(f.app.screen().name(), "3DmodelsMenu");
}

}  // namespace
}  // namespace atomscope
