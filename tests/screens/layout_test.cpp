// Every screen on every phone, tablet and desktop size the app meets, read
// from the headless runner's dump: widgets on the screen and apart, touch
// targets and text large enough and never cut, and the model clear of them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <fstream>
#include <unistd.h>
#include <sstream>

#include "appdata/messages.h"
#include "runner/dump.h"
#include "screens/all_screens.h"
#include "support/run_app.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

using nlohmann::json;

struct Device {
    int width, height;
    float dp;
    std::string name() const {
        std::ostringstream s;
        s << width << 'x' << height << '@' << dp;
        return s.str();
    }
};

const Device kDevices[] = {
    {360, 640, 1},   {412, 915, 1},   {1082, 2402, 2.625f}, {915, 412, 1},
    {800, 1280, 1},  {1280, 800, 1},  {1280, 720, 1},       {2560, 1600, 2},
};

struct Box {
    float x0, y0, x1, y1;
    bool inside(const Box& o, float slack) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    bool overlaps(const Box& o, float slack) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > slack && std::min(y1, o.y1) - std::max(y0, o.y0) > slack;
    }
    bool contains(float x, float y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
};

Box rectOf(const json& o) {
    const auto& r = o["rect"];
    const float x = r[0], y = r[1], w = r[2], h = r[3];
    return {x, y, x + w, y + h};
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Widgets that follow the pointer, and widgets parked out of sight until
// they slide or pop up (the details panel, the layer click menu, a closed banner).
bool followsPointer(const json& o) { return o["name"] == "PointerMarker"; }
bool parkable(const json& o) {
    const std::string path = o["path"];
    return startsWith(path, "DetailsPanel") || startsWith(path, "ClickMenu") || startsWith(path, "Banner");
}
// "+" and "−" marks stand beside their atoms by design, and follow them.
bool marksAnAtom(const json& o) { return std::string(o["name"]).find(" charge ") != std::string::npos; }
// An image draws nothing until its picture has arrived.
bool drawsNothing(const json& o) { return o["widget"] == "image" && o["picture"].is_null(); }
bool isAncestor(const json& a, const json& b) {
    return startsWith(std::string(b["path"]), std::string(a["path"]) + "/");
}

void checkLayout(const json& dump, const std::string& where) {
    SCOPED_TRACE(where);
    // The layout passes and every step so far ran without a caught failure.
    EXPECT_EQ(dump["failures"]["count"], 0) << dump["failures"]["kinds"].dump();
    const float w = dump["size"][0], h = dump["size"][1], dp = dump["dp"];
    const Box screen{0, 0, w, h};
    const bool periodic = dump["screen"] == "PeriodicTable";
    std::vector<const json*> widgets;
    for (const json& o : dump["objects"]) {
        if (!o.contains("widget") || !o["shown"] || followsPointer(o)) continue;
        const Box r = rectOf(o);
        const std::string name = o["name"];
        if (!r.overlaps(screen, 0.0f) && parkable(o)) continue;
        EXPECT_TRUE(r.inside(screen, 0.5f)) << name << " sticks out of the screen";
        widgets.push_back(&o);
        const std::string kind = o["widget"];
        const bool cell = periodic && kind == "button" && o["path"] == name && name != "BackButton";
        if (kind == "button" || kind == "slider" || kind == "dropdown" || kind == "toggle") {
            EXPECT_GE(std::min(r.x1 - r.x0, r.y1 - r.y0), (cell ? 18.0f : 44.0f) * dp - 0.5f) << name << " is too small to touch";
        }
        if (o.contains("font")) {
            EXPECT_GE(float(o["font"]), (cell ? 10.0f : 12.0f) * dp - 0.01f) << name << "'s text is too small";
            EXPECT_FALSE(o.contains("shortened")) << name << "'s text is cut: " << o.value("text", json()).dump();
            EXPECT_FALSE(o.contains("cutWord")) << name << "'s text breaks a word: " << o.value("text", json()).dump();
        }
    }
    for (std::size_t i = 0; i < widgets.size(); ++i)
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            const json& a = *widgets[i];
            const json& b = *widgets[j];
            if (isAncestor(a, b) || isAncestor(b, a) || drawsNothing(a) || drawsNothing(b)) continue;
            if (marksAnAtom(a) && marksAnAtom(b)) continue;  // marks go where their atoms are, as the atoms do
            // A panel that pops up covers what lies below it, but never the way back.
            if (parkable(a) != parkable(b) && a["name"] != "BackButton" && b["name"] != "BackButton") continue;
            EXPECT_FALSE(rectOf(a).overlaps(rectOf(b), 0.5f)) << a["name"] << " overlaps " << b["name"];
        }
    for (const json& o : dump["objects"]) {
        if (!o.contains("pixel") || !o["shown"]) continue;
        const float x = o["pixel"][0], y = o["pixel"][1];
        EXPECT_TRUE(screen.contains(x, y)) << o["path"] << " is off the screen";
        for (const json* widget : widgets) {
            if (!marksAnAtom(*widget)) {
                EXPECT_FALSE(rectOf(*widget).contains(x, y)) << o["path"] << " lies under " << (*widget)["name"];
            }
        }
    }
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// A run's messages without its dumps.
std::string messages(const std::string& out) {
    std::istringstream in(out);
    std::string line, kept;
    while (std::getline(in, line))
        if (line.rfind("{\"screen\":", 0) != 0) kept += line + "\n";
    return kept;
}

// What a student chose on "Settings" before the screens open, as the lines
// of script that choose it there. Each dimension is a list of choices, and
// every screen is checked at every combination of them.
struct Choice {
    std::string name;    // part of the test's name: letters, digits and _
    std::string script;  // played on "Settings"
};
void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }
// Every language, as its entry of the settings' "Language" list: longer
// words wrap or shrink within the same rules.
std::vector<Choice> languageChoices() {
    std::vector<Choice> out;
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        out.push_back({kLanguages[i].code, "set Language " + std::to_string(i) + "\n"});
    return out;
}
const std::vector<std::vector<Choice>> kSettingDimensions = {
    {{"normal_text", "set TextSize 0\n"}, {"large_text", "set TextSize 1\n"}, {"largest_text", "set TextSize 2\n"}},
    languageChoices(),
};

