/*
 * Reads MDL molfiles into a Molecule and writes a molecule's formula and charge as text.
 * parseMolfile picks the V2000 or V3000 reader from the counts line; both pass their values
 * through the same number, element, charge and bond checks, and kekulise then works on the
 * complete molecule. On the writing side, elements are counted with or without hidden hydrogens,
 * the oxoacid test looks at those counts, and orderedFormula sets the order. The plain and the
 * scripted texts share these steps and differ only in how digits and signs are written.
 */
#include "content/molecule.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <unordered_map>

#include "content/element_properties.h"
#include "content/embedded_molecules.h"
#include "content/file_reading.h"
#include "content/table_position.h"
#include "content/text_lines.h"
#include "content/electron_domains.h"
#include "content/kekule.h"
#include "content/valence.h"
#include "platform/decimal.h"
#include "platform/utf8.h"

namespace atomscope {

namespace {

// Coordinates beyond this many ångström are no molecule.
constexpr float kMaxCoordinate = 1.0e5f;

// Gives the readers the text line by line, with indices from 0, and turns an index into the line
// number a message shows. It keeps a reference to the source name and views of the lines, so it
// must not outlive the strings it was made from.
class Reader {
public:
    Reader(std::string_view text, const std::string& source, int firstLine)
        : source_(source), first_(firstLine), lines_(splitLines(text)) {}
    std::size_t size() const { return lines_.size(); }
    std::string_view operator[](std::size_t i) const { return lines_[i]; }
    int number(std::size_t i) const { return first_ + static_cast<int>(i); }

