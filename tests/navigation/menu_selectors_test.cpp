#include <gtest/gtest.h>

#include "navigation/menu_selectors.h"
#include "navigation/screen_names.h"
#include "platform/camera.h"
#include "platform/renderer.h"
#include "platform/widgets.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

// Every screen name the menus can open exists as an empty screen, so a load
// shows in the screen's name.
void addTargets(testing::TestApp& app) {
    for (const char* name :
         {screens::kMainMenu, screens::kModelsMenu, screens::kAlkanes, screens::kAlkenes, screens::kAlkynes,
          screens::kAromatics, screens::kCyclohexane, screens::kNitrogenOxyAcids, screens::kPhosphorusOxyAcids,
          screens::kNitrogenOxides, screens::kSulphurMolecules, screens::kXenonMolecules, screens::kEthers,
          screens::kBiomolecules, screens::kMarkownikoffRule, screens::kGrignardReagentFormation, screens::kSN2Reaction})
        app.add(name, [](Screen&) {});
}

TEST(ModelsMenu, DropdownIndexOpensItsCatalogue) {
    struct Case {
        const char* dropdown;
        int index;
        const char* opens;  // nullptr: stays
    };
    const Case cases[] = {
        {"HydrocarbonDropdown", 0, "ALKANES"},         {"HydrocarbonDropdown", 1, "ALKENES"},
        {"HydrocarbonDropdown", 2, "ALKYNES"},         {"HydrocarbonDropdown", 3, "AROMATICS"},
        {"HydrocarbonDropdown", 4, "Cyclohexane"},     {"HydrocarbonDropdown", 5, nullptr},
        {"HydrocarbonDropdown", -1, nullptr},          {"InorganicDropdown", 0, "Nitrogen Oxy-Acids"},
        {"InorganicDropdown", 1, "Phosphorus Oxy-Acids"}, {"InorganicDropdown", 2, "N-Oxides"},
        {"InorganicDropdown", 3, "S_Molecules"},       {"InorganicDropdown", 4, "Xe- molecules"},
        {"InorganicDropdown", 7, nullptr},
    };
    for (const Case& c : cases) {
        testing::TestApp app;
        addTargets(app);
        Ref<ModelsMenuScript> menu;
        app.add("menu", [&](Screen& s) {
            menu = s.create("menu").add<ModelsMenuScript>();
            for (const char* name : {"HydrocarbonDropdown", "InorganicDropdown"}) {
                auto& d = s.create(name).add<Dropdown>(std::vector<std::string>(5, "entry"), 99);
                const bool hydrocarbon = std::string(name) == "HydrocarbonDropdown";
                d.onValueChanged.push_back(bind(menu, hydrocarbon ? &ModelsMenuScript::onHydrocarbonDropChange
                                                                  : &ModelsMenuScript::onInorganicDropChange));
            }
        });
        app.open("menu");
        app.engine.pickDropdown(*app.screen().findAny(c.dropdown), c.index);
        app.frame();
        EXPECT_EQ(app.screen().name(), c.opens ? c.opens : "menu") << c.dropdown << " " << c.index;
    }
}

TEST(ModelsMenu, MissingDropdownOpensNothing) {
    testing::TestApp app;
    addTargets(app);
    Ref<ModelsMenuScript> menu;
    app.add("menu", [&](Screen& s) { menu = s.create("menu").add<ModelsMenuScript>(); });
    app.open("menu");
    EXPECT_THROW(menu->onHydrocarbonDropChange(), MissingReference);
    app.frame();
    EXPECT_EQ(app.screen().name(), "menu");
}

