#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "platform/camera.h"
#include "platform/renderer.h"
#include "screens/all_screens.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

// One user action on a freshly opened screen, and where it led.
struct Edge {
    std::string action;
    std::string to;
};

struct Walk {
    testing::TestApp app;
    Walk() { registerAllScreens(app.registry); }

    // Opens `screen`, lets `act` do one thing, runs two frames, and tells
    // where the app is then; a load of a name no screen has fails the test.
    template <class F>
    std::string after(const std::string& screen, F act, const std::string& what) {
        app.open(screen);
        app.frame();
        const std::size_t known = app.engine.unknownScreenRequests().size();
        act();
        app.frame(2);
        const auto& requests = app.engine.unknownScreenRequests();
        for (auto unknown = requests.begin() + static_cast<long>(known); unknown != requests.end(); ++unknown)
            ADD_FAILURE() << screen << ": " << what << " asked for \"" << *unknown << "\", which is no screen";
        return app.screen().name();
    }

    std::vector<Edge> edges(const std::string& screen) {
        std::vector<Edge> out;
        app.open(screen);
        struct Target {
            std::string name;
            enum { Button, Dropdown, Cube } kind;
            int options = 0;
        };
        std::vector<Target> targets;
        for (Object* o : app.screen().objects()) {
            if (!o->shown()) continue;
            if (o->find<atomscope::Button>()) targets.push_back({o->name(), Target::Button});
            if (auto* d = o->find<atomscope::Dropdown>())
                targets.push_back({o->name(), Target::Dropdown, static_cast<int>(d->options.size())});
            const std::string& n = o->name();
            if (n.size() > 5 && n.compare(n.size() - 5, 5, " cube") == 0 && o->find<Collider>())
                targets.push_back({n, Target::Cube});
        }
        for (const Target& t : targets) {
            auto object = [&] { return app.screen().find(t.name); };
            if (t.kind == Target::Button) {
                out.push_back({"click " + t.name, after(screen, [&] { app.engine.pressButton(*object()); }, t.name)});
            } else if (t.kind == Target::Dropdown) {
                for (int i = 0; i < t.options; ++i)
                    out.push_back({"set " + t.name + " " + std::to_string(i),
                                   after(screen, [&] { app.engine.pickDropdown(*object(), i); }, t.name)});
            } else {
                out.push_back({"tap " + t.name, after(screen, [&] {
                                   Camera* cam = app.screen().mainCamera();
                                   app.tap(*cam->worldToScreen(object()->position()));
                               }, t.name)});
            }
        }
        return out;
    }

    std::string back(const std::string& screen) {
        app.engine.setAndroid(true);
        app.input.setBackHeld(true);
        app.open(screen);
        app.frame();
        app.input.setBackHeld(false);
        app.engine.setAndroid(false);
        return app.screen().name();
    }
};

TEST(ScreenGraph, EveryScreenIsReachableFromTheMainMenuAndLeadsBack) {
    Walk walk;
    std::set<std::string> reached{"MainMenu"};
    std::deque<std::string> queue{"MainMenu"};
    while (!queue.empty()) {
        const std::string s = queue.front();
        queue.pop_front();
        for (const Edge& e : walk.edges(s))
            if (reached.insert(e.to).second) queue.push_back(e.to);
    }
    for (const std::string& name : walk.app.registry.names()) EXPECT_TRUE(reached.contains(name)) << name << " is unreachable";

    // Every screen has an on-screen way back, and the back key leads somewhere.
    for (const std::string& name : walk.app.registry.names()) {
        if (name == "MainMenu") continue;
        walk.app.open(name);
        Object* backButton = walk.app.screen().find("BackButton");
        ASSERT_NE(backButton, nullptr) << name;
        const std::string viaButton = walk.after(name, [&] { walk.app.engine.pressButton(*walk.app.screen().find("BackButton")); }, "BackButton");
        EXPECT_NE(viaButton, name) << name;
        EXPECT_NE(walk.back(name), "") << name;
    }
    // Every button, dropdown entry and cube did what it does without a caught failure.
    EXPECT_EQ(walk.app.engine.failures().total(), 0) << walk.app.engine.failures().report();
}

// Where the app starts on a screen (nothing behind it), the back key leads
// to the screen's own back target.
TEST(ScreenGraph, BackTargetsAreThoseAStudentExpects) {
    const std::map<std::string, std::string> expected = {
        {"3DmodelsMenu", "MainMenu"},       {"ALKANES", "3DmodelsMenu"},     {"ALKENES", "3DmodelsMenu"},
        {"ALKYNES", "3DmodelsMenu"},        {"AROMATICS", "3DmodelsMenu"},   {"Cyclohexane", "3DmodelsMenu"},
        {"Nitrogen Oxy-Acids", "3DmodelsMenu"}, {"Phosphorus Oxy-Acids", "3DmodelsMenu"},
        {"N-Oxides", "3DmodelsMenu"},       {"S_Molecules", "3DmodelsMenu"}, {"Xe- molecules", "3DmodelsMenu"},
        {"Ethers", "MoleculeCubes"},        {"Biomolecules", "MoleculeCubes"}, {"Orbitals", "3DmodelsMenu"},
        {"MarkownikoffRule", "ReactionCubes"}, {"GrignardReagentFormation", "ReactionCubes"},
        {"SN2_reaction", "ReactionCubes"},  {"SN1_reaction", "ReactionCubes"}, {"E2_elimination", "ReactionCubes"},
        {"BromineAddition", "ReactionCubes"}, {"Nitration", "ReactionCubes"}, {"CyanideAddition", "ReactionCubes"},  {"MoleculeCubes", "3DmodelsMenu"}, {"ReactionCubes", "MainMenu"},
        {"PeriodicTable", "MainMenu"},      {"CreatorStudio", "MainMenu"},   {"Alcohols", "3DmodelsMenu"},
        {"HCPStructure", "3DmodelsMenu"},   {"CCPStructure", "3DmodelsMenu"},
    };
    Walk walk;
    for (const auto& [screen, target] : expected) {
        if (!walk.app.registry.find(screen)) {
            ADD_FAILURE() << screen << " is not built";
            continue;
        }
        EXPECT_EQ(walk.back(screen), target) << screen;
    }
}

}  // namespace
}  // namespace atomscope
