/*
 * Sorts a molecule's residues in one pass into polymer, waters, ions and ligands, then writes two
 * strings: the polymer's kinds with the formula of its atoms alone, and a counted list of the
 * rest. The polymer's atoms are copied into a molecule of their own so that formulaText() can sum
 * them apart. The helpers pick message ids or join residue names; the wording itself comes from
 * the message catalogue.
 */
#include "content/biomolecule_parts.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "appdata/messages.h"

namespace atomscope {

namespace {

bool isWater(std::string_view name) {
    static constexpr std::array<std::string_view, 7> kWaters{"HOH", "WAT", "H2O", "DOD", "SOL", "TIP", "TIP3"};
    return std::find(kWaters.begin(), kWaters.end(), name) != kWaters.end();
}

// The kind of polymer a residue belongs to, by its name: the catalogue's id.
const char* polymerKind(std::string_view name) {
    static constexpr std::array<std::string_view, 25> kAminoAcids{
        "ALA", "ARG", "ASN", "ASP", "CYS", "GLN", "GLU", "GLY", "HIS", "ILE", "LEU", "LYS", "MET",
        "PHE", "PRO", "SER", "THR", "TRP", "TYR", "VAL", "SEC", "PYL", "MSE", "HID", "HIE"};
    static constexpr std::array<std::string_view, 4> kDeoxy{"DA", "DC", "DG", "DT"};
    static constexpr std::array<std::string_view, 4> kRibo{"A", "C", "G", "U"};
    const auto in = [&](const auto& list) { return std::find(list.begin(), list.end(), name) != list.end(); };
    if (in(kAminoAcids)) return "formats.parts.protein";
    if (in(kDeoxy)) return "formats.parts.dna";
    if (in(kRibo)) return "formats.parts.rna";
    // A name on none of the lists lands here, so one such residue in a protein makes the line
    // begin "protein + polymer".
    return "formats.parts.polymer";
}

// "HEM, SO4": the distinct names, the first three of them.
std::string names(const std::vector<std::string>& all) {
    // A linear search keeps the order of first appearance: HEM, SO4, HEM gives "HEM, SO4".
    std::vector<std::string> distinct;
    for (const std::string& n : all)
        if (std::find(distinct.begin(), distinct.end(), n) == distinct.end()) distinct.push_back(n);
    std::string out;
    for (std::size_t k = 0; k < distinct.size() && k < 3; ++k) {
        if (k) out += ", ";
        out += distinct[k];
    }
    if (distinct.size() > 3) out += ", \xE2\x80\xA6";
    return out;
}

}  // namespace

FormulaParts formulaParts(const Molecule& m) {
    Molecule polymer;
    std::vector<const char*> kinds;
    std::size_t waters = 0;
    std::vector<std::string> ligands, ions;
    for (const MoleculeResidue& r : m.residues) {
        if (!r.hetero) {
            // The second bound stops a residue whose range runs past the atom list.
            for (int k = r.first; k < r.first + r.count && k < static_cast<int>(m.atoms.size()); ++k)
                polymer.atoms.push_back(m.atoms[static_cast<std::size_t>(k)]);
            const char* kind = polymerKind(r.name);
            if (std::find_if(kinds.begin(), kinds.end(), [&](const char* k) { return std::string_view(k) == kind; }) == kinds.end())
                kinds.push_back(kind);
        } else if (isWater(r.name)) {
            ++waters;
        } else if (r.count == 1) {
            // Waters are tested first, because a water without its hydrogens is a single atom too.
            ions.push_back(r.name);
        } else {
            ligands.push_back(r.name);
        }
    }
    // With no polymer, or nothing but polymer, there is nothing to set apart.
    if (polymer.atoms.empty() || polymer.atoms.size() == m.atoms.size()) return {formulaText(m), ""};
    std::string text;
    for (const char* kind : kinds) {
        if (!text.empty()) text += " + ";
        text += tr(kind);
    }
    text += ' ';
    text += formulaText(polymer);
    std::string others;
    const auto add = [&](const std::string& part) {
        if (!others.empty()) others += " \xC2\xB7 ";
        others += part;
    };
    if (waters > 0) add(trCount("formats.parts.waters", static_cast<long>(waters)));
    // The count takes in repeats while the names do not: two HEM residues give 2 and "HEM".
    if (!ligands.empty()) add(trCount("formats.parts.ligands", static_cast<long>(ligands.size()), {{"names", names(ligands)}}));
    if (!ions.empty()) add(trCount("formats.parts.ions", static_cast<long>(ions.size()), {{"names", names(ions)}}));
    return {text, others};
}

}  // namespace atomscope
