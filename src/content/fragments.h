#pragma once
// The pieces of a molecule that no bond joins: what deleting an atom in the
// middle of a molecule leaves.
#include <vector>

#include "content/molecule.h"

namespace atomscope {

// Each connected piece as a molecule of its own (atoms in their order,
// bonds renumbered), in the order of each piece's first atom. A molecule in
// one piece comes back whole; an empty one gives none.
std::vector<Molecule> fragmentsOf(const Molecule& m);

}  // namespace atomscope
