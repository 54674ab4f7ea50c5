/*
 * Holds the two directions between an address query and the running app to the same format: text
 * is parsed into a screen name and choices, and the app's state is written back as text with a
 * history depth. The second test drives one app from start to end, so each expectation depends on
 * the opens and presses before it. It finishes by parsing the query it has just written and
 * applying it.
 */
#include <gtest/gtest.h>

#include "platform/widgets.h"
#include "screens/all_screens.h"
#include "screens/page_address.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

TEST(PageAddress, ReadsWhatTheAddressBarHolds) {
    const struct {
        const char* query;
        const char* screen;
        // Compared as a vector, so order counts. In the third case `junk` has no `=` and `=x` has
        // no name, so both are dropped, while `screen2=` stays with an empty value.
        std::vector<std::pair<std::string, std::string>> choices;
    } cases[] = {
        {"?screen=Orbitals&orbital=3dz2", "Orbitals", {{"orbital", "3dz2"}}},
        {"screen=Xe-%20molecules", "Xe- molecules", {}},
        {"?screen=PeriodicTable&element=Fe&junk&=x&screen2=", "PeriodicTable", {{"element", "Fe"}, {"screen2", ""}}},
        {"?element=%4", "", {{"element", "%4"}}},  // a broken escape stays as written
        {"", "", {}},
    };
    for (const auto& c : cases) {
        const PageAddress a = parseAddressQuery(c.query);
        EXPECT_EQ(a.screen, c.screen) << c.query;
        EXPECT_EQ(a.choices, c.choices) << c.query;
    }
}

TEST(PageAddress, WritesTheScreenAndItsChoiceAndTheDepthOfHistoryNeeded) {
    testing::TestApp app;
    registerAllScreens(app.registry);
    app.open("MainMenu");
    EXPECT_EQ(addressQuery(app.engine), "screen=MainMenu");
    EXPECT_EQ(pageHistoryDepth(app.engine), 0);  // the root: the browser's back leaves
    app.engine.pressButton(*app.screen().find("Help"));
    app.frame(2);
    EXPECT_EQ(pageHistoryDepth(app.engine), 1);  // a back closes the help first

    app.open("Xe- molecules");
    EXPECT_EQ(addressQuery(app.engine), "screen=Xe-%20molecules");
    EXPECT_EQ(pageHistoryDepth(app.engine), 1);  // nothing behind, but a back to its menu

    app.open("MainMenu");
    app.engine.pressButton(*app.screen().find("PeriodicTableButton"));
    app.frame(2);
    app.engine.pressButton(*app.screen().find("Fe"));
    app.frame(2);
    EXPECT_EQ(addressQuery(app.engine), "screen=PeriodicTable&element=Fe");
    EXPECT_EQ(pageHistoryDepth(app.engine), 2);

    // A link opens the same view.
    const PageAddress link = parseAddressQuery("?" + addressQuery(app.engine));
    // The screen name travels apart from the choices: here link.choices holds just element=Fe,
    // applied once the screen is open.
    app.open(link.screen);
    applyAddressChoices(app.engine, link);
    app.frame(2);
    EXPECT_NE(app.screen().findAny("ElementName")->get<Label>().text().find("Iron"), std::string::npos);
}

}  // namespace
}  // namespace atomscope
