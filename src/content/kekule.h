#pragma once
// Aromatic bonds (MDL's bond type 4) as chemists read them: each aromatic
// system gets a Kekulé structure, alternating single and double bonds, so
// that valences count whole bonds. A pyrrole-type N, P or B with a free
// valence may stay out of the double bonds and carry a hydrogen instead; every
// other aromatic atom with room for a double bond takes one.
#include "content/molecule.h"

namespace atomscope {

// Marks each aromatic atom's `aromaticDouble` (1: takes the double bond of its
// Kekulé structure, 0: only single ones). A system with no Kekulé structure,
// or too large to search, stays unmarked (-1): its bonds count 1.5 each.
void kekulise(Molecule& m);

}  // namespace atomscope
