// The frames of trajectory files: an XYZ file's frames and a PDB file's
// models share the first frame's atoms; only their positions change.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/molecule_files.h"

namespace atomscope {
namespace {

// Water whose O-H bonds stretch by `k` hundredths of an ångström in frame k.
std::string waterFrame(int k, const char* secondH = "H") {
    char text[160];
    std::snprintf(text, sizeof text, "3\nframe %d\nO 0 0 0\nH 0.%02d 0.59 0\n%s -0.76 0.59 0\n", k + 1, 76 + k, secondH);
    return text;
}

std::string waterTrajectory(int frames) {
    std::string text;
    for (int k = 0; k < frames; ++k) text += waterFrame(k);
    return text;
}

std::string pdbAtom(int serial, const char* name, const char* element, float x, char alternate = ' ') {
    char line[96];
    std::snprintf(line, sizeof line, "ATOM  %5d %-4s%cHOH A   1    %8.3f%8.3f%8.3f  1.00  0.00          %2s\n", serial, name,
                  alternate, x, 0.59f, 0.0f, element);
    return line;
}

// Three models of water; the second has an alternate location for its first
// H, whose first letter counts as in the first model.
std::string waterModels() {
    std::string text = "HEADER    WATER\n";
    for (int m = 0; m < 3; ++m) {
        text += "MODEL     " + std::to_string(m + 1) + "\n" + pdbAtom(1, " O", "O", 0.0f);
        if (m == 1) text += pdbAtom(2, " H1", "H", 0.80f, 'A') + pdbAtom(3, " H1", "H", 5.0f, 'B');
        else text += pdbAtom(2, " H1", "H", 0.76f + 0.02f * static_cast<float>(m));
        text += pdbAtom(4, " H2", "H", -0.76f) + "ENDMDL\n";
    }
    return text + "CONECT    1    2\nMASTER        0    0    0    0    0    0    0    0    3    0    0    0\nEND\n";
}

TEST(Frames, XyzFramesAndPdbModelsMoveTheFirstRecordsAtoms) {
    const MoleculeFile xyz = MoleculeFile::fromText("water.xyz", waterTrajectory(5));
    EXPECT_EQ(xyz.recordCount(), 1);
    ASSERT_EQ(xyz.frameCount(), 5);
    EXPECT_EQ(xyz.note(), "");
    Molecule m = xyz.record(0);
    for (int k : {3, 0, 4}) {
        xyz.poseFrame(m, k);
        EXPECT_NEAR(m.atoms[1].position.x, 0.76f + 0.01f * static_cast<float>(k), 1e-5f) << "frame " << k + 1;
        EXPECT_NEAR(m.atoms[2].position.x, -0.76f, 1e-5f);
    }
    EXPECT_EQ(m.bonds.size(), 2u);  // the first frame's bonds stay

    const MoleculeFile pdb = MoleculeFile::fromText("water.pdb", waterModels());
    ASSERT_EQ(pdb.frameCount(), 3);
    EXPECT_EQ(pdb.note(), "");  // CONECT and MASTER after the last model are no model
    Molecule w = pdb.record(0);
    ASSERT_EQ(w.atoms.size(), 3u);
    pdb.poseFrame(w, 1);
    EXPECT_NEAR(w.atoms[1].position.x, 0.80f, 1e-4f);  // alternate A, as in the first model
    pdb.poseFrame(w, 2);
    EXPECT_NEAR(w.atoms[1].position.x, 0.80f, 1e-4f);

    // An SDF file's records are molecules of their own, each one frame.
    const std::string record = "one\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                               "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\nM  END\n$$$$\n";
    const MoleculeFile sdf = MoleculeFile::fromText("set.sdf", record + record + record);
    EXPECT_EQ(sdf.recordCount(), 3);
    EXPECT_EQ(sdf.frameCount(), 1);
}

// A frame that lists other atoms, or cannot be read, ends the frames: the
// ones before it stay, and the note names it and the line.
TEST(Frames, AFrameThatDiffersFromTheFirstEndsTheAnimationThereAndTheNoteSaysWhy) {
    const std::string three = waterTrajectory(3);
    const struct {
        const char* what;
        std::string name, text;
        int frames;
        std::string note;
    } cases[] = {
        {"other element", "a.xyz", three + waterFrame(3, "Cl") + waterFrame(4), 3,
         "a.xyz:20: frame 4 has Cl as atom 3, where frame 1 has H; the animation stops at frame 3"},
        {"other count", "b.xyz", three + "2\nshort\nO 0 0 0\nH 1 0 0\n", 3,
         "b.xyz:16: frame 4 has 2 atoms, where frame 1 has 3; the animation stops at frame 3"},
        {"cut short", "c.xyz", three + "3\ncut\nO 0 0 0\nH 1 0 0\n", 3,
         "c.xyz:19: frame 4 is cut short; the animation stops at frame 3"},
        {"bad coordinate", "d.xyz", waterFrame(0) + "3\nbad\nO 0 0 0\nH 1 x 0\nH 0 1 0\n", 1,
         "d.xyz:9: bad y coordinate 'x'; the animation stops at frame 1"},
        {"no count", "e.xyz", three + "frame four\n", 3,
         "e.xyz:16: frame 4 must begin with its number of atoms, not 'frame four'; the animation stops at frame 3"},
        {"model of fewer atoms", "f.pdb",
         "MODEL 1\n" + pdbAtom(1, " O", "O", 0) + pdbAtom(2, " H1", "H", 0.76f) + "ENDMDL\nMODEL 2\n" +
             pdbAtom(1, " O", "O", 0) + "ENDMDL\nEND\n",
         1, "f.pdb:7: model 2 has 1 atom, where model 1 has 2; the animation stops at model 1"},
        {"model of other atoms", "g.pdb",
         "MODEL 1\n" + pdbAtom(1, " O", "O", 0) + pdbAtom(2, " H1", "H", 0.76f) + "ENDMDL\nMODEL 2\n" +
             pdbAtom(1, " O", "O", 0) + pdbAtom(2, " N", "N", 0.76f) + pdbAtom(3, " H1", "H", 2.0f) + "ENDMDL\n",
         1, "g.pdb:7: model 2 has N as atom 2, where model 1 has H; the animation stops at model 1"},
    };
    for (const auto& c : cases) {
        const MoleculeFile file = MoleculeFile::fromText(c.name, c.text);  // the file opens, with the frames before
        EXPECT_EQ(file.frameCount(), c.frames) << c.what;
        EXPECT_EQ(file.note(), c.note) << c.what;
        Molecule m = file.record(0);
        file.poseFrame(m, c.frames);  // no such frame: nothing moves
        EXPECT_NEAR(m.atoms[0].position.x, 0.0f, 1e-6f) << c.what;
    }
}

}  // namespace
}  // namespace atomscope
