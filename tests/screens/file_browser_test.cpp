// The desktop's file browser on "MyMolecule": a folder tree gone into and
// up out of, paged, filtered, a file opened, and the recent files kept
// across a restart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "appdata/messages.h"
#include "support/run_app.h"
#include "viewing/file_browser.h"

namespace atomscope {
namespace {

namespace fs = std::filesystem;
using testing::dumpLines;
using testing::jsonField;
using testing::objectJson;
using testing::runHeadless;

// An XYZ file: the atom count, a title line, then one atom a line. The title is what "Heading"
// must show once such a file is open.
const char* kWater = "3\nwater\nO 0 0 0\nH 0.76 0.59 0\nH -0.76 0.59 0\n";

// A home folder of its own, and a configuration folder, for the runs of one test.
class FileBrowserTree : public ::testing::Test {
protected:
    // The process id keeps test programs running at once out of each other's folders. `home` is
    // built from `root`, so `root` must stay declared first.
    fs::path root = fs::temp_directory_path() / ("atomscope-browser-" + std::to_string(::getpid()));
    fs::path home = root / "home";
    // Empty means the variable was not set at all, which TearDown restores by unsetting it rather
    // than setting it to "".
    std::optional<std::string> savedHome, savedConfig;

    void SetUp() override {
        // The folders come before the files, because an ofstream creates no missing folder.
        fs::create_directories(home / "Documents" / "Chemistry" / "week 1");
        fs::create_directories(home / ".cache");
        fs::create_directories(home / "Downloads");
        write("a.xyz", kWater);
        // The capital B tests the order: by plain bytes "B.sdf" would come before "a.xyz", but the
        // rows expected below put it after. The first line, "x", is the title.
        write("B.sdf", "x\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\nM  END\n");
        write("notes.txt", "not a molecule\n");
        // Like the folder .cache, a dot name that must stay out of the rows, even with "All files"
        // on.
        write(".secret.xyz", kWater);
        // The zero in front makes the order by name the order by number: water02 comes before
        // water10.
        for (int i = 1; i <= 30; ++i) write("Documents/Chemistry/week 1/water" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".xyz", kWater);
        // Copied into strings before setenv, which may invalidate the pointers getenv gave.
        if (const char* h = std::getenv("HOME")) savedHome = h;
        if (const char* c = std::getenv("XDG_CONFIG_HOME")) savedConfig = c;
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, saved] : {std::pair{"HOME", savedHome}, std::pair{"XDG_CONFIG_HOME", savedConfig}}) {
            if (saved) setenv(name, saved->c_str(), 1);
            else unsetenv(name);
        }
        fs::remove_all(root);
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(home / name) << text; }
};

// The rows shown, in order, as their texts.
std::vector<std::string> rows(const std::string& dump) {
    std::vector<std::string> out;
    // Kept as a value: looping straight over the parsed temporary's "objects" would leave the loop
    // with a dangling reference.
    const auto objects = nlohmann::json::parse(dump)["objects"];
    // Hidden rows are skipped, and an object with no "shown" field counts as hidden.
    for (const auto& o : objects)
        if (o["name"].get<std::string>().starts_with("entry ") && o.value("shown", false)) out.push_back(o["text"]);
    return out;
}

// The value comes back as raw JSON, so the texts expected below carry their own quotes.
std::string text(const std::string& dump, const std::string& name) { return jsonField(objectJson(dump, name), "text"); }

