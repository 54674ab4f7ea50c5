#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <unistd.h>

#include <zlib.h>

#include "content/biomolecule_parts.h"
#include "content/element_properties.h"
#include "content/molecule_files.h"
#include "content/valence.h"

namespace atomscope {
namespace {

namespace fs = std::filesystem;

// A V2000 atom line: coordinates, element, mass difference, charge code.
std::string atomLine(float x, float y, float z, const std::string& e, int massDiff = 0, int chargeCode = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%10.4f%10.4f%10.4f %-3s%2d%3d  0  0  0  0  0  0  0  0  0  0", x, y, z, e.c_str(),
                  massDiff, chargeCode);
    return buf;
}

std::string bondLine(int a, int b, int order) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%3d%3d%3d  0", a, b, order);
    return buf;
}

std::string countsLine(int atoms, int bonds) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%3d%3d  0  0  0  0  0  0  0  0999 V2000", atoms, bonds);
    return buf;
}

// Ethanol without hydrogens, as compound databases often write it.
std::string heavyEthanol(const std::string& title = "ethanol") {
    return title + "\n  test\n\n" + countsLine(3, 2) + "\n" + atomLine(0, 0, 0, "C") + "\n" + atomLine(1.52f, 0, 0, "C") +
           "\n" + atomLine(2.0f, 1.35f, 0, "O") + "\n" + bondLine(1, 2, 1) + "\n" + bondLine(2, 3, 1) + "\nM  END\n";
}

// `text` gzip-compressed, as gzip writes it.
std::string gzipped(const std::string& text) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

Molecule firstRecord(const std::string& name, const std::string& text) {
    return MoleculeFile::fromText(name, text).record(0);
}

TEST(ElementProperties, EveryElementIsThereWithPlausibleRadii) {
    ASSERT_EQ(allElements().size(), 118u);
    for (int z = 1; z <= 118; ++z) {
        const ElementProperties* e = findElement(z);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->number, z);
        EXPECT_EQ(findElement(e->symbol), e);
        EXPECT_GT(e->covalentRadius, 0.2f) << e->symbol;
        EXPECT_LT(e->covalentRadius, 2.7f) << e->symbol;
        EXPECT_GT(e->vanDerWaalsRadius, 1.0f) << e->symbol;
    }
    EXPECT_FLOAT_EQ(findElement("C")->covalentRadius, 0.76f);
    EXPECT_EQ(findElementAnyCase("CL"), findElement("Cl"));
    EXPECT_EQ(findElement("Xx"), nullptr);
}

TEST(Molfiles, ImplicitHydrogensAndChargesMakeTheFormula) {
    struct Case {
        const char* what;
        std::string text;
        const char* formula;
    };
    const std::string acetate = "acetate\n\n\n" + countsLine(4, 3) + "\n" + atomLine(0, 0, 0, "C") + "\n" +
                                atomLine(1.5f, 0, 0, "C") + "\n" + atomLine(2.2f, 1.1f, 0, "O") + "\n" +
                                atomLine(2.2f, -1.1f, 0, "O", 0, 5) + "\n" + bondLine(1, 2, 1) + "\n" +
                                bondLine(2, 3, 2) + "\n" + bondLine(2, 4, 1) + "\nM  END\n";
    const std::string ammonium = "ammonium\n\n\n" + countsLine(1, 0) + "\n" + atomLine(0, 0, 0, "N") +
                                 "\nM  CHG  1   1   1\nM  END\n";
    std::string benzene = "benzene\n\n\n" + countsLine(6, 6) + "\n";
    for (int i = 0; i < 6; ++i)
        benzene += atomLine(1.39f * std::cos(i * 1.0472f), 1.39f * std::sin(i * 1.0472f), 0, "C") + "\n";
    for (int i = 0; i < 6; ++i) benzene += bondLine(i + 1, (i + 1) % 6 + 1, 4) + "\n";
    benzene += "M  END\n";
    const std::string dmso = "dmso\n\n\n" + countsLine(4, 3) + "\n" + atomLine(0, 0, 0, "S") + "\n" +
                             atomLine(1.8f, 0, 0, "C") + "\n" + atomLine(-1.8f, 0, 0, "C") + "\n" +
                             atomLine(0, 1.5f, 0, "O") + "\n" + bondLine(1, 2, 1) + "\n" + bondLine(1, 3, 1) + "\n" +
                             bondLine(1, 4, 2) + "\nM  END\n";
    const Case cases[] = {{"hydrogens left out", heavyEthanol(), "C2H6O"},
                          {"charge on the atom line", acetate, "C2H3O2-"},
                          {"M  CHG", ammonium, "NH4+"},
                          // Any M  CHG line replaces every charge of the atom lines: the acetate's
                          // oxygen is neutral again (acetic acid).
                          {"M  CHG clears the atom lines' charges",
                           acetate.substr(0, acetate.find("M  END")) + "M  CHG  1   1   0\nM  END\n", "C2H4O2"},
                          {"aromatic bonds", benzene, "C6H6"},
                          {"expanded octet", dmso, "C2H6OS"}};
    for (const Case& c : cases) EXPECT_EQ(chargedFormula(firstRecord("x.mol", c.text)), c.formula) << c.what;
    // As students read it: a count before the charge stays a count.
    EXPECT_EQ(formulaText(firstRecord("x.mol", acetate)), "C\u2082H\u2083O\u2082\u207B");
    EXPECT_EQ(formulaText(firstRecord("x.mol", ammonium)), "NH\u2084\u207A");
    EXPECT_EQ(chargeText(-2), "\u00B2\u207B");
}

