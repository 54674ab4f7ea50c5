#pragma once
// A molecule as chemistry data: atoms with element and position (ångström,
// in the molecule file's right-handed frame), bonds with their order.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace atomscope {

struct MoleculeAtom {
    std::string element;  // "C", "Xe"
    Vec3 position{0.0f};
    int charge = 0;
    bool radical = false;
};

struct MoleculeBond {
    int from = 0, to = 0;  // atom indices from 0
    int order = 1;         // 1, 2, 3; 4 for aromatic
    // Being made or broken, as in a transition state; drawn dashed. Molecule
    // files cannot say so: the screen that shows the species marks it.
    bool partial = false;
};

struct Molecule {
    std::string title;  // the file's name line, e.g. "cis-But-2-ene"
    std::vector<MoleculeAtom> atoms;
    std::vector<MoleculeBond> bonds;

    // Hill formula: C first, H second, then the rest alphabetically ("C2H6O", "F4Xe").
    std::string formula() const;
};

// A malformed file: the message names the file and the line.
struct MolfileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads an MDL molfile (V2000); `source` names it in error messages.
Molecule parseMolfile(std::string_view text, const std::string& source);

// The embedded molecule file of that name ("benzene", "XeF4"); throws
// MolfileError when there is none.
Molecule embeddedMolecule(const std::string& name);

}  // namespace atomscope
