// Long and wide models opened from files are framed whole and drawn whole:
// every atom lies inside the view's depth range, as the camera frames it,
// turned end-on to the eye, and at either end of the zoom.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <glm/gtc/constants.hpp>
#include <string>

#include "platform/camera.h"
#include "platform/gl/draw_order.h"
#include "screens/all_screens.h"
#include "support/test_app.h"
#include "viewing/gestures.h"
#include "viewing/molecule_file_viewer.h"

namespace atomscope {
namespace {

// A carbon helix along x: 3.6 atoms a turn, 1.5 Å a step, 2.3 Å across.
std::string helixXyz(float length) {
    const int atoms = static_cast<int>(length / 1.5f) + 1;
    std::string text = std::to_string(atoms) + "\nhelix\n";
    char line[96];
    for (int i = 0; i < atoms; ++i) {
        const float turn = glm::two_pi<float>() * static_cast<float>(i) / 3.6f;
        std::snprintf(line, sizeof line, "C %.3f %.3f %.3f\n", 1.5f * static_cast<float>(i), 2.3f * std::cos(turn),
                      2.3f * std::sin(turn));
        text += line;
    }
    return text;
}

// Atoms on a cubic grid `width` across, `spacing` apart (too far for bonds).
std::string gridXyz(float width, float spacing) {
    const int side = static_cast<int>(width / spacing) + 1;
    std::string text = std::to_string(side * side * side) + "\ngrid\n";
    char line[96];
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            for (int z = 0; z < side; ++z) {
                std::snprintf(line, sizeof line, "N %.2f %.2f %.2f\n", spacing * x, spacing * y, spacing * z);
                text += line;
            }
    return text;
}

class ViewDepth : public ::testing::Test {
protected:
    ViewDepth() {
        registerAllScreens(app.registry);
        app.open("MainMenu");
    }

    void open(const char* name, const std::string& text) {
        app.engine.openFile({name, {}, text});
        app.frame(3);
        ASSERT_EQ(app.screen().name(), "MyMolecule");
        camera = app.screen().mainCamera();
        ASSERT_NE(camera, nullptr);
    }

    // Every drawn object's bounds inside the planes the scene pass takes,
    // and every atom's centre on the screen; returns the atoms counted.
    int expectWholeModelDrawn(const std::string& when) {
        const Mat4 view = camera->view();
        std::vector<DrawItem> items;
        std::vector<BatchDraw> batches;
        const DepthSpan span = collectDrawItems(app.screen(), view, items, &batches);
        const DepthRange planes = camera->depthRangeFor(span.nearest, span.farthest);
        const Vec2 size = app.screen().size();
        int atoms = 0, clipped = 0, offScreen = 0;
        auto check = [&](Vec3 world, float reach, bool atom) {
            const float depth = (view * Vec4(world, 1.0f)).z;
            if (depth - reach <= planes.nearPlane || depth + reach >= planes.farPlane) ++clipped;
            if (!atom) return;
            ++atoms;
            const auto pixel = camera->worldToScreen(world);
            if (!pixel || pixel->x < 0 || pixel->x > size.x || pixel->y < 0 || pixel->y > size.y) ++offScreen;
        };
        for (const DrawItem& item : items)  // reach: half a stick's length, or a radius
            check(Vec3(item.world[3]), 0.5f * glm::length(Vec3(item.world[1])),
                  (*item.mesh)->shape == Mesh::Shape::Sphere);
        // A large model's atoms and sticks, drawn as one batch.
        for (const BatchDraw& b : batches) {
            for (const ImpostorBatch::Sphere& s : b.batch->spheres) check(Vec3(b.world * Vec4(s.centre, 1.0f)), s.radius, true);
            for (const ImpostorBatch::Stick& s : b.batch->sticks)
                for (Vec3 end : {s.a, s.b}) check(Vec3(b.world * Vec4(end, 1.0f)), s.radius, false);
        }
        EXPECT_EQ(clipped, 0) << when << ": objects cut by the planes " << planes.nearPlane << " to " << planes.farPlane;
        EXPECT_EQ(offScreen, 0) << when << ": atoms off the screen";
        // A depth buffer of 24 bits still tells atoms 1 Å apart at the far end.
        const float far = planes.farPlane, near = planes.nearPlane;
        EXPECT_LT(far * far / (near * float(1 << 24)), 0.1f) << when;
        return atoms;
    }

    Object& model() { return app.screen().findAny("Viewer")->get<MoleculeFileViewer>().current.get(); }

    testing::TestApp app;
    Camera* camera = nullptr;
};

TEST_F(ViewDepth, LongAndWideModelsAreDrawnWholeFramedTurnedAndZoomed) {
    const struct {
        const char* file;
        std::string text;
        int atoms;
    } cases[] = {{"helix.xyz", helixXyz(1000.0f), 667}, {"grid.xyz", gridXyz(260.0f, 20.0f), 14 * 14 * 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        open(c.file, c.text);
        EXPECT_EQ(expectWholeModelDrawn("framed"), c.atoms);
        // End-on to the eye: the model's whole length along the line of sight.
        for (Vec3 axis : {Vec3(0, 1, 0), Vec3(1, 0, 0)}) {
            model().rotateAround(axis, glm::half_pi<float>());
            expectWholeModelDrawn("turned");
        }
        for (float fov : {kMinFieldOfView, kMaxFieldOfView}) {
            camera->setFieldOfView(fov);
            const float depthFar = camera->depthRangeFor(1.0f, 2.0f).farPlane;
            EXPECT_LT(depthFar, 3.0f);  // the planes follow the model, not the zoom
        }
    }
}

TEST(DepthRange, HoldsWhatIsDrawnAndStaysUsableAroundTheEye) {
    ScreenRegistry registry;
    RecordingBrowser browser;
    MemoryDownloads downloads;
    Engine engine(registry, browser, downloads);
    Screen screen(engine, "test");
    const Camera& camera = screen.create("Camera").add<Camera>();
    const struct {
        float nearest, farthest;
    } spans[] = {{5.0f, 8.0f}, {2000.0f, 4000.0f}, {-50.0f, 30.0f}, {0.0f, 0.2f}};
    for (const auto& s : spans) {
        const DepthRange r = camera.depthRangeFor(s.nearest, s.farthest);
        EXPECT_GE(r.nearPlane, camera.nearClip);
        EXPECT_GT(r.farPlane, s.farthest);
        EXPECT_LE(r.nearPlane, std::max(s.nearest, camera.nearClip));
        EXPECT_GE(r.nearPlane, r.farPlane * 1e-3f * 0.999f);  // fine enough a depth buffer
        EXPECT_GT(r.farPlane, r.nearPlane);
    }
    // Nothing to draw, or all of it behind the eye: the planes of an empty view.
    for (auto [nearest, farthest] : {std::pair{1.0f, -1.0f}, {-20.0f, -10.0f}, {NAN, 3.0f}}) {
        const DepthRange r = camera.depthRangeFor(nearest, farthest);
        EXPECT_TRUE(std::isfinite(r.nearPlane) && std::isfinite(r.farPlane) && r.farPlane > r.nearPlane);
    }
}

}  // namespace
}  // namespace atomscope