// Aromatic rings as files write them with bond type 4: their valences count
// the Kekulé structure's whole bonds, and a listed hydrogen is never doubled.
TEST(Molfiles, AromaticBondsGiveTheFormulasOfHeteroaromatics) {
    struct Case {
        const char* what;
        std::vector<std::string> elements;
        std::vector<std::pair<int, int>> aromatic, single;  // atom indices from 0
        std::vector<int> hydrogenOn;                        // where the explicit variant lists an H
        const char* formula;
    };
    const std::vector<std::pair<int, int>> six{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}};
    const std::vector<std::pair<int, int>> five{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}};
    const Case cases[] = {
        {"benzene", {"C", "C", "C", "C", "C", "C"}, six, {}, {0, 1, 2, 3, 4, 5}, "C6H6"},
        {"pyridine", {"N", "C", "C", "C", "C", "C"}, six, {}, {1, 2, 3, 4, 5}, "C5H5N"},
        {"pyrrole", {"N", "C", "C", "C", "C"}, five, {}, {0, 1, 2, 3, 4}, "C4H5N"},
        {"furan", {"O", "C", "C", "C", "C"}, five, {}, {1, 2, 3, 4}, "C4H4O"},
        {"thiophene", {"S", "C", "C", "C", "C"}, five, {}, {1, 2, 3, 4}, "C4H4S"},
        {"imidazole", {"N", "C", "N", "C", "C"}, five, {}, {0, 1, 3, 4}, "C3H4N2"},
        // Histidine's ring: 4-methylimidazole.
        {"4-methylimidazole", {"N", "C", "N", "C", "C", "C"}, five, {{3, 5}}, {0, 1, 4, 5, 5, 5}, "C4H6N2"},
        {"tetrazole", {"C", "N", "N", "N", "N"}, five, {}, {0, 1}, "CH2N4"},
        {"indole",
         {"N", "C", "C", "C", "C", "C", "C", "C", "C"},
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 0}, {3, 8}},
         {},
         {0, 1, 2, 4, 5, 6, 7},
         "C8H7N"},
    };
    for (const Case& c : cases)
        for (const bool listed : {false, true}) {
            std::vector<std::string> elements = c.elements;
            std::vector<std::pair<std::pair<int, int>, int>> bonds;
            for (const auto& b : c.aromatic) bonds.push_back({b, 4});
            for (const auto& b : c.single) bonds.push_back({b, 1});
            if (listed)
                for (int on : c.hydrogenOn) {
                    elements.push_back("H");
                    bonds.push_back({{on, static_cast<int>(elements.size()) - 1}, 1});
                }
            std::string text = std::string(c.what) + "\n\n\n" +
                               countsLine(static_cast<int>(elements.size()), static_cast<int>(bonds.size())) + "\n";
            for (std::size_t i = 0; i < elements.size(); ++i)
                text += atomLine(1.5f * static_cast<float>(i % 5), 1.5f * static_cast<float>(i / 5), 0, elements[i]) + "\n";
            for (const auto& [b, order] : bonds) text += bondLine(b.first + 1, b.second + 1, order) + "\n";
            text += "M  END\n";
            EXPECT_EQ(chargedFormula(firstRecord("x.mol", text)), c.formula)
                << c.what << (listed ? " with its hydrogens listed" : " without hydrogens");
        }
}

