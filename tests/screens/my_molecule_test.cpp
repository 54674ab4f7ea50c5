#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/molecule.h"
#include "content/molfile_writer.h"
#include "platform/utf8.h"
#include "support/run_app.h"

namespace atomscope {
namespace {

namespace fs = std::filesystem;
using testing::dumpLines;
using testing::jsonField;
using testing::objectJson;
using testing::runHeadless;

// Hydrogen peroxide: every atom placed so that distance, angle and dihedral
// are known from the coordinates (O-O 1.475, H-O 0.95, H-O-O 94.8°, dihedral 111.5°).
const char* kPeroxide =
    "4\nhydrogen peroxide\n"
    "O 0.0000 0.7375 0.0000\n"
    "O 0.0000 -0.7375 0.0000\n"
    "H 0.9467 0.8175 0.0000\n"
    "H -0.3473 -0.8175 0.8807\n";

class MyMolecule : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("atomscope-mymolecule-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
};

std::vector<float> numbers(const std::string& json) {
    std::vector<float> out;
    std::string s = json;
    for (char& c : s)
        if (c == '[' || c == ']' || c == ',') c = ' ';
    std::istringstream in(s);
    for (float v; in >> v;) out.push_back(v);
    return out;
}

std::string text(const std::string& dump, const std::string& name) { return jsonField(objectJson(dump, name), "text"); }

TEST_F(MyMolecule, AFileOpensFromTheCommandLineAndTheScriptWithItsFormulaAndCounts) {
    const std::string xyz = write("peroxide.xyz", kPeroxide);
    const auto byOption = runHeadless("dump\n", "--open " + xyz);
    const auto byScript = runHeadless("open " + xyz + "\nframes 1\ndump\n");
    for (const auto* run : {&byOption, &byScript}) {
        ASSERT_EQ(run->status, 0) << run->out;
        const auto dumps = dumpLines(run->out);
        ASSERT_EQ(dumps.size(), 1u);
        const std::string& d = dumps[0];
        EXPECT_EQ(jsonField(d, "screen"), "\"MyMolecule\"");
        EXPECT_EQ(text(d, "Heading"), "\"hydrogen peroxide\"");
        EXPECT_EQ(text(d, "Formula"), "\"H\xE2\x82\x82O\xE2\x82\x82\"");
        EXPECT_EQ(text(d, "Details"), "\"4 atoms \xC2\xB7 3 bonds\"");
        EXPECT_EQ(jsonField(objectJson(d, "O1"), "material"), "\"O\"");
        EXPECT_FALSE(jsonField(objectJson(d, "H4"), "pixel").empty());
        for (const char* bond : {"bond O1-O2", "bond O1-H3", "bond O2-H4"}) EXPECT_FALSE(objectJson(d, bond).empty()) << bond;
        EXPECT_TRUE(objectJson(d, "bond H3-H4").empty());
    }
}

// A crystal opens as its unit cell, outlined, and grows to a block of cells.
TEST_F(MyMolecule, ACifFileOpensAsACrystalOfAChosenNumberOfCells) {
    const std::string cif = write("salt.cif",
                                  "data_NaCl\n_cell_length_a 5.64\n_cell_length_b 5.64\n_cell_length_c 5.64\n"
                                  "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n_cell_formula_units_Z 4\n"
                                  "_symmetry_space_group_name_H-M 'F m -3 m'\nloop_\n_atom_site_label\n_atom_site_type_symbol\n"
                                  "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nNa1 Na 0 0 0\nCl1 Cl 0.5 0.5 0.5\n");
    const auto run = runHeadless("dump\nset CellsDropdown 1\nframes 2\ndump\n", "--open " + cif);
    ASSERT_EQ(run.status, 0) << run.out;
    const auto dumps = dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(text(dumps[0], "Formula"), "\"NaCl\"");
    EXPECT_EQ(text(dumps[0], "Details"),
              "\"4 Na, 4 Cl per cell (4 \xC3\x97 NaCl) \xC2\xB7 a = b = c = 5.64 \xC3\x85, "
              "\xCE\xB1 = \xCE\xB2 = \xCE\xB3 = 90\xC2\xB0 \xC2\xB7 F m -3 m\"");
    EXPECT_EQ(jsonField(objectJson(dumps[0], "CellsDropdown"), "shown"), "true");
    EXPECT_EQ(jsonField(objectJson(dumps[0], "Next record"), "shown"), "false");
    const auto count = [](const std::string& d, const std::string& name) {
        int n = 0;
        for (std::size_t at = d.find("\"name\":\"" + name + "\""); at != std::string::npos; at = d.find("\"name\":\"" + name + "\"", at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(dumps[0], "cell edge"), 12);
    EXPECT_EQ(count(dumps[1], "cell edge"), 8 * 12);
    // Atoms are named by element and number: "Na1", "Cl14".
    const auto atoms = [](const std::string& d) {
        int n = 0;
        for (const char* e : {"\"name\":\"Na", "\"name\":\"Cl"})
            for (std::size_t at = d.find(e); at != std::string::npos; at = d.find(e, at + 1))
                n += std::isdigit(static_cast<unsigned char>(d[at + std::strlen(e)])) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(atoms(dumps[0]), 27);  // the corners, edge centres, face centres and centre of one cell
    EXPECT_EQ(atoms(dumps[1]), 125);
}

TEST_F(MyMolecule, SdfRecordsStepForwardAndBackAndAMolfileCountsItsImplicitHydrogens) {
    auto record = [](const std::string& title, const char* element) {
        return title + "\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n    0.0000    0.0000    0.0000 " + element +
               "   0  0  0  0  0  0  0  0  0  0  0  0\nM  END\n$$$$\n";
    };
    const std::string sdf = write("set.sdf", record("methane", "C") + record("water", "O") + record("ammonia", "N"));
    const auto run = runHeadless("dump\nclick \"Next record\"\ndump\nclick \"Next record\"\nclick \"Next record\"\ndump\n"
                                 "click \"Previous record\"\ndump\n",
                                 "--open " + sdf);
    ASSERT_EQ(run.status, 0) << run.out;
    const auto d = dumpLines(run.out);
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(text(d[0], "Heading"), "\"methane\"");
    EXPECT_EQ(text(d[0], "Formula"), "\"CH\xE2\x82\x84\"");
    EXPECT_EQ(text(d[0], "Details"), "\"5 atoms (4 hydrogens not drawn) \xC2\xB7 0 bonds \xC2\xB7 record 1 of 3\"");
    EXPECT_EQ(text(d[1], "Heading"), "\"water\"");
    EXPECT_EQ(text(d[2], "Heading"), "\"ammonia\"");  // the last record stays at the end
    EXPECT_EQ(text(d[3], "Heading"), "\"water\"");
}

// Older PDB files keep the entry's code and a line number in columns 73-80,
// where newer ones put the element: the atom names give the elements then.
// Protein files leave their hydrogens out, and the details say so.
TEST_F(MyMolecule, AnOldPdbTakesItsElementsFromTheAtomNamesAndSaysItsHydrogensAreMissing) {
    struct Atom {
        const char* name;
        float x, y;
        const char* tail;  // columns 73-80
    };
    const Atom atoms[] = {{" N  ", 0.0f, 0.0f, "1HVP 194"},
                          {" CA ", 1.46f, 0.0f, "1HVP 195"},
                          {" C  ", 2.0f, 1.42f, "1HVP 196"},
                          {" O  ", 1.3f, 2.4f, "1HVP 197"}};
    std::string pdb = "HEADER    HYDROLASE\n";
    int serial = 1;
    for (const Atom& a : atoms) {
        char line[96];
        std::snprintf(line, sizeof line, "ATOM  %5d %-4s GLY A   1    %8.3f%8.3f%8.3f  1.00  0.00      %-8s\n", serial++,
                      a.name, a.x, a.y, 0.0f, a.tail);
        pdb += line;
    }
    const auto run = runHeadless("dump\n", "--open " + write("old.pdb", pdb + "END\n"));
    ASSERT_EQ(run.status, 0) << run.out;
    const auto d = dumpLines(run.out);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(text(d[0], "Formula"), "\"C\xE2\x82\x82NO\"");
    EXPECT_EQ(text(d[0], "Details"), "\"4 atoms (hydrogens not in the file) \xC2\xB7 3 bonds\"");
}

TEST_F(MyMolecule, StylesChangeTheAtomsAndSticks) {
    const std::string xyz = write("peroxide.xyz", kPeroxide);
    const auto run = runHeadless("dump\nclick SpaceFillingButton\ndump\nclick SticksButton\ndump\n", "--open " + xyz);
    ASSERT_EQ(run.status, 0) << run.out;
    const auto d = dumpLines(run.out);
    ASSERT_EQ(d.size(), 3u);
    const float ball = numbers(jsonField(objectJson(d[0], "O1"), "scale"))[0];
    const float space = numbers(jsonField(objectJson(d[1], "O1"), "scale"))[0];
    const float stick = numbers(jsonField(objectJson(d[2], "O1"), "scale"))[0];
    EXPECT_NEAR(space, 2 * 1.52f, 1e-3f);  // the van der Waals diameter of oxygen
    EXPECT_LT(stick, ball);
    EXPECT_TRUE(objectJson(d[1], "bond O1-O2").empty());
    EXPECT_FALSE(objectJson(d[2], "bond O1-O2").empty());
}

TEST_F(MyMolecule, LabelsShowSymbolsOrNumbers) {
    const std::string xyz = write("peroxide.xyz", kPeroxide);
    const auto run = runHeadless("click Symbols\ndump\nclick Numbers\ndump\nclick Numbers\ndump\n", "--open " + xyz);
    ASSERT_EQ(run.status, 0) << run.out;
    const auto d = dumpLines(run.out);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(text(d[0], "atom label"), "\"O\"");
    EXPECT_EQ(jsonField(objectJson(d[1], "Symbols"), "on"), "false");  // one kind of label at a time
    EXPECT_EQ(text(d[1], "atom label"), "\"1\"");
    EXPECT_TRUE(objectJson(d[2], "atom label").empty());
}

TEST_F(MyMolecule, MeasuresDistanceAngleAndDihedralFromTheFilesCoordinates) {
    const std::string xyz = write("peroxide.xyz", kPeroxide);
    // Taps go where the atoms are drawn at the start: a mouse that is not
    // held turns nothing.
    std::string script = "click Measure\ndump\n";
    const auto first = runHeadless(script, "--open " + xyz);
    ASSERT_EQ(first.status, 0) << first.out;
    const std::string d = dumpLines(first.out).back();
    auto pixel = [&](const char* atom) {
        const auto p = numbers(jsonField(objectJson(d, atom), "pixel"));
        return std::to_string(p[0]) + " " + std::to_string(p[1]) + "\n";
    };
    const std::string taps = "tap " + pixel("H3") + "frames 1\ntap " + pixel("O1") + "frames 1\n";
    const auto run = runHeadless(script + taps + "dump\ntap " + pixel("O2") + "frames 1\ndump\ntap " + pixel("H4") +
                                     "frames 1\ndump\ntap 5 300\nframes 1\ndump\n",
                                 "--open " + xyz);
    ASSERT_EQ(run.status, 0) << run.out;
    const auto dumps = dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(text(dumps[1], "Measurement"), "\"H3\xE2\x80\x93O1  0.95 \xC3\x85\"");
    EXPECT_EQ(text(dumps[2], "Measurement"), "\"H3\xE2\x80\x93O1\xE2\x80\x93O2  94.8\xC2\xB0\"");
    EXPECT_EQ(text(dumps[3], "Measurement"), "\"dihedral H3\xE2\x80\x93O1\xE2\x80\x93O2\xE2\x80\x93H4  111.5\xC2\xB0\"");
    EXPECT_NE(text(dumps[4], "Measurement").find("Tap atoms"), std::string::npos);  // empty space clears
}

TEST_F(MyMolecule, ABadFileLeavesTheAppAsItWasAndSaysWhy) {
    const std::string xyz = write("peroxide.xyz", kPeroxide);
    const std::string bad = write("broken.xyz", "3\n\nO 0 0 0\nH 1 0 0\n");
    const auto fromMenu = runHeadless("open " + bad + "\nframes 1\ndump\ntap 2 2\nframes 2\ndump\n");
    ASSERT_EQ(fromMenu.status, 0) << fromMenu.out;
    const std::string d = dumpLines(fromMenu.out).front();
    EXPECT_EQ(jsonField(d, "screen"), "\"MainMenu\"");
    EXPECT_EQ(text(d, "FileMessage"), "\"Cannot open broken.xyz:4: the first line promises 3 atoms, but the file lists 2\"");
    EXPECT_EQ(jsonField(objectJson(dumpLines(fromMenu.out).back(), "FileMessage"), "shown"), "false");  // a tap closes it
    // Over a molecule already shown, the molecule stays.
    const auto over = runHeadless("open " + bad + "\nframes 1\ndump\n", "--open " + xyz);
    const std::string o = dumpLines(over.out).back();
    EXPECT_EQ(text(o, "Heading"), "\"hydrogen peroxide\"");
    EXPECT_NE(text(o, "FileMessage").find("broken.xyz:4"), std::string::npos);
}

// The details of a file and why another does not open, as a German or a
// Spanish student reads them: the line of the fault and every count kept.
TEST_F(MyMolecule, DetailsAndFaultsReadInTheStudentsLanguage) {
    const std::string sdf = write("set.sdf", "methane\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                                             "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\nM  END\n$$$$\n"
                                             "water\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                                             "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\nM  END\n");
    const std::string bad = write("broken.xyz", "3\n\nO 0 0 0\nH 1 0 0\n");
    struct Case {
        const char* language;
        std::string details, message;
    } cases[] = {
        {"de", "5 Atome (4 Wasserstoffatome nicht gezeichnet) \xC2\xB7 0 Bindungen \xC2\xB7 Datensatz 1 von 2",
         "\xC3\x96" "ffnen nicht m\xC3\xB6glich: broken.xyz, Zeile 4: die erste Zeile verspricht 3 Atome, aber die Datei enth\xC3\xA4lt 2"},
        {"es", "5 \xC3\xA1tomos (4 hidr\xC3\xB3genos sin dibujar) \xC2\xB7 0 enlaces \xC2\xB7 registro 1 de 2",
         "No se puede abrir broken.xyz, l\xC3\xADnea 4: la primera l\xC3\xADnea promete 3 \xC3\xA1tomos, pero el archivo tiene 2"},
    };
    for (const Case& c : cases) {
        const auto run = runHeadless("dump\nopen " + bad + "\nframes 1\ndump\n", "--open " + sdf + " --lang " + c.language);
        ASSERT_EQ(run.status, 0) << run.out;
        const auto d = dumpLines(run.out);
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(text(d[0], "Details"), "\"" + c.details + "\"");
        EXPECT_EQ(text(d[1], "FileMessage"), "\"" + c.message + "\"");
        EXPECT_EQ(text(d[1], "Heading"), "\"methane\"");  // the file shown stays
    }
}

TEST_F(MyMolecule, BytesThatAreNoTextShowAsReplacementCharactersAndTheDumpStaysValid) {
    const std::string xyz = write("garbage.xyz", "1\ncaf\xE9 \xFF\xFE\x01\nC 0 0 0\n");
    const auto run = runHeadless("frames 1\ndump\n", "--open " + xyz);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string d = dumpLines(run.out).back();
    EXPECT_EQ(text(d, "Heading"), "\"caf\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\\u0001\"");
    EXPECT_EQ(utf8::valid(d), d);
}

// Nitric acid as a file of the user's: its charges on the N and O that carry
// them, its lone pairs on a toggle, and the shape of an atom tapped.
TEST_F(MyMolecule, ChargesLonePairsAndTheShapeOfATappedAtom) {
    const std::string file = write("nitric.mol", writeMolfile(embeddedMolecule("HNO3")));
    const auto first = runHeadless("open " + file + "\nframes 2\ndump\n", "--size 412x915");
    ASSERT_EQ(first.status, 0) << first.out;
    const std::string before = dumpLines(first.out).back();
    EXPECT_EQ(text(before, "Molecule charge 1"), "\"+\"");               // N+
    EXPECT_EQ(text(before, "Molecule charge 3"), "\"\xE2\x88\x92\"");  // O-
    EXPECT_EQ(jsonField(objectJson(before, "Molecule charge 1"), "shown"), "true");
    EXPECT_EQ(text(before, "Shape"), "\"Tap an atom to see its shape\"");
    EXPECT_EQ(jsonField(objectJson(before, "lone pair"), "shown"), "false");
    const auto px = numbers(jsonField(objectJson(before, "N1"), "pixel"));
    ASSERT_EQ(px.size(), 2u);
    const auto second = runHeadless("open " + file + "\nframes 2\ntap " + std::to_string(px[0]) + " " + std::to_string(px[1]) +
                                        "\nframes 2\nclick \"Lone pairs\"\nframes 2\ndump\n",
                                    "--size 412x915");
    ASSERT_EQ(second.status, 0) << second.out;
    const std::string after = dumpLines(second.out).back();
    EXPECT_EQ(text(after, "Shape").rfind("\"Shape of N1\xE2\x81\xBA: trigonal planar, AX3 \xC2\xB7 ", 0), 0u) << text(after, "Shape");
    // The hydroxyl oxygen's two lone pairs; nitrogen has none.
    int shown = 0;
    for (std::size_t at = after.find("{\"name\":\"lone pair\""); at != std::string::npos;
         at = after.find("{\"name\":\"lone pair\"", at + 1))
        shown += jsonField(after.substr(at, after.find('}', at) - at + 1), "shown") == "true";
    EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace atomscope
