#pragma once
// Telling compounds apart by their chemical graph: the same atoms (element
// and charge) joined by the same bonds of the same orders, hydrogens counted
// whether a file lists them or leaves them implicit, so ethanol and dimethyl
// ether (both C2H6O) differ. Stereoisomers share the graph and differ in
// space: cis and trans about a double bond, mirror images at a centre of
// four bonds.
#include <optional>
#include <string>

#include "content/molecule.h"

namespace atomscope {

enum class Likeness {
    Different,
    Stereoisomer,  // the same graph, another arrangement in space
    Same,
};
Likeness compareMolecules(const Molecule& a, const Molecule& b);

struct KnownMolecule {
    std::string file;   // embedded file name ("ethanol"); empty for a compound of the dictionary
    std::string title;  // its title line ("Ethanol")
    Likeness likeness = Likeness::Same;
};

// The built-in molecule that `m` is, else the one it is a stereoisomer of,
// else the compound of the builder's dictionary it is (content/molecule_dictionary.h).
std::optional<KnownMolecule> recogniseMolecule(const Molecule& m);

}  // namespace atomscope
