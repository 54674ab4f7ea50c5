// A catalogue opened for one model starts on it, its widgets agreeing.
#include <gtest/gtest.h>

#include "appdata/start_selection.h"
#include "screens/all_screens.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

TEST(StartSelection, ACatalogueStartsOnTheModelItIsOpenedFor) {
    testing::TestApp app;
    registerAllScreens(app.registry);
    app.engine.runState<StartSelection>() = {"ALKENES", {{"Slider", 4}, {"ButeneDropdown", 3}}};
    Screen& alkenes = app.open("ALKENES");
    EXPECT_EQ(alkenes.findShown("Heading").get<Label>().text(), "cis-But-2-ene");
    EXPECT_EQ(alkenes.findShown("ButeneDropdown").get<Dropdown>().index(), 3);
    EXPECT_TRUE(alkenes.findShown("cis-But-2-ene").shown());
    // Used once: the next visit starts as usual.
    EXPECT_EQ(app.open("ALKENES").findShown("Heading").get<Label>().text(), "Ethene");
    // A selection for another screen is dropped, not kept for later.
    app.engine.runState<StartSelection>() = {"ALKANES", {{"Slider", 3}}};
    app.open("Alcohols");
    EXPECT_EQ(app.open("ALKANES").findShown("Heading").get<Label>().text(), "Methane");
}

}  // namespace
}  // namespace atomscope
