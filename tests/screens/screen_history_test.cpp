#include <gtest/gtest.h>

#include <functional>

#include "navigation/screen_history.h"
#include "platform/widgets.h"
#include "screens/all_screens.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

// A student's way through the real screens: each step, and the screen the
// app shows after it.
struct Step {
    enum Kind { Click, Pick, Slide, Goto, BackKey, BackButton } kind;
    std::string target;  // the widget, or the screen of a Goto
    float value = 0;
    std::string shows;
};

struct Student {
    testing::TestApp app;
    explicit Student(const std::string& start) {
        registerAllScreens(app.registry);
        app.open(start);
        app.frame();
    }
    Object& widget(const std::string& name) {
        Object* o = app.screen().find(name);
        if (!o) throw std::runtime_error("no shown " + name + " on " + app.screen().name());
        return *o;
    }
    void take(const Step& s) {
        switch (s.kind) {
            case Step::Click: app.engine.pressButton(widget(s.target)); break;
            case Step::Pick: app.engine.pickDropdown(widget(s.target), static_cast<int>(s.value)); break;
            case Step::Slide: app.engine.moveSlider(widget(s.target), s.value); break;
            case Step::Goto: app.engine.loadScreen(s.target); break;
            case Step::BackButton: app.engine.pressButton(widget("BackButton")); break;
            case Step::BackKey:
                app.engine.setAndroid(true);
                app.input.setBackHeld(true);
                app.frame(6);  // a real press lasts several frames
                app.input.setBackHeld(false);
                break;
        }
        app.frame(2);
    }
    std::string text(const std::string& label) { return app.screen().findAny(label)->get<Label>().text(); }
};

TEST(ScreenHistory, BackReturnsWhereTheStudentCameFrom) {
    using K = Step::Kind;
    const struct Path {
        const char* start;
        std::vector<Step> steps;
    } paths[] = {
        // The periodic table's card leads on; back closes what is open, then returns.
        {"MainMenu",
         {{K::Click, "PeriodicTableButton", 0, "PeriodicTable"},
          {K::Click, "C", 0, "PeriodicTable"},
          {K::Click, "See its orbitals", 0, "Orbitals"},
          {K::BackKey, "", 0, "PeriodicTable"},
          {K::BackKey, "", 0, "PeriodicTable"},  // carbon's card closes
          {K::BackButton, "", 0, "MainMenu"}}},
        // Screens with two ways in go back the way they came.
        {"MainMenu", {{K::Click, "OrbitalsButton", 0, "Orbitals"}, {K::BackKey, "", 0, "MainMenu"}}},
        {"MainMenu",
         {{K::Click, "ModelsMenuButton", 0, "3DmodelsMenu"},
          {K::Click, "OrbitalsButton", 0, "Orbitals"},
          {K::BackButton, "", 0, "3DmodelsMenu"},
          {K::BackKey, "", 0, "MainMenu"}}},
        {"MainMenu", {{K::Click, "HcpButton", 0, "HCPStructure"}, {K::BackKey, "", 0, "MainMenu"}}},
        {"MainMenu",
         {{K::Click, "ModelsMenuButton", 0, "3DmodelsMenu"},
          {K::Pick, "HydrocarbonDropdown", 1, "ALKENES"},
          {K::BackKey, "", 0, "3DmodelsMenu"},  // the menu shows its pick without opening it again
          {K::BackKey, "", 0, "MainMenu"}}},
        {"MainMenu",
         {{K::Click, "CreatorButton", 0, "CreatorStudio"},
          {K::Click, "BuilderButton", 0, "MoleculeBuilder"},
          {K::BackKey, "", 0, "CreatorStudio"},
          {K::BackButton, "", 0, "MainMenu"}}},
        // A screen opened again forward cuts the history back: no loops.
        {"MainMenu",
         {{K::Click, "PeriodicTableButton", 0, "PeriodicTable"},
          {K::Goto, "MainMenu", 0, "MainMenu"},
          {K::Click, "OrbitalsButton", 0, "Orbitals"},
          {K::BackKey, "", 0, "MainMenu"}}},
        // With nothing behind, each screen's own back target.
        {"ALKANES", {{K::BackKey, "", 0, "3DmodelsMenu"}, {K::BackButton, "", 0, "MainMenu"}}},
        {"Ethers", {{K::BackKey, "", 0, "MoleculeCubes"}, {K::BackKey, "", 0, "3DmodelsMenu"}}},
    };
    for (const Path& path : paths) {
        Student student(path.start);
        std::string trail = path.start;
        for (const Step& step : path.steps) {
            trail += " > " + (step.target.empty() ? std::string(step.kind == K::BackKey ? "back key" : "Back") : step.target);
            student.take(step);
            ASSERT_EQ(student.app.screen().name(), step.shows) << trail;
        }
        EXPECT_FALSE(student.app.engine.quitRequested()) << trail;
    }
}

TEST(ScreenHistory, TheStartOfTheHistoryOnTheMainMenuLeavesTheApp) {
    Student student("MainMenu");
    student.take({Step::Click, "PeriodicTableButton", 0, ""});
    student.take({Step::BackKey, "", 0, ""});
    EXPECT_FALSE(student.app.engine.quitRequested());
    student.take({Step::BackKey, "", 0, ""});
    EXPECT_TRUE(student.app.engine.quitRequested());
}

