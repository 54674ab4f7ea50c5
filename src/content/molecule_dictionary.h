#pragma once
// The builder's dictionary of common molecules and ions beyond the app's own
// models (water, acetone, glycine, the nitrate ion): each a name and its
// graph, every hydrogen an atom, generated from names and structures by
// tools/gen_dictionary.py. The graphs have no geometry: the dictionary tells
// compounds apart, not stereoisomers.
#include <string>
#include <vector>

#include "content/molecule.h"

namespace atomscope {

// One entry as generated: the name, the atoms ("N+ H H H H"; a sign and a
// count after the symbol for a charge) and the bonds ("0 1 1;0 2 1": atom,
// atom, order).
struct DictionaryEntry {
    const char* name;
    const char* atoms;
    const char* bonds;
};
const std::vector<DictionaryEntry>& dictionaryEntries();

struct NamedMolecule {
    std::string name;  // "propanone, acetone"
    Molecule molecule;
};

// The dictionary's molecules, read once.
const std::vector<NamedMolecule>& moleculeDictionary();

}  // namespace atomscope
