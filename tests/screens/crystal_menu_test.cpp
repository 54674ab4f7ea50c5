// The layer menu of the close-packed screens opens clear of the crystal, so
// the next taps reach layers, not menu buttons: at phone and desktop sizes,
// after a tap on each of a table of layers, no sphere's centre lies under it.
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/renderer.h"
#include "screens/all_screens.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

TEST(CrystalScreens, TheLayerMenuNeverCoversTheCrystal) {
    const struct {
        Vec2 size;
        float dp;
    } devices[] = {{{412, 915}, 1}, {{1082, 2402}, 2.625f}, {{915, 412}, 1}, {{1280, 720}, 1}, {{360, 640}, 1}};
    for (const auto& device : devices)
        for (const char* name : {"HCPStructure", "CCPStructure"}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(int(device.size.x)) + "x" + std::to_string(int(device.size.y)));
            testing::TestApp app;
            registerAllScreens(app.registry);
            app.engine.setScreenSize(device.size);
            app.engine.setDp(device.dp);
            Screen& s = app.open(name);
            app.frame();
            const Camera& camera = *s.mainCamera();
            std::vector<Object*> spheres;
            for (Object* o : s.objects())
                if (o->name().starts_with("layer ") && o->shown()) spheres.push_back(o);
            int tapped = 0;
            for (std::size_t i = 0; i < spheres.size(); i += 7) {
                const auto pixel = camera.worldToScreen(spheres[i]->position());
                if (!pixel || app.engine.widgetAt(*pixel)) continue;
                const auto hit = s.raycast(camera.screenPointToRay(*pixel));
                if (!hit || !hit->object->name().starts_with("layer ")) continue;
                app.tap(*pixel);
                app.frame();
                ++tapped;
                const Rect menu = s.findAny("ClickMenu")->get<Panel>().rect();
                for (Object* sphere : spheres) {
                    const auto at = camera.worldToScreen(sphere->position());
                    ASSERT_TRUE(at);
                    EXPECT_FALSE(menu.contains(*at)) << sphere->name() << " under the menu";
                }
                EXPECT_GE(menu.min.x, 0.0f);
                EXPECT_GE(menu.min.y, 0.0f);
                EXPECT_LE(menu.max.x, device.size.x);
            }
            EXPECT_GE(tapped, 3);
        }
}

}  // namespace
}  // namespace atomscope
