// Stepping through the records of an SDF file and playing the frames of an
// XYZ or PDB file on "MyMolecule".
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "navigation/screen_names.h"
#include "platform/engine.h"
#include "screens/all_screens.h"
#include "support/run_app.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

using testing::dumpLines;
using testing::jsonField;
using testing::objectJson;
using testing::runHeadless;

// A structure file is written to /tmp and opened by a headless run, whose script works the
// controls and dumps the screen at chosen moments; the dumps are then compared in script order.
// Values come back as raw JSON, so expected strings carry their own quotation marks while booleans
// do not. The last test instead drives an app in process, because it has to ask the engine after
// each frame whether it wants another.
std::string text(const std::string& dump, const std::string& name) { return jsonField(objectJson(dump, name), "text"); }
std::string shown(const std::string& dump, const std::string& name) { return jsonField(objectJson(dump, name), "shown"); }

// One molfile record with a single atom and no bonds: the title line, two blank header lines, the
// counts, the atom, and $$$$ to end the record so that several can be joined. The columns are
// fixed and the padding after the symbol suits one letter; a two-letter symbol would push the
// later fields along by one.
std::string record(const std::string& title, const char* element) {
    return title + "\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n    0.0000    0.0000    0.0000 " + element +
           "   0  0  0  0  0  0  0  0  0  0  0  0\nM  END\n$$$$\n";
}

// Water whose first O-H bond stretches by a hundredth of an ångström a frame.
std::string trajectory(int frames) {
    std::string text;
    for (int k = 0; k < frames; ++k) {
        char frame[128];
        // Frames are numbered from 1 while the first hydrogen's x grows by 0.04: 0.76, 0.80, and
        // 0.92 in the fifth. The digits follow a literal "0.", so this holds up to six frames
        // (0.96); a seventh would print 0.100.
        std::snprintf(frame, sizeof frame, "3\nframe %d\nO 0 0 0\nH 0.%02d 0.59 0\nH -0.76 0.59 0\n", k + 1, 76 + 4 * k);
        text += frame;
    }
    return text;
}

