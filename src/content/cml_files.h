#pragma once
// Chemical Markup Language (CML) files, read by a reader of our own: gemmi
// does not read CML, and Open Babel's library, which does, is too large for
// the phone's build. The XML is read as far as CML needs it (elements and
// their attributes, comments and declarations skipped), not validated.
#include <string>
#include <string_view>

#include "content/molecule.h"

namespace atomscope {

// The first molecule of a CML file: its atoms (elementType, x3 y3 z3 or
// x2 y2 for a flat drawing, formalCharge, isotopeNumber), in <atom>
// elements or an <atomArray>'s lists, and its bonds (atomRefs2 and order 1,
// 2, 3, S, D, T or A for aromatic, kekulised as an MDL file's), in <bond>
// elements or a <bondArray>'s lists. Hydrogens it leaves out are implicit,
// as in an MDL file.
Molecule parseCml(std::string_view text, const std::string& source);

}  // namespace atomscope
