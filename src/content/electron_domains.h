#pragma once
// The one count of electrons around an atom that every part of the app uses
// (viewers, the builder, the file viewer, implicit hydrogens): its bonded
// atoms, the hydrogens a file leaves out or the bonds still to come, its lone
// pairs and odd electron, from its valence electrons, charge and bond orders
// (an aromatic bond gives one and a half). On it: the VSEPR shape the domains
// give (named as content/vsepr.h names shapes), where the lone pairs point,
// and the line that explains the shape to a student.
#include <optional>
#include <string>
#include <vector>

#include "content/molecule.h"

namespace atomscope {

struct ElectronDomains {
    int neighbours = 0;         // atoms the molecule lists as bonded
    int implicitHydrogens = 0;  // hydrogens a file leaves out (hydrogensImplicit)
    int open = 0;               // bonds still to come where every atom is listed (the builder's stubs)
    int bondOrders = 0;         // sum of the bonds' orders, rounded up (benzene's carbon: 1.5 + 1.5 + 1 = 4)
    int valence = 0;            // the lowest usual valence that holds the bonds, else the highest
    bool known = false;         // the element bonds by usual valences at all
    bool countable = false;     // the electrons add up: an s- or p-block atom with no more bonds than electrons
    int lonePairs = 0;
    bool unpairedElectron = false;  // a radical's odd electron: one more (small) domain

    int bonded() const { return neighbours + implicitHydrogens + open; }
    int nonBonding() const { return lonePairs + (unpairedElectron ? 1 : 0); }
    int domains() const { return bonded() + nonBonding(); }
    bool over() const { return known && bondOrders > valence; }
};

ElectronDomains electronDomains(const Molecule& m, int atom);

struct AtomShape {
    int atom = 0;             // index into the molecule's atoms
    int bonded = 0;           // X: bonded atoms, implicit hydrogens and open valences included
    int open = 0;             // of them, bonds still to come
    int lonePairs = 0;        // E: non-bonding pairs
    bool unpairedElectron = false;
    // Unit vectors in the molecule's frame: the lone pairs, then the unpaired
    // electron. Empty when the bonded atoms' places are not all known
    // (implicit hydrogens).
    std::vector<Vec3> lonePairDirections;

    int nonBonding() const { return lonePairs + (unpairedElectron ? 1 : 0); }
    int domains() const { return bonded + nonBonding(); }
};

// The domains around one atom; none for an atom with fewer than two bonded
// neighbours (open valences count), an element outside the s and p blocks,
// or electron counts that do not add up (a charge the valence cannot carry).
std::optional<AtomShape> atomShape(const Molecule& m, int atom);

// Every atom that VSEPR describes (bonded to two or more), in file order.
std::vector<AtomShape> centralAtoms(const Molecule& m);

// The atom a teacher would call the molecule's centre: the most bonded
// neighbours, then the least electronegative (lower group, then heavier).
std::optional<AtomShape> mainCentralAtom(const Molecule& m);

// The shape's name and AXE notation: "see-saw, AX4E"; XeF6, which VSEPR's
// seven domains get wrong, is "distorted octahedral, AX6E".
std::string shapeName(const AtomShape& shape);

// The shape of `atom` as a student reads it: name, notation, the angles
// measured on the molecule as it stands and the ideal angle of the
// electron-domain geometry with why they differ:
// "bent, AX2E2 · 104.5° (ideal 109.5°: two lone pairs push the bonds together)",
// in the current language with its decimal separator ("gewinkelt, AX2E2 ·
// 104,5° …"). Where hidden hydrogens leave no angle to measure, the ideal alone.
std::string shapeLine(const Molecule& m, const AtomShape& shape);

// What a viewer shows for the molecule: "O: bent, AX2E2 · 104.5° (…)", or
// why there is no shape to explain.
std::string moleculeShapeText(const Molecule& m);

}  // namespace atomscope