std::vector<Choice> settingCombinations() {
    std::vector<Choice> all{{"", ""}};
    for (const auto& dimension : kSettingDimensions) {
        std::vector<Choice> next;
        for (const Choice& made : all)
            for (const Choice& choice : dimension)
                next.push_back({made.name.empty() ? choice.name : made.name + "_" + choice.name, made.script + choice.script});
        all = std::move(next);
    }
    return all;
}

// The 3D scene of a dump: every object that is not a widget, with where it
// is and how it is turned, so two dumps tell whether anything in 3D moved.
std::map<std::string, std::vector<float>> scene(const json& dump) {
    std::map<std::string, std::vector<float>> out;
    std::map<std::string, int> seen;
    for (const json& o : dump["objects"]) {
        if (o.contains("widget")) continue;
        const std::string path = o["path"];
        std::vector<float> v{o["shown"] ? 1.0f : 0.0f};
        for (const char* key : {"position", "rotation", "scale"})
            for (float x : o[key]) v.push_back(x);
        out[path + "#" + std::to_string(seen[path]++)] = v;
    }
    return out;
}

bool sameScene(const json& a, const json& b) {
    const auto sa = scene(a), sb = scene(b);
    if (sa.size() != sb.size()) return false;
    for (const auto& [key, v] : sa) {
        const auto it = sb.find(key);
        if (it == sb.end() || it->second.size() != v.size()) return false;
        for (std::size_t i = 0; i < v.size(); ++i)
            if (std::abs(v[i] - it->second[i]) > 1e-4f) return false;
    }
    return true;
}

// The part of the screen left to the model: at least a third of the
// screen across, clear of every widget.
void checkView(const json& dump, const std::string& where) {
    SCOPED_TRACE(where);
    const float w = dump["size"][0], h = dump["size"][1];
    const Box view = rectOf(json{{"rect", dump["view"]}});
    EXPECT_TRUE(view.inside({0, 0, w, h}, 0.5f)) << "the model's area sticks out of the screen";
    // The model fills nine tenths of its area's smaller side.
    EXPECT_GE(std::min(view.x1 - view.x0, view.y1 - view.y0), std::min(w, h) / 3.0f)
        << "the model is less than a third of the screen across";
    for (const json& o : dump["objects"]) {
        if (!o.contains("widget") || !o["shown"] || followsPointer(o) || marksAnAtom(o) || drawsNothing(o)) continue;
        const Box r = rectOf(o);
        if (!r.overlaps({0, 0, w, h}, 0.0f) && parkable(o)) continue;
        EXPECT_FALSE(r.overlaps(view, 0.5f)) << o["name"] << " lies over the model's area";
    }
}

// A case: what is checked, the script that gets there, whether a drag in
// the model's area turns what is there (an empty screen has nothing to
// turn), and what a tap in its middle must make (an object's name), if anything.
struct Case {
    std::string what, script;
    bool turns = true;
    std::string tapMakes{};
};

