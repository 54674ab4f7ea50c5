#pragma once
// Molecular shape by valence-shell electron-pair repulsion: an atom's
// electron domains (bonded atoms, lone pairs, open valences) point as far
// apart as they can, and the bonded atoms alone name the shape. Here also
// the placement that builds on it: where a new bond leaves an atom, and a
// tidy layout of a whole molecule without rings.
#include <string>
#include <string_view>
#include <vector>

#include "content/molecule.h"

namespace atomscope {

// Unit directions of `domains` electron domains (1 to 8, more are capped),
// in the order bonds take them: the trigonal bipyramid fills its axis first
// and leaves the equator to lone pairs (SF4 is a see-saw), the octahedron
// fills opposite pairs (XeF4 is square planar), the pentagonal bipyramid its
// equator.
std::vector<Vec3> domainDirections(int domains);

// The VSEPR shape of an atom bonded to `bonded` atoms with `lonePairs` lone
// pairs in the current language ("tetrahedral", "bent", "see-saw" in
// English; empty for a count with no name), and its AXE notation ("AX2E2"),
// the same in every language.
std::string shapeName(int bonded, int lonePairs);
std::string axeNotation(int bonded, int lonePairs);

// Bond length (ångström) from the atoms' single-bond covalent radii,
// shortened by the bond's order (C-C 1.52, aromatic 1.42, C=C 1.32, C#C 1.19);
// `order` as MoleculeBond has it.
float bondLength(std::string_view a, std::string_view b, int order);

// The atoms bonded to `atom`, in the order of the bonds.
std::vector<int> neighboursOf(const Molecule& m, int atom);

// The directions from `atom` in which its open valences lie, fitted to the
// bonds it has: where the next bonds go.
std::vector<Vec3> openDirections(const Molecule& m, int atom);

// Where the lone pairs of `atom` (then an odd electron) point, fitted to the
// bonds it has: the free corners of its electron domains as real molecules
// shape them (lone pairs squeeze the bonds: NH3 107°, H2O 104.5°, H2S 92°).
// The one placement of lone pairs; content/electron_domains.h counts them.
std::vector<Vec3> lonePairDirections(const Molecule& m, int atom);

// Lays the neighbours of `atom` on its domain directions (lone pairs
// squeezing them, as lonePairDirections says) at their bond
// lengths, each turning the branch behind it along; the fit moves them as
// little as it can. `anchor` (a neighbour, or -1) stays where it is.
void arrangeAround(Molecule& m, int atom, int anchor = -1);

// Adds an atom of `element` with a single bond to `atom`, along the first
// free direction of its domains (the others re-laid for their new count);
// returns the new atom's index. A first bond of a chain leaves its atom
// opposite to what is bonded behind it, so chains zig-zag.
int addBondedAtom(Molecule& m, int atom, const std::string& element);

// Lays every atom of a molecule without rings on its VSEPR directions,
// from the most bonded atom of each fragment outwards.
void tidyMolecule(Molecule& m);

// The distinct angles (degrees, one decimal) between the bonds of `atom`,
// ascending.
std::vector<float> bondAngles(const Molecule& m, int atom);

}  // namespace atomscope