TEST(Molfiles, IsotopesFromMassDifferenceIsoLinesAndHeavyHydrogen) {
    const std::string text = "labelled\n\n\n" + countsLine(3, 2) + "\n" + atomLine(0, 0, 0, "C", 1) + "\n" +
                             atomLine(1.1f, 0, 0, "D") + "\n" + atomLine(-1.4f, 0, 0, "O") + "\n" + bondLine(1, 2, 1) +
                             "\n" + bondLine(1, 3, 1) + "\nM  ISO  1   3  18\nM  END\n";
    const Molecule m = firstRecord("x.mol", text);
    // The ISO block replaces the atom lines' mass differences, as the format says.
    EXPECT_EQ(m.atoms[0].isotope, 0);
    EXPECT_EQ(m.atoms[1].element, "H");
    EXPECT_EQ(m.atoms[1].isotope, 0);
    EXPECT_EQ(m.atoms[2].isotope, 18);
    const std::string noIso = "labelled\n\n\n" + countsLine(1, 0) + "\n" + atomLine(0, 0, 0, "C", 1) + "\nM  END\n";
    EXPECT_EQ(firstRecord("x.mol", noIso).atoms[0].isotope, 13);
}

TEST(Molfiles, V3000WithPropertiesAndContinuedLines) {
    const std::string text =
        "glycinate\n  test\n\n  0  0  0     0  0            999 V3000\n"
        "M  V30 BEGIN CTAB\nM  V30 COUNTS 4 3 0 0 0\nM  V30 BEGIN ATOM\n"
        "M  V30 1 N 0 0 0 0\nM  V30 2 C 1.47 0 0 0 MASS=13\nM  V30 3 C 2.0 1.4 0 0\n"
        "M  V30 4 O 3.2 1.5 0 -\nM  V30 0 CHG=-1\n"
        "M  V30 END ATOM\nM  V30 BEGIN BOND\nM  V30 1 1 1 2\nM  V30 2 1 2 3\nM  V30 3 1 3 4\n"
        "M  V30 END BOND\nM  V30 END CTAB\nM  END\n";
    const Molecule m = firstRecord("g.mol", text);
    ASSERT_EQ(m.atoms.size(), 4u);
    ASSERT_EQ(m.bonds.size(), 3u);
    EXPECT_EQ(m.atoms[1].isotope, 13);
    EXPECT_EQ(m.atoms[3].charge, -1);
    EXPECT_EQ(chargedFormula(m), "C2H6NO-");
}

TEST(Sdf, RecordsStepAndAnErrorNamesTheLineInTheWholeFile) {
    const std::string one = heavyEthanol("first") + "> <NAME>\nethanol\n\n$$$$\n";
    const std::string two = heavyEthanol("second") + "$$$$\n";
    const std::string broken = "third\n\n\n" + countsLine(1, 0) + "\n" + atomLine(0, 0, 0, "Zz") + "\nM  END\n$$$$\n";
    const MoleculeFile file = MoleculeFile::fromText("set.sdf", one + two + broken);
    ASSERT_EQ(file.recordCount(), 3);
    EXPECT_EQ(file.record(0).title, "first");
    EXPECT_EQ(file.record(1).title, "second");
    const int brokenLine = static_cast<int>(std::count(one.begin(), one.end(), '\n') +
                                            std::count(two.begin(), two.end(), '\n')) + 5;
    try {
        file.record(2);
        FAIL() << "an unknown element was read";
    } catch (const MolfileError& e) {
        EXPECT_EQ(std::string(e.what()), "set.sdf:" + std::to_string(brokenLine) + ": unknown element 'Zz'");
    }
}

TEST(MoleculeFile, TheFirstRecordReadsTheSameEveryTimeItIsAskedFor) {
    const std::string water = "3\nwater\nO 0 0 0.1173\nH 0 0.7572 -0.4692\nH 0 -0.7572 -0.4692\n";
    const std::string sdf = heavyEthanol("first") + "$$$$\n" + heavyEthanol("second") + "$$$$\n";
    for (const auto& [name, text] : {std::pair{"w.xyz", water + "3\nframe 2\n" + water.substr(8)}, {"set.sdf", sdf}}) {
        SCOPED_TRACE(name);
        const MoleculeFile file = MoleculeFile::fromText(name, text);
        const Molecule first = file.record(0);
        if (file.recordCount() > 1) EXPECT_EQ(file.record(1).title, "second");
        for (const Molecule& again : {file.record(0), file.record(0)}) {
            EXPECT_EQ(again.title, first.title);
            EXPECT_EQ(again.formula(), first.formula());
            ASSERT_EQ(again.atoms.size(), first.atoms.size());
            for (std::size_t i = 0; i < first.atoms.size(); ++i) EXPECT_EQ(again.atoms[i].position, first.atoms[i].position);
            ASSERT_EQ(again.bonds.size(), first.bonds.size());
            for (std::size_t i = 0; i < first.bonds.size(); ++i)
                EXPECT_EQ(std::tie(again.bonds[i].from, again.bonds[i].to, again.bonds[i].order),
                          std::tie(first.bonds[i].from, first.bonds[i].to, first.bonds[i].order));
        }
    }
}

