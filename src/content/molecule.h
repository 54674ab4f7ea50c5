#pragma once
// A molecule as chemistry data: atoms with element and position (ångström,
// in the molecule file's right-handed frame), bonds with their order.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "appdata/messages.h"
#include "platform/math.h"

namespace atomscope {

// The most atoms a molecule read from a file may hold. A large model is one
// batch of impostors (content/molecule_model.h); with the molecule, its
// model and the drawing lists an atom takes under 1 KB (measured on the
// desktop, a grid of three bonds an atom), so the largest stays under 100 MB,
// within what a phone's browser gives a page. A file with more is refused
// before its atoms are read.
inline constexpr int kMaxAtoms = 100000;

struct MoleculeAtom {
    std::string element;  // "C", "Xe"
    Vec3 position{0.0f};
    int charge = 0;
    bool radical = false;
    int isotope = 0;  // mass number; 0 for the natural mixture
    // In its aromatic system's Kekulé structure (content/kekule.h): 1 where the
    // atom takes a double bond, 0 where it has only single ones, -1 not worked out.
    int aromaticDouble = -1;
};

struct MoleculeBond {
    // MDL's order code of an aromatic bond: one and a half bonds' electrons
    // (benzene's ring bonds), never read as a quadruple bond.
    static constexpr int kAromatic = 4;

    int from = 0, to = 0;  // atom indices from 0
    int order = 1;         // 1, 2, 3; kAromatic
    // Being made or broken, as in a transition state; drawn dashed. Molecule
    // files cannot say so: the screen that shows the species marks it.
    bool partial = false;

    // The bond's order counted in halves: 2, 4, 6, and 3 for an aromatic bond.
    int halfOrders() const { return order == kAromatic ? 3 : 2 * order; }
};

// A residue of a protein file (PDB, mmCIF): a run of atoms, in the file's
// order. `hetero` where it is no part of the polymer (a HETATM record, or
// mmCIF's non-polymer and water entities): a water, an ion, a ligand.
struct MoleculeResidue {
    std::string name;  // "ALA", "HOH", "HEM"
    int first = 0, count = 0;
    bool hetero = false;
};

// The unit cell of a crystal (a small-molecule CIF): its edge vectors in the
// file's frame (a along x, b in the xy plane), lengths in Å and angles in
// degrees, the space group's name (empty where the file names none: then
// its symmetry comes from the operations it lists, or there is none) and
// the formula units per cell (0 where the file does not say).
struct MoleculeCell {
    Vec3 a{0.0f}, b{0.0f}, c{0.0f};
    float lengths[3] = {0, 0, 0};
    float angles[3] = {90, 90, 90};
    std::string spaceGroup;
    bool operationsListed = false;
    int formulaUnits = 0;
};

struct Molecule {
    std::string title;  // the file's name line, e.g. "cis-But-2-ene"
    std::vector<MoleculeAtom> atoms;
    std::vector<MoleculeBond> bonds;
    // A protein file's residues (empty for other files).
    std::vector<MoleculeResidue> residues;
    // A crystal's cell; then the atoms are the cell's contents, every one
    // its symmetry places in it, at fractional coordinates in [0, 1).
    std::optional<MoleculeCell> cell;
    // MDL files may leave hydrogens out; then each atom carries the ones its
    // usual valence asks for (implicitHydrogens()).
    bool hydrogensImplicit = false;

    // The formula of the listed atoms as chemists write it: Hill order for
    // carbon compounds (C, H, then alphabetical: "C2H6O", "CH2O"), else the
    // more electropositive element first ("NH3", "H2O", "SF6", "XeF4",
    // "OF2"), an oxoacid's hydrogen first ("HNO3", "H3PO4").
    std::string formula() const;
};

// The hydrogens an atom carries without listing them when the file leaves
// them implicit, as its electron domains count them (content/electron_domains.h).
int implicitHydrogens(const Molecule& m, int atom);

// The sum of the atoms' charges.
int netCharge(const Molecule& m);

// The formula with implicit hydrogens counted and the net charge after
// it: "C2H6O", "NH4+", "SO42-".
std::string chargedFormula(const Molecule& m);

// The same as students read it: counts as subscripts, the charge raised
// after the formula ("C₂H₃O₂⁻", "SO₄²⁻"); and a charge alone ("²⁺", "⁻").
std::string formulaText(const Molecule& m);
std::string chargeText(int charge);

// A malformed file: the message names the file and the line. The student
// reads `message` (in the language shown); what() is its English, for logs.
struct MolfileError : std::runtime_error {
    explicit MolfileError(Message m) : std::runtime_error(m.textIn(kSourceLanguage)), message(std::move(m)) {}
    Message message;
};

// Reads an MDL molfile, V2000 or V3000; `source` names it in error messages,
// whose line numbers count from `firstLine` (a record of an SDF file).
Molecule parseMolfile(std::string_view text, const std::string& source, int firstLine = 1);

// The embedded molecule file of that name ("benzene", "XeF4"); throws
// MolfileError when there is none.
Molecule embeddedMolecule(const std::string& name);

}  // namespace atomscope
