// Turning, zooming and resetting the view of the real 3D screens, driven
// through the headless runner as a user would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "support/run_app.h"

namespace atomscope {
namespace {

using testing::dumpLines;
using testing::runHeadless;

std::vector<std::string> dumpsOf(const std::string& script, const std::string& screen) {
    const auto run = runHeadless(script, "--screen \"" + screen + "\"");
    EXPECT_EQ(run.status, 0) << screen << ": " << run.out;
    return dumpLines(run.out);
}

float fov(const std::string& dump) {
    std::smatch m;
    if (!std::regex_search(dump, m, std::regex("\"fov\":([-0-9.e+]+)"))) return -1.0f;
    return std::stof(m[1]);
}

// Every object's rotation, in dump order: the whole view's turn. Hidden
// objects count as "shown" when `shownOnly` is false; with it, they are
// left blank (the motion between two reaction steps keeps whatever pose it
// was last shown in).
std::vector<std::string> rotations(const std::string& dump, bool shownOnly = false) {
    static const std::regex rotation("\"shown\":(true|false),\"position\":\\[[^\\]]*\\],(\"rotation\":\\[[^\\]]*\\])");
    std::vector<std::string> all;
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), rotation); it != std::sregex_iterator(); ++it)
        all.push_back(shownOnly && it->str(1) != "true" ? "" : it->str(2));
    return all;
}

// The rotations of `dump` that are shown, beside the same objects' in `start`.
std::pair<std::vector<std::string>, std::vector<std::string>> shownAgainst(const std::string& dump,
                                                                           const std::string& start) {
    auto now = rotations(dump, true), then = rotations(start);
    for (std::size_t i = 0; i < now.size() && i < then.size(); ++i)
        if (now[i].empty()) then[i].clear();
    return {now, then};
}

// A one-finger drag across the middle of the screen, then the wheel.
constexpr const char* kTurnAndZoom = "touch 0 600 300\nframes\ntouch 0 700 340\nframes\nuntouch 0\nwheel -30\nframes\n";

// Every screen that zooms by a pinch zooms by the wheel too.
TEST(ViewGestures, TheWheelZoomsEveryPinchScreen) {
    for (const char* screen : {"ALKANES", "ALKENES", "ALKYNES", "Alcohols", "Biomolecules", "N-Oxides",
                               "Nitrogen Oxy-Acids", "Phosphorus Oxy-Acids", "S_Molecules", "Xe- molecules",
                               "AROMATICS", "Cyclohexane", "Ethers", "Orbitals", "HCPStructure", "CCPStructure",
                               "MarkownikoffRule", "SN2_reaction", "GrignardReagentFormation"}) {
        const auto dumps = dumpsOf("frames\ndump\nwheel -10\nframes\ndump\nwheel 20\nframes\ndump\n", screen);
        ASSERT_EQ(dumps.size(), 3u) << screen;
        EXPECT_LT(fov(dumps[1]), fov(dumps[0])) << screen << ": a notch away from the user enlarges";
        EXPECT_GT(fov(dumps[2]), fov(dumps[0])) << screen << ": two notches back shrink it below the start";
    }
}

TEST(ViewGestures, ResetViewBringsBackTheStartView) {
    struct Case {
        const char* screen;
        const char* extra;  // what else the user did to the view
    };
    for (const Case& c : {Case{"ALKANES", "set Slider 3\n"}, Case{"Cyclohexane", "click RotateLeftButton\n"},
                          Case{"HCPStructure", "click RotateUpButton\n"}, Case{"SN2_reaction", "click NextStep\n"},
                          Case{"Orbitals", ""}}) {
        const auto dumps =
            dumpsOf(std::string("frames\ndump\n") + kTurnAndZoom + c.extra + "frames 60\ndump\nclick ResetViewButton\ndump\n",
                    c.screen);
        ASSERT_EQ(dumps.size(), 3u) << c.screen;
        EXPECT_NE(fov(dumps[1]), fov(dumps[0])) << c.screen;
        EXPECT_NE(rotations(dumps[1]), rotations(dumps[0])) << c.screen;
        EXPECT_EQ(fov(dumps[2]), fov(dumps[0])) << c.screen;
        const auto [now, start] = shownAgainst(dumps[2], dumps[0]);
        EXPECT_EQ(now, start) << c.screen;
    }
}

