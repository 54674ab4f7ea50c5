// What "MyMolecule" says of the record it shows: a flat drawing, labels a
// large molecule does without, charges on the atoms that carry them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/run_app.h"

namespace atomscope {
namespace {

using testing::dumpLines;
using testing::jsonField;
using testing::objectJson;
using testing::runHeadless;

// Each test writes a small structure file in one format (molfile, XYZ or PDB), opens it in a
// headless run and reads a single dump taken at the end of the script. What the screen says is
// checked through the file message, the toggles' states and the presence or absence of named
// objects. An object missing from the dump gives empty JSON, which is how the tests show that no
// label or charge was drawn.
std::string text(const std::string& dump, const std::string& name) { return jsonField(objectJson(dump, name), "text"); }
// Gives the raw JSON value, so a boolean compares with false unquoted, whereas a string keeps its
// quotation marks.
std::string field(const std::string& dump, const std::string& name, const char* key) {
    return jsonField(objectJson(dump, name), key);
}

// The process id separates parallel runs, and the "notes" prefix separates these files from those
// of other tests. The caller removes the file.
std::string writeTemp(const std::string& name, const std::string& contents) {
    const std::string path = "/tmp/atomscope-notes-" + std::to_string(::getpid()) + "-" + name;
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

// Formaldehyde as a molfile, its atoms at heights `z`.
std::string formaldehyde(float z1, float z2) {
    char text[512];
    // z1 lifts the carbon and z2 the second hydrogen. Four spaces and a value such as 0.3000 fill
    // the ten-character column; a minus sign or a second digit before the point would shift the
    // rest of the line. The first bond line, 1 2 2, is the double bond from carbon to oxygen.
    std::snprintf(text, sizeof text,
                  "formaldehyde\n\n\n  4  3  0  0  0  0  0  0  0  0999 V2000\n"
                  "    0.0000    0.0000    %.4f C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                  "    1.2000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
                  "   -0.5500    0.9500    0.0000 H   0  0  0  0  0  0  0  0  0  0  0  0\n"
                  "   -0.5500   -0.9500    %.4f H   0  0  0  0  0  0  0  0  0  0  0  0\n"
                  "  1  2  2  0\n  1  3  1  0\n  1  4  1  0\nM  END\n",
                  z1, z2);
    return text;
}

TEST(MyMoleculeNotes, AMolfileDrawnInThePlaneSaysItIsAFlatDrawing) {
    // A single atom 0.3 off the plane is enough for the file to count as three-dimensional.
    const struct {
        const char* what;
        float z1, z2;
        bool flat;
    } cases[] = {{"every z 0", 0.0f, 0.0f, true}, {"one atom off the plane", 0.0f, 0.3f, false}};
    for (const auto& c : cases) {
        const std::string path = writeTemp("f.mol", formaldehyde(c.z1, c.z2));
        const auto run = runHeadless("dump\n", "--open " + path);
        std::remove(path.c_str());
        ASSERT_EQ(run.status, 0) << run.out;
        // In the second case the message is an empty string, not a missing object, hence the pair
        // of quotation marks.
        EXPECT_EQ(text(dumpLines(run.out).at(0), "FileMessage"),
                  c.flat ? "\"2D file: flat drawing, no 3D coordinates\"" : "\"\"")
            << c.what;
    }
}

// 343 argon atoms, 3.5 Å apart: more than the labels are drawn for.
std::string argonCluster() {
    // The count on the first line has to match the atoms the loops write: 7 × 7 × 7 = 343.
    // Changing the loops means changing it too, along with the message expected below.
    std::string text = "343\nargon\n";
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            for (int k = 0; k < 7; ++k)
                text += "Ar " + std::to_string(3.5 * i) + " " + std::to_string(3.5 * j) + " " + std::to_string(3.5 * k) + "\n";
    return text;
}

TEST(MyMoleculeNotes, ALargeMoleculesLabelTogglesAreOffAndGreyedAndTheMessageSaysWhy) {
    const std::string path = writeTemp("argon.xyz", argonCluster());
    // The click tries to switch on a greyed toggle, so the checks below also show that pressing it
    // has no effect.
    const auto run = runHeadless("click Symbols\nframes 4\ndump\n", "--open " + path);
    std::remove(path.c_str());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string d = dumpLines(run.out).at(0);
    for (const char* toggle : {"Symbols", "Numbers", "Lone pairs"}) {
        EXPECT_EQ(field(d, toggle, "on"), "false") << toggle;
        EXPECT_EQ(field(d, toggle, "enabled"), "false") << toggle;
    }
    // No label object exists at all, so the labels are left out and not merely switched off.
    EXPECT_TRUE(objectJson(d, "atom label").empty());
    EXPECT_EQ(text(d, "FileMessage"),
              "\"Symbols, numbers and lone pairs are drawn for molecules of up to 300 atoms; this one has 343\"");
}

TEST(MyMoleculeNotes, APdbFilesChargesStandOnTheirAtoms) {
    // Ammonium and chloride, charges in columns 79-80.
    const char* atoms[][5] = {{"N", "0.000", "0.000", "0.000", "1+"},  {"H", "1.010", "0.000", "0.000", ""},
                              {"H", "-0.337", "0.952", "0.000", ""},  {"H", "-0.337", "-0.476", "0.825", ""},
                              {"H", "-0.337", "-0.476", "-0.825", ""}, {"Cl", "4.000", "0.000", "0.000", "1-"}};
    std::string pdb;
    int serial = 1;
    for (const auto& a : atoms) {
        char line[96];
        // PDB fields are found by column, so the widths and blanks here must stay as they are:
        // coordinates in 31-54, the element right-aligned in 77-78, the charge straight after it.
        // The element also serves as the atom's name.
        std::snprintf(line, sizeof line, "HETATM%5d %-4s ION A   1    %8s%8s%8s  1.00  0.00          %2s%-2s\n", serial++, a[0],
                      a[1], a[2], a[3], a[0], a[4]);
        pdb += line;
    }
    const std::string path = writeTemp("salt.pdb", pdb + "END\n");
    const auto run = runHeadless("dump\n", "--open " + path);
    std::remove(path.c_str());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string d = dumpLines(run.out).at(0);
    // The number in the object's name follows the atom's place in the file: 1 is the nitrogen, 6
    // the chloride. A charge of one shows its sign without a digit.
    EXPECT_EQ(text(d, "Molecule charge 1"), "\"+\"");
    // These bytes are the true minus sign, U+2212, and not a hyphen.
    EXPECT_EQ(text(d, "Molecule charge 6"), "\"\xE2\x88\x92\"");
    // The four hydrogens leave the charge columns blank and must get no charge object, not even an
    // empty one.
    for (int neutral = 2; neutral <= 5; ++neutral) EXPECT_TRUE(objectJson(d, "Molecule charge " + std::to_string(neutral)).empty());
}

}  // namespace
}  // namespace atomscope
