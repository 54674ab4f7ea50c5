/*
 * Turns a recognised molecule into a message catalogue id, built from its file name or, when that
 * is empty, its first title, and looks up the text under it.
 */
#include "content/molecule_names.h"

#include "appdata/messages.h"

namespace atomscope {

namespace {

// Characters an id may not hold (blanks, commas, brackets) become "_".
std::string idPart(const std::string& name) {
    std::string out = name;
    // "2,2-dimethylpropane" gives "2_2-dimethylpropane"; letter case is kept.
    for (char& c : out)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.')) c = '_';
    return out;
}

}  // namespace

std::string firstName(const std::string& names) { return names.substr(0, names.find(", ")); }

std::string moleculeNameId(const KnownMolecule& known) {
    return known.file.empty() ? "molecules.dict." + idPart(firstName(known.title)) : "molecules.file." + idPart(known.file);
}

std::string moleculeNameText(const KnownMolecule& known) { return tr(moleculeNameId(known)); }

}  // namespace atomscope
