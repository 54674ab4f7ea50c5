// The help panel every screen has: its text, and how it opens and closes.
#include <gtest/gtest.h>

#include "screens/all_screens.h"
#include "screens/help_texts.h"
#include "support/run_app.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

using testing::dumpLines;
using testing::jsonField;
using testing::objectJson;
using testing::runHeadless;

TEST(Help, EveryScreenHasItsTextBehindItsHelpButton) {
    testing::TestApp app;
    registerAllScreens(app.registry);
    const auto names = app.registry.names();
    ASSERT_GT(names.size(), 20u);
    for (const std::string& name : names) {
        const std::string text = helpText(name);
        EXPECT_GT(text.size(), 60u) << name;
        Screen& screen = app.open(name);
        ASSERT_NE(screen.findAny("Help"), nullptr) << name;
        EXPECT_EQ(screen.findAny("HelpText")->get<Label>().text(), text) << name;
        EXPECT_FALSE(screen.findAny("HelpVeil")->shown()) << name;
        app.frame(2);
    }
    EXPECT_EQ(app.engine.failures().total(), 0) << app.engine.failures().report();
    EXPECT_TRUE(helpText("NoSuchScreen").empty());
}

std::string shown(const std::string& dump, const char* object) { return jsonField(objectJson(dump, object), "shown"); }

TEST(Help, ATapClosesItWithoutPressingWhatLiesUnder) {
    // The tap lands where the back button is: the help closes, the screen stays.
    const auto run = runHeadless("click Help\ndump\ntap 80 680\nframes 5\ndump\n", "--screen PeriodicTable");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto dumps = dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(shown(dumps[0], "HelpVeil"), "true");
    EXPECT_EQ(shown(dumps[0], "HelpPanel"), "true");
    EXPECT_EQ(shown(dumps[1], "HelpVeil"), "false");
    EXPECT_EQ(jsonField(dumps[1], "screen"), "\"PeriodicTable\"");
}

TEST(Help, TheBackKeyClosesTheHelpFirst) {
    // A long press closes the help and goes no further; the next press leads back.
    const std::string close = "android on\nclick Help\nkey escape down\nframes 10\ndump\nkey escape up\nframes\n";
    const auto viewer = runHeadless(close + "dump\nkey escape down\nframes 1\ndump\n", "--screen ALKANES");
    ASSERT_EQ(viewer.status, 0) << viewer.out;
    const auto dumps = dumpLines(viewer.out);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(jsonField(dumps[0], "screen"), "\"ALKANES\"");
    EXPECT_EQ(shown(dumps[0], "HelpVeil"), "false");
    EXPECT_EQ(jsonField(dumps[1], "screen"), "\"ALKANES\"");
    EXPECT_EQ(jsonField(dumps[2], "screen"), "\"3DmodelsMenu\"");

    // On the main menu the back key would leave the app: with the help open it
    // only closes the help.
    const auto root = runHeadless(close + "dump\n", "--screen MainMenu");
    ASSERT_EQ(root.status, 0) << root.out;
    ASSERT_EQ(dumpLines(root.out).size(), 2u) << root.out;
    EXPECT_EQ(shown(dumpLines(root.out)[1], "HelpVeil"), "false");
}

}  // namespace
}  // namespace atomscope