TEST(Xyz, SymbolsOrNumbersTitleFirstFrameAndPerceivedBonds) {
    const std::string water = "3\nwater from a calculation\nO 0 0 0.1173\nh 0 0.7572 -0.4692\n1 0 -0.7572 -0.4692\n";
    const std::string trajectory = water + "3\nframe 2\nO 0 0 0\nH 0 9 0\nH 0 -9 0\n";
    const Molecule m = firstRecord("w.xyz", trajectory);
    EXPECT_EQ(m.title, "water from a calculation");
    EXPECT_EQ(m.formula(), "H2O");
    ASSERT_EQ(m.bonds.size(), 2u);  // O-H twice, no H-H
    EXPECT_NEAR(m.atoms[1].position.y, 0.7572f, 1e-5f);
    EXPECT_FALSE(m.hydrogensImplicit);
}

TEST(Pdb, AtomsElementsAlternatesConectAndTheFirstModel) {
    const std::string text =
        "TITLE     A SMALL TEST PIECE\n"
        "MODEL        1\n"
        "ATOM      1  N   GLY A   1      -1.195   0.700   0.000  1.00  0.00           N\n"
        "ATOM      2  CA  GLY A   1       0.000   0.000   0.000  1.00  0.00\n"
        "ATOM      3  C   GLY A   1       1.250   0.830   0.000  1.00  0.00           C\n"
        "ATOM      4  O  AGLY A   1       1.250   2.060   0.000  0.60  0.00           O\n"
        "ATOM      5  O  BGLY A   1       2.300   0.300   0.000  0.40  0.00           O\n"
        "HETATM    6 CA    CA A 101      10.000  10.000  10.000  1.00  0.00          CA2+\n"
        "HETATM    7 FE   HEM A 102      20.000  20.000  20.000  1.00  0.00\n"
        "HETATM    8  O   HOH A 103      20.000  21.900  20.000  1.00  0.00           O\n"
        "CONECT    7    8\n"
        "ENDMDL\n"
        "MODEL        2\n"
        "ATOM      1  N   GLY A   1      50.000   0.700   0.000  1.00  0.00           N\n"
        "ENDMDL\n";
    const Molecule m = firstRecord("p.pdb", text);
    ASSERT_EQ(m.atoms.size(), 7u);  // alternate B and model 2 left out
    EXPECT_EQ(m.title, "A SMALL TEST PIECE");
    EXPECT_EQ(m.atoms[1].element, "C");   // " CA " in a residue is the alpha carbon
    EXPECT_EQ(m.atoms[4].element, "Ca");  // "CA  " in HETATM is calcium
    EXPECT_EQ(m.atoms[4].charge, 2);
    EXPECT_EQ(m.atoms[5].element, "Fe");
    auto bonded = [&](int a, int b) {
        return std::any_of(m.bonds.begin(), m.bonds.end(), [&](const MoleculeBond& x) {
            return (x.from == a && x.to == b) || (x.from == b && x.to == a);
        });
    };
    EXPECT_TRUE(bonded(0, 1));
    EXPECT_TRUE(bonded(1, 2));
    EXPECT_TRUE(bonded(2, 3));
    EXPECT_TRUE(bonded(5, 6));  // 1.9 Å Fe-O from CONECT (distance alone would bond it too)
    EXPECT_EQ(m.bonds.size(), 4u);
}

// A PDB atom record: serial, atom name, residue, its number, position, element.
std::string pdbAtom(bool hetero, int serial, const char* name, const char* residue, int number, Vec3 p, const char* element) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%-6s%5d %-4s %3s A%4d    %8.3f%8.3f%8.3f  1.00  0.00          %2s\n", hetero ? "HETATM" : "ATOM",
                  serial, name, residue, number, p.x, p.y, p.z, element);
    return buf;
}

