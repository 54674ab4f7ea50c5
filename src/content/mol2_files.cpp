/*
 * Turns the text of one MOL2 record into a Molecule. The section headings are indexed first, so
 * the atoms and bonds are found by name wherever they stand; then the counts, atoms, bonds and
 * charges are read in that order. Later steps lean on earlier ones: bonds find their atoms through
 * the id map, and the charges derived from atom types need the finished bond list. kekulise comes
 * after that, because the charge step rewrites bond orders. A line that breaks a rule ends the
 * reading through fail, with its number counted from firstLine.
 */
#include "content/mol2_files.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "content/element_properties.h"
#include "content/file_reading.h"
#include "content/kekule.h"
#include "content/text_lines.h"
#include "platform/decimal.h"
#include "platform/utf8.h"

namespace atomscope {

using namespace reading;

namespace {

// The element of a Tripos atom type: the part before the dot ("C.ar",
// "N.pl3", "Cl", "Co.oh"); empty for a lone pair or a dummy atom.
std::string typeElement(std::string_view type) {
    // Without a dot, find gives npos and substr keeps the whole type: "C.ar" gives "C", "Cl" stays
    // "Cl".
    const std::string_view symbol = type.substr(0, type.find('.'));
    if (symbol == "LP" || symbol == "Lp" || symbol == "Du" || symbol == "DU" || symbol == "Any" || symbol == "Hal" ||
        symbol == "Het" || symbol == "Hev")
        return {};
    // Two different answers for the caller: an empty string means leave the atom out, "?" means
    // the type is unknown and the file is refused.
    const ElementProperties* e = findElementAnyCase(symbol);
    return e ? std::string(e->symbol) : std::string("?");
}

}  // namespace

Molecule parseMol2(std::string_view text, const std::string& source, int firstLine) {
    const auto lines = splitLines(text);
    const auto lineNumber = [&](std::size_t i) { return firstLine + static_cast<int>(i); };
    // The sections of the record, by their "@<TRIPOS>" heading.
    std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> sections;
    std::string open;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view l = trimmed(lines[i]);
        if (!l.starts_with("@<TRIPOS>")) continue;
        // A section's end is known only when the next heading turns up. Until then it reaches to
        // the end of the text, which is right for the last section.
        if (!open.empty()) sections[open].second = i;
        open = std::string(l.substr(9));
        if (!sections.emplace(open, std::make_pair(i + 1, lines.size())).second && open != "MOLECULE")
            fail(source, lineNumber(i), fault("mol2.section_twice").with("section", utf8::excerpt(l)));
    }
    const auto molecule = sections.find("MOLECULE");
    if (molecule == sections.end()) fail(source, firstLine, fault("mol2.no_molecule"));
    // The lines of a section that hold data: no blanks or comments.
    const auto dataLines = [&](const std::string& name) {
        // A missing section gives an empty list rather than a fault, so a file without bonds may
        // omit BOND. Indices are kept instead of text so that later faults can name their line.
        std::vector<std::size_t> out;
        const auto it = sections.find(name);
        if (it == sections.end()) return out;
        for (std::size_t i = it->second.first; i < it->second.second; ++i) {
            const std::string_view l = trimmed(lines[i]);
            if (!l.empty() && l.front() != '#') out.push_back(i);
        }
        return out;
    };
    Molecule m;
    const auto [mFrom, mTo] = molecule->second;
    // The lines under MOLECULE count by position, so they are read raw and not through dataLines:
    // a blank title must still take up the first place.
    if (mFrom < mTo) m.title = std::string(trimmed(lines[mFrom]));
    // The -1 means that no counts line was there, and the comparison with the listed atoms is then
    // skipped. A bond count left out stays 0 and demands nothing.
    long atomCount = -1, bondCount = 0;
    if (mFrom + 1 < mTo) {
        const auto counts = tokens(lines[mFrom + 1]);
        if (counts.empty() || !parseInt(counts[0], atomCount) || atomCount < 0 ||
            (counts.size() > 1 && (!parseInt(counts[1], bondCount) || bondCount < 0)))
            fail(source, lineNumber(mFrom + 1), fault("mol2.bad_counts").with("text", utf8::excerpt(trimmed(lines[mFrom + 1]))));
    }
    // The promised count is checked before any atom is read. The max matters because -1 cast to
    // size_t would become a huge number.
    requireAtomLimit(static_cast<std::size_t>(std::max(0L, atomCount)), source, lineNumber(mFrom + 1));
    const bool formalCharges = mFrom + 3 < mTo && trimmed(lines[mFrom + 3]) == "FORMAL_CHARGES";

