// The desktop's keyboard shortcuts, pressed through the headless runner.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/math.h"
#include "support/run_app.h"

namespace atomscope {
namespace {

using testing::dumpLines;
using testing::jsonField;
using testing::objectJson;
using testing::runHeadless;

Quat rotationOf(const std::string& dump, const char* object) {
    float x = 0, y = 0, z = 0, w = 1;
    std::sscanf(jsonField(objectJson(dump, object), "rotation").c_str(), "[%f,%f,%f,%f]", &x, &y, &z, &w);
    return {w, x, y, z};
}
float fov(const std::string& dump) { return std::stof(jsonField(dump, "fov")); }

// The turn from one dump to the next as a world axis and degrees.
std::pair<Vec3, float> turnBetween(const std::string& before, const std::string& after) {
    const Quat q = rotationOf(after, "Methane") * glm::inverse(rotationOf(before, "Methane"));
    return {glm::axis(q), glm::degrees(glm::angle(q))};
}

TEST(KeyboardShortcuts, ArrowsTurnPlusAndMinusZoomRResets) {
    // Half a second of each key at 60 frames a second.
    const auto hold = [](const char* key) {
        return std::string("key ") + key + " down\nframes 30\nkey " + key + " up\nframes\ndump\n";
    };
    const auto run = runHeadless("frames\ndump\n" + hold("left") + hold("up") + hold("plus") + hold("minus") +
                                     hold("minus") + hold("r"),
                                 "--screen ALKANES");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto d = dumpLines(run.out);
    ASSERT_EQ(d.size(), 7u);
    const auto [leftAxis, leftDegrees] = turnBetween(d[0], d[1]);
    EXPECT_NEAR(leftDegrees, 45.0f, 2.0f);
    EXPECT_NEAR(std::abs(leftAxis.y), 1.0f, 1e-3f);
    const auto [upAxis, upDegrees] = turnBetween(d[1], d[2]);
    EXPECT_NEAR(upDegrees, 45.0f, 2.0f);
    EXPECT_NEAR(std::abs(upAxis.x), 1.0f, 1e-3f);
    EXPECT_LT(fov(d[3]), fov(d[2]) * 0.8f);  // + zooms in
    EXPECT_NEAR(fov(d[4]), fov(d[2]), 0.5f);  // − undoes it
    EXPECT_GT(fov(d[5]), fov(d[2]) * 1.2f);
    // R: the start view again.
    EXPECT_NEAR(fov(d[6]), fov(d[0]), 1e-3f);
    EXPECT_NEAR(turnBetween(d[0], d[6]).second, 0.0f, 0.5f);
}

TEST(KeyboardShortcuts, BackspaceGoesBackOneScreenAPress) {
    const auto run = runHeadless("key backspace down\nframes 5\ndump\nkey backspace up\nframes\nkey backspace down\n"
                                 "frames\nkey backspace up\nframes\ndump\nkey backspace down\nframes\nkey backspace up\n"
                                 "frames\ndump\n",
                                 "--screen ALKANES");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto d = dumpLines(run.out);
    ASSERT_EQ(d.size(), 3u);  // the app stays open on its root screen
    EXPECT_EQ(jsonField(d[0], "screen"), "\"3DmodelsMenu\"");  // held for five frames: one step
    EXPECT_EQ(jsonField(d[1], "screen"), "\"MainMenu\"");
    EXPECT_EQ(jsonField(d[2], "screen"), "\"MainMenu\"");

    // With the help open, Backspace closes it first.
    const auto help = runHeadless("click Help\nkey backspace down\nframes\nkey backspace up\nframes\ndump\n",
                                  "--screen ALKANES");
    ASSERT_EQ(help.status, 0) << help.out;
    ASSERT_EQ(dumpLines(help.out).size(), 1u);
    EXPECT_EQ(jsonField(dumpLines(help.out)[0], "screen"), "\"ALKANES\"");
    EXPECT_EQ(jsonField(objectJson(dumpLines(help.out)[0], "HelpVeil"), "shown"), "false");
}

}  // namespace
}  // namespace atomscope