TEST(Pdb, WatersIonsAndLigandsStandApartInTheFormulaLine) {
    const auto backbone = [](const char* residue) {
        return pdbAtom(false, 1, " N", residue, 1, {0, 0, 0}, "N") + pdbAtom(false, 2, " CA", residue, 1, {1.46f, 0, 0}, "C") +
               pdbAtom(false, 3, " C", residue, 1, {2.0f, 1.42f, 0}, "C") + pdbAtom(false, 4, " O", residue, 1, {1.25f, 2.39f, 0}, "O");
    };
    const auto water = [](int serial, int number, float x) { return pdbAtom(true, serial, " O", "HOH", number, {x, 10, 0}, "O"); };
    std::string sulfate = pdbAtom(true, 20, " S", "SO4", 301, {-10, 0, 0}, "S");
    const Vec3 ends[] = {{0.89f, 0.89f, 0.89f}, {-0.89f, -0.89f, 0.89f}, {-0.89f, 0.89f, -0.89f}, {0.89f, -0.89f, -0.89f}};
    for (int k = 0; k < 4; ++k) sulfate += pdbAtom(true, 21 + k, " O", "SO4", 301, Vec3(-10, 0, 0) + ends[k], "O");
    const std::string zinc = pdbAtom(true, 30, "ZN", " ZN", 401, {0, -10, 0}, "Zn");
    struct Case {
        const char* what;
        std::string text, formula, others;
    } cases[] = {
        {"a protein with waters, a ligand and an ion", backbone("GLY") + water(10, 201, 0) + water(11, 202, 5) + sulfate + zinc,
         "protein C\xE2\x82\x82NO", "2 waters \xC2\xB7 1 ligand (SO4) \xC2\xB7 1 ion (ZN)"},
        {"DNA with a water", backbone(" DA") + water(10, 201, 0), "DNA C\xE2\x82\x82NO", "1 water"},
        {"a protein alone: its formula", backbone("GLY"), "C\xE2\x82\x82NO", ""},
        {"a ligand alone: its formula", sulfate, "SO\xE2\x82\x84", ""},
    };
    for (const Case& c : cases) {
        const FormulaParts parts = formulaParts(firstRecord("p.pdb", c.text));
        EXPECT_EQ(parts.formula, c.formula) << c.what;
        EXPECT_EQ(parts.others, c.others) << c.what;
    }
}

// "M V30" with one blank, as some writers put it, and records ending "$$$$$".
TEST(Sdf, OneBlankAfterMAndAFifthDollarAreRead) {
    const std::string v3000 =
        "water\n  test\n\n  0  0  0     0  0            999 V3000\n"
        "M V30 BEGIN CTAB\nM V30 COUNTS 1 0 0 0 0\nM V30 BEGIN ATOM\nM V30 1 O 0 0 0 0\nM V30 END ATOM\n"
        "M V30 END CTAB\nM  END\n";
    const MoleculeFile file = MoleculeFile::fromText("two.sdf", v3000 + "$$$$$\n" + heavyEthanol() + "$$$$$\n");
    ASSERT_EQ(file.recordCount(), 2);
    EXPECT_EQ(chargedFormula(file.record(0)), "H2O");
    EXPECT_EQ(chargedFormula(file.record(1)), "C2H6O");
}

TEST(MoleculeFile, BadInputGetsAClearMessage) {
    // A folder of this run's own: test runs of other builds may share the machine.
    const fs::path dir = fs::temp_directory_path() / ("atomscope-bad-molecules-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    const std::string big = (dir / "huge.pdb").string();
    { std::ofstream(big) << "x"; }
    fs::resize_file(big, 3ull << 30);  // sparse: refused by its size before any reading
    const std::string truncated = heavyEthanol().substr(0, heavyEthanol().find("M  END") - 20);
    const std::string nanCoords = "1\n\nC nan 0 0\n";
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {(dir / "missing.mol").string(), "missing.mol: no such file"},
        {dir.string(), dir.filename().string() + ": this is a folder, not a molecule file"},
        {write("empty.sdf", "\n \n"), "empty.sdf: the file is empty"},
        {write("junk.mol", std::string("\x89PNG\r\n\x1a\n\0\0\0", 12)), "junk.mol: this is binary data, not a molecule file"},
        {write("cut.mol", truncated), "cut.mol:9: the counts line promises 3 atoms and 2 bonds, but the file ends before"},
        {write("short.xyz", "4\n\nC 0 0 0\nH 1 0 0\n"), "short.xyz:4: the first line promises 4 atoms, but the file lists 2"},
        {write("long.xyz", "1\n\nC 0 0 0\nH 1 0 0\n"), "long.xyz:4: more atom lines than the first line's count of 1"},
        {write("element.xyz", "1\n\nQq 0 0 0\n"), "element.xyz:3: unknown element 'Qq'"},
        {write("nan.xyz", nanCoords), "nan.xyz:3: x coordinate nan is out of range"},
        {write("far.xyz", "1\n\nC 1e30 0 0\n"), "far.xyz:3: x coordinate 1e30 is out of range"},
        {write("none.xyz", "0\nnothing\n"), "none.xyz:1: the file holds no atoms"},
        {write("none.pdb", "HEADER    NOTHING\nEND\n"), "none.pdb: the file holds no atoms"},
        {big, "huge.pdb: the file is 3072 MB; molecule files up to 64 MB open"},
        // A format this app does not read.
        {write("benzene.smi", "c1ccccc1 benzene\n"),
         "benzene.smi: not a molecule file this app reads (formats: MOL, SDF, MOL2, CML, XYZ, PDB, mmCIF, CIF)"},
        // Compressed files: cut short, corrupt, and one that unpacks past the limit.
        {write("cut.mol.gz", gzipped(heavyEthanol()).substr(0, 40)), "cut.mol.gz: the compressed file is cut short"},
        {write("corrupt.mol.gz", [] {
             std::string z = gzipped(heavyEthanol());
             z[z.size() / 2] ^= 0x55;
             return z;
         }()),
         "corrupt.mol.gz: the compressed file is corrupt"},
        {write("bomb.xyz.gz", gzipped(std::string(65u << 20, ' '))),
         "bomb.xyz.gz: the file is too large once unpacked (more than 64 MB)"},
    };
    for (const Case& c : cases) {
        try {
            MoleculeFile::read(c.path);
            ADD_FAILURE() << c.path << " opened";
        } catch (const MolfileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    fs::remove_all(dir);
}

TEST(PerceiveBonds, FindsEveryNeighbourOfALargeGridAndNoMore) {
    Molecule m;
    constexpr int n = 20;  // 8,000 silicons 2.2 Å apart: bonds along the axes, none on the diagonals
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z) m.atoms.push_back({"Si", Vec3(x, y, z) * 2.2f, 0, false, 0});
    perceiveBonds(m);
    EXPECT_EQ(m.bonds.size(), static_cast<std::size_t>(3 * n * n * (n - 1)));
}

}  // namespace
}  // namespace atomscope

