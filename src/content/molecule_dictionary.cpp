/*
 * Turns the dictionary's generated text entries into molecules on the first call and keeps them
 * for later ones: atoms are split at spaces, bonds at semicolons.
 */
#include "content/molecule_dictionary.h"

#include <sstream>

namespace atomscope {

namespace {

// "N+" -> N with +1, "S-2" -> S with -2.
MoleculeAtom atomOf(const std::string& token) {
    MoleculeAtom a;
    const std::size_t sign = token.find_first_of("+-");
    // Without a sign, `sign` is npos, so the whole token is the element and the charge stays 0.
    a.element = token.substr(0, sign);
    if (sign != std::string::npos) {
        const int size = sign + 1 < token.size() ? std::stoi(token.substr(sign + 1)) : 1;
        a.charge = token[sign] == '+' ? size : -size;
    }
    return a;
}

Molecule moleculeOf(const DictionaryEntry& e) {
    Molecule m;
    m.title = e.name;
    std::istringstream atoms(e.atoms);
    // Order matters: the bonds name atoms by their place in this list, from 0.
    for (std::string token; atoms >> token;) m.atoms.push_back(atomOf(token));
    std::istringstream bonds(e.bonds);
    for (std::string bond; std::getline(bonds, bond, ';');) {
        std::istringstream fields(bond);
        MoleculeBond b;
        // A piece without three numbers adds no bond; "0 1 2" joins the first two atoms by a
        // double bond.
        if (fields >> b.from >> b.to >> b.order) m.bonds.push_back(b);
    }
    return m;
}

}  // namespace

const std::vector<NamedMolecule>& moleculeDictionary() {
    // Built once and never changed, so references to it stay valid between calls.
    static const std::vector<NamedMolecule> molecules = [] {
        std::vector<NamedMolecule> out;
        for (const DictionaryEntry& e : dictionaryEntries()) out.push_back({e.name, moleculeOf(e)});
        return out;
    }();
    return molecules;
}

}  // namespace atomscope