// What the student set on a screen is there again when they come back.
TEST(ScreenHistory, AScreenComesBackAsItWasLeft) {
    using K = Step::Kind;
    {
        Student s("ALKENES");
        s.take({K::Slide, "Slider", 3, ""});
        s.take({K::Pick, "PropeneDropdown", 1, ""});
        const std::string heading = s.text("Heading");
        s.take({K::Goto, "Settings", 0, "Settings"});
        s.take({K::BackKey, "", 0, "ALKENES"});
        EXPECT_EQ(s.widget("Slider").get<Slider>().value(), 3);
        EXPECT_EQ(s.widget("PropeneDropdown").get<Dropdown>().index(), 1);
        EXPECT_EQ(s.text("Heading"), heading);
    }
    {
        Student s("Orbitals");
        s.take({K::Click, "n=3", 0, ""});
        s.take({K::Click, "d subshell", 0, ""});
        s.take({K::Click, "member 5", 0, ""});
        s.take({K::Goto, "Settings", 0, "Settings"});
        s.take({K::BackButton, "", 0, "Orbitals"});
        EXPECT_EQ(s.text("Heading"), "3d(z\xC2\xB2) orbital");
    }
    {
        Student s("PeriodicTable");
        s.take({K::Click, "Fe", 0, ""});
        s.take({K::Goto, "Settings", 0, "Settings"});
        s.take({K::BackKey, "", 0, "PeriodicTable"});
        EXPECT_NE(s.text("ElementName").find("Iron"), std::string::npos) << s.text("ElementName");
        s.take({K::BackKey, "", 0, "PeriodicTable"});  // the card was open again: back closes it
        s.take({K::BackKey, "", 0, "MainMenu"});
    }
}

// A link from one screen to another shows the other as the link asks
// (a hybrid set, an element's orbitals, its crystal); one press of Back,
// key or button, returns to the screen the link was on, as it was.
TEST(ScreenHistory, BackAfterALinkReturnsInOnePress) {
    using K = Step::Kind;
    const struct Link {
        const char* screen;
        Step setUp;  // what the student set before following the link
        const char* link;
        const char* opens;
        const char* kept;  // a label whose text comes back unchanged
    } links[] = {
        {"VSEPR_Shapes", {K::Pick, "Dropdown", 5}, "HybridOrbitalsButton", "Orbitals", "Heading"},
        {"VSEPR_Shapes", {K::Pick, "Dropdown", 0}, "HybridOrbitalsButton", "Orbitals", "Shape"},
        {"ALKANES", {K::Slide, "Slider", 3}, "HybridOrbitalsButton", "Orbitals", "Heading"},
        {"PeriodicTable", {K::Click, "C"}, "See its orbitals", "Orbitals", "ElementName"},
        {"PeriodicTable", {K::Click, "Fe"}, "See its crystal", "CrystalLattices", "ElementName"},
        {"PeriodicTable", {K::Click, "Mg"}, "See its crystal", "HCPStructure", "ElementName"},
        {"PeriodicTable", {K::Click, "Cu"}, "See its crystal", "CCPStructure", "ElementName"},
    };
    for (const Link& l : links)
        for (const K back : {K::BackKey, K::BackButton}) {
            const std::string what = std::string(l.screen) + " > " + l.link + (back == K::BackKey ? " > back key" : " > Back");
            Student s("MainMenu");
            s.take({K::Goto, l.screen});
            s.take(l.setUp);
            const std::string before = s.text(l.kept);
            s.take({K::Click, l.link});
            ASSERT_EQ(s.app.screen().name(), l.opens) << what;
            s.take({back});
            ASSERT_EQ(s.app.screen().name(), l.screen) << what;
            EXPECT_EQ(s.text(l.kept), before) << what;
            s.take({back});
            EXPECT_EQ(s.app.screen().name(), l.screen == std::string("PeriodicTable") ? "PeriodicTable" : "MainMenu")
                << what << ": the card closes first, nothing else";
        }
}

// Back closes what is open on the screen first, one part a press, and only
// then leaves.
TEST(ScreenHistory, BackClosesWhatIsOpenFirst) {
    const struct Case {
        const char* screen;
        std::vector<std::string> open;  // buttons pressed in turn, or a tap at "tap x y"
        std::function<bool(Student&)> isOpen;
    } cases[] = {
        {"PeriodicTable", {"Help"}, [](Student& s) { return s.app.screen().find("HelpPanel") != nullptr; }},
        {"PeriodicTable", {"Na"}, [](Student& s) { return s.text("ElementName").find("Sodium") != std::string::npos; }},
        {"Orbitals", {"HybridsToggle"}, [](Student& s) { return s.app.screen().find("HybridMenu") != nullptr; }},
        {"MyMolecule", {"OpenButton"}, [](Student& s) { return s.app.screen().find("OpenPanel") != nullptr; }},
        {"CCPStructure", {"tap"}, [](Student& s) {
             const Rect r = s.app.screen().findAny("ClickMenu")->get<Panel>().rect();
             return r.max.x > 0 && r.min.x < s.app.screen().size().x;
         }},
    };
    for (const Case& c : cases) {
        Student s("MainMenu");
        s.take({Step::Goto, c.screen, 0, c.screen});
        for (const std::string& b : c.open) {
            if (b == "tap") s.app.tap(s.app.screen().size() * 0.5f);  // a layer in the middle
            else s.take({Step::Click, b, 0, ""});
        }
        s.app.frame(2);
        ASSERT_TRUE(c.isOpen(s)) << c.screen << " " << c.open.front();
        s.take({Step::BackKey, "", 0, ""});
        EXPECT_EQ(s.app.screen().name(), c.screen) << c.open.front();
        EXPECT_FALSE(c.isOpen(s)) << c.screen << " " << c.open.front();
        s.take({Step::BackKey, "", 0, ""});
        EXPECT_EQ(s.app.screen().name(), "MainMenu") << c.screen << " " << c.open.front();
    }
}

}  // namespace
}  // namespace atomscope