namespace atomscope {
namespace {

std::string messageOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const MolfileError& e) {
        return e.what();
    }
    return "(opened)";
}

TEST(MoleculeFile, WhatTheFormatsAllowIsRead) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string water = "3\nwater\nO 0 0 0.1173\nH 0 0.7572 -0.4692\nH 0 -0.7572 -0.4692\n";
    const std::string pdbWater =
        "HETATM    1  O   HOH A   1       0.000   0.000   0.117  1.00  0.00           O\n"
        "HETATM    2  H1  HOH A   1       0.000   0.757  -0.469  1.00  0.00           H\n"
        "HETATM    3  H2  HOH A   1       0.000  -0.757  -0.469  1.00  0.00           H\n";
    auto oldMac = [](std::string s) {
        std::replace(s.begin(), s.end(), '\n', '\r');
        return s;
    };
    struct Case {
        const char* what;
        std::string name, text;
    } cases[] = {
        {"a byte-order mark before an XYZ file", "w.xyz", bom + water},
        {"a byte-order mark before a PDB file's first atom", "w.pdb", bom + pdbWater},
        {"old Mac line ends", "w.xyz", oldMac(water)},
        {"old Mac line ends in a PDB file", "w.pdb", oldMac(pdbWater)},
        {"Windows line ends after a mark", "w.xyz", bom + std::regex_replace(water, std::regex("\n"), "\r\n")},
        {"a gzip-compressed XYZ file", "w.xyz.gz", gzipped(water)},
        {"a compressed PDB file named only .gz, told by its content", "w.gz", gzipped(pdbWater)},
        {"two gzip members one after the other", "w.pdb.gz", gzipped(pdbWater.substr(0, 81)) + gzipped(pdbWater.substr(81))},
    };
    for (const Case& c : cases) {
        const std::string read = messageOf([&] {
            const Molecule m = firstRecord(c.name, c.text);
            EXPECT_EQ(m.formula(), "H2O") << c.what;
            EXPECT_EQ(m.bonds.size(), 2u) << c.what;
        });
        EXPECT_EQ(read, "(opened)") << c.what;
    }
    // Empty records of an SDF file are left out and the file says how many.
    std::string sdf;
    for (int i = 0; i < 10; ++i) sdf += "$$$$\n";
    sdf += heavyEthanol("good") + "$$$$\n\n  \n$$$$\n";
    const MoleculeFile file = MoleculeFile::fromText("many.sdf", oldMac(bom + sdf));
    ASSERT_EQ(file.recordCount(), 1);
    EXPECT_EQ(file.record(0).title, "good");
    EXPECT_EQ(file.note(), "Skipped 11 empty records");
    EXPECT_EQ(MoleculeFile::fromText("one.mol", heavyEthanol()).note(), "");
}

