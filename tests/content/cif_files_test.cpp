/*
 * Writes small CIF texts in the test itself, passes them to MoleculeFile::fromText and checks the
 * Molecule that record(0) returns. cubicCif supplies simple crystals, whose filled cells are
 * checked by element counts and then handed to crystalBlock, which repeats them and joins touching
 * atoms. kPeptide takes the same entry point but must come back as residues and bonds with no unit
 * cell. The last test feeds in faulty texts and compares the MolfileError message in full.
 */
#include <gtest/gtest.h>

#include <map>

#include "content/biomolecule_parts.h"
#include "content/cif_files.h"
#include "content/molecule_files.h"

namespace atomscope {
namespace {

// An element that does not occur gets no entry, so comparing whole maps also catches an element
// that should not be there.
std::map<std::string, int> countElements(const Molecule& m) {
    std::map<std::string, int> n;
    for (const MoleculeAtom& a : m.atoms) ++n[a.element];
    return n;
}

// The three edges share one length, which std::to_string writes with six decimals (5.64 becomes
// 5.640000). The symmetry text is pasted in whole between the cell and the atom loop, so it must
// end in a newline or be empty. Each line of sites needs five values in the order of the loop's
// tags: label, type symbol and three fractions.
std::string cubicCif(const std::string& name, double a, const std::string& symmetry, const std::string& sites) {
    const std::string edge = std::to_string(a);
    return "# a test crystal\ndata_test\n_chemical_name_common '" + name + "'\n_cell_length_a " + edge +
           "\n_cell_length_b " + edge + "\n_cell_length_c " + edge +
           "\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n" + symmetry +
           "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n" +
           sites;
}

// Rock salt and copper by their space group's name, caesium chloride by a
// list of operations, a cell with a site on a special position, and a
// disordered site: each cell holds the atoms its symmetry makes.
TEST(Cif, TheUnitCellIsFilledByItsSymmetry) {
    const std::string fm3m = "_symmetry_space_group_name_H-M 'F m -3 m'\n";
    struct Case {
        const char* what;
        std::string text;
        // Atoms left once coinciding images are merged. The 192 operations of F m -3 m send 0,0,0
        // to only four distinct points and 0.25,0.25,0.25 to eight, hence 4 Ca and 8 F in
        // fluorite.
        std::map<std::string, int> cell;
        // Empty where the text names no group. A Hall symbol has to come back as the
        // Hermann-Mauguin name.
        std::string group;
    } cases[] = {
        {"rock salt", cubicCif("rock salt", 5.640, fm3m, "Na1 Na1+ 0 0 0\nCl1 Cl1- 0.5 0.5 0.5\n"), {{"Na", 4}, {"Cl", 4}}, "F m -3 m"},
        {"copper", cubicCif("copper", 3.615, "_space_group_name_H-M_alt 'F m -3 m'\n", "Cu1 Cu 0 0 0\n"), {{"Cu", 4}}, "F m -3 m"},
        // A body centre by its translation, the identity listed too.
        {"iron by its operations",
         cubicCif("iron", 2.866, "loop_\n_space_group_symop_operation_xyz\nx,y,z\n'x+1/2, y+1/2, z+1/2'\n", "Fe1 Fe 0 0 0\n"),
         {{"Fe", 2}}, ""},
        {"caesium chloride by Hall symbol", cubicCif("CsCl", 4.12, "_space_group_name_Hall '-P 4 2 3'\n",
                                                     "Cs1 Cs 0 0 0\nCl1 Cl 0.5 0.5 0.5\n"),
         {{"Cs", 1}, {"Cl", 1}}, "P m -3 m"},
        {"no symmetry named: the sites alone", cubicCif("pair", 5.0, "", "Na1 Na 0 0 0\nCl1 Cl 0.5 0.5 0.5\n"),
         {{"Na", 1}, {"Cl", 1}}, ""},
        {"fluorite: F on the 8c sites, 1.0 written for 0", cubicCif("fluorite", 5.463, fm3m, "Ca1 Ca 1.0 0 0\nF1 F 0.25 0.25 0.25\n"),
         {{"Ca", 4}, {"F", 8}}, "F m -3 m"},
    };
    for (const Case& c : cases) {
        const Molecule m = MoleculeFile::fromText("crystal.cif", c.text).record(0);
        ASSERT_TRUE(m.cell) << c.what;
        EXPECT_EQ(countElements(m), c.cell) << c.what;
        EXPECT_EQ(m.cell->spaceGroup, c.group) << c.what;
        // The expectation hangs on the label of the one case that lists operations, so renaming
        // that case means changing this line too.
        EXPECT_EQ(m.cell->operationsListed, std::string(c.what) == "iron by its operations") << c.what;
        // The cell alone carries no bonds; contacts are looked for in the output of crystalBlock.
        EXPECT_TRUE(m.bonds.empty()) << c.what;
    }
    const Molecule salt = MoleculeFile::fromText("NaCl.cif", cases[0].text).record(0);
    EXPECT_EQ(salt.title, "rock salt");
    EXPECT_NEAR(salt.cell->lengths[0], 5.64f, 1e-4f);
    EXPECT_NEAR(glm::length(salt.cell->c), 5.64f, 1e-4f);
    // Every image takes over the charge of its site: four Na at +1 and four Cl at -1 add up to 0.
    // A reader that dropped all charges would also give 0, which is why the first atom is checked
    // for +1 as well.
    int charge = 0;
    for (const MoleculeAtom& a : salt.atoms) charge += a.charge;
    EXPECT_EQ(charge, 0);
    EXPECT_EQ(salt.atoms.front().charge, 1);
}

// A block of cells: corners, edges and faces counted once each, and each ion
// of rock salt in touch with its six neighbours of the other kind.
TEST(Cif, ABlockOfCellsHoldsEveryImageWithItsContacts) {
    const Molecule salt = MoleculeFile::fromText("NaCl.cif", cubicCif("rock salt", 5.64, "_symmetry_space_group_name_H-M 'F m -3 m'\n",
                                                                      "Na1 Na 0 0 0\nCl1 Cl 0.5 0.5 0.5\n"))
                              .record(0);
    const Molecule one = crystalBlock(salt, 1);
    EXPECT_EQ(one.atoms.size(), 27u);  // 3 x 3 x 3 points of the cell's eighths
    const Molecule two = crystalBlock(salt, 2);
    // Ions sit every half edge, so n cells a side give 2n + 1 points along each axis: 3 for one
    // cell, 5 for two, and 5 x 5 x 5 = 125.
    EXPECT_EQ(two.atoms.size(), 125u);
    std::vector<int> contacts(two.atoms.size(), 0);
    for (const MoleculeBond& b : two.bonds) {
        // Unlike ions are 2.82 Å apart, like ions 5.64 / √2 = 3.99 Å; only the shorter distance
        // may count as a contact.
        EXPECT_NE(two.atoms[static_cast<std::size_t>(b.from)].element, two.atoms[static_cast<std::size_t>(b.to)].element);
        ++contacts[static_cast<std::size_t>(b.from)];
        ++contacts[static_cast<std::size_t>(b.to)];
    }
    // The ion at the block's centre has all its neighbours inside.
    for (std::size_t i = 0; i < two.atoms.size(); ++i)
        if (glm::distance(two.atoms[i].position, Vec3(5.64f)) < 0.01f) {
            // Two cells span 0 to 11.28 Å along each axis, which puts the middle ion at 5.64. Ions
            // on the outside have fewer contacts, a corner only three, so they are not held to
            // six.
            EXPECT_EQ(contacts[i], 6);
        }
    const Molecule copper =
        crystalBlock(MoleculeFile::fromText("Cu.cif", cubicCif("copper", 3.615, "_symmetry_space_group_name_H-M 'F m -3 m'\n",
                                                               "Cu1 Cu 0 0 0\n")).record(0),
                     2);
    std::vector<int> touching(copper.atoms.size(), 0);
    for (const MoleculeBond& b : copper.bonds) ++touching[static_cast<std::size_t>(b.from)], ++touching[static_cast<std::size_t>(b.to)];
    // Atoms at the surface lack neighbours, so the largest count stands for an atom inside the
    // block. Its twelve neighbours are 3.615 / √2 = 2.56 Å away.
    EXPECT_EQ(*std::max_element(touching.begin(), touching.end()), 12);  // close packed
}

const char* const kPeptide = R"(data_1TST
_struct.title 'A SMALL TEST PIECE'
loop_
_entity.id
_entity.type
1 polymer
2 non-polymer
3 water
loop_
_atom_site.group_PDB
_atom_site.id
_atom_site.type_symbol
_atom_site.label_atom_id
_atom_site.label_alt_id
_atom_site.label_comp_id
_atom_site.label_asym_id
_atom_site.label_entity_id
_atom_site.label_seq_id
_atom_site.Cartn_x
_atom_site.Cartn_y
_atom_site.Cartn_z
_atom_site.occupancy
_atom_site.B_iso_or_equiv
_atom_site.pdbx_formal_charge
_atom_site.auth_seq_id
_atom_site.auth_asym_id
_atom_site.pdbx_PDB_model_num
ATOM   1 N N  . GLY A 1 1 0.000 0.000 0.000 1 10 ? 1 A 1
ATOM   2 C CA . GLY A 1 1 1.458 0.000 0.000 1 10 ? 1 A 1
ATOM   3 C C  . GLY A 1 1 2.009 1.420 0.000 1 10 ? 1 A 1
ATOM   4 O O  A GLY A 1 1 1.251 2.390 0.000 0.6 10 ? 1 A 1
ATOM   5 O O  B GLY A 1 1 1.251 2.390 0.500 0.4 10 ? 1 A 1
HETATM 6 NA NA . NA  B 2 . -8.000 0.000 0.000 1 10 1 101 A 1
HETATM 7 O O  . HOH C 3 . 8.000 8.000 8.000 1 10 ? 201 A 1
ATOM   8 N N  . GLY A 1 1 9.000 9.000 9.000 1 10 ? 1 A 2
)";

TEST(Mmcif, TheFirstModelWithItsResiduesTitleAndBonds) {
    const MoleculeFile file = MoleculeFile::fromText("1tst.cif", kPeptide);
    // The name ends in .cif just as the crystals' names do, so the text has to decide the format.
    EXPECT_EQ(file.format(), MoleculeFormat::Mmcif);
    const Molecule m = file.record(0);
    EXPECT_EQ(m.title, "A SMALL TEST PIECE");
    EXPECT_FALSE(m.cell);
    // The two O are one from glycine and one from water. The second alternate would make it O3,
    // the second model's atom N2.
    EXPECT_EQ(m.formula(), "C2NNaO2");
    ASSERT_EQ(m.residues.size(), 3u);
    EXPECT_EQ(m.residues[0].name, "GLY");
    EXPECT_EQ(m.residues[0].count, 4);  // the first alternate only
    EXPECT_FALSE(m.residues[0].hetero);
    EXPECT_TRUE(m.residues[1].hetero);
    EXPECT_EQ(m.residues[2].name, "HOH");
    // Glycine takes indices 0 to 3 and the skipped alternate takes none, so the sodium ion is atom
    // 4 although it is the sixth row.
    EXPECT_EQ(m.atoms[4].charge, 1);
    // The text lists no bonds, so these have to be worked out; the ion and the water stay
    // unbonded.
    EXPECT_EQ(m.bonds.size(), 3u);  // N-CA, CA-C, C-O
    // The escapes are the UTF-8 bytes of a subscript two and, below, of a middle dot. Water and
    // ion are left out of the protein's formula and named under others.
    EXPECT_EQ(formulaParts(m).formula, "protein C\xE2\x82\x82NO");
    EXPECT_EQ(formulaParts(m).others, "1 water \xC2\xB7 1 ion (NA)");
}

TEST(Cif, BadFilesAreRefusedWithTheReason) {
    const std::string salt = cubicCif("rock salt", 5.64, "_symmetry_space_group_name_H-M 'F m -3 m'\n", "Na1 Na 0 0 0\n");
    std::string blocks;
    // Runs from 0 to 100 inclusive, which makes 101 blocks, one more than allowed.
    for (int k = 0; k <= 100; ++k) blocks += "data_b" + std::to_string(k) + "\n";
    std::string operations = "loop_\n_symmetry_equiv_pos_as_xyz\n";
    // The shifts k/193 all differ, so the 193 operations cannot shrink to the permitted 192 by
    // merging equal ones.
    for (int k = 0; k < 193; ++k) operations += "'x+" + std::to_string(k) + "/193,y,z'\n";
    struct Case {
        std::string text, message;
    } cases[] = {
        {blocks, "bad.cif: the file holds more than 100 data blocks"},
        {"data_x\n_cell_length_a 5\ndata_X\n_cell_length_a 6\n", "bad.cif: duplicate block name: X"},
        {cubicCif("x", 5, operations, "Na1 Na 0 0 0\n"),
         "bad.cif: the file lists 193 symmetry operations; a space group has at most 192"},
        {cubicCif("x", 2, "", "A1 Na 0 0 0\nA2 Na 0.5 0 0\nA3 Na 0 0.5 0\nA4 Na 0 0 0.5\nA5 Na 0.5 0.5 0.5\n"),
         "bad.cif: the unit cell of 8.0 \u00C5\u00B3 cannot hold 5 atoms (a solid gives each atom more than 2 \u00C5\u00B3)"},
        {"data_x\n_cell_length_a 5\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\nNa1 0 0\nCl1 0.5\n",
         "bad.cif:3: Wrong number of values in the loop"},
        {"data_x\n_cell_length_a 'unterminated\n", "bad.cif:2: unterminated 'string'"},
        {cubicCif("x", 5, "_symmetry_space_group_name_H-M 'Q 9 9'\n", "Na1 Na 0 0 0\n"), "bad.cif: unknown space group 'Q 9 9'"},
        {cubicCif("x", 5, "loop_\n_symmetry_equiv_pos_as_xyz\n'x,y,w'\n", "Na1 Na 0 0 0\n"),
         "bad.cif: bad symmetry operation 'x,y,w'"},
        {cubicCif("x", 5, "", "Xx1 Qq 0 0 0\n"), "bad.cif: unknown element in atom 'Xx1'"},
        {cubicCif("x", 5, "", "Na1 Na ? 0 0\n"), "bad.cif: atom site 'Na1' has no coordinates"},
        {salt.substr(0, salt.find("_cell_length_a")) + salt.substr(salt.find("_cell_angle_alpha")),
         "bad.cif: the file gives no usable unit cell (_cell_length_a, b, c and the angles)"},
        {"data_x\n_cell_length_a 5\n", "bad.cif: the file lists no atom sites (_atom_site_fract_x)"},
    };
    for (const Case& c : cases) {
        try {
            // The result is dropped because the refusal must come from opening the file, before a
            // record is asked for.
            MoleculeFile::fromText("bad.cif", c.text);
            ADD_FAILURE() << c.message << ": opened";
        } catch (const MolfileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace atomscope
