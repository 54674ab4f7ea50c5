#pragma once
// The electron domains around the atoms of a given molecule, counted from its
// graph (valence electrons, charge, bond orders), the VSEPR shape they give
// (named as content/vsepr.h names shapes) and where the lone pairs point.
#include <optional>
#include <string>
#include <vector>

#include "content/molecule.h"

namespace atomscope {

struct AtomShape {
    int atom = 0;             // index into the molecule's atoms
    int bonded = 0;           // X: bonded atoms, implicit hydrogens included
    int lonePairs = 0;        // E: non-bonding pairs
    bool unpairedElectron = false;  // a radical's odd electron, one more (small) domain
    // Unit vectors in the molecule's frame: the lone pairs, then the unpaired
    // electron. Empty when the bonded atoms' places are not all known
    // (implicit hydrogens) or the geometry has no rule here.
    std::vector<Vec3> lonePairDirections;

    int domains() const { return bonded + lonePairs + (unpairedElectron ? 1 : 0); }
};

// The domains around one atom; none for an atom with fewer than two bonded
// neighbours, an element outside the s and p blocks, or electron counts that
// do not add up (a charge the valence cannot carry).
std::optional<AtomShape> atomShape(const Molecule& m, int atom);

// Every atom that VSEPR describes (bonded to two or more), in file order.
std::vector<AtomShape> centralAtoms(const Molecule& m);

// The atom a teacher would call the molecule's centre: the most bonded
// neighbours, then the least electronegative (lower group, then heavier).
std::optional<AtomShape> mainCentralAtom(const Molecule& m);

// "see-saw, AX4E, 90°/120°": the shape's name, its AXE notation and the
// ideal angle of its electron-domain geometry.
std::string shapeDescription(const AtomShape& shape);

// What a viewer shows for the molecule: "S: see-saw, AX4E, 90°/120°", or
// why there is no shape to explain.
std::string moleculeShapeText(const Molecule& m);

}  // namespace atomscope