TEST(MoleculeFile, ChargesAndBondsBeyondChemistryAreRefusedWithFileAndLine) {
    const std::string ethanol = heavyEthanol();
    const std::string head = "x\n\n\n";
    auto v3000 = [](const std::string& atoms, const std::string& bonds, int atomCount, int bondCount) {
        return "x\n\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\nM  V30 COUNTS " +
               std::to_string(atomCount) + " " + std::to_string(bondCount) + " 0 0 0\nM  V30 BEGIN ATOM\n" + atoms +
               "M  V30 END ATOM\nM  V30 BEGIN BOND\n" + bonds + "M  V30 END BOND\nM  V30 END CTAB\nM  END\n";
    };
    std::string methane7 = head + countsLine(8, 7) + "\n" + atomLine(0, 0, 0, "C") + "\n";
    for (int i = 0; i < 7; ++i) methane7 += atomLine(std::cos(i * 0.9f), std::sin(i * 0.9f), 0.1f * i, "H") + "\n";
    for (int i = 0; i < 7; ++i) methane7 += bondLine(1, i + 2, 1) + "\n";
    methane7 += "M  END\n";
    struct Case {
        std::string text, message;
    } cases[] = {
        {ethanol.substr(0, ethanol.find("M  END")) + "M  CHG  1   1 1000\nM  END\n",
         "c.mol:10: charge 1000 is out of range (atoms carry -15 to +15)"},
        {ethanol.substr(0, ethanol.find("M  END")) + "M  CHG  1   3 -16\nM  END\n",
         "c.mol:10: charge -16 is out of range (atoms carry -15 to +15)"},
        {v3000("M  V30 1 C 0 0 0 0 CHG=2147483648\n", "", 1, 0),
         "c.mol:8: charge 2147483648 is out of range (atoms carry -15 to +15)"},
        {head + countsLine(2, 2) + "\n" + atomLine(0, 0, 0, "C") + "\n" + atomLine(1.5f, 0, 0, "C") + "\n" +
             bondLine(1, 2, 1) + "\n" + bondLine(2, 1, 2) + "\nM  END\n",
         "c.mol:8: atoms 2 and 1 are bonded twice (also on line 7)"},
        {v3000("M  V30 1 C 0 0 0 0\nM  V30 2 O 1.4 0 0 0\n", "M  V30 1 1 1 2\nM  V30 2 1 1 2\n", 2, 2),
         "c.mol:13: atoms 1 and 2 are bonded twice (also on line 12)"},
        {methane7, "c.mol:19: atom 1 has more bonds than an atom of carbon ever has (6)"},
    };
    for (const Case& c : cases) EXPECT_EQ(messageOf([&] { firstRecord("c.mol", c.text); }), c.message);
    // Within the range a charge is read as it is.
    const Molecule q = firstRecord("q.mol", v3000("M  V30 1 Fe 0 0 0 0 CHG=3\n", "", 1, 0));
    EXPECT_EQ(q.atoms[0].charge, 3);
}