// Each screen as it opens, and a few in the states that show more widgets,
// on every device, at every combination of the student's settings.
class EveryScreen : public ::testing::TestWithParam<Choice> {};

TEST_P(EveryScreen, FitsEveryDevice) {
    const std::string water = "/tmp/atomscope-layout-water-" + std::to_string(::getpid()) + ".xyz";
    std::ofstream(water) << "3\nwater\nO 0 0 0.12\nH 0 0.76 -0.47\nH 0 -0.76 -0.47\n";
    ScreenRegistry registry;
    registerAllScreens(registry);
    // Nothing to turn until the student adds or opens a molecule.
    const std::set<std::string> empty{"CreatorStudio", "MyMolecule"};
    std::vector<Case> cases;
    for (const std::string& name : registry.names())
        cases.push_back({name, "screen " + quoted(name) + "\nframes 2\n", !empty.contains(name),
                         name == "MoleculeBuilder" ? "C1" : ""});  // carbon is chosen at first
    cases.push_back({"ALKENES, butenes", "screen ALKENES\nframes 2\nset Slider 4\n"});
    cases.push_back({"ALKANES, measuring", "screen ALKANES\nframes 2\nclick Measure\nframes 6\n"});
    cases.push_back({"Orbitals, 4f", "screen Orbitals\nframes 2\nclick n=4\nclick \"f subshell\"\nframes\n"});
    cases.push_back({"Orbitals, hybrids", "screen Orbitals\nframes 2\nclick HybridsToggle\nclick FullSet\nframes\n"});
    cases.push_back({"PeriodicTable, details", "screen PeriodicTable\nframes 2\nclick Rf\nframes 40\n"});
    cases.push_back({"MarkownikoffRule, step 2", "screen MarkownikoffRule\nframes 2\nclick NextStep\nframes 30\n"});
    cases.push_back({"MainMenu, banner closed", "screen MainMenu\nframes 2\nclick BannerClose\nframes 40\n"});
    cases.push_back({"MyMolecule, water open", "screen MyMolecule\nframes 2\nopen " + water + "\nframes 2\n"});
    const std::string settings = "screen Settings\nframes 2\n" + GetParam().script + "frames\n";
    std::string script = settings;
    for (const Case& c : cases) script += c.script + "dump\n";
    for (const Device& d : kDevices) {
        std::ostringstream args;
        args << "--size " << d.width << 'x' << d.height << " --ui-scale " << d.dp;
        const auto run = testing::runHeadless(script, args.str());
        ASSERT_EQ(run.status, 0) << messages(run.out);
        const auto dumps = testing::dumpLines(run.out);
        ASSERT_EQ(dumps.size(), cases.size()) << messages(run.out);
        // A tap, then a drag, in the middle of the model's area; `waited`
        // lets as many frames pass first, so both runs leave the same
        // state to the cases after them, and the dumps after the wait and
        // after the gesture differ by what the gesture did alone.
        std::string waited = settings, touched = settings;
        std::vector<const Case*> gestured;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const json dump = json::parse(dumps[i]);
            ASSERT_EQ(dump["size"], json::array({d.width, d.height}));
            const std::string where = cases[i].what + " at " + d.name() + ", " + GetParam().name;
            checkLayout(dump, where);
            if (!dump.contains("view")) continue;
            checkView(dump, where);
            if (!cases[i].turns) continue;
            const Box view = rectOf(json{{"rect", dump["view"]}});
            const int x = static_cast<int>((view.x0 + view.x1) / 2), y = static_cast<int>((view.y0 + view.y1) / 2);
            const int step = static_cast<int>(std::min(40.0f * float(dump["dp"]), (view.x1 - view.x0) / 4));
            std::ostringstream g;
            g << "tap " << x << ' ' << y << "\nframes 10\ntouch 0 " << x << ' ' << y << "\nframes\ntouch 0 " << x + step << ' '
              << y << "\nframes\nuntouch 0\nframes\n";
            waited += cases[i].script + "dump\nframes 14\ndump\n" + g.str();
            touched += cases[i].script + "dump\n" + g.str() + "dump\n";
            gestured.push_back(&cases[i]);
        }
        const auto still = testing::runHeadless(waited, args.str()), moved = testing::runHeadless(touched, args.str());
        ASSERT_EQ(still.status, 0) << messages(still.out);
        ASSERT_EQ(moved.status, 0) << messages(moved.out);
        const auto left = testing::dumpLines(still.out), after = testing::dumpLines(moved.out);
        ASSERT_EQ(left.size(), 2 * gestured.size());
        ASSERT_EQ(after.size(), 2 * gestured.size());
        for (std::size_t k = 0; k < gestured.size(); ++k) {
            const Case& c = *gestured[k];
            SCOPED_TRACE(c.what + " at " + d.name() + ", " + GetParam().name);
            const json a0 = json::parse(left[2 * k]), a = json::parse(left[2 * k + 1]);
            const json b0 = json::parse(after[2 * k]), b = json::parse(after[2 * k + 1]);
            ASSERT_TRUE(sameScene(a0, b0)) << "the case comes out otherwise the second time";
            ASSERT_EQ(int(a["frame"]) - int(a0["frame"]), int(b["frame"]) - int(b0["frame"])) << "the gesture takes other than 14 frames";
            EXPECT_EQ(b["failures"]["count"], 0) << b["failures"]["kinds"].dump();
            EXPECT_FALSE(sameScene(a, b)) << "a tap and a drag in the model's area changed nothing in 3D";
            if (c.tapMakes.empty()) continue;
            bool made = false;
            for (const json& o : b["objects"]) made = made || (o["name"] == c.tapMakes && o["shown"]);
            EXPECT_TRUE(made) << "a tap in the model's area made no " << c.tapMakes;
        }
    }
    std::remove(water.c_str());
}