// The process id keeps test processes running side by side from sharing a file. The caller removes
// the file.
std::string writeTemp(const std::string& name, const std::string& contents) {
    const std::string path = "/tmp/atomscope-frames-" + std::to_string(::getpid()) + "-" + name;
    // The unnamed stream closes at the end of this statement, so the contents are written out
    // before the path is handed on.
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

TEST(MyMoleculeRecords, EveryRecordIsReachedBySliderOrTypedNumberAndABadNumberSaysWhichOnesThereAre) {
    const std::string path = writeTemp("set.sdf", record("methane", "C") + record("water", "O") + record("ammonia", "N") +
                                                      record("hydrogen sulfide", "S"));
    // The six dumps are: as opened, slider at 3, number 4, number 9, the word "two", and after
    // stepping back.
    const auto run = runHeadless("dump\nset \"Record slider\" 3\nframes 2\ndump\nset \"Record number\" 4\nframes 2\ndump\n"
                                 "set \"Record number\" 9\nframes 2\ndump\nset \"Record number\" two\nframes 2\ndump\n"
                                 "click \"Previous record\"\ndump\n",
                                 "--open " + path);
    // Removed before the first ASSERT, so a failed run leaves no file behind.
    std::remove(path.c_str());
    ASSERT_EQ(run.status, 0) << run.out;
    const auto d = dumpLines(run.out);
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(shown(d[0], "Play"), "false");  // records are no frames
    EXPECT_EQ(text(d[0], "Record number"), "\"1\"");
    EXPECT_EQ(text(d[1], "Heading"), "\"ammonia\"");
    EXPECT_EQ(text(d[1], "Record number"), "\"3\"");
    EXPECT_EQ(text(d[2], "Heading"), "\"hydrogen sulfide\"");
    EXPECT_NE(text(d[2], "Details").find("record 4 of 4"), std::string::npos);
    // A number out of range and a word that is no number must be answered alike, with the field
    // put back to 4.
    for (const std::string& bad : {d[3], d[4]}) {
        EXPECT_EQ(text(bad, "Heading"), "\"hydrogen sulfide\"");  // the record shown stays
        EXPECT_EQ(text(bad, "FileMessage"), "\"Type a record number from 1 to 4\"");
        EXPECT_EQ(text(bad, "Record number"), "\"4\"");
    }
    // One back from 4 is 3, which shows that the refused entries did not move the current record.
    EXPECT_EQ(text(d[5], "Heading"), "\"ammonia\"");
}

TEST(MyMoleculeFrames, PlayRunsTheFramesRoundAndPauseOrTheSliderStopsThem) {
    const std::string path = writeTemp("water.xyz", trajectory(5));
    // 10 frames a second at 60 pictures a second: one frame every 6 steps.
    const auto run = runHeadless("dump\nclick Play\nframes 7\ndump\nframes 24\ndump\nclick Play\nframes 30\ndump\n"
                                 "set \"Frame slider\" 2\nframes 2\ndump\n",
                                 "--open " + path);
    std::remove(path.c_str());
    ASSERT_EQ(run.status, 0) << run.out;
    const auto d = dumpLines(run.out);
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(text(d[0], "Frame counter"), "\"frame 1 of 5\"");
    EXPECT_EQ(shown(d[0], "Previous record"), "false");
    // An XYZ file lists no bonds, so the two counted here are worked out by the program.
    EXPECT_EQ(text(d[0], "Details"), "\"3 atoms \xC2\xB7 2 bonds\"");
    // Seven steps pass the change at 6 but not the one at 12, so exactly one frame has gone by.
    EXPECT_EQ(text(d[1], "Frame counter"), "\"frame 2 of 5\"");
    EXPECT_EQ(text(d[1], "Play"), "\"Pause\"");
    // 7 + 24 = 31 steps hold five changes: 2, 3, 4, 5, then 1.
    EXPECT_EQ(text(d[2], "Frame counter"), "\"frame 1 of 5\"");  // round again after the fifth
    EXPECT_EQ(text(d[3], "Play"), "\"Play\"");
    EXPECT_EQ(text(d[4], "Frame counter"), "\"frame 2 of 5\"");
    // The atoms move, the bonds stay.
    EXPECT_NE(jsonField(objectJson(d[0], "H2"), "position"), jsonField(objectJson(d[1], "H2"), "position"));
    // Back on frame 1, the atom must stand exactly where it began, as the positions are compared
    // as text.
    EXPECT_EQ(jsonField(objectJson(d[0], "H2"), "position"), jsonField(objectJson(d[2], "H2"), "position"));
    EXPECT_FALSE(objectJson(d[4], "bond O1-H2").empty());

    // Paused, the counter stays where it stopped.
    const std::string again = writeTemp("w.xyz", trajectory(5));
    const auto still = runHeadless("click Play\nframes 9\nclick Play\nframes 4\ndump\nframes 60\ndump\n", "--open " + again);
    std::remove(again.c_str());
    ASSERT_EQ(still.status, 0) << still.out;
    const auto s = dumpLines(still.out);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(text(s[0], "Frame counter"), text(s[1], "Frame counter"));
}

// Playing is an animation: the loop stays awake while the frames run, and
// rests as soon as they are paused.
TEST(MyMoleculeFrames, TheLoopIsAwakeWhilePlayingAndRestsWhenPaused) {
    testing::TestApp app;
    registerAllScreens(app.registry);
    app.open(screens::kMainMenu);
    app.engine.openFile({"water.xyz", "", trajectory(3)});
    // Gives the opening time to switch from the menu to the molecule's screen and settle before
    // rest is checked.
    app.frame(30);
    ASSERT_EQ(app.screen().name(), screens::kMyMolecule);
    EXPECT_FALSE(app.engine.wantsFrame()) << "at rest before playing";
    Object* play = app.screen().findAny("Play");
    ASSERT_TRUE(play);
    app.engine.pressButton(*play);
    int awake = 0;
    for (int i = 0; i < 120; ++i) {
        app.frame();
        // Asked after each frame, including those between two changes of picture, since a loop
        // that slept there would stall the playing.
        awake += app.engine.wantsFrame() ? 1 : 0;
    }
    EXPECT_EQ(awake, 120) << "every frame wants the next while playing";
    app.engine.pressButton(*play);
    app.frame(3);
    EXPECT_FALSE(app.engine.wantsFrame()) << "paused";
}

}  // namespace
}  // namespace atomscope