TEST(MoleculeFile, HugeAndCrowdedFilesAreRefusedBeforeTheWorkWithTheirMessage) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> inCube(0.0f, 3.0f);
    auto xyz = [&](int atoms, bool together, const std::string& title = "") {
        std::string text = std::to_string(atoms) + "\n" + title + "\n";
        for (int i = 0; i < atoms; ++i) {
            char line[64];
            std::snprintf(line, sizeof line, "C %.4f %.4f %.4f\n", together ? 1.0f : inCube(random),
                          together ? 1.0f : inCube(random), together ? 1.0f : inCube(random));
            text += line;
        }
        return text;
    };
    struct Case {
        const char* what;
        std::string text, message;
    } cases[] = {
        {"20,000 atoms at random in a 3 Å cube", xyz(20000, false), "atoms"},
        {"20,000 atoms at one point", xyz(20000, true), "d.xyz:4: atoms 1 and 2 lie 0.00 \xC3\x85 apart; no two atoms of a molecule come closer than 0.4 \xC3\x85"},
        {"100,001 atoms at one point", xyz(100001, true), "d.xyz:1: this file holds 100001 atoms; the viewer opens up to 100000"},
        {"a first line of a million characters", std::string(1000000, '7') + "x\n\nC 0 0 0\n", "d.xyz:1: the first line must be the number of atoms, not '7777777777777777777777777777777777777777\xE2\x80\xA6'"},
    };
    for (const Case& c : cases) {
        const std::string message = messageOf([&] { firstRecord("d.xyz", c.text); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        EXPECT_LT(message.size(), 200u) << c.what;
    }
    // A million atoms in a PDB file of 55 MB, below the size limit: refused by their count.
    const fs::path big = fs::temp_directory_path() / ("atomscope-million-" + std::to_string(::getpid()) + ".pdb");
    {
        std::ofstream out(big, std::ios::binary);
        for (int i = 0; i < 1000000; ++i) {
            char line[96];
            std::snprintf(line, sizeof line, "ATOM  %5d  CA  GLY A%4d    %8.3f%8.3f%8.3f\n",
                          i % 100000, i % 10000, 1.5f * (i % 100), 1.5f * (i / 100 % 100), 1.5f * (i / 10000));
            out << line;
        }
    }
    EXPECT_GT(fs::file_size(big), 50u << 20);
    EXPECT_EQ(messageOf([&] { MoleculeFile::read(big.string()); }),
              big.filename().string() + ": this file holds 1000000 atoms; the viewer opens up to 100000");
    fs::remove(big);
    // A title of 300,000 characters opens as a heading of 200.
    const Molecule titled = firstRecord("t.xyz", "1\n" + std::string(300000, 'T') + "\nC 0 0 0\n");
    EXPECT_EQ(titled.title, std::string(200, 'T') + "\xE2\x80\xA6");
}

TEST(PerceiveBonds, NoAtomGetsMoreBondsThanItsElementAllowsAndTheClosestComeFirst) {
    // Carbons 0.45 Å apart: a solid far denser than any molecule, yet no two atoms at one place.
    Molecule dense;
    constexpr int n = 20;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z) dense.atoms.push_back({"C", Vec3(x, y, z) * 0.45f, 0, false, 0});
    EXPECT_FALSE(perceiveBonds(dense));
    std::vector<int> degree(dense.atoms.size());
    for (const MoleculeBond& b : dense.bonds) {
        ++degree[static_cast<std::size_t>(b.from)];
        ++degree[static_cast<std::size_t>(b.to)];
    }
    EXPECT_EQ(*std::max_element(degree.begin(), degree.end()), 4);  // a carbon's valence, not its most neighbours
    // A hydrogen among four carbons bonds to the nearest.
    Molecule h;
    h.atoms = {{"H", Vec3(0.0f), 0, false, 0}, {"C", Vec3(1.12f, 0, 0), 0, false, 0}, {"C", Vec3(0, 1.0f, 0), 0, false, 0},
               {"C", Vec3(-1.05f, 0, 0), 0, false, 0}, {"C", Vec3(0, -1.15f, 0), 0, false, 0}};
    perceiveBonds(h);
    std::vector<int> partners;
    for (const MoleculeBond& b : h.bonds)
        if (b.from == 0) partners.push_back(b.to);
    EXPECT_EQ(partners, (std::vector<int>{2}));
}

// Files whose atoms crowd (a model with hydrogens placed too close, a ligand
// over a carbon): distance alone would bond two hydrogens, or a carbon to
// five atoms; the longest offending bond is left out.
TEST(PerceiveBonds, NoHydrogenToHydrogenBondAndNoCarbonWithFiveBonds) {
    // Two methyl groups whose facing hydrogens come 0.95 Å apart.
    const std::string clash =
        "8\ntwo methyls\nC 0 0 0\nH 1.03 0.36 0\nH -0.36 -0.5 0.89\nH -0.36 -0.5 -0.89\n"
        "C 3.0 0 0\nH 1.98 0.36 0\nH 3.36 -0.5 0.89\nH 3.36 -0.5 -0.89\n";
    const Molecule m = firstRecord("clash.xyz", clash);
    for (const MoleculeBond& b : m.bonds)
        EXPECT_FALSE(m.atoms[static_cast<std::size_t>(b.from)].element == "H" && m.atoms[static_cast<std::size_t>(b.to)].element == "H")
            << "atoms " << b.from + 1 << " and " << b.to + 1;
    EXPECT_EQ(m.bonds.size(), 6u);
    // Methane with a chlorine 1.95 Å from its carbon: the carbon keeps its four hydrogens.
    const std::string crowded =
        "6\nmethane and a chloride\nC 0 0 0\nH 0.63 0.63 0.63\nH -0.63 -0.63 0.63\nH -0.63 0.63 -0.63\nH 0.63 -0.63 -0.63\n"
        "Cl 1.95 0 0\n";
    const Molecule c = firstRecord("crowded.xyz", crowded);
    int carbonBonds = 0;
    for (const MoleculeBond& b : c.bonds) {
        if (b.from == 0 || b.to == 0) ++carbonBonds;
        EXPECT_NE(b.to, 5) << "the chlorine, farthest, is the bond left out";
    }
    EXPECT_EQ(carbonBonds, 4);
    // Hydrogen itself keeps its bond.
    EXPECT_EQ(firstRecord("h2.xyz", "2\nhydrogen\nH 0 0 0\nH 0.74 0 0\n").bonds.size(), 1u);
}

}  // namespace
}  // namespace atomscope
