// A file of many atoms opens as one batched model (content/molecule_model.h):
// a handful of objects whatever its size, and still the atoms a student
// taps, measures and looks at, in every style.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "content/molecule_model.h"
#include "content/molfile_writer.h"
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

// The same grid as a molfile, with a formal charge on the atoms `charges` names (by index).
std::string chargedGrid(int side, const std::vector<std::pair<int, int>>& charges) {
    Molecule m;
    m.title = "charged grid";
    for (int i = 0; i < side * side * side; ++i)
        m.atoms.push_back({"C", 1.5f * Vec3(i % side, i / side % side, i / (side * side))});
    for (const auto& [atom, charge] : charges) m.atoms[static_cast<std::size_t>(atom)].charge = charge;
    return writeMolfile(m);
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

// A large file's charges are marked as a small file's are: on the atom that
// carries them, beside its centre and nearer it than any other atom's,
// hidden while other atoms stand in front of it.
TEST_F(LargeModel, MarksTheChargesOfItsAtoms) {
    // Every atom of the block's surface (296), + and − in turn, and one buried in it.
    constexpr int kCentre = 4 * 64 + 4 * 8 + 4;
    std::vector<std::pair<int, int>> charges{{kCentre, 2}};
    for (int i = 0; i < 512; ++i) {
        const int x = i % 8, y = i / 8 % 8, z = i / 64;
        if (std::min({x, y, z}) == 0 || std::max({x, y, z}) == 7) charges.push_back({i, i % 2 == 0 ? 1 : -1});
    }
    app.engine.openFile({"charged.mol", {}, chargedGrid(8, charges)});
    app.frame(3);
    viewer().showSpaceFilling();  // atoms that overlap: the centre is hidden from every side
    app.frame(2);
    ASSERT_EQ(batch().spheres.size(), 512u);
    const auto mark = [&](int atom) { return app.screen().findAny("Molecule charge " + std::to_string(atom + 1)); };
    ASSERT_TRUE(mark(kCentre));
    EXPECT_EQ(mark(kCentre)->get<Label>().text(), "2+");
    EXPECT_EQ(mark(0)->get<Label>().text(), "+");
    EXPECT_EQ(mark(7)->get<Label>().text(), "\xE2\x88\x92");
    EXPECT_EQ(text("FileMessage").find("Charges"), std::string::npos) << text("FileMessage");
    const Camera& cam = *app.screen().mainCamera();
    int beside = 0;
    for (int turn = 0; turn < 12; ++turn) {
        model().setLocalRotation(glm::angleAxis(0.53f * static_cast<float>(turn), glm::normalize(Vec3(1, 2, 0.5f))));
        app.frame();
        const std::string where = "turn " + std::to_string(turn);
        const Object* nearest = mark(atomsNearestFirst().front());
        ASSERT_TRUE(nearest) << where;
        EXPECT_TRUE(nearest->shown()) << where;
        EXPECT_FALSE(mark(kCentre)->shown()) << where;
        for (const auto& [atom, charge] : charges) {
            const Object* m = mark(atom);
            ASSERT_TRUE(m) << atom;
            if (!m->shown()) continue;
            const auto centreOf = [&](std::size_t i) {
                return cam.worldToScreen(Vec3(model().worldMatrix() * Vec4(batch().spheres[i].centre, 1.0f)));
            };
            const auto own = centreOf(static_cast<std::size_t>(atom));
            ASSERT_TRUE(own) << where;
            const float mine = glm::distance(Vec2(m->position()), *own);
            beside += mine > 0.5f;
            for (std::size_t i = 0; i < batch().spheres.size(); ++i)
                if (static_cast<int>(i) != atom)
                    if (const auto p = centreOf(i)) {
                        EXPECT_LE(mine, glm::distance(Vec2(m->position()), *p) + 0.01f) << where << ": " << m->name() << " nearer C" << i + 1;
                    }
        }
    }
    EXPECT_GT(beside, 0);
}

// Charges on more atoms than marks may stand on: none is marked, and the
// message says why.
TEST_F(LargeModel, SaysWhenItsChargedAtomsAreTooManyToMark) {
    std::vector<std::pair<int, int>> charges;
    for (int i = 0; i < 512; ++i) charges.push_back({i, i % 2 == 0 ? 1 : -1});
    app.engine.openFile({"charged.mol", {}, chargedGrid(8, charges)});
    app.frame(3);
    EXPECT_EQ(app.screen().findAny("Molecule charge 1"), nullptr);
    EXPECT_NE(text("FileMessage").find("Charges are marked on up to 300 atoms; this molecule has 512 charged atoms"), std::string::npos)
        << text("FileMessage");
}

}  // namespace
}  // namespace atomscope