TEST_F(FileBrowserTree, FoldersOpenAndCloseUpPagesScrollAndAFileOpens) {
    // Eight dumps, in order: Home, Home with all files, Chemistry, back up in Documents, the first
    // page of week 1, its second page, the end of the list, the opened file. The second click on
    // "All files" puts the filter back.
    const auto run = runHeadless(
        "screen MyMolecule\nframes 2\nclick OpenButton\nframes 2\nclick \"Home folder\"\nframes 2\ndump\n"
        "click \"All files\"\nframes 2\ndump\nclick \"All files\"\nclick \"entry Documents\"\nframes 2\n"
        "click \"entry Chemistry\"\nframes 2\ndump\nclick \"Up a folder\"\nframes 2\ndump\n"
        "click \"entry Chemistry\"\nframes 2\nclick \"entry week 1\"\nframes 2\ndump\nclick \"Later files\"\nframes 2\ndump\n"
        "pointer 640 400\nwheel -5\nframes 2\ndump\nclick \"entry water30.xyz\"\nframes 2\ndump\n",
        "--size 1280x800");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto d = dumpLines(run.out);
    ASSERT_EQ(d.size(), 8u);
    EXPECT_EQ(text(d[0], "OpenPanelFolder"), "\"Home\"");
    EXPECT_EQ(rows(d[0]), (std::vector<std::string>{"Documents/", "Downloads/", "a.xyz", "B.sdf"}));
    EXPECT_EQ(rows(d[1]), (std::vector<std::string>{"Documents/", "Downloads/", "a.xyz", "B.sdf", "notes.txt"}));
    EXPECT_EQ(text(d[2], "OpenPanelFolder"), "\"Home/Documents/Chemistry\"");
    EXPECT_EQ(rows(d[2]), (std::vector<std::string>{"week 1/"}));
    EXPECT_EQ(rows(d[3]), (std::vector<std::string>{"Chemistry/"}));
    // Thirty files: a page at a time, the count says which.
    const auto first = rows(d[4]);
    // The page's length is left open, but it must fall short of 30 or there would be no later page
    // to turn to.
    ASSERT_GE(first.size(), 5u);
    ASSERT_LT(first.size(), 30u);
    EXPECT_EQ(first.front(), "water01.xyz");
    // The three escaped bytes are an en dash in UTF-8; a page of 12 rows reads 1–12 of 30.
    EXPECT_EQ(text(d[4], "OpenPanelStatus"), "\"1\xE2\x80\x93" + std::to_string(first.size()) + " of 30\"");
    const auto second = rows(d[5]);
    // The second page starts right after the first, with no overlap: after 12 rows comes
    // water13.xyz, after 8 water09.xyz.
    EXPECT_EQ(second.front(), "water" + std::string(first.size() + 1 < 10 ? "0" : "") + std::to_string(first.size() + 1) + ".xyz");
    EXPECT_EQ(rows(d[6]).back(), "water30.xyz");  // the wheel scrolls on to the end
    EXPECT_EQ(jsonField(d[7], "screen"), "\"MyMolecule\"");
    EXPECT_EQ(text(d[7], "Heading"), "\"water\"");
    EXPECT_EQ(jsonField(objectJson(d[7], "OpenPanel"), "shown"), "false");
}

TEST_F(FileBrowserTree, TheFilesOpenedLatelyAreThereAfterARestartNewestFirst) {
    const std::string a = (home / "a.xyz").string(), b = (home / "B.sdf").string();
    // Opened a, B, a: a list that kept duplicates would show three rows, and one that left a.xyz
    // in its old place would show B.sdf first.
    ASSERT_EQ(runHeadless("dump\n", "--open " + a).status, 0);
    ASSERT_EQ(runHeadless("dump\n", "--open " + b).status, 0);
    ASSERT_EQ(runHeadless("dump\n", "--open " + a).status, 0);  // once in the list, at the front
    const auto run = runHeadless("screen MyMolecule\nframes 2\nclick OpenButton\nframes 2\ndump\nclick \"entry B.sdf\"\nframes 2\ndump\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto d = dumpLines(run.out);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(text(d[0], "OpenPanelFolder"), "\"Files opened lately\"");
    EXPECT_EQ(rows(d[0]), (std::vector<std::string>{"a.xyz", "B.sdf"}));
    EXPECT_EQ(text(d[1], "Heading"), "\"x\"");

    // The wheel over the open browser scrolls it and leaves the model behind as it was.
    const auto wheel = runHeadless("frames 2\ndump\nclick OpenButton\nframes 2\npointer 640 400\nwheel 3\nframes 2\ndump\n",
                                   "--open " + a);
    ASSERT_EQ(wheel.status, 0) << wheel.out;
    const auto w = dumpLines(wheel.out);
    ASSERT_EQ(w.size(), 2u);
    // A zoom could narrow the field of view or move the camera, so both are compared.
    EXPECT_EQ(jsonField(w[0], "fov"), jsonField(w[1], "fov"));
    EXPECT_EQ(jsonField(objectJson(w[0], "Main Camera"), "position"), jsonField(objectJson(w[1], "Main Camera"), "position"));

    // A file gone from the disk leaves the list.
    fs::remove(home / "a.xyz");
    const auto later = runHeadless("screen MyMolecule\nframes 2\nclick OpenButton\nframes 2\ndump\n");
    ASSERT_EQ(later.status, 0) << later.out;
    EXPECT_EQ(rows(dumpLines(later.out).at(0)), (std::vector<std::string>{"B.sdf"}));
}

TEST(FolderListing, AFolderThatIsNotThereSaysWhyInTheStudentsLanguage) {
    const FolderListing l = listFolder("/nonexistent/atomscope", false);
    EXPECT_TRUE(l.entries.empty());
    EXPECT_EQ(l.error, "No such file or directory");
    // The language outlasts this call, so resetLanguage at the end keeps German out of later tests
    // in the same process.
    ASSERT_TRUE(setLanguage("de", LanguageSource::chosen));
    EXPECT_EQ(listFolder("/nonexistent/atomscope", false).error, "den Ordner gibt es nicht");
    // A path that exists but is a plain file must get a different message from a missing one.
    const fs::path file = fs::temp_directory_path() / ("atomscope-not-a-folder-" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    EXPECT_EQ(listFolder(file, false).error, "das ist kein Ordner");
    fs::remove(file);
    resetLanguage();
}

}  // namespace
}  // namespace atomscope
