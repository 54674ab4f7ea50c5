#pragma once
// CIF files, read with gemmi: mmCIF (the macromolecules' format, the
// successor of PDB) as a molecule, and a small-molecule CIF as a crystal:
// its unit cell filled with every atom its symmetry operations place there.
#include <string>
#include <string_view>

#include "content/molecule.h"

namespace atomscope {

// The most atoms a crystal's unit cell may hold: a cell's block, with the
// images on its faces, edges and corners, then stays within kMaxAtoms.
inline constexpr int kMaxCellAtoms = kMaxAtoms / 8;
// The most contacts an atom of a crystal's block has: a close-packed one's.
inline constexpr int kMaxCrystalContacts = 12;

// Whether a CIF text is mmCIF (its atoms in an "_atom_site." loop) rather
// than a small molecule's crystal ("_atom_site_fract_x").
bool isMmcif(std::string_view text);

// The first model of an mmCIF file, the first alternate location of each
// atom, its residues, and bonds from distances as for PDB. Throws
// MolfileError naming `source` (and the line where the parser says one).
Molecule parseMmcif(std::string_view text, const std::string& source);

// The first data block with atom sites: the cell, and its contents from
// the listed symmetry operations (or the space group's name; none given:
// the listed atoms alone). Disorder's second and later groups are left out.
// No bonds: a crystal's contacts cross the cell's faces (crystalBlock).
Molecule parseSmallCif(std::string_view text, const std::string& source);

// `cells` × `cells` × `cells` cells of a crystal (a molecule with a cell):
// every image of its atoms whose centre lies in the block, faces, edges and
// corners included, and a contact between atoms closer than their covalent
// radii allow (as bonds are found in files without them), at most
// kMaxCrystalContacts to an atom (a contact is no bond: an ion of rock salt
// touches six), the closest first. Without a cell, the molecule as it is.
Molecule crystalBlock(const Molecule& crystal, int cells);

// The most cells along an edge, up to `wanted` (at least 1), whose block
// keeps within kMaxAtoms atoms.
int crystalCellsAllowed(const Molecule& crystal, int wanted);

}  // namespace atomscope