INSTANTIATE_TEST_SUITE_P(, EveryScreen, ::testing::ValuesIn(settingCombinations()),
                         [](const ::testing::TestParamInfo<Choice>& info) { return info.param.name; });

// A resize or a new density lays the screen out anew at once, and what the
// user did there stays.
TEST(Layout, ResizingLaysTheScreenOutAgainKeepingItsState) {
    testing::TestApp app;
    registerAllScreens(app.registry);
    app.open("ALKENES");
    app.engine.moveSlider(*app.screen().find("Slider"), 3);
    app.frame();
    const Vec3 before = app.screen().find("Slider")->position();
    for (const Device& d : {Device{360, 640, 1}, Device{1082, 2402, 2.625f}, Device{915, 412, 1}}) {
        app.engine.setScreenSize({static_cast<float>(d.width), static_cast<float>(d.height)});
        app.engine.setDp(d.dp);
        checkLayout(json::parse(dumpState(app.engine, {})), "ALKENES resized to " + d.name());
    }
    EXPECT_NE(app.screen().find("Slider")->position(), before);
    EXPECT_EQ(app.screen().find("Slider")->get<Slider>().value(), 3.0f);
    EXPECT_EQ(app.screen().find("Heading")->get<Label>().text(), "Propene");
    EXPECT_NE(app.screen().find("PropeneDropdown"), nullptr);
}

}  // namespace
}  // namespace atomscope

namespace atomscope {
namespace {

// A file that does not open says so inside every screen, readable, on phones and desktops alike.
TEST(Layout, TheMessageOfAFileThatDoesNotOpenIsInsideEveryScreen) {
    const std::string bad = "/tmp/atomscope-layout-bad-" + std::to_string(::getpid()) + ".xyz";
    std::ofstream(bad) << "3\n\nO 0 0 0\nH 1 0 0\n";
    ScreenRegistry registry;
    registerAllScreens(registry);
    std::string script;
    for (const std::string& name : registry.names())
        script += "screen " + quoted(name) + "\nframes 2\nopen " + bad + "\nframes 1\ndump\n";
    for (const Device& d : {kDevices[0], kDevices[2], kDevices[3], kDevices[6]}) {
        std::ostringstream args;
        args << "--size " << d.width << 'x' << d.height << " --ui-scale " << d.dp;
        const auto run = testing::runHeadless(script, args.str());
        ASSERT_EQ(run.status, 0) << run.out;
        const auto dumps = testing::dumpLines(run.out);
        ASSERT_EQ(dumps.size(), registry.names().size());
        for (const std::string& line : dumps) {
            const json dump = json::parse(line);
            SCOPED_TRACE(std::string(dump["screen"]) + " at " + d.name());
            const json* message = nullptr;
            for (const json& o : dump["objects"])
                if (o["name"] == "FileMessage" && o["shown"]) message = &o;
            ASSERT_NE(message, nullptr);
            const std::string text = (*message)["text"];
            EXPECT_NE(text.find("the first line promises 3 atoms, but the file lists 2"), std::string::npos);
            const float w = dump["size"][0], h = dump["size"][1], dp = dump["dp"];
            EXPECT_TRUE(rectOf(*message).inside({0, 0, w, h}, 0.5f));
            EXPECT_FALSE(message->contains("shortened")) << text;
            EXPECT_GE(float((*message)["font"]), 12.0f * dp - 0.01f);
        }
    }
    std::remove(bad.c_str());
}

}  // namespace
}  // namespace atomscope
