// The frame loop over a screen's objects takes each object's renderer,
// widget, camera, animation player and hit shape as the object knows them,
// and finds nothing by name: turning and zooming a model of any size makes
// no search by type (a dynamic cast an attachment) and no search by name (a
// text compare an object).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/camera.h"
#include "platform/gl/draw_order.h"
#include "screens/all_screens.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

// A chain of carbons 1.5 Å apart along a zigzag: bonded, drawn as balls and sticks.
std::string chainXyz(int atoms) {
    std::string text = std::to_string(atoms) + "\nchain\n";
    char line[64];
    for (int i = 0; i < atoms; ++i) {
        std::snprintf(line, sizeof line, "C %.3f %.3f 0\n", 1.25f * static_cast<float>(i), i % 2 ? 0.85f : 0.0f);
        text += line;
    }
    return text;
}

struct Searches {
    std::uint64_t byType = 0, byName = 0;
};

Searches now() { return {Object::typeSearches(), Screen::nameSearches()}; }

TEST(FrameLookups, TurningZoomingAndDrawingSearchNothingByTypeOrName) {
    for (const char* screen : {"AROMATICS", "MyMolecule", "Orbitals", "HCPStructure", "CreatorStudio"}) {
        SCOPED_TRACE(screen);
        testing::TestApp app;
        registerAllScreens(app.registry);
        if (std::string(screen) == "MyMolecule") {
            app.open("MainMenu");
            app.engine.openFile({"chain.xyz", {}, chainXyz(2000)});
        } else {
            app.open(screen);
        }
        app.input.touchMoved(0, {600, 300});
        app.frame(3);  // built, laid out, started
        ASSERT_EQ(app.screen().name(), screen);
        const Searches before = now();
        std::vector<DrawItem> items;
        std::vector<BatchDraw> batches;
        for (int i = 0; i < 20; ++i) {
            app.input.touchMoved(0, {600.0f + 5.0f * static_cast<float>(i), 300});  // a finger turning the model
            if (i % 4 == 3) app.input.scroll(i % 8 == 3 ? 1.0f : -1.0f);  // and the wheel zooming
            app.frame();
            const Camera* camera = app.screen().mainCamera();
            ASSERT_NE(camera, nullptr);
            collectDrawItems(app.screen(), camera->view(), items, &batches);  // the scene pass's walk
        }
        const Searches after = now();
        EXPECT_GT(items.size() + batches.size(), 0u);
        EXPECT_EQ(after.byType - before.byType, 0u);
        EXPECT_EQ(after.byName - before.byName, 0u);
    }
}

}  // namespace
}  // namespace atomscope
