#include <gtest/gtest.h>

#include "navigation/navigators.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

// Three screens in a chain, each with a back target: third -> second -> first.
struct BackNavigation : ::testing::Test {
    testing::TestApp app;
    void SetUp() override {
        app.add("first", [](Screen& s) { s.create("nav").add<ManuNavigator>().BackScene = "first"; });
        app.add("second", [](Screen& s) { s.create("back").add<BackButtonAndroid>().backScene = "first"; });
        app.add("third", [](Screen& s) { s.create("nav").add<ManuNavigator>().BackScene = "second"; });
        app.open("third");
    }
};

TEST_F(BackNavigation, OffAndroidTheBackKeyDoesNothing) {
    app.input.setBackHeld(true);
    app.frame(5);
    EXPECT_EQ(app.screen().name(), "third");
}

// A real press lasts several frames; one held for 30 is still one step,
// and the screen it reaches does not take it as a press of its own.
TEST_F(BackNavigation, AHeldKeyGoesBackOnceAndANewPressGoesOn) {
    app.engine.setAndroid(true);
    app.input.setBackHeld(true);
    app.frame(30);
    EXPECT_EQ(app.screen().name(), "second");
    app.input.setBackHeld(false);
    app.frame();
    app.input.setBackHeld(true);
    app.frame(3);
    EXPECT_EQ(app.screen().name(), "first");
}

// The app's root screen leads back to itself: there the back key leaves the
// app, on a press made there only, and never reloads the screen.
TEST(RootScreen, TheBackKeyLeavesTheAppFromTheMainMenuOnly) {
    testing::TestApp app;
    int builds = 0;
    app.add("MainMenu", [&builds](Screen& s) {
        ++builds;
        s.create("nav").add<ManuNavigator>().BackScene = "MainMenu";
    });
    app.add("table", [](Screen& s) { s.create("back").add<BackButtonAndroid>().backScene = "MainMenu"; });
    app.engine.setAndroid(true);
    app.open("table");
    app.input.setBackHeld(true);  // a long press from the table: one step
    app.frame(10);
    EXPECT_EQ(app.screen().name(), "MainMenu");
    EXPECT_EQ(builds, 1);  // loaded once, never again while the key stays down
    EXPECT_FALSE(app.engine.quitRequested());
    app.input.setBackHeld(false);
    app.frame();
    app.input.setBackHeld(true);  // a fresh press on the main menu
    app.frame();
    EXPECT_TRUE(app.engine.quitRequested());
    EXPECT_EQ(builds, 1);

    testing::TestApp desktop;  // off Android nothing happens
    desktop.add("MainMenu", [](Screen& s) { s.create("nav").add<ManuNavigator>().BackScene = "MainMenu"; });
    desktop.open("MainMenu");
    desktop.input.setBackHeld(true);
    desktop.frame(3);
    EXPECT_FALSE(desktop.engine.quitRequested());
}

TEST(Navigators, AnEmptyBackTargetLeavesTheBackKeyToTheScreen) {
    testing::TestApp app;
    app.add("viewer", [](Screen& s) { s.create("nav").add<ManuNavigator>(); });
    app.open("viewer");
    app.engine.setAndroid(true);
    app.input.setBackHeld(true);
    app.frame(2);
    EXPECT_EQ(app.screen().name(), "viewer");
    EXPECT_TRUE(app.engine.unknownScreenRequests().empty());
}

TEST(Navigators, ButtonsOpenScreensAndWebPages) {
    testing::TestApp app;
    Ref<ManuNavigator> nav;
    app.add("menu", [&](Screen& s) { nav = s.create("nav").add<ManuNavigator>(); });
    app.add("target", [](Screen&) {});
    app.open("menu");
    nav->GoToWebPage("https://example.org/any thing?x=1");
    app.frame();
    EXPECT_EQ(app.screen().name(), "menu");
    EXPECT_EQ(app.browser.opened(), std::vector<std::string>{"https://example.org/any thing?x=1"});
    nav->MENU_ACTION_GotoPage("");  // names no screen: passed on, nothing happens
    app.frame();
    EXPECT_EQ(app.screen().name(), "menu");
    nav->MENU_ACTION_GotoPage("target");
    app.frame();
    EXPECT_EQ(app.screen().name(), "target");
}

}  // namespace
}  // namespace atomscope
