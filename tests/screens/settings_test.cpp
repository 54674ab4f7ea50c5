// The student's settings: kept for the run, applied by every screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "content/element_properties.h"
#include "content/element_style.h"
#include "content/molecule_model.h"
#include "platform/renderer.h"
#include "screens/all_screens.h"
#include "screens/run_state.h"
#include "support/run_app.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

using testing::dumpLines;
using testing::jsonField;
using testing::objectJson;
using testing::runHeadless;

struct Settings : ::testing::Test {
    testing::TestApp app;
    void SetUp() override { registerAllScreens(app.registry); }
    DisplaySettings& settings() { return app.engine.runState<DisplaySettings>(); }
    // The element of each atom and bond half on the screen, by its material.
    static std::vector<std::pair<Object*, std::string>> elementParts(Screen& screen) {
        std::vector<std::pair<Object*, std::string>> out;
        for (Object* o : screen.objects())
            if (const auto* r = o->find<MeshRenderer>()) {
                const std::string name = r->material()->name;
                const std::string element = name.substr(0, name.find(' '));
                if (findElement(element)) out.emplace_back(o, element);
            }
        return out;
    }
};

TEST_F(Settings, ThePaletteChangesEveryAtomsMaterialAndLabelsTheAtoms) {
    for (const char* name : {"AROMATICS", "Xe- molecules", "MarkownikoffRule", "Phosphorus Oxy-Acids", "Settings"}) {
        settings().colourBlindSafe = false;
        const auto usual = elementParts(app.open(name));
        ASSERT_FALSE(usual.empty()) << name;
        for (const auto& [part, element] : usual) EXPECT_EQ(part->get<MeshRenderer>().material()->name, element);
        EXPECT_EQ(app.screen().findAny("atom symbol"), nullptr);

        settings().colourBlindSafe = true;
        Screen& screen = app.open(name);
        const auto safe = elementParts(screen);
        EXPECT_EQ(safe.size(), usual.size()) << name;
        int atoms = 0;
        for (const auto& [part, element] : safe) {
            const Material& m = *part->get<MeshRenderer>().material();
            EXPECT_EQ(m.name, element + " (colour-blind safe)") << name;
            const Color c = colourBlindSafeColor(element);
            EXPECT_TRUE(m.color.r == c.r && m.color.g == c.g && m.color.b == c.b) << name << " " << element;
            atoms += isAtom(*part) ? 1 : 0;
        }
        int symbols = 0;
        for (Object* o : screen.objects()) symbols += o->name() == "atom symbol" ? 1 : 0;
        EXPECT_EQ(symbols, atoms) << name;
    }
}

TEST_F(Settings, TheSafeColoursStayApart) {
    // The elements the catalogues mix most get colours of their own.
    const char* elements[] = {"H", "C", "N", "O", "S", "P", "F", "Br", "Xe"};
    for (const char* a : elements)
        for (const char* b : elements) {
            if (a == b) continue;
            const Color x = colourBlindSafeColor(a), y = colourBlindSafeColor(b);
            EXPECT_FALSE(x.r == y.r && x.g == y.g && x.b == y.b) << a << " " << b;
        }
}

TEST_F(Settings, TextSizeScalesTheInterfaceForTheRun) {
    // The text size is a factor on the unit the front end chose (here 2
    // pixels a dp): texts and the widgets around them grow together.
    app.engine.setScreenSize({2560, 1440});
    app.engine.setDp(2.0f);
    Dropdown& size = app.open("Settings").findAny("TextSize")->get<Dropdown>();
    size.setIndex(2);
    EXPECT_FLOAT_EQ(app.engine.dp(), 3.0f);
    const Rect large = app.screen().findAny("BackButton")->get<Button>().rect();
    app.open("ALKANES");
    EXPECT_FLOAT_EQ(app.engine.dp(), 3.0f);
    Dropdown& again = app.open("Settings").findAny("TextSize")->get<Dropdown>();
    EXPECT_EQ(again.index(), 2);
    again.setIndex(1);
    EXPECT_FLOAT_EQ(app.engine.dp(), 2.5f);
    again.setIndex(0);
    EXPECT_FLOAT_EQ(app.engine.dp(), 2.0f);
    const Rect normal = app.screen().findAny("BackButton")->get<Button>().rect();
    EXPECT_NEAR(large.max.y - large.min.y, 1.5f * (normal.max.y - normal.min.y), 1.0f);
}

