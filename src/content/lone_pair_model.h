#pragma once
// Lone pairs drawn on a ball-and-stick model: one translucent lobe for each
// lone pair of every central atom (objects "lone pair", a smaller
// "unpaired electron" for a radical's odd electron), starting in the atom
// and pointing where VSEPR puts the pair. They are children of the model, so
// they turn with it; they start hidden.
#include <vector>

#include "content/molecule.h"
#include "platform/screen.h"

namespace atomscope {

// `model` is the molecule's model as buildMoleculeModel made it (its atoms
// first among its children, in the molecule's order).
std::vector<Ref<Object>> addLonePairLobes(Screen& screen, Object& model, const Molecule& molecule);

}  // namespace atomscope
