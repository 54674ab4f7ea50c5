/*
 * Plays scripts of user actions in the real program without a window and judges it from outside,
 * by exit status and printed text. Most tests hand a script and command line options to
 * `runHeadless`, split the output into its dump lines and look up objects and fields in their
 * JSON. Two tests start the binary themselves, because they need to name the script's path. Status
 * 0 means the script was played, 2 that a script or an option was refused. Runs share no app
 * state, but the memory check reads a peak that covers earlier child processes of the same test
 * process as well.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cctype>
#include <cstdio>
#include <fstream>

#include "support/run_app.h"

namespace atomscope {
namespace {

using testing::objectJson;
using testing::runHeadless;

// The four dumps are, in order, the main menu, benzene before the drag, benzene after it, and the
// screen the back key leads to. A dump added to the script shifts the indices used below.
TEST(HeadlessRunner, DrivesRealScreensThroughUserActions) {
    const auto run = runHeadless(R"(# start at the main menu, open benzene
dump
click ModelsMenuButton
set HydrocarbonDropdown 3
frames
dump
touch 0 600 300
frames
touch 0 660 300
frames
dump
android on
key escape down
frames
dump
)");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto dumps = testing::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 4u) << run.out;
    EXPECT_NE(dumps[0].find("\"screen\":\"MainMenu\""), std::string::npos);
    EXPECT_NE(dumps[1].find("\"screen\":\"AROMATICS\""), std::string::npos);
    EXPECT_NE(dumps[1].find("\"fov\":45"), std::string::npos);
    // One finger dragging right turns benzene: its rotation changed.
    const std::string before = objectJson(dumps[1], "Benzene"), after = objectJson(dumps[2], "Benzene");
    // An object that is not found gives an empty string, which would differ from any later text
    // and let the rotation check pass for nothing.
    ASSERT_FALSE(before.empty());
    EXPECT_NE(before, after);
    // The back key leads to the 3D models menu.
    EXPECT_NE(dumps[3].find("\"screen\":\"3DmodelsMenu\""), std::string::npos);
}

// The message is a piece of the expected output, not all of it, so a case may leave out a
// changeable rest such as the line number.
struct ScriptErrorCase {
    std::string script;
    const char* message;
};

class HeadlessRunnerErrors : public ::testing::TestWithParam<ScriptErrorCase> {};

// The output is attached to both checks, since the parameter alone does not show what the program
// really said.
TEST_P(HeadlessRunnerErrors, StopWithExitStatus2NamingTheLine) {
    const auto run = runHeadless(GetParam().script);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find(GetParam().message), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadlessRunnerErrors,
                         ::testing::Values(ScriptErrorCase{"frames\njump 3\n", "line 2: unknown command 'jump'"},
                                           ScriptErrorCase{"pointer 10 ten\n", "line 1: bad number 'ten'"},
                                           ScriptErrorCase{"frames 2.5\n", "line 1: bad whole number '2.5'"},
                                           ScriptErrorCase{"\n\nclick \"No Such\"\n",
                                                           "line 3: no shown object named \"No Such\""},
                                           ScriptErrorCase{"set Title 3\n", "line 1: \"Title\" is no slider, dropdown or text field"},
                                           // A text field takes any text; a slider only numbers.
                                           ScriptErrorCase{"screen ALKANES\nframes\nset Slider many\n",
                                                           "line 3: bad number 'many'"},
                                           ScriptErrorCase{"key space down\n", "line 1: unknown key 'space'"},
                                           ScriptErrorCase{"click \"open\n", "line 1: unterminated quoted name"},
                                           // Numbers a user cannot mean: refused before they reach the app.
                                           ScriptErrorCase{"pointer nan 3\n", "line 1: bad number 'nan'"},
                                           ScriptErrorCase{"wheel -inf\n", "line 1: bad number '-inf'"},
                                           ScriptErrorCase{"tap 1e39 0\n", "line 1: bad number '1e39'"},
                                           ScriptErrorCase{"frames 3300000000\n", "line 1: bad frame count '3300000000'"},
                                           ScriptErrorCase{"frames 36001\n", "line 1: bad frame count '36001' (0 to 36000)"},
                                           ScriptErrorCase{"frames -1\n", "line 1: bad frame count '-1'"},
                                           ScriptErrorCase{"touch 3e9 1 1\n", "line 1: bad whole number '3e9'"},
                                           ScriptErrorCase{"untouch 100\n", "line 1: bad touch number '100' (0 to 99)"},
                                           ScriptErrorCase{"frames\n" + std::string(5000, 'x') + "\n",
                                                           "line 2: line longer than 4096 characters"},
                                           // What a user's hand cannot do on the screen as it is.
                                           ScriptErrorCase{"click ModelsMenuButton\nset HydrocarbonDropdown nan\n",
                                                           "line 2: bad number 'nan'"},
                                           ScriptErrorCase{"click ModelsMenuButton\nset HydrocarbonDropdown 99\n",
                                                           "line 2: \"HydrocarbonDropdown\" has no entry 99 (it has 5)"},
                                           ScriptErrorCase{"click ModelsMenuButton\nset HydrocarbonDropdown 3e9\n",
                                                           "line 2: \"HydrocarbonDropdown\" has no entry 3000000000"},
                                           ScriptErrorCase{"click ModelsMenuButton\nset HydrocarbonDropdown -1\n",
                                                           "has no entry -1"},
                                           ScriptErrorCase{"click ModelsMenuButton\nset HydrocarbonDropdown 1.5\n",
                                                           "line 2: a dropdown index must be a whole number"},
                                           ScriptErrorCase{"click Title\n", "line 1: \"Title\" is no button"}),
                         // Each case by the message it expects: line_2_unknown_command_jump.
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores and must be
                             // unique in the suite. Each run of other characters becomes one
                             // underscore, and none is left at the ends: "has no entry -1" gives
                             // has_no_entry_1. Signs are lost this way, so two messages that
                             // differ only in punctuation would collide.
                             std::string name;
                             for (const char c : std::string(info.param.message)) {
                                 // `isalnum` is undefined for negative values, which a plain char
                                 // can have, hence the cast.
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                                 else if (!name.empty() && name.back() != '_') name += '_';
                             }
                             while (!name.empty() && name.back() == '_') name.pop_back();
                             return name;
                         });

// The first click brings up the details panel, which then lies over Au. The click has to fail as a
// user's would, instead of reaching the button by name through the panel.
TEST(HeadlessRunner, AClickIsRefusedWhereAnotherWidgetCoversItsButton) {
    const auto run = runHeadless("click Fe\nframes 30\nclick Au\n", "--screen PeriodicTable");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("line 3: \"Au\" is covered by \"DetailsPanel\""), std::string::npos) << run.out;
}

// A click is a user's: pointer on the button for a frame, press for a frame,
// let go; the widget layer takes the release, and the action runs in the
// engine step of the fourth frame, in the window as here. A scripted press
// and release on the button is the same click.
TEST(HeadlessRunner, AButtonsActionRunsInTheFourthFrameOfItsClick) {
    // Where the button is, as the app lays it out.
    const auto first = testing::dumpLines(runHeadless("dump\n").out);
    ASSERT_EQ(first.size(), 1u);
    // The position is read from a dump rather than written here, so the test follows the layout.
    // It comes as text, of which `sscanf` below needs only the first two numbers.
    std::string at = testing::jsonField(objectJson(first[0], "ModelsMenuButton"), "position");  // [x,y,z]
    ASSERT_FALSE(at.empty()) << first[0];
    float x = 0, y = 0;
    ASSERT_EQ(std::sscanf(at.c_str(), "[%f,%f", &x, &y), 2) << at;
    const std::string pointer = "pointer " + std::to_string(x) + " " + std::to_string(y) + "\n";
    // Both scripts take four frames: the spelled-out one runs one frame while pressed and three
    // after the release. `click` runs its frames itself, so no `frames` follows it.
    for (const std::string& click : {std::string("click ModelsMenuButton\n"), pointer + "press\nframes\nrelease\nframes 3\n"}) {
        const auto dumps = testing::dumpLines(runHeadless(click + "dump\n").out);
        ASSERT_EQ(dumps.size(), 1u) << click;
        // Screen and frame are matched as one piece of text, which ties them to the same dump; the
        // comma after the 4 keeps 40 from matching.
        EXPECT_NE(dumps[0].find("\"screen\":\"3DmodelsMenu\",\"frame\":4,"), std::string::npos) << click << dumps[0];
    }
    // Frame by frame: the menu is still there after three frames, gone after four.
    const auto run = runHeadless(pointer + "frames\npress\nframes\nrelease\nframes\ndump\nframes\ndump\n");
    const auto dumps = testing::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    EXPECT_NE(dumps[0].find("\"screen\":\"MainMenu\",\"frame\":3,"), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[1].find("\"screen\":\"3DmodelsMenu\",\"frame\":4,"), std::string::npos) << dumps[1];
}

// 1e300 does not fit a float, yet it is a legal way to say "to the end". The value must be held to
// the range before it is narrowed, or infinity would reach the slider.
TEST(HeadlessRunner, ASliderSetPastItsEndStopsThereAndKeepsAFiniteValue) {
    const auto run = runHeadless("set Slider 1e300\ndump\nset Slider -5\ndump\n", "--screen ALKANES");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto dumps = testing::dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u);
    const std::string high = testing::jsonField(objectJson(dumps[0], "Slider"), "value");
    const std::string low = testing::jsonField(objectJson(dumps[1], "Slider"), "value");
    EXPECT_FALSE(high.empty()) << dumps[0];
    // JSON has no infinity or NaN, and such a value is commonly written as null. The comparison
    // after this one shows that the two settings really moved the slider to different places.
    EXPECT_NE(high, "null");
    EXPECT_NE(high, low);
}

TEST(HeadlessRunner, CommandLineErrorsAndUnknownScreens) {
    EXPECT_EQ(runHeadless("", "--screen Nowhere").status, 2);
    // Values that are wrong in form, out of range, not finite, or in a notation that is not
    // accepted, such as hexadecimal or an exponent for a count. Each must be refused whole:
    // reading 12by4 or 1e3 only as far as its digits go would start the app with a wrong number.
    for (const char* bad : {"--size 12by4", "--size 99999x10", "--ui-scale nan", "--ui-scale inf", "--ui-scale 0x1p3",
                            "--frames 3300000000", "--frames 0", "--frames 1e3"}) {
        const auto run = runHeadless("", bad);
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.out.find("atomscope: bad "), std::string::npos) << bad << ": " << run.out;
    }
    // The counterpart to the refusals: well-formed options are taken.
    const auto run = runHeadless("dump\n", "--screen AROMATICS --size 800x600");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\"screen\":\"AROMATICS\""), std::string::npos);
}

}  // namespace
}  // namespace atomscope

namespace atomscope {
namespace {

// The peak memory of the largest child process waited for so far.
double largestChildMegabytes() {
    // This is a maximum over the children, not a sum, and it never falls again. A child counts
    // only once it has been waited for, so call this after `pclose`.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

TEST(HeadlessRunner, AScriptThatIsADirectoryIsRefused) {
    std::string out;
    // `popen` captures standard output only; 2>&1 brings the error message into the pipe too.
    FILE* pipe = popen((std::string(ATOMSCOPE_BINARY) + " --headless --script /tmp 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // `c` is an int so that EOF stays distinct from every byte. Reading to the end before `pclose`
    // keeps the child from failing on a closed pipe.
    for (int c; (c = fgetc(pipe)) != EOF;) out += static_cast<char>(c);
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(out.find("/tmp: is a directory"), std::string::npos) << out;
}

// A script is read a line at a time: 60 MB of it take no more memory than a line.
TEST(HeadlessRunner, ALongScriptIsPlayedInTheMemoryOfOneLine) {
#ifdef __SANITIZE_ADDRESS__
    // Quarantined memory would count towards the peak and say nothing about how the script is
    // read.
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine";
#endif
    // The process number keeps test processes running at the same time from writing to one file.
    const std::string path = ::testing::TempDir() + "atomscope-long-script-" + std::to_string(::getpid()) + ".txt";
    {
        // The inner block closes the stream, so the file is complete on disk before the app opens
        // it.
        std::ofstream script(path);
        const std::string line = "frames 0  # " + std::string(88, '.') + "\n";
        // A line is 101 bytes, which makes about 623,000 of them. `frames 0` advances no frame, so
        // hardly anything but the reading is exercised.
        for (std::size_t written = 0; written < (60u << 20); written += line.size()) script << line;
        script << "dump\n";
    }
    FILE* pipe = popen((std::string(ATOMSCOPE_BINARY) + " --headless --script " + path).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    for (int c; (c = fgetc(pipe)) != EOF;) out += static_cast<char>(c);
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0);
    std::remove(path.c_str());
    // The only dump is the script's last line, so its presence proves that the file was read to
    // the end.
    EXPECT_EQ(testing::dumpLines(out).size(), 1u);
    // The bound is below the script's 60 MB, so a reader holding the whole file would exceed it.
    EXPECT_LT(largestChildMegabytes(), 50.0);
}

// As in the window, a finger presses a button where it lands and releases
// it where it lifts, also within one frame.
TEST(HeadlessRunner, AFingerPressesButtons) {
    // `at(0)` throws if there was no dump, where an index would read past the end.
    const auto menu = testing::parseDump(testing::dumpLines(runHeadless("dump\n").out).at(0));
    std::string at;  // the entry's middle
    for (const auto& o : menu["objects"])
        if (o["name"] == "ModelsMenuButton") at = std::to_string(float(o["position"][0])) + " " + std::to_string(float(o["position"][1]));
    ASSERT_FALSE(at.empty());
    // The first finger rests for two frames before it lifts; the second lands and lifts with no
    // frame between, so a press noticed only by looking once a frame would be lost.
    for (const std::string tap : {"touch 0 " + at + "\nframes 2\nuntouch 0\n", "touch 0 " + at + "\nuntouch 0\n"}) {
        const auto run = testing::runHeadless("frames\n" + tap + "frames 3\ndump\n");
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("\"screen\":\"3DmodelsMenu\""), std::string::npos) << tap;
    }
}

// On the main menu there is no screen to go back to, so the same key that leads from benzene to
// its menu ends the app here. That is a normal end, with status 0, even though script lines
// remain.
TEST(HeadlessRunner, LeavingTheAppEndsTheScript) {
    const auto run = testing::runHeadless("dump\nandroid on\nkey escape down\nframes 3\ndump\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(testing::dumpLines(run.out).size(), 1u) << run.out;  // nothing after the back key on the main menu
}

}  // namespace
}  // namespace atomscope