// A larger text on a smaller screen grows the interface only as far as the
// screen's smaller side stays 320 dp across, and a turn to landscape or a
// larger window lets it grow again.
TEST_F(Settings, TheTextGrowsAsFarAsTheScreenHoldsALayout) {
    app.engine.setScreenSize({360, 640});
    app.open("Settings").findAny("TextSize")->get<Dropdown>().setIndex(2);
    EXPECT_FLOAT_EQ(app.engine.dp(), 1.125f);
    app.engine.setScreenSize({640, 360});
    EXPECT_FLOAT_EQ(app.engine.dp(), 1.125f);
    app.engine.setScreenSize({1082, 2402});
    app.engine.setDp(2.625f);
    EXPECT_FLOAT_EQ(app.engine.dp(), 1082.0f / 320.0f);
    app.engine.setScreenSize({1280, 800});
    app.engine.setDp(1.0f);
    EXPECT_FLOAT_EQ(app.engine.dp(), 1.5f);
    // A screen narrower than 320 dp keeps the unit the front end chose.
    app.engine.setScreenSize({200, 300});
    EXPECT_FLOAT_EQ(app.engine.dp(), 1.0f);
    EXPECT_EQ(app.engine.runState<DisplaySettings>().textScale, 1.5f);
}

TEST(SettingsRunner, ChosenOnTheSettingsScreenKeptOnTheNext) {
    const auto run = runHeadless("click SettingsButton\nframes\nclick ColourBlindSafe\nframes\nset TextSize 2\nframes\n"
                                 "dump\nclick BackButton\nframes\nclick ModelsMenuButton\nframes\nscreen ALKANES\n"
                                 "frames\ndump\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto d = dumpLines(run.out);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(jsonField(d[0], "screen"), "\"Settings\"");
    EXPECT_EQ(jsonField(objectJson(d[0], "ColourBlindSafe"), "on"), "true");
    EXPECT_EQ(jsonField(objectJson(d[0], "TextSize"), "index"), "2");
    EXPECT_EQ(jsonField(d[1], "screen"), "\"ALKANES\"");
    EXPECT_EQ(jsonField(objectJson(d[1], "C1"), "material"), "\"C (colour-blind safe)\"");
    EXPECT_EQ(jsonField(objectJson(d[1], "atom symbol"), "text"), "\"C\"");
}

// What a screen makes after it is built takes the palette too: a file the
// student opens (with its atoms labelled) and the atoms of the builder.
TEST(SettingsRunner, ModelsMadeLaterTakeTheSafeColours) {
    const std::string file = ::testing::TempDir() + "atomscope-palette-" + std::to_string(::getpid()) + ".xyz";
    std::ofstream(file) << "3\nwater\nO 0 0 0.1173\nH 0 0.7572 -0.4692\nH 0 -0.7572 -0.4692\n";
    const auto run = runHeadless("click SettingsButton\nframes\nclick ColourBlindSafe\nframes\nopen " + file +
                                 "\nframes\ndump\nscreen MoleculeBuilder\nframes\ntap 640 330\nframes\ndump\n");
    std::remove(file.c_str());
    ASSERT_EQ(run.status, 0) << run.out;
    const auto d = dumpLines(run.out);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(jsonField(d[0], "screen"), "\"MyMolecule\"");
    EXPECT_EQ(jsonField(objectJson(d[0], "O1"), "material"), "\"O (colour-blind safe)\"");
    EXPECT_EQ(jsonField(objectJson(d[0], "Symbols"), "on"), "true");
    EXPECT_EQ(jsonField(objectJson(d[0], "atom label"), "text"), "\"O\"");
    EXPECT_EQ(jsonField(objectJson(d[1], "C1"), "material"), "\"C (colour-blind safe)\"");
}

