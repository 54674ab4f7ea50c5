// Every screen that shows a molecule model is a whole model viewer: the
// "Reset view" button, the "Measure" tool and a hint under its heading that
// says how to turn and zoom (what viewerFrame and modelViewer give a screen).
#include <gtest/gtest.h>

#include "appdata/bond_order.h"
#include "screens/all_screens.h"
#include "screens/furniture.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

// Whether the screen shows a molecule: a bond of a model is shown.
bool showsAMolecule(const Screen& screen) {
    bool shows = false;
    screen.forEachObject([&](Object& o) {
        if (o.find<BondOrder>() && o.shown()) shows = true;
    });
    return shows;
}

TEST(ModelViewers, EveryOneHasResetViewMeasureAndItsHint) {
    testing::TestApp app;
    registerAllScreens(app.registry);
    int viewers = 0;
    for (const std::string& name : app.registry.names()) {
        Screen& screen = app.open(name);
        app.frame(2);
        // The cube menus' cubes carry small models, but they are menus.
        if (!showsAMolecule(screen) || name == "ReactionCubes" || name == "MoleculeCubes") continue;
        ++viewers;
        SCOPED_TRACE(name);
        const Object* reset = screen.find("ResetViewButton");
        EXPECT_TRUE(reset && reset->find<Button>()) << name << " has no \"Reset view\" button";
        const Object* measure = screen.find("Measure");
        EXPECT_TRUE(measure && measure->find<Toggle>()) << name << " has no \"Measure\" toggle";
        const ui::HeaderParts parts = ui::headerParts(screen);
        ASSERT_NE(parts.hint, nullptr) << name << " has no hint in its header";
        const std::string hint = parts.hint->get<Label>().text();
        EXPECT_NE(hint.find("zoom"), std::string::npos) << name << ": the hint \"" << hint << "\" says nothing of zooming";
    }
    EXPECT_GE(viewers, 12) << "the catalogues, the single models and the reactions show molecules";
}

}  // namespace
}  // namespace atomscope
