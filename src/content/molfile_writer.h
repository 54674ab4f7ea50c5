#pragma once
// Writes molecules as MDL molfiles (V2000), the format the app reads back.
#include <stdexcept>
#include <string>

#include "content/molecule.h"

namespace atomscope {

// V2000 counts lines hold three digits.
inline constexpr std::size_t kMaxMolfileAtoms = 999;

// The molfile text: the title line, a program line, an empty comment,
// the counts, atoms (coordinates in ångström, four decimals), bonds,
// charges in an "M  CHG" block, radicals in an "M  RAD" block, and "M  END". Throws std::length_error for
// more than kMaxMolfileAtoms atoms or bonds.
std::string writeMolfile(const Molecule& m);

}  // namespace atomscope
