#include <gtest/gtest.h>

#include "support/run_app.h"

namespace atomscope {
namespace {

using testing::objectJson;
using testing::runHeadless;

TEST(HeadlessRunner, DrivesRealScreensThroughUserActions) {
    const auto run = runHeadless(R"(# start at the main menu, open benzene
dump
click ModelsMenuButton
set HydrocarbonDropdown 3
frames
dump
touch 0 600 300
frames
touch 0 660 300
frames
dump
android on
key escape down
frames
dump
)");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto dumps = testing::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 4u) << run.out;
    EXPECT_NE(dumps[0].find("\"screen\":\"MainMenu\""), std::string::npos);
    EXPECT_NE(dumps[1].find("\"screen\":\"AROMATICS\""), std::string::npos);
    EXPECT_NE(dumps[1].find("\"fov\":45"), std::string::npos);
    // One finger dragging right turns benzene: its rotation changed.
    const std::string before = objectJson(dumps[1], "Benzene"), after = objectJson(dumps[2], "Benzene");
    ASSERT_FALSE(before.empty());
    EXPECT_NE(before, after);
    // The back key leads to the 3D models menu.
    EXPECT_NE(dumps[3].find("\"screen\":\"3DmodelsMenu\""), std::string::npos);
}

struct ScriptErrorCase {
    const char* script;
    const char* message;
};

class HeadlessRunnerErrors : public ::testing::TestWithParam<ScriptErrorCase> {};

TEST_P(HeadlessRunnerErrors, StopWithExitStatus2NamingTheLine) {
    const auto run = runHeadless(GetParam().script);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find(GetParam().message), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadlessRunnerErrors,
                         ::testing::Values(ScriptErrorCase{"frames\njump 3\n", "line 2: unknown command 'jump'"},
                                           ScriptErrorCase{"pointer 10 ten\n", "line 1: bad number 'ten'"},
                                           ScriptErrorCase{"frames 2.5\n", "line 1: bad whole number '2.5'"},
                                           ScriptErrorCase{"\n\nclick \"No Such\"\n",
                                                           "line 3: no shown object named \"No Such\""},
                                           ScriptErrorCase{"set Title 3\n", "line 1: \"Title\" is no slider, dropdown or text field"},
                                           // A text field takes any text; a slider only numbers.
                                           ScriptErrorCase{"screen ALKANES\nframes\nset Slider many\n",
                                                           "line 3: bad number 'many'"},
                                           ScriptErrorCase{"key space down\n", "line 1: unknown key 'space'"},
                                           ScriptErrorCase{"click \"open\n", "line 1: unterminated quoted name"}));

TEST(HeadlessRunner, CommandLineErrorsAndUnknownScreens) {
    EXPECT_EQ(runHeadless("", "--screen Nowhere").status, 2);
    EXPECT_EQ(runHeadless("", "--size 12by4").status, 2);
    const auto run = runHeadless("dump\n", "--screen AROMATICS --size 800x600");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\"screen\":\"AROMATICS\""), std::string::npos);
}

}  // namespace
}  // namespace atomscope

namespace atomscope {
namespace {

// As in the window, a finger presses a button where it lands and releases
// it where it lifts, also within one frame.
TEST(HeadlessRunner, AFingerPressesButtons) {
    for (const char* tap : {"touch 0 428 470\nframes 2\nuntouch 0\n", "touch 0 428 470\nuntouch 0\n"}) {
        const auto run = testing::runHeadless(std::string("frames\n") + tap + "frames 3\ndump\n");
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("\"screen\":\"3DmodelsMenu\""), std::string::npos) << tap;
    }
}

TEST(HeadlessRunner, LeavingTheAppEndsTheScript) {
    const auto run = testing::runHeadless("dump\nandroid on\nkey escape down\nframes 3\ndump\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(testing::dumpLines(run.out).size(), 1u) << run.out;  // nothing after the back key on the main menu
}

}  // namespace
}  // namespace atomscope