    const std::vector<std::size_t> atomLines = dataLines("ATOM");
    if (atomLines.empty()) fail(source, firstLine, fault("mol2.no_atoms"));
    requireAtomLimit(atomLines.size(), source, lineNumber(atomLines.front()));  // when no counts line says it
    if (atomCount >= 0 && static_cast<long>(atomLines.size()) != atomCount)
        fail(source, lineNumber(atomLines.back()),
             fault("mol2.atoms_promised").with("atoms", reading::atomCount(atomCount)).number("listed", static_cast<long>(atomLines.size())));
    std::unordered_map<long, int> byId;  // Tripos atom id -> index; -1 for one left out
    // Runs parallel to m.atoms: it grows only for atoms that are kept, so types[k] is the type of
    // m.atoms[k].
    std::vector<std::string> types;
    for (const std::size_t i : atomLines) {
        const int n = lineNumber(i);
        const auto t = tokens(lines[i]);
        // The six required fields are id, name, x, y, z and type. The charge is the ninth field,
        // and an atom line that stops earlier leaves it at its default.
        if (t.size() < 6) fail(source, n, fault("mol2.atom_line"));
        long id = 0;
        if (!parseInt(t[0], id)) fail(source, n, fault("mol2.bad_atom_id").with("text", utf8::excerpt(t[0])));
        const std::string element = typeElement(t[5]);
        if (element == "?") fail(source, n, fault("mol2.unknown_type").with("text", utf8::excerpt(t[5])));
        const Vec3 p{coordinate(t[2], source, n, "x"), coordinate(t[3], source, n, "y"), coordinate(t[4], source, n, "z")};
        // Left-out atoms are entered too, so that a repeated id is noticed and a bond to one of
        // them can be told from a bond to an atom that does not exist. The index is the size
        // before the push below.
        if (!byId.emplace(id, element.empty() ? -1 : static_cast<int>(m.atoms.size())).second)
            fail(source, n, fault("mol2.atom_id_twice").number("id", id));
        if (element.empty()) continue;
        MoleculeAtom a;
        a.element = element;
        a.position = p;
        if (formalCharges && t.size() >= 9) {
            long charge = 0;
            float partial = 0;
            if (!parseInt(t[8], charge)) {
                // "1.0000": a formal charge written with decimals.
                const auto [end, error] = parseDecimal(t[8].data(), t[8].data() + t[8].size(), partial);
                // The whole field must be a number with no fraction: "-1.0" gives -1, while "0.5"
                // and "1.0x" are refused.
                if (error != std::errc() || end != t[8].data() + t[8].size() || partial != std::round(partial))
                    fail(source, n, fault("bad_formal_charge").with("text", utf8::excerpt(t[8])));
                if (std::abs(partial) > 15.0f)  // before the cast: a float past long's range has no whole value
                    fail(source, n, fault("charge_out_of_range").with("charge", utf8::excerpt(t[8])));
                charge = static_cast<long>(partial);
            }
            if (charge < -15 || charge > 15)
                fail(source, n, fault("charge_out_of_range").number("charge", charge));
            a.charge = static_cast<int>(charge);
        }
        m.atoms.push_back(a);
        types.emplace_back(t[5]);
    }
    const std::vector<std::size_t> bondLines = dataLines("BOND");
    // Data lines are counted here, not stored bonds, so bonds dropped below do not upset the
    // check. Only too few lines fail; extra ones are read as well.
    if (static_cast<long>(bondLines.size()) < bondCount)
        fail(source, lineNumber(bondLines.empty() ? mFrom + 1 : bondLines.back()),
             fault("mol2.bonds_promised").with("bonds", reading::bondCount(bondCount)).number("listed", static_cast<long>(bondLines.size())));
    CheckedBonds bonds(m, source);
    for (const std::size_t i : bondLines) {
        const int n = lineNumber(i);
        const auto t = tokens(lines[i]);
        if (t.size() < 4) fail(source, n, fault("mol2.bond_line"));
        long from = 0, to = 0;
        // A field that is no number is sent to end() like an unknown id, so both give the same
        // fault.
        const auto a = parseInt(t[1], from) ? byId.find(from) : byId.end();
        const auto b = parseInt(t[2], to) ? byId.find(to) : byId.end();
        if (a == byId.end() || b == byId.end()) fail(source, n, fault("bond_missing_atom"));
        if (a->second < 0 || b->second < 0) continue;  // to a lone pair or a dummy atom
        // Lower case lets "Ar" and "ar" mean the same type.
        const std::string type = lower(t[3]);
        int order = 0;
        if (type == "1" || type == "am" || type == "du" || type == "un") order = 1;
        else if (type == "2") order = 2;
        else if (type == "3") order = 3;
        else if (type == "ar") order = MoleculeBond::kAromatic;
        else if (type == "nc") continue;  // "not connected"
        else fail(source, n, fault("mol2.unknown_bond_type").with("text", utf8::excerpt(t[3])));
        bonds.add(a->second, b->second, order, n);
    }
    if (!formalCharges) {
        for (std::size_t k = 0; k < m.atoms.size(); ++k)
            if (types[k] == "N.4") m.atoms[k].charge = 1;
        // A carboxylate's or a phosphate's O.co2 oxygens, bonded to their
        // centre alone: one takes the double bond, the others a negative charge.
        std::vector<std::vector<int>> ends(m.atoms.size());
        // Counts bonds, not bond orders. A degree of 1 singles out the oxygens that hang on their
        // centre alone.
        std::vector<int> degree(m.atoms.size(), 0);
        for (const MoleculeBond& b : m.bonds) ++degree[static_cast<std::size_t>(b.from)], ++degree[static_cast<std::size_t>(b.to)];
        for (std::size_t k = 0; k < m.bonds.size(); ++k) {
            const MoleculeBond& b = m.bonds[k];
            // A file may name either end of a bond first, so both readings are tried. What is
            // stored is the bond's index, under the centre's atom.
            for (const auto& [o, centre] : {std::pair{b.from, b.to}, std::pair{b.to, b.from}})
                if (types[static_cast<std::size_t>(o)] == "O.co2" && degree[static_cast<std::size_t>(o)] == 1)
                    ends[static_cast<std::size_t>(centre)].push_back(static_cast<int>(k));
        }
        // With two such oxygens on a carbon, the first bond becomes double and the second single
        // with -1 on its oxygen, -1 in all; three on a phosphorus give one double bond and -2. The
        // orders read from the file are overwritten, so an "ar" bond here is no longer aromatic
        // when kekulise runs.
        for (const std::vector<int>& group : ends) {
            if (group.empty()) continue;
            for (std::size_t g = 0; g < group.size(); ++g) {
                MoleculeBond& b = m.bonds[static_cast<std::size_t>(group[g])];
                // The group holds bonds, so the oxygen's end has to be found again by the same
                // test that put the bond there.
                const int o = types[static_cast<std::size_t>(b.from)] == "O.co2" && degree[static_cast<std::size_t>(b.from)] == 1
                                  ? b.from
                                  : b.to;
                b.order = g == 0 ? 2 : 1;
                if (g > 0) m.atoms[static_cast<std::size_t>(o)].charge = -1;
            }
        }
    }
    kekulise(m);
    requireAtoms(m, source);
    return m;
}

}  // namespace atomscope