    // The index may lie past the last line, since only its number is used: a file that ends too
    // soon is reported at the line that should have come next.
    [[noreturn]] void fail(std::size_t i, Message fault) const { reading::fail(source_, number(i), std::move(fault)); }

private:
    const std::string& source_;
    int first_;
    std::vector<std::string_view> lines_;
};

std::string trim(std::string_view s) { return std::string(trimmed(s)); }

// A fixed-width field of a line (columns from 0); missing columns read empty.
std::string field(std::string_view line, std::size_t at, std::size_t width) {
    // substr throws when its start lies beyond the end, and short lines are common where trailing
    // columns are blank. A width that runs past the end is simply cut off.
    if (at >= line.size()) return {};
    return trim(line.substr(at, width));
}

using reading::fault;

// `what` names the field ("x_coordinate", "atom_count") in the faults.
template <class T>
T parseNumber(const std::string& text, const Reader& r, std::size_t line, const char* what) {
    T value{};
    const auto [end, error] = parseDecimal(text.data(), text.data() + text.size(), value);
    // The whole field must be used up, so "12a" is a fault and not 12. An empty field fails as
    // well; callers with optional fields test for that first.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        r.fail(line, fault("bad_value").with("field", reading::field(what)).with("text", utf8::excerpt(text)));
    // NaN compares false with everything, so the limit alone would let it through; hence the
    // isfinite test. Whole numbers skip this check and are bounded by their callers.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value) || std::abs(value) > kMaxCoordinate) r.fail(line, fault("out_of_range").with("field", reading::field(what)));
    return value;
}

// An atom's element as an MDL file writes it: a symbol, or D and T for the
// heavy hydrogens. Query atoms (lists, A, Q, *) are no molecule.
void setElement(MoleculeAtom& a, const std::string& symbol, const Reader& r, std::size_t line) {
    // Both become hydrogen with a mass number of 2 or 3, so formulas and valences treat them as H.
    if (symbol == "D" || symbol == "T") {
        a.element = std::string(1, 'H');  // a literal here trips GCC 12's -Wrestrict
        a.isotope = symbol == "D" ? 2 : 3;
        return;
    }
    if (!findElement(symbol)) {
        // Either way the reading ends; these symbols only get a message of their own, which says
        // that the atom is a query.
        if (symbol == "A" || symbol == "Q" || symbol == "*" || symbol == "L" || symbol == "R#")
            r.fail(line, fault("mdl.query_atom").with("symbol", symbol));
        r.fail(line, fault("unknown_element").with("symbol", utf8::excerpt(symbol)));
    }
    a.element = symbol;
}

// The bonds of a block as they are read: each pair once, and no atom with
// more bonds than its element ever has.
class BondBlock {
public:
    BondBlock(Molecule& m, const Reader& r) : m_(m), r_(r) {}
    void add(int from, int to, int order, std::size_t line) {
        const int n = static_cast<int>(m_.atoms.size());
        // The V3000 reader makes this object before it has read any atom, so the table is fitted
        // to the atoms at each bond. Counts already made are kept and new entries start at 0.
        bonds_.resize(m_.atoms.size());
        // Indices count from 0 here. A V2000 file's atom number 0 arrives as -1 and is caught, as
        // is a bond from an atom to itself. The lines below index and cast without further checks.
        if (from < 0 || from >= n || to < 0 || to >= n || from == to) r_.fail(line, fault("bond_missing_atom"));
        if (order < 1 || order > 4) r_.fail(line, fault("mdl.bond_order").number("order", order));
        // The smaller index goes into the upper 32 bits and the larger into the lower, so 2-5 and
        // 5-2 give one key and a pair listed backwards counts as a repeat.
        const auto key = static_cast<std::uint64_t>(std::min(from, to)) << 32 | static_cast<std::uint64_t>(std::max(from, to));
        // When the key is already there, emplace returns the earlier entry, whose line goes into
        // the message.
        if (const auto [it, added] = lineOf_.emplace(key, line); !added)
            r_.fail(line, fault("bonded_twice_at").number("first", from + 1).number("second", to + 1).number("other", r_.number(it->second)));
        for (const int atom : {from, to}) {
            const std::string& element = m_.atoms[static_cast<std::size_t>(atom)].element;
            // Counts neighbours, not bond orders: a double bond adds one to each end, like a
            // single bond.
            if (++bonds_[static_cast<std::size_t>(atom)] > maxNeighbours(element))
                r_.fail(line, reading::tooManyBonds(atom, element));
        }
        m_.bonds.push_back({from, to, order});
    }

private:
    Molecule& m_;
    const Reader& r_;
    // Neighbours so far, by atom index.
    std::vector<int> bonds_;
    // The line that first bonded each pair, by the pair's key.
    std::unordered_map<std::uint64_t, std::size_t> lineOf_;
};

// Charges beyond this many elementary charges are no atom's.
constexpr int kMaxCharge = 15;

// Takes a long so that the range is tested before the value is narrowed to int.
int checkedCharge(long charge, const Reader& r, std::size_t line) {
    if (charge < -kMaxCharge || charge > kMaxCharge)
        r.fail(line, fault("charge_out_of_range").number("charge", charge));
    return static_cast<int>(charge);
}

// V2000: counts line, atom block, bond block, then property lines to M  END.
void readV2000(Molecule& m, const Reader& r) {
    // parseMolfile has made sure that this line exists. Both counts are three columns wide and may
    // touch: "100101" is 100 atoms and 101 bonds, so splitting at blanks would not do.
    const std::string_view counts = r[3];
    const int atomCount = parseNumber<int>(field(counts, 0, 3), r, 3, "atom_count");
    const int bondCount = parseNumber<int>(field(counts, 3, 3), r, 3, "bond_count");
    if (atomCount < 0 || bondCount < 0) r.fail(3, fault("mdl.negative_count"));
    // Checked once for both blocks, so the loops below can index their lines freely. The sign test
    // has to come first, because a negative sum would turn into a huge size.
    if (r.size() < static_cast<std::size_t>(4 + atomCount + bondCount))
        r.fail(r.size(), fault("mdl.counts_past_end").with("atoms", reading::atomCount(atomCount)).with("bonds", reading::bondCount(bondCount)));
    m.atoms.reserve(static_cast<std::size_t>(atomCount));
    for (int i = 0; i < atomCount; ++i) {
        const std::size_t n = static_cast<std::size_t>(4 + i);
        const std::string_view l = r[n];
        MoleculeAtom a;
        a.position = {parseNumber<float>(field(l, 0, 10), r, n, "x_coordinate"),
                      parseNumber<float>(field(l, 10, 10), r, n, "y_coordinate"),
                      parseNumber<float>(field(l, 20, 10), r, n, "z_coordinate")};
        setElement(a, field(l, 31, 3), r, n);
        // An offset from the element's mass number in the table: +1 on an element listed with 12
        // gives 13. A difference of 0 is skipped, so the isotope that setElement gave to D or T
        // stays.
        const std::string massDifference = field(l, 34, 2);
        if (!massDifference.empty() && massDifference != "0") {
            const int d = parseNumber<int>(massDifference, r, n, "mass_difference");
            if (const ElementProperties* e = findElement(a.element))
                a.isotope = std::max(1, e->massNumber + d);
        }
        const std::string oldCharge = field(l, 36, 3);
        if (!oldCharge.empty() && oldCharge != "0") {
            const int code = parseNumber<int>(oldCharge, r, n, "charge_code");
            // The codes run downwards through the charges: 1 gives +3, 3 gives +1, 5 gives -1 and
            // 7 gives -3. Other codes leave the charge at its default.
            if (code >= 1 && code <= 7 && code != 4) a.charge = 4 - code;
        }
        m.atoms.push_back(a);
    }
    BondBlock bonds(m, r);
    for (int i = 0; i < bondCount; ++i) {
        const std::size_t n = static_cast<std::size_t>(4 + atomCount + i);
        const std::string_view l = r[n];
        // The file numbers atoms from 1, the molecule from 0.
        bonds.add(parseNumber<int>(field(l, 0, 3), r, n, "bond_atom") - 1,
                  parseNumber<int>(field(l, 3, 3), r, n, "bond_atom") - 1,
                  parseNumber<int>(field(l, 6, 3), r, n, "bond_order"), n);
    }
    // Property block: charges, radicals and isotopes replace the atom lines' codes.
    bool sawCharge = false, sawIsotope = false;
    for (std::size_t i = static_cast<std::size_t>(4 + atomCount + bondCount); i < r.size(); ++i) {
        const std::string_view l = r[i];
        // The way out for a complete file. Running out of lines instead leads to the fault after
        // the loop.
        if (l.starts_with("M  END")) return;
        const bool charge = l.starts_with("M  CHG"), radical = l.starts_with("M  RAD"), isotope = l.starts_with("M  ISO");
        if (!charge && !radical && !isotope) continue;
        // Only the first charge line clears the atom lines' charges. One line holds at most eight
        // entries, so a molecule with ten charged atoms needs two, and the second must not wipe
        // out the first.
        if (charge && !sawCharge) {
            for (auto& a : m.atoms) a.charge = 0;
            sawCharge = true;
        }
        if (isotope && !sawIsotope) {
            for (auto& a : m.atoms) a.isotope = 0;
            sawIsotope = true;
        }
        // After the six-character tag come a count and that many pairs of atom and value: "M  CHG
        // 2   1   1   4  -1" puts +1 on atom 1 and -1 on atom 4.
        std::istringstream entries{std::string(l.substr(6))};
        int count = 0;
        if (!(entries >> count) || count < 0 || count > 8) r.fail(i, fault("mdl.bad_property_count"));
        for (int k = 0; k < count; ++k) {
            long atom = 0, value = 0;
            if (!(entries >> atom >> value)) r.fail(i, fault("mdl.property_ends_early"));
            if (atom < 1 || atom > atomCount) r.fail(i, fault("mdl.property_missing_atom"));
            MoleculeAtom& a = m.atoms[static_cast<std::size_t>(atom - 1)];
            // The tag decides what the value means: a charge is range-checked, a radical is only
            // yes or no, and an isotope is clamped to 0 to 999 instead of refused.
            if (charge) a.charge = checkedCharge(value, r, i);
            else if (radical) a.radical = value != 0;
            else a.isotope = static_cast<int>(std::clamp(value, 0L, 999L));
        }
    }
    r.fail(r.size() - 1, fault("mdl.no_end"));
}

// V3000: "M  V30" lines (or "M V30"), a trailing '-' continuing a line on the next.
struct V30Line {
    // The joined text of one logical line, without prefixes and continuation hyphens.
    std::string text;
    // The file line where it begins, for messages.
    std::size_t line;
};

// Joins continued lines first, so that readV3000 sees each entry whole. Lines without the prefix
// are passed over. It starts at index 4, after the three header lines and the counts line.
std::vector<V30Line> v30Lines(const Reader& r) {
    std::vector<V30Line> out;
    std::string pending;
    std::size_t start = 0;
    for (std::size_t i = 4; i < r.size(); ++i) {
        const std::string_view l = r[i];
        if (l.starts_with("M  END")) {
            // A hyphen promised more text, but the file's end came instead.
            if (!pending.empty()) r.fail(i, fault("mdl.continued_line"));
            return out;
        }
        // Some writers put one blank after the "M" ("M V30"), as some readers accept.
        const std::size_t body = l.starts_with("M  V30 ") ? 7 : l.starts_with("M V30 ") ? 6 : 0;
        if (body == 0) continue;
        if (pending.empty()) start = i;
        // Trimming lets the hyphen be found in front of trailing blanks. A blank before the hyphen
        // survives, so words split there stay apart, while a word cut in two is joined again:
        // "CH-" followed by "G=1" gives "CHG=1".
        std::string part = trim(l.substr(body));
        const bool continued = !part.empty() && part.back() == '-';
        if (continued) part.pop_back();
        pending += part;
        if (!continued) {
            out.push_back({pending, start});
            pending.clear();
        }
    }
    r.fail(r.size() - 1, fault("mdl.no_end"));
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

void readV3000(Molecule& m, const Reader& r) {
    const std::vector<V30Line> lines = v30Lines(r);
    // Says how a line that is no keyword is to be read. Outside the atom and bond blocks such
    // lines match no branch and are ignored, as is the opening of another kind of block.
    enum class Block { None, Atom, Bond } block = Block::None;
    // -1 stands for not yet seen; a COUNTS line sets both together.
    int atomCount = -1, bondCount = -1;
    // Atom numbers in the file may have gaps or come in any order: 10 and 20, read in that order,
    // become 0 and 1.
    std::map<long, int> atomIndex;  // the file's atom numbers -> ours
    BondBlock bonds(m, r);
    for (const V30Line& v : lines) {
        const auto w = words(v.text);
        if (w.empty()) continue;
        if (w[0] == "COUNTS") {
            if (w.size() < 3) r.fail(v.line, fault("mdl.counts_needs"));
            atomCount = parseNumber<int>(w[1], r, v.line, "atom_count");
            bondCount = parseNumber<int>(w[2], r, v.line, "bond_count");
            if (atomCount < 0 || bondCount < 0) r.fail(v.line, fault("mdl.negative_count"));
            // The count is free-form here, not held to three columns as in V2000, so it needs a
            // limit of its own.
            if (atomCount > kMaxAtoms)
                r.fail(v.line, fault("too_many_atoms").number("atoms", atomCount).number("most", kMaxAtoms));
        } else if (w[0] == "BEGIN" && w.size() > 1 && w[1] == "ATOM") {
            block = Block::Atom;
        } else if (w[0] == "BEGIN" && w.size() > 1 && w[1] == "BOND") {
            block = Block::Bond;
        } else if (w[0] == "END") {
            block = Block::None;
        } else if (block == Block::Atom) {
            if (atomCount >= 0 && static_cast<int>(m.atoms.size()) >= atomCount)
                r.fail(v.line, fault("mdl.more_than_counts").number("count", atomCount));
            // Holds even when no COUNTS line has come before the atoms, where the two checks above
            // cannot help.
            if (static_cast<int>(m.atoms.size()) >= kMaxAtoms)
                r.fail(v.line, fault("viewer_limit").number("most", kMaxAtoms));
            // Number, symbol, x, y, z and a sixth field that is not used; options of the form
            // KEY=value follow from index 6.
            if (w.size() < 6) r.fail(v.line, fault("mdl.atom_line"));
            MoleculeAtom a;
            setElement(a, w[1], r, v.line);
            a.position = {parseNumber<float>(w[2], r, v.line, "x_coordinate"),
                          parseNumber<float>(w[3], r, v.line, "y_coordinate"),
                          parseNumber<float>(w[4], r, v.line, "z_coordinate")};
            for (std::size_t k = 6; k < w.size(); ++k) {
                if (w[k].starts_with("CHG=")) a.charge = checkedCharge(parseNumber<long>(w[k].substr(4), r, v.line, "charge"), r, v.line);
                else if (w[k].starts_with("MASS=")) a.isotope = parseNumber<int>(w[k].substr(5), r, v.line, "mass");
                else if (w[k].starts_with("RAD=")) a.radical = parseNumber<int>(w[k].substr(4), r, v.line, "radical") != 0;
            }
            const long id = parseNumber<long>(w[0], r, v.line, "atom_number");
            // The new atom's index is the current size, so this has to happen before the push
            // below.
            if (!atomIndex.emplace(id, static_cast<int>(m.atoms.size())).second)
                r.fail(v.line, fault("mdl.atom_number_twice").with("number", utf8::excerpt(w[0])));
            m.atoms.push_back(a);
        } else if (block == Block::Bond) {
            if (w.size() < 4) r.fail(v.line, fault("mdl.bond_line"));
            const int order = parseNumber<int>(w[1], r, v.line, "bond_order");
            // Looks among the atoms read so far, so the atom block must come before the bond
            // block. The bond's own number, w[0], is not used.
            const auto from = atomIndex.find(parseNumber<long>(w[2], r, v.line, "bond_atom"));
            const auto to = atomIndex.find(parseNumber<long>(w[3], r, v.line, "bond_atom"));
            if (from == atomIndex.end() || to == atomIndex.end()) r.fail(v.line, fault("bond_missing_atom"));
            bonds.add(from->second, to->second, order, v.line);
        }
    }
    if (atomCount < 0) r.fail(3, fault("mdl.no_counts"));
    // Compared only at the end, when both lists are complete. Too few atoms or bonds show up here,
    // and so do surplus bonds.
    if (static_cast<int>(m.atoms.size()) != atomCount || static_cast<int>(m.bonds.size()) != bondCount)
        r.fail(3, fault("mdl.counts_differ")
                      .with("atoms", reading::atomCount(atomCount))
                      .with("bonds", reading::bondCount(bondCount))
                      .number("listed_atoms", static_cast<long>(m.atoms.size()))
                      .number("listed_bonds", static_cast<long>(m.bonds.size())));
}

}  // namespace

namespace {

// Where an element stands in the order chemists cite elements, the more
// electropositive first: the noble gases, then the groups from 1 to 17,
// heavier before lighter within a group, and hydrogen between groups 15 and
// 16 (NH3, PH3 but H2O, H2S, HCl).
std::pair<float, int> citingOrder(const std::string& element) {
    // 15.5 puts hydrogen after nitrogen's group and before oxygen's, whence NH3 but H2O.
    if (element == "H") return {15.5f, 0};
    const ElementProperties* e = findElement(element);
    // An element the table does not know is cited last.
    if (!e) return {99.0f, 0};
    const TablePosition p = tablePosition(e->number);
    // The f block stands with group 3, where its rows belong.
    const float group = p.group == 18 ? 0.0f : p.group == 0 ? 3.0f : static_cast<float>(p.group);
    // Pairs compare by group first, then by negated period, so the heavier element leads: iodine
    // (17, -5) comes before chlorine (17, -3), which gives ICl.
    return {group, -p.period};
}

// The formula of element counts: Hill order where there is carbon (C, H,
// then alphabetical), else the citing order; an oxoacid's hydrogen comes
// first all the same (HNO3, H3PO4).
std::string orderedFormula(std::map<std::string, int> counts, bool acid) {
    std::string out;
    // Writes an element with its count, leaving out a 1, and takes it off the list so that a later
    // pass cannot write it again. An element that is absent is passed over.
    auto put = [&](const std::string& element) {
        const auto it = counts.find(element);
        if (it == counts.end()) return;
        out += element;
        if (it->second > 1) out += std::to_string(it->second);
        // The name passed in may be this entry's own key, which the erase destroys, so it must not
        // be used after this line.
        counts.erase(it);
    };
    // Whatever is left after C and H comes out alphabetically because the map is sorted: C2H6O.
    // The acid flag plays no part here.
    if (counts.contains("C")) {
        put("C");
        put("H");
        while (!counts.empty()) put(counts.begin()->first);
        return out;
    }
    // For HNO3 this writes H and removes it, then N (group 15) and O (group 16) follow. In H2SO4,
    // sulfur precedes oxygen because it is the heavier of the same group.
    if (acid) put("H");
    // The names are copied out first, since put erases entries from the map that would otherwise
    // be walked. Their alphabetical order survives the stable sort wherever two elements rank
    // equal.
    std::vector<std::string> rest;
    for (const auto& [element, n] : counts) rest.push_back(element);
    std::stable_sort(rest.begin(), rest.end(),
                     [](const std::string& a, const std::string& b) { return citingOrder(a) < citingOrder(b); });
    for (const std::string& e : rest) put(e);
    return out;
}

// Whether the molecule is an oxoacid: hydrogen on oxygen, with a third
// element (the acid's centre), hidden hydrogens counted.
bool oxoacid(const Molecule& m, const std::map<std::string, int>& counts) {
    // Cheap tests before the walk over the bonds. Water has only two elements and stops here. The
    // counts are the caller's, so hydrogens missing from them do not make an acid.
    if (!counts.contains("H") || !counts.contains("O") || counts.size() < 3) return false;
    for (int i = 0; i < static_cast<int>(m.atoms.size()); ++i) {
        if (m.atoms[static_cast<std::size_t>(i)].element != "O") continue;
        if (implicitHydrogens(m, i) > 0) return true;
        // The hydrogen may stand at either end of a bond.
        for (const MoleculeBond& b : m.bonds)
            if ((b.from == i && m.atoms[static_cast<std::size_t>(b.to)].element == "H") ||
                (b.to == i && m.atoms[static_cast<std::size_t>(b.from)].element == "H"))
                return true;
    }
    return false;
}

std::map<std::string, int> elementCounts(const Molecule& m, bool withHidden) {
    std::map<std::string, int> counts;
    for (int i = 0; i < static_cast<int>(m.atoms.size()); ++i) {
        ++counts[m.atoms[static_cast<std::size_t>(i)].element];
        // The test for more than 0 also keeps an empty "H" entry out of the map, since oxoacid
        // asks only whether the entry exists.
        if (withHidden)
            if (const int h = implicitHydrogens(m, i); h > 0) counts["H"] += h;
    }
    return counts;
}

}  // namespace

// Counts listed atoms only. The texts made by chargedFormula and formulaText add the hidden
// hydrogens, so the two can differ for the same molecule.
std::string Molecule::formula() const {
    const std::map<std::string, int> counts = elementCounts(*this, false);
    return orderedFormula(counts, oxoacid(*this, counts));
}

int implicitHydrogens(const Molecule& m, int atom) {
    // A file that lists its hydrogens has none implicit: no need to count every atom's bonds.
    if (!m.hydrogensImplicit) return 0;
    return electronDomains(m, atom).implicitHydrogens;
}

int netCharge(const Molecule& m) {
    int q = 0;
    for (const MoleculeAtom& a : m.atoms) q += a.charge;
    return q;
}

namespace {

// The formula with the implicit hydrogens counted.
std::string formulaWithHydrogens(const Molecule& m) {
    // The same counts go to the acid test and the formula, so a hidden hydrogen on an oxygen can
    // make an acid and is then written first.
    const std::map<std::string, int> counts = elementCounts(m, true);
    return orderedFormula(counts, oxoacid(m, counts));
}

// "2-" for -2, "+" for +1, "" for 0.
std::string plainCharge(int q) {
    if (q == 0) return {};
    // A charge of one either way is written as a bare sign, and the number comes before the sign:
    // "+" and "2-".
    return (std::abs(q) > 1 ? std::to_string(std::abs(q)) : "") + (q > 0 ? "+" : "-");
}

// Digits and signs as sub- or superscripts.
std::string scripted(const std::string& plain, bool raised) {
    static const char* const sub[] = {"\xE2\x82\x80", "\xE2\x82\x81", "\xE2\x82\x82", "\xE2\x82\x83", "\xE2\x82\x84",
                                      "\xE2\x82\x85", "\xE2\x82\x86", "\xE2\x82\x87", "\xE2\x82\x88", "\xE2\x82\x89"};
    static const char* const sup[] = {"\xE2\x81\xB0", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3", "\xE2\x81\xB4",
                                      "\xE2\x81\xB5", "\xE2\x81\xB6", "\xE2\x81\xB7", "\xE2\x81\xB8", "\xE2\x81\xB9"};
    std::string out;
    // The flag chooses only between the two digit tables; a sign is raised either way. Letters are
    // copied as they are, so whole formulas can be passed in.
    for (char c : plain) {
        if (c >= '0' && c <= '9') out += (raised ? sup : sub)[c - '0'];
        else if (c == '+') out += "\xE2\x81\xBA";
        else if (c == '-') out += "\xE2\x81\xBB";
        else out += c;
    }
    return out;
}

}  // namespace

std::string chargedFormula(const Molecule& m) { return formulaWithHydrogens(m) + plainCharge(netCharge(m)); }

// The two parts are scripted separately because their digits go opposite ways: in a sulfate ion
// the 4 is lowered and the 2 of the charge raised. Scripting the joined text would lower both.
std::string formulaText(const Molecule& m) { return scripted(formulaWithHydrogens(m), false) + chargeText(netCharge(m)); }

std::string chargeText(int charge) { return scripted(plainCharge(charge), true); }

Molecule parseMolfile(std::string_view text, const std::string& source, int firstLine) {
    const Reader r(text, source, firstLine);
    // Three header lines and the counts line are the least a molfile has. The test comes before
    // the two readers, which use line index 3 unchecked.
    if (r.size() < 4) r.fail(r.size(), fault("mdl.no_counts_line"));
    Molecule m;
    m.title = trim(r[0]);
    // Without this flag implicitHydrogens returns 0 for every atom, and the formulas would lack
    // the hydrogens that the file leaves out.
    m.hydrogensImplicit = true;
    if (r[3].find("V3000") != std::string_view::npos) readV3000(m, r);
    else readV2000(m, r);
    // Needs the final charges and the full bond list, so it runs after either reader has returned.
    kekulise(m);
    return m;
}

Molecule embeddedMolecule(const std::string& name) {
    const auto& files = embeddedMolecules();
    const auto it = files.find(name);
    // The line number is 0 because there is no text to point at. The name is given without ".mol",
    // which is added for messages only.
    if (it == files.end()) reading::fail(name + ".mol", 0, fault("not_built_in"));
    return parseMolfile(it->second, name + ".mol");
}

}  // namespace atomscope
