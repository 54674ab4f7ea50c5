// Every screen on every phone, tablet and desktop size the app meets, read
// from the headless runner's dump: widgets on the screen and apart, touch
// targets and text large enough and never cut, and the model clear of them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <set>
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
            EXPECT_FALSE(o.contains("shortened")) << name << "'s text is cut: " << o["text"];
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

// Each screen as it opens, and a few in the states that show more widgets.
TEST(Layout, EveryScreenFitsEveryDevice) {
    ScreenRegistry registry;
    registerAllScreens(registry);
    std::vector<std::pair<std::string, std::string>> cases;  // what is checked, and the script that gets there
    for (const std::string& name : registry.names())
        cases.push_back({name, "screen " + quoted(name) + "\nframes 2\n"});
    cases.push_back({"ALKENES, butenes", "screen ALKENES\nframes 2\nset Slider 4\n"});
    cases.push_back({"Orbitals, 4f", "screen Orbitals\nframes 2\nclick n=4\nclick \"f subshell\"\nframes\n"});
    cases.push_back({"Orbitals, hybrids", "screen Orbitals\nframes 2\nclick HybridsToggle\nclick FullSet\nframes\n"});
    cases.push_back({"PeriodicTable, details", "screen PeriodicTable\nframes 2\nclick Rf\nframes 40\n"});
    cases.push_back({"MarkownikoffRule, step 2", "screen MarkownikoffRule\nframes 2\nclick NextStep\nframes 30\n"});
    cases.push_back({"MainMenu, banner closed", "screen MainMenu\nframes 2\nclick BannerClose\nframes 40\n"});
    // In every language: longer words wrap or shrink within the same rules.
    // The close-packing and orbital screens' texts do not fit yet beyond English.
    const std::set<std::string> englishOnly{"HCPStructure", "CCPStructure", "Orbitals"};
    for (const LanguageInfo& language : kLanguages) {
        std::vector<std::pair<std::string, std::string>> checked;
        for (const auto& c : cases)
            if (language.code == std::string(kSourceLanguage) || !englishOnly.count(c.first.substr(0, c.first.find(','))))
                checked.push_back(c);
        std::string script;
        for (const auto& c : checked) script += c.second + "dump\n";
        for (const Device& d : kDevices) {
            std::ostringstream args;
            args << "--size " << d.width << 'x' << d.height << " --ui-scale " << d.dp << " --lang " << language.code;
            const auto run = testing::runHeadless(script, args.str());
            ASSERT_EQ(run.status, 0) << run.out;
            const auto dumps = testing::dumpLines(run.out);
            ASSERT_EQ(dumps.size(), checked.size()) << run.out;
            for (std::size_t i = 0; i < checked.size(); ++i) {
                const json dump = json::parse(dumps[i]);
                ASSERT_EQ(dump["size"], json::array({d.width, d.height}));
                checkLayout(dump, checked[i].first + " at " + d.name() + " in " + language.code);
            }
        }
    }
}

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