TEST(ViewGestures, ADoubleTapOnEmptySpaceResetsTheView) {
    struct Case {
        const char* taps;
        bool resets;
    };
    for (const Case& c : {Case{"tap 120 360\ntap 120 360\n", true},                                  // mouse
                          Case{"touch 0 120 360\nuntouch 0\nframes\ntouch 0 130 350\nuntouch 0\n", true},  // finger
                          Case{"tap 120 360\nframes 30\ntap 120 360\n", false},  // too slow
                          Case{"tap 120 360\ntap 400 360\n", false},             // two places
                          Case{"tap 640 324\ntap 640 324\n", false}}) {          // on the carbon atom, mid-view
        const auto dumps = dumpsOf(std::string("frames\ndump\n") + kTurnAndZoom + c.taps + "frames\ndump\n", "ALKANES");
        ASSERT_EQ(dumps.size(), 2u) << c.taps;
        EXPECT_EQ(fov(dumps[1]) == fov(dumps[0]), c.resets) << c.taps;
        EXPECT_EQ(rotations(dumps[1]) == rotations(dumps[0]), c.resets) << c.taps;
    }
}

// A mouse turns the model while its button is held, also in a slow drag of
// 3 px a frame (180 px a second); merely moving over the model turns nothing.
TEST(ViewGestures, SlowMouseDragsTurnAndHoveringDoesNot) {
    for (const char* screen : {"ALKENES", "ALKYNES", "ALKANES"}) {
        const auto dumps = dumpsOf(
            "pointer 600 300\nframes\ndump\npointer 700 320\nframes\npointer 760 380\nframes\ndump\n"
            "press\nframes\npointer 763 380\nframes\npointer 766 381\nframes\nrelease\nframes\ndump\n",
            screen);
        ASSERT_EQ(dumps.size(), 3u) << screen;
        EXPECT_EQ(rotations(dumps[1]), rotations(dumps[0])) << screen << ": hovering";
        EXPECT_NE(rotations(dumps[2]), rotations(dumps[1])) << screen << ": a slow drag";
    }
}

// One absurd touch must not poison the view: a second finger far off, or a
// one-finger drag to an absurd place, leaves the field of view and every
// rotation finite.
TEST(ViewGestures, HostileTouchesLeaveTheViewFinite) {
    for (const char* far : {"700 -1e38", "1e30 300", "-3e38 3e38", "nan 300", "700 nan"}) {
        const std::string script = std::string("touch 0 600 300\ntouch 1 700 300\nframes\ntouch 1 ") + far +
                                   "\nframes\nuntouch 1\nframes\ntouch 0 " + far + "\nframes\ntouch 0 620 300\nframes\ndump\n";
        const auto run = runHeadless(script, "--screen ALKANES");
        if (run.status == 2) {  // a script language that refuses the number says where
            EXPECT_NE(run.out.find("line 4:"), std::string::npos) << far << ": " << run.out;
            continue;
        }
        ASSERT_EQ(run.status, 0) << far << ": " << run.out;
        const auto dumps = dumpLines(run.out);
        ASSERT_EQ(dumps.size(), 1u) << far;
        EXPECT_EQ(dumps[0].find("null"), std::string::npos) << far << ": " << dumps[0].substr(0, 400);
        EXPECT_GE(fov(dumps[0]), 0.1f) << far;
        EXPECT_LE(fov(dumps[0]), 179.0f) << far;
    }
}

// A drag that starts on a widget (the slider's knob, a button) belongs to it:
// the model stays as it was, by finger and by mouse alike.
TEST(ViewGestures, ADragThatStartsOnAWidgetTurnsNothing) {
    // From the slider's knob, at the left end of its track, up and right.
    const std::string rect = testing::jsonField(testing::objectJson(dumpsOf("dump\n", "ALKANES")[0], "Slider"), "rect");
    float x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(rect.c_str(), "[%f,%f,%f,%f]", &x, &y, &w, &h), 4) << rect;
    const std::string knob = std::to_string(std::lround(x + 14)) + " " + std::to_string(std::lround(y + h / 2));
    const std::string drags[] = {
        "touch 0 " + knob + "\nframes\ntouch 0 520 90\nframes\ntouch 0 640 160\nframes\nuntouch 0\nframes\n",
        "pointer " + knob + "\nframes\npress\nframes\npointer 520 90\nframes\npointer 640 160\nframes\nrelease\nframes\n",
    };
    for (const std::string& drag : drags) {
        const auto d = dumpsOf("dump\n" + drag + "dump\n", "ALKANES");
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(rotations(d[0]), rotations(d[1])) << drag;
    }
    // The same drag on empty space turns the model.
    const auto d = dumpsOf("dump\ntouch 0 300 300\nframes\ntouch 0 400 340\nframes\nuntouch 0\nframes\ndump\n", "ALKANES");
    EXPECT_NE(rotations(d[0]), rotations(d[1]));
}

}  // namespace
}  // namespace atomscope
