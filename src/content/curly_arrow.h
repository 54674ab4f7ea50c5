#pragma once
// The curly arrows of a reaction mechanism: each moves a pair of electrons
// from where they are (a lone pair on an atom, or a bond) to where they go
// (an atom, or the place between two atoms where a new bond forms). Drawn as
// a curved tube in 3D that bows out of the molecule, with a full (two-barbed)
// head, as textbooks draw the move of an electron pair.
#include <string>
#include <vector>

#include "content/molecule.h"
#include "appdata/arrow_ends.h"
#include "platform/screen.h"

namespace atomscope {

// Atom numbers from 1, as molecule files count them. A lone pair names one
// atom (`other` 0); a bond, or the place of a bond, two.
struct ArrowEnd {
    int atom = 0;
    int other = 0;
};

struct ElectronPush {
    ArrowEnd from;  // the electrons: a lone pair (one atom) or a bond (two)
    ArrowEnd to;    // their new home: an atom, or between two atoms
};

// Builds the arrow as an object named "arrow" under `model`, with its
// ArrowEnds (a model built
// from `molecule`, whose atom objects come first in the file's order). An
// arrow naming atoms the molecule does not have is left out (null).
Object* buildCurlyArrow(Screen& screen, Object& model, const Molecule& molecule, const ElectronPush& push);

}  // namespace atomscope
