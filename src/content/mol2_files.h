#pragma once
// Tripos MOL2 files, read by a reader of our own: gemmi does not read MOL2,
// and Open Babel's library, which does, is too large for the phone's build.
#include <string>
#include <string_view>

#include "content/molecule.h"

namespace atomscope {

// One molecule of a MOL2 file (from its "@<TRIPOS>MOLECULE" line to the
// next): its atoms (the element from the atom type, "C.ar" -> C; lone pairs
// and dummy atoms left out), bonds with their orders (aromatic "ar" bonds
// kekulised as an MDL file's, amide "am" single), and formal charges: from
// the charge column where the file says its charges are formal
// ("FORMAL_CHARGES"), else from the types (N.4 +1; the O.co2 oxygens of a
// carboxylate or phosphate share one double bond and the rest carry -1).
// Line numbers in messages count from `firstLine`.
Molecule parseMol2(std::string_view text, const std::string& source, int firstLine = 1);

}  // namespace atomscope
