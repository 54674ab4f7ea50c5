// A file of many atoms opens as one batched model (content/molecule_model.h):
// a handful of objects whatever its size, and still the atoms a student
// taps, measures and looks at, in every style.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "content/molecule_model.h"
#include "platform/camera.h"
#include "platform/renderer.h"
#include "platform/widgets.h"
#include "screens/all_screens.h"
#include "support/test_app.h"
#include "viewing/measurement.h"
#include "viewing/molecule_file_viewer.h"

namespace atomscope {
namespace {

// side³ carbons 1.5 Å apart on a cubic grid; bond perception joins neighbours.
std::string gridXyz(int side) {
    std::string text = std::to_string(side * side * side) + "\ngrid\n";
    char line[64];
    for (int i = 0; i < side * side * side; ++i) {
        std::snprintf(line, sizeof line, "C %.3f %.3f %.3f\n", 1.5f * static_cast<float>(i % side),
                      1.5f * static_cast<float>(i / side % side), 1.5f * static_cast<float>(i / (side * side)));
        text += line;
    }
    return text;
}

class LargeModel : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllScreens(app.registry);
        app.open("MainMenu");
        app.engine.openFile({"grid.xyz", {}, gridXyz(8)});
        app.frame(3);
        ASSERT_EQ(app.screen().name(), "MyMolecule");
    }
    MoleculeFileViewer& viewer() { return app.screen().findAny("Viewer")->get<MoleculeFileViewer>(); }
    Object& model() { return viewer().current.get(); }
    const ImpostorBatch& batch() { return model().get<ImpostorBatch>(); }
    // Atom indices by their centre's depth from the eye, nearest first.
    std::vector<int> atomsNearestFirst() {
        const Mat4 view = app.screen().mainCamera()->view() * model().worldMatrix();
        std::vector<int> order(batch().spheres.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return (view * Vec4(batch().spheres[a].centre, 1)).z < (view * Vec4(batch().spheres[b].centre, 1)).z;
        });
        return order;
    }
    void tapAtom(int index) {
        const Vec3 world = Vec3(model().worldMatrix() * Vec4(batch().spheres[index].centre, 1.0f));
        const auto pixel = app.screen().mainCamera()->worldToScreen(world);
        ASSERT_TRUE(pixel.has_value());
        app.tap(*pixel);
        app.frame(2);
    }
    std::string text(const char* label) { return app.screen().findAny(label)->get<Label>().text(); }
    int objectsNamed(const std::string& name) {
        int n = 0;
        for (const Object* o : model().children()) n += o->name() == name;
        return n;
    }

    testing::TestApp app;
};

TEST_F(LargeModel, IsOneBatchOfItsAtomsAndSticksInEveryStyle) {
    // "512 atoms · N bonds": single bonds, one stick each.
    const std::string details = text("Details");
    ASSERT_EQ(details.rfind("512 atoms \xC2\xB7 ", 0), 0u) << details;
    const std::size_t bonds = std::stoul(details.substr(std::string("512 atoms \xC2\xB7 ").size()));
    EXPECT_GT(bonds, 500u);
    EXPECT_EQ(batch().spheres.size(), 512u);
    EXPECT_EQ(batch().sticks.size(), bonds);
    EXPECT_TRUE(model().children().empty());
    EXPECT_LT(app.screen().objects().size(), 100u);
    // The model is framed whole: its radius reaches the grid's far corners.
    EXPECT_NEAR(modelRadius(model()), std::sqrt(3.0f) * 1.5f * 3.5f + atomRadius("C"), 1e-3f);
    viewer().showSpaceFilling();
    EXPECT_EQ(batch().spheres.size(), 512u);
    EXPECT_EQ(batch().sticks.size(), 0u);
    EXPECT_NEAR(batch().spheres.front().radius, atomRadius("C", ModelStyle::spaceFilling()), 1e-6f);
    viewer().showSticks();
    EXPECT_EQ(batch().sticks.size(), bonds);
}

TEST_F(LargeModel, TappedAtomsShowTheirShapeAndAreMeasuredByTheirNames) {
    const std::vector<int> near = atomsNearestFirst();
    const int corner = near[0], next = near[1];
    tapAtom(corner);
    const std::string name = "C" + std::to_string(corner + 1);
    EXPECT_EQ(text("Shape").rfind("Shape of " + name + ": ", 0), 0u) << text("Shape");
    EXPECT_EQ(objectsNamed(name), 0);  // looking at an atom's shape leaves no object behind

    auto& measure = app.screen().findAny("Measure")->get<Toggle>();
    measure.setOn(true);
    tapAtom(corner);
    tapAtom(corner);  // a second tap on the same atom changes nothing
    tapAtom(next);
    EXPECT_EQ(text("Measurement"), name + "\xE2\x80\x93" + "C" + std::to_string(next + 1) + "  1.50 \xC3\x85");
    // One stand-in an atom, however often it is tapped.
    EXPECT_EQ(objectsNamed(name), 1);
    EXPECT_EQ(app.screen().findAny("Measuring")->get<Measurement>().selected().size(), 2u);
    // A ray past the model hits nothing: the selection clears.
    app.tap({5.0f, 300.0f});
    app.frame(2);
    EXPECT_NE(text("Measurement").find("Tap atoms"), std::string::npos) << text("Measurement");
}

}  // namespace
}  // namespace atomscope
