// A finger finds the creator's templates: a tap up to 20 dp beside the thin
// bond (or the atom) still makes a part, at phone and desktop sizes; a tap
// well away makes none.
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/widgets.h"
#include "screens/all_screens.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

TEST(CreatorScreen, TemplatesTakeATapTwentyDpOffCentre) {
    const struct {
        Vec2 size;
        float dp;
    } devices[] = {{{412, 915}, 1}, {{1082, 2402}, 2.625f}, {{1280, 720}, 1}};
    const struct {
        const char* templateName;
        const char* made;
    } templates[] = {{"new atom", "atom0"}, {"new bond", "bond0"}};
    for (const auto& device : devices)
        for (const auto& t : templates)
            for (Vec2 offset : {Vec2(20, 0), Vec2(-20, 0), Vec2(0, 20), Vec2(14, -14), Vec2(60, 0)}) {
                SCOPED_TRACE(std::string(t.templateName) + " at " + std::to_string(int(device.size.x)) + " offset " +
                             std::to_string(int(offset.x)) + "," + std::to_string(int(offset.y)));
                testing::TestApp app;
                registerAllScreens(app.registry);
                app.engine.setScreenSize(device.size);
                app.engine.setDp(device.dp);
                Screen& s = app.open("CreatorStudio");
                app.frame();
                const auto centre = s.mainCamera()->worldToScreen(s.findAny(t.templateName)->position());
                ASSERT_TRUE(centre);
                app.tap(*centre + offset * device.dp);
                app.frame();
                const std::string selected = s.findAny("currentName")->get<Label>().text();
                if (glm::length(offset) <= 20.0f) EXPECT_EQ(selected, t.made);
                else EXPECT_NE(selected, t.made);
            }
}

}  // namespace
}  // namespace atomscope
