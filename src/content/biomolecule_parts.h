#pragma once
// The formula line of a protein file (PDB, mmCIF): the polymer's formula kept
// apart from the waters, the ions and the ligands around it, which a
// formula of everything would fold into one sum.
#include <string>

#include "content/molecule.h"

namespace atomscope {

// For a molecule whose residues hold both a polymer and other residues, the
// polymer's formula ("protein C₃₇₈N₁₀₅O₁₁₈S"; "protein", "DNA", "RNA" or
// "polymer" by its residues' names, several kinds joined with " + ") and
// what else the file holds ("58 waters · 1 ligand (HEM) · 2 ions (ZN)").
// Any other molecule: its formulaText(), and nothing else.
struct FormulaParts {
    std::string formula, others;
};
FormulaParts formulaParts(const Molecule& m);

}  // namespace atomscope
