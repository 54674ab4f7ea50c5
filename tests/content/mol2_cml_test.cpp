/*
 * Feeds Tripos MOL2 and CML texts, written out by hand or put together by small helpers, to
 * MoleculeFile and checks the molecules that come back. The chemistry is judged mostly through the
 * charged formula, which comes out right only if bond orders, implicit hydrogens and charges were
 * all understood. The last test goes the other way and compares complete error messages, line
 * numbers included, so the line layout of its texts matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/molecule_files.h"

namespace atomscope {
namespace {

// A ring of six atoms 1.39 Å from the centre, with the hydrogens 1.08 Å further out.
Vec3 ring(int k, float r = 1.39f) {
    // Steps of 60 degrees. In a regular hexagon the side equals the radius, so neighbouring atoms
    // are also 1.39 Å apart.
    const float a = static_cast<float>(k) * 3.14159265f / 3.0f;
    return {r * std::cos(a), r * std::sin(a), 0.0f};
}

std::string mol2Atom(int id, const char* name, Vec3 p, const char* type, const char* charge = "0.0000") {
    char buf[160];
    // Adds the "1 MOL" substructure columns, because the charge is read by its place after them.
    std::snprintf(buf, sizeof buf, "%7d %-4s %10.4f %10.4f %10.4f %-6s 1 MOL %s\n", id, name, p.x, p.y, p.z, type, charge);
    return buf;
}

// The title can be set so that two of these blocks in one text can be told apart.
std::string benzeneMol2(const std::string& title = "benzene") {
    std::string s = "@<TRIPOS>MOLECULE\n" + title + "\n 12 12 1 0 0\nSMALL\nGASTEIGER\n\n@<TRIPOS>ATOM\n";
    for (int k = 0; k < 6; ++k) s += mol2Atom(k + 1, "C", ring(k), "C.ar", "-0.0620");
    for (int k = 0; k < 6; ++k) s += mol2Atom(k + 7, "H", ring(k, 2.47f), "H", "0.0620");
    s += "@<TRIPOS>BOND\n";
    // The remainder closes the ring: k = 5 writes bond 6 between atoms 6 and 1.
    for (int k = 0; k < 6; ++k) s += std::to_string(k + 1) + " " + std::to_string(k + 1) + " " + std::to_string((k + 1) % 6 + 1) + " ar\n";
    // Hydrogens are atoms 7 to 12, so hydrogen k + 7 hangs on carbon k + 1, in the same direction
    // from the centre.
    for (int k = 0; k < 6; ++k) s += std::to_string(k + 7) + " " + std::to_string(k + 1) + " " + std::to_string(k + 7) + " 1\n";
    return s;
}

// Acetate: the carboxylate's two O.co2 joined by "ar" bonds, as Tripos writes it.
const char* const kAcetate =
    "# a comment line\n@<TRIPOS>MOLECULE\nacetate\n 7 6\nSMALL\nGASTEIGER\n\n@<TRIPOS>ATOM\n"
    "1 C1 0.000 0.000 0.000 C.3\n2 C2 1.520 0.000 0.000 C.2\n3 O1 2.150 1.080 0.000 O.co2\n"
    "4 O2 2.150 -1.080 0.000 O.co2\n5 H1 -0.360 1.020 0.000 H\n6 H2 -0.360 -0.510 0.880 H\n7 H3 -0.360 -0.510 -0.880 H\n"
    "@<TRIPOS>BOND\n1 1 2 1\n2 2 3 ar\n3 2 4 ar\n4 1 5 1\n5 1 6 1\n6 1 7 1\n";

// Methylammonium with a lone pair and a dummy atom the viewer leaves out, its
// charges written as formal ones.
const char* const kMethylammonium =
    "@<TRIPOS>MOLECULE\nmethylammonium\n 9 8\nSMALL\nFORMAL_CHARGES\n\n@<TRIPOS>ATOM\n"
    "1 C 0.000 0.000 0.000 C.3 1 MOL 0\n2 N 1.490 0.000 0.000 N.4 1 MOL 1\n"
    "3 H 1.830 0.940 0.000 H 1 MOL 0\n4 H 1.830 -0.470 0.820 H 1 MOL 0\n5 H 1.830 -0.470 -0.820 H 1 MOL 0\n"
    "6 H -0.360 1.020 0.000 H 1 MOL 0\n7 H -0.360 -0.510 0.880 H 1 MOL 0\n8 H -0.360 -0.510 -0.880 H 1 MOL 0\n"
    "9 LP1 -1.000 0.000 0.000 LP 1 MOL 0\n"
    "@<TRIPOS>BOND\n1 1 2 1\n2 2 3 1\n3 2 4 1\n4 2 5 1\n5 1 6 1\n6 1 7 1\n7 1 8 1\n8 1 9 1\n";

TEST(Mol2, AtomsBondsAromaticRingsAndCharges) {
    // Two MOLECULE sections in one text must become two records, each with its own title.
    const MoleculeFile two = MoleculeFile::fromText("rings.mol2", benzeneMol2("first") + "\n" + benzeneMol2("second"));
    ASSERT_EQ(two.recordCount(), 2);
    EXPECT_EQ(two.record(1).title, "second");
    const Molecule benzene = two.record(0);
    EXPECT_EQ(chargedFormula(benzene), "C6H6");
    EXPECT_EQ(benzene.bonds.size(), 12u);
    // A value of 1 on each carbon means that each takes part in exactly one double bond of the
    // alternating ring.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(benzene.atoms[static_cast<std::size_t>(k)].aromaticDouble, 1);  // a Kekulé structure found
    EXPECT_EQ(benzene.atoms[0].charge, 0);  // partial charges are no formal ones

    const Molecule acetate = MoleculeFile::fromText("acetate.mol2", kAcetate).record(0);
    // The atom lines carry no charge column, so the minus sign has to come from the carboxylate
    // group itself.
    EXPECT_EQ(chargedFormula(acetate), "C2H3O2-");
    // Only the sum is checked, as either oxygen may get the double bond: 2 + 1 or 1 + 2.
    EXPECT_EQ(acetate.bonds[1].order + acetate.bonds[2].order, 3);  // one C=O, one C-O⁻

    const Molecule ammonium = MoleculeFile::fromText("ion.mol2", kMethylammonium).record(0);
    // Nine atoms are listed; the LP line is dropped.
    EXPECT_EQ(ammonium.atoms.size(), 8u);
    // Here the charge column does count, because the header says FORMAL_CHARGES; the benzene's
    // -0.0620 under GASTEIGER did not.
    EXPECT_EQ(chargedFormula(ammonium), "CH6N+");
    // Found by its content too, under another name.
    EXPECT_EQ(MoleculeFile::fromText("download", kAcetate).format(), MoleculeFormat::Mol2);
}

const char* const kEthanolCml = R"(<?xml version="1.0"?>
<!-- heavy atoms only: the hydrogens are implicit -->
<cml:molecule xmlns:cml="http://www.xml-cml.org/schema" id="ethanol" title="ethanol &amp; friends">
  <cml:atomArray>
    <cml:atom id="a1" elementType="C" x3="0.0" y3="0.0" z3="0.0"/>
    <cml:atom id="a2" elementType="C" x3="1.52" y3="0.0" z3="0.0"/>
    <cml:atom id="a3" elementType="O" x3='2.0' y3='1.35' z3='0.0' isotopeNumber="18"/>
  </cml:atomArray>
  <cml:bondArray>
    <cml:bond atomRefs2="a1 a2" order="1"/>
    <cml:bond atomRefs2="a2 a3" order="S"/>
  </cml:bondArray>
</cml:molecule>
)";

TEST(Cml, AtomsInElementsOrListsWithTheirBondsAndCharges) {
    const Molecule ethanol = MoleculeFile::fromText("ethanol.cml", kEthanolCml).record(0);
    EXPECT_EQ(ethanol.title, "ethanol & friends");
    // Reading this needs the cml: prefix, both kinds of quotes and both ways to write a single
    // bond, "1" and "S". The six hydrogens are the implicit ones: 3 + 2 + 1.
    EXPECT_EQ(chargedFormula(ethanol), "C2H6O");
    EXPECT_EQ(ethanol.atoms[2].isotope, 18);
    // The lists form, flat (x2 y2), with a charge and double bonds.
    const std::string nitrite =
        "<cml><molecule id='nitrite'><atomArray atomID='a1 a2 a3' elementType='N O O' formalCharge='0 0 -1'"
        " x2='0 1.1 -1.1' y2='0 0.6 0.6'/><bondArray atomRef1='a1 a1' atomRef2='a2 a3' order='2 1'/></molecule></cml>";
    const Molecule ion = MoleculeFile::fromText("nitrite.xml", nitrite).record(0);
    EXPECT_EQ(chargedFormula(ion), "NO2-");
    // With x2 and y2 only, the atom lies in the plane z = 0.
    EXPECT_EQ(ion.atoms[1].position.z, 0.0f);
    EXPECT_EQ(ion.bonds[0].order, 2);
    // Aromatic bonds are kekulised: pyridine's heavy atoms take their hydrogens.
    std::string pyridine = "<molecule><atomArray>";
    // Atom a0 is the nitrogen and the other five are carbons, numbered from 0 as the bond
    // references below expect.
    for (int k = 0; k < 6; ++k) {
        const Vec3 p = ring(k);
        pyridine += "<atom id='a" + std::to_string(k) + "' elementType='" + (k == 0 ? "N" : "C") + "' x3='" +
                    std::to_string(p.x) + "' y3='" + std::to_string(p.y) + "' z3='0'/>";
    }
    pyridine += "</atomArray><bondArray>";
    for (int k = 0; k < 6; ++k) pyridine += "<bond atomRefs2='a" + std::to_string(k) + " a" + std::to_string((k + 1) % 6) + "' order='A'/>";
    pyridine += "</bondArray></molecule>";
    // Each carbon takes one hydrogen and the nitrogen none; bonds of order A left as plain single
    // bonds would give more.
    EXPECT_EQ(chargedFormula(MoleculeFile::fromText("pyridine.cml", pyridine).record(0)), "C5H5N");
}

TEST(Mol2AndCml, BadFilesNameTheLineAndTheFault) {
    std::string cutAtoms = benzeneMol2();
    cutAtoms.erase(cutAtoms.find("     12 H"), cutAtoms.find("@<TRIPOS>BOND") - cutAtoms.find("     12 H"));
    struct Case {
        // The name is part of the input: its ending picks the format and it opens the expected
        // message.
        std::string name, text, message;
    } cases[] = {
        {"a.mol2", "@<TRIPOS>MOLECULE\nx\n 1 0\n@<TRIPOS>ATOM\n1 X 0 0 0 Qq.3\n", "a.mol2:5: unknown atom type 'Qq.3'"},
        {"a.mol2", "@<TRIPOS>MOLECULE\nx\n 1 1\n@<TRIPOS>ATOM\n1 C 0 0 0 C.3\n@<TRIPOS>BOND\n1 1 2 1\n",
         "a.mol2:7: bond names an atom that is not there"},
        {"a.mol2", "@<TRIPOS>MOLECULE\nx\n 1 0\n@<TRIPOS>ATOM\n1 C 0 nan 0 C.3\n", "a.mol2:5: y coordinate nan is out of range"},
        {"a.mol2", cutAtoms, "a.mol2:18: the counts line promises 12 atoms, but the file lists 11"},
        {"a.mol2", "@<TRIPOS>MOLECULE\nx\n 2 1\n@<TRIPOS>ATOM\n1 C 0 0 0 C.3\n2 C 1.5 0 0 C.3\n@<TRIPOS>BOND\n1 1 2 9\n",
         "a.mol2:8: unknown bond type '9'"},
        {"a.mol2", "@<TRIPOS>MOLECULE\nx\n 1 0\nSMALL\nFORMAL_CHARGES\n@<TRIPOS>ATOM\n1 C 0 0 0 C.3 1 RES 1e30\n",
         "a.mol2:7: charge 1e30 is out of range (atoms carry -15 to +15)"},
        {"a.cml", "<molecule><atomArray><atom id='a1' elementType='Qq' x3='0' y3='0' z3='0'/></atomArray></molecule>",
         "a.cml:1: unknown element 'Qq'"},
        {"a.cml", "<molecule>\n<atom id='a1' elementType='C'/>\n</molecule>",
         "a.cml:2: atom 'a1' has no coordinates (x3 y3 z3, or x2 y2)"},
        {"a.cml", "<molecule>\n<atom id='a1' elementType='C' x3='0' y3='0' z3='0'/>\n<bond atomRefs2='a1 a9' order='1'/></molecule>",
         "a.cml:3: bond names an atom that is not there"},
        {"a.cml", "<molecule>\n<atom id='a1' elementType='C' x3=0/></molecule>", "a.cml:2: the value of attribute x3 is not in quotes"},
        {"a.cml", "<cml><!-- nothing here --></cml>", "a.cml: the file holds no <molecule>"},
    };
    for (const Case& c : cases) {
        try {
            // No record is asked for: these faults must already show when the text is opened.
            MoleculeFile::fromText(c.name, c.text);
            ADD_FAILURE() << c.message << ": opened";
        } catch (const MolfileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace atomscope