// Cubes in a row in front of the camera, named by the test.
template <class Selection>
struct CubeMenu {
    testing::TestApp app;
    Camera* camera = nullptr;
    std::vector<Object*> cubes;
    explicit CubeMenu(std::vector<std::string> names) {
        addTargets(app);
        app.add("cubes", [this, names](Screen& s) {
            Object& cam = s.create("cam");
            cam.setPosition({0, 0, -10});
            camera = &cam.add<Camera>();
            s.setMainCamera(*camera);
            s.create("selection").add<Selection>();
            for (std::size_t i = 0; i < names.size(); ++i) {
                Object& cube = s.create(names[i]);
                cube.setPosition({-3.0f + 2.0f * static_cast<float>(i), 0, 0});
                cube.add<Collider>(Collider::box());
                cubes.push_back(&cube);
            }
        });
        app.open("cubes");
    }
    Vec2 pixelOf(std::size_t i) const { return *camera->worldToScreen(cubes[i]->position()); }
};

TEST(MoleculeCubes, ExactNamesOpenTheirScreens) {
    const std::pair<const char*, const char*> cases[] = {{"sulphur cube", "S_Molecules"},
                                                         {"xenon cube", "Xe- molecules"},
                                                         {"ethers cube", "Ethers"},
                                                         {"biomolecules cube", "Biomolecules"},
                                                         {"Sulphur cube", nullptr},
                                                         {"xenon  cube", nullptr},
                                                         {"sn2 cube", nullptr}};
    for (auto [name, opens] : cases) {
        CubeMenu<ProMoleculesSelection> m({name});
        m.app.tap(m.pixelOf(0));
        EXPECT_EQ(m.app.screen().name(), opens ? opens : "cubes") << name;
    }
}

TEST(MoleculeCubes, CastsOnlyInTheFrameOfAPressAndIgnoresWidgets) {
    CubeMenu<ProMoleculesSelection> m({"ethers cube"});
    m.app.input.pointerMoved(m.pixelOf(0));
    m.app.frame(3);  // no press: no cast
    EXPECT_EQ(m.app.screen().name(), "cubes");
    Object& cover = m.app.screen().create("cover");
    cover.setPosition(Vec3(m.pixelOf(0), 0));
    cover.add<Button>("over the cube");
    m.app.tap(m.pixelOf(0));  // a widget in front does not stop it
    EXPECT_EQ(m.app.screen().name(), "Ethers");
}

TEST(ReactionCubes, TheLastPressIsCastAgainEveryFrame) {
    CubeMenu<ReactionMenuSelection> m({"grignard cube"});
    Object& cube = *m.cubes[0];
    const Vec2 empty = m.pixelOf(0) + Vec2(0, 200);
    m.app.tap(empty);  // hits nothing
    m.app.frame(2);
    EXPECT_EQ(m.app.screen().name(), "cubes");
    // The cube comes to lie on the stored ray: its screen opens without a press.
    const Ray r = m.camera->screenPointToRay(empty);
    cube.setPosition(r.origin + r.direction * 10.0f);
    m.app.frame();
    EXPECT_EQ(m.app.screen().name(), "GrignardReagentFormation");
}

TEST(ReactionCubes, ZeroRayBeforeTheFirstPressHitsNothing) {
    CubeMenu<ReactionMenuSelection> m({"sn2 cube"});
    m.cubes[0]->setPosition({0, 0, 0});  // even a cube at the origin
    m.app.frame(3);
    EXPECT_EQ(m.app.screen().name(), "cubes");
    m.app.tap(m.pixelOf(0));
    EXPECT_EQ(m.app.screen().name(), "SN2_reaction");
}

TEST(CubeMenus, BackKeyLeavesBeforeATapIsHandled) {
    CubeMenu<ProMoleculesSelection> molecules({"sulphur cube"});
    molecules.app.engine.setAndroid(true);
    molecules.app.input.setBackHeld(true);
    molecules.app.tap(molecules.pixelOf(0));
    EXPECT_EQ(molecules.app.screen().name(), "3DmodelsMenu");

    CubeMenu<ReactionMenuSelection> reactions({"sn2 cube"});
    reactions.app.engine.setAndroid(true);
    reactions.app.input.setBackHeld(true);
    reactions.app.tap(reactions.pixelOf(0));
    EXPECT_EQ(reactions.app.screen().name(), "MainMenu");
}

}  // namespace
}  // namespace atomscope