// Settings kept in the configuration folder are there on the next run; a
// damaged file is passed over with a message.
TEST(SettingsRunner, KeptAcrossRunsAndADamagedFileIgnored) {
    const std::string folder = ::testing::TempDir() + "atomscope-config-" + std::to_string(::getpid());
    std::filesystem::remove_all(folder);
    const char* before = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = before ? before : "";
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    const auto first = runHeadless("screen Settings\nframes\nclick ColourBlindSafe\nframes\nset TextSize 1\nframes\n");
    const auto second = runHeadless("dump\nscreen Settings\nframes\ndump\n");
    std::ifstream in(folder + "/atomscope/settings");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const struct {
        const char* text;
        const char* why;
    } damaged[] = {
        {"\x89PNG\r\n\x1a\n", "line 1: not a setting"},
        {"colour-blind-safe = maybe\n", "line 1: colour-blind-safe is yes or no, not \"maybe\""},
        {"text-size = 1.25\ntext-size = 1e30\n", "line 2: no text size \"1e30\""},
        {"language = xx\n", "line 1: no language \"xx\""},
    };
    std::vector<testing::AppRun> damagedRuns;
    for (const auto& d : damaged) {
        std::ofstream(folder + "/atomscope/settings", std::ios::binary) << d.text;
        damagedRuns.push_back(runHeadless("screen Settings\nframes\ndump\n"));
    }
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    std::filesystem::remove_all(folder);

    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(text, "# Atomscope settings\ncolour-blind-safe = yes\ntext-size = 1.25\n");
    ASSERT_EQ(second.status, 0) << second.out;
    const auto d = dumpLines(second.out);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(jsonField(d[0], "dp"), "1.25");  // the main menu is built in the kept size
    EXPECT_EQ(jsonField(objectJson(d[1], "ColourBlindSafe"), "on"), "true");
    EXPECT_EQ(jsonField(objectJson(d[1], "TextSize"), "index"), "1");
    for (std::size_t i = 0; i < damagedRuns.size(); ++i) {
        const auto& run = damagedRuns[i];
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("the kept settings are damaged (" + std::string(damaged[i].why) + ")"), std::string::npos)
            << run.out;
        const auto lines = dumpLines(run.out);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(jsonField(lines[0], "dp"), "1");
        EXPECT_EQ(jsonField(objectJson(lines[0], "ColourBlindSafe"), "on"), "false");
    }
}

// The language: the system's, until the student chooses one in the settings,
// which is kept and wins over the system's in later runs; --lang wins over both.
TEST(SettingsRunner, TheLanguageFollowsTheSystemUntilChosenAndTheChoiceIsKept) {
    const std::string folder = std::filesystem::temp_directory_path() / ("atomscope-language-" + std::to_string(getpid()));
    const char* before = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = before ? before : "";
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    const std::string dump = "frames\ndump\n";
    const auto inLocale = [&](const char* locale, const std::string& script, const std::string& args = "") {
        setenv("LC_ALL", locale, 1);
        return runHeadless(script, args);
    };
    const auto german = inLocale("de_DE.UTF-8", dump);
    const auto chosen = inLocale("de_DE.UTF-8", "screen Settings\nframes\nset Language 1\nframes\ndump\n");
    std::ifstream in(folder + "/atomscope/settings");
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto afterRestart = inLocale("fr_FR.UTF-8", dump);
    const auto commandLine = inLocale("fr_FR.UTF-8", dump, "--lang pt");
    const auto unknown = inLocale("C.UTF-8", dump, "--lang xx");
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    std::filesystem::remove_all(folder);

    const auto text = [](const testing::AppRun& r, const char* object) {
        const auto lines = dumpLines(r.out);
        return lines.empty() ? std::string() : jsonField(objectJson(lines.back(), object), "text");
    };
    EXPECT_EQ(text(german, "SettingsButton"), "\"Einstellungen\"") << german.out;
    // Chosen on the settings screen: the screen is drawn again at once in it.
    EXPECT_EQ(text(chosen, "Heading"), "\"Ajustes\"") << chosen.out;
    EXPECT_EQ(jsonField(objectJson(dumpLines(chosen.out).back(), "Language"), "index"), "1");
    EXPECT_NE(kept.find("language = es\n"), std::string::npos) << kept;
    EXPECT_EQ(text(afterRestart, "SettingsButton"), "\"Ajustes\"") << afterRestart.out;
    EXPECT_EQ(text(commandLine, "SettingsButton"), "\"Configura\u00e7\u00f5es\"") << commandLine.out;
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.out.find("no language 'xx'"), std::string::npos) << unknown.out;
}

}  // namespace
}  // namespace atomscope
