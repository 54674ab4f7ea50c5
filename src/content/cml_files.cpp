/*
 * Turns CML text into a Molecule in two passes. The first walks the tags and gathers atoms and
 * bonds as plain text with their line numbers; the second checks and converts that text once the
 * tags have been read. Bonds name atoms by id, so this split lets a bond stand before its atoms in
 * the file. The tag reader holds one position and one line count, which move forward together and
 * supply the line for error messages. Aromatic bonds are resolved last, when the whole bond list
 * is known.
 */
#include "content/cml_files.h"

#include <unordered_map>
#include <vector>

#include "content/element_properties.h"
#include "content/file_reading.h"
#include "content/kekule.h"
#include "platform/utf8.h"

namespace atomscope {

using namespace reading;

namespace {

// One tag as read. The same object is filled again for the next tag, so whatever is needed later
// has to be copied out first.
struct Element {
    std::string name;  // without its namespace prefix ("cml:atom" -> "atom")
    std::unordered_map<std::string, std::string> attributes;
    bool closing = false;     // "</name>"
    bool selfClosing = false;  // "<name/>"
    int line = 1;
};

// The tags of an XML text one by one; text between them, comments,
// processing instructions, declarations and CDATA are passed over.
class Tags {
public:
    // Keeps a view of the text and a reference to the source name, not copies, so both must
    // outlive the reader.
    Tags(std::string_view text, const std::string& source) : t_(text), source_(source) {}

    // Moves to the next element tag and fills `e`, or returns false when no '<' is left. Text
    // between tags is passed over simply by searching for the next '<'.
    bool next(Element& e) {
        for (;;) {
            const std::size_t open = t_.find('<', at_);
            if (open == std::string_view::npos) return false;
            advanceTo(open);
            // The longer openings are tested before the plain "<!" below. Otherwise a comment such
            // as "<!-- a > b -->" would end at its first '>' and the rest would be read as
            // content.
            if (t_.substr(at_).starts_with("<!--")) {
                skipPast("-->");
                continue;
            }
            if (t_.substr(at_).starts_with("<![CDATA[")) {
                skipPast("]]>");
                continue;
            }
            if (t_.substr(at_).starts_with("<?")) {
                skipPast("?>");
                continue;
            }
            if (t_.substr(at_).starts_with("<!")) {
                skipPast(">");
                continue;
            }
            return readTag(e);
        }
    }

private:
    // Steps one character at a time to count line breaks. Code that moves `at_` directly does so
    // over characters already known not to be line breaks, which keeps `line_` right.
    void advanceTo(std::size_t to) {
        for (; at_ < to && at_ < t_.size(); ++at_)
            if (t_[at_] == '\n') ++line_;
    }
    // Leaves the position just after `end`. A section that is never closed is an error at the line
    // where it starts, because `line_` has not moved yet.
    void skipPast(std::string_view end) {
        const std::size_t found = t_.find(end, at_);
        if (found == std::string_view::npos) fail(source_, line_, fault("cml.ends_in_comment"));
        advanceTo(found + end.size());
    }
    bool isNameChar(char c) const {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':';
    }
    void blanks() {
        while (at_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[at_]))) advanceTo(at_ + 1);
    }
    // Reads the longest run of name characters, any prefix included; the caller cuts that off. An
    // empty run is an error, which also stops a stray '<' in text from being taken as a tag.
    std::string name() {
        const std::size_t from = at_;
        while (at_ < t_.size() && isNameChar(t_[at_])) ++at_;
        if (at_ == from) fail(source_, line_, fault("cml.bad_tag"));
        return std::string(t_.substr(from, at_ - from));
    }
    // Replaces the five predefined XML entities. Anything else that begins with '&', a numeric
    // reference or an ampersand without a semicolon included, is kept as written. For "a&lt;b" the
    // '&' is at 1 and the semicolon at 4, so "lt" becomes '<' and reading goes on at 'b'.
    static std::string decoded(std::string_view v) {
        std::string out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (v[i] != '&') {
                out += v[i];
                continue;
            }
            const std::size_t semi = v.find(';', i);
            const std::string_view entity = semi == std::string_view::npos ? std::string_view() : v.substr(i + 1, semi - i - 1);
            const char c = entity == "amp" ? '&' : entity == "lt" ? '<' : entity == "gt" ? '>' : entity == "quot" ? '"'
                           : entity == "apos" ? '\'' : '\0';
            if (!c) {
                out += v[i];
                continue;
            }
            out += c;
            i = semi;
        }
        return out;
    }
    // Reads one tag from its '<' to just past its '>'. Attributes are taken until the tag closes,
    // and one without '=' or without quotes is an error, so no attribute is silently lost.
    bool readTag(Element& e) {
        e = Element{};
        e.line = line_;
        ++at_;  // '<'
        if (at_ < t_.size() && t_[at_] == '/') {
            e.closing = true;
            ++at_;
        }
        std::string n = name();
        // Cuts up to the last colon: in "cml:atom" it is at 3, four characters go and "atom" is
        // left. Names without a prefix stay whole.
        if (const std::size_t colon = n.rfind(':'); colon != std::string::npos) n.erase(0, colon + 1);
        e.name = n;
        for (;;) {
            blanks();
            // Reports the line where the tag began, as the reader may have run to the end of the
            // text by now.
            if (at_ >= t_.size()) fail(source_, e.line, fault("cml.ends_in_tag").with("tag", utf8::excerpt(e.name)));
            if (t_[at_] == '>') {
                ++at_;
                return true;
            }
            if (t_.substr(at_).starts_with("/>")) {
                e.selfClosing = true;
                at_ += 2;
                return true;
            }
            std::string key = name();
            if (const std::size_t colon = key.rfind(':'); colon != std::string::npos) key.erase(0, colon + 1);
            blanks();
            if (at_ >= t_.size() || t_[at_] != '=') fail(source_, line_, fault("cml.no_value").with("attribute", utf8::excerpt(key)));
            ++at_;
            blanks();
            if (at_ >= t_.size() || (t_[at_] != '"' && t_[at_] != '\''))
                fail(source_, line_, fault("cml.not_quoted").with("attribute", utf8::excerpt(key)));
            // The value ends at the same kind of quote that opened it, so the other kind may stand
            // inside.
            const char quote = t_[at_];
            const std::size_t end = t_.find(quote, at_ + 1);
            if (end == std::string_view::npos) fail(source_, line_, fault("cml.never_ends").with("attribute", utf8::excerpt(key)));
            // Keys are stored without prefix, so two attributes that differ in prefix alone share
            // one entry and the later value wins.
            e.attributes[key] = decoded(t_.substr(at_ + 1, end - at_ - 1));
            // Goes through advanceTo because a quoted value may span several lines.
            advanceTo(end + 1);
        }
    }

    std::string_view t_;
    const std::string& source_;
    std::size_t at_ = 0;
    int line_ = 1;
};

// Null means the attribute is absent, which differs from present but empty. The pointer is good
// until `e` is filled again.
const std::string* attribute(const Element& e, const char* key) {
    const auto it = e.attributes.find(key);
    return it == e.attributes.end() ? nullptr : &it->second;
}

// An atom as the file gives it, its fields as text, before they are checked.
struct AtomText {
    std::string id, element, x, y, z, charge, isotope;
    int line;
};
// The two ends are atom ids as written; they become indices after the atoms have been converted.
struct BondText {
    std::string from, to, order;
    int line;
};

}  // namespace

// Throws through `fail` with the line of the offending tag. Tags ahead of the first molecule are
// ignored, and reading stops when that molecule closes, so later molecules have no effect.
Molecule parseCml(std::string_view text, const std::string& source) {
    Tags tags(text, source);
    Element e;
    int depth = 0;  // inside the first molecule: its depth of elements
    bool inside = false, done = false;
    std::string title;
    std::vector<AtomText> atoms;
    std::vector<BondText> bonds;
    while (!done && tags.next(e)) {
        if (!inside) {
            if (e.name == "molecule" && !e.closing) {
                // A self-closing molecule holds nothing, so the search goes on to the next one.
                inside = !e.selfClosing;
                depth = 1;
                if (const std::string* t = attribute(e, "title")) title = *t;
                else if (const std::string* id = attribute(e, "id")) title = *id;
            }
            continue;
        }
        if (e.closing) {
            // Closing tags are counted, not matched by name. Depth starts at 1 for the molecule
            // itself, so reaching 0 means its own end.
            if (--depth == 0) done = true;
            continue;
        }
        if (!e.selfClosing) ++depth;
        const auto get = [&](const char* key) {
            const std::string* v = attribute(e, key);
            return v ? *v : std::string();
        };
        if (e.name == "atom") {
            AtomText a{get("id"), get("elementType"), get("x3"), get("y3"), get("z3"), get("formalCharge"), get("isotopeNumber"), e.line};
            // The flat coordinates are used when x3 and y3 are both missing, and z becomes 0. If
            // x2 is missing too, z stays empty and the atom is refused later for lack of
            // coordinates.
            if (a.x.empty() && a.y.empty()) {
                a.x = get("x2");
                a.y = get("y2");
                a.z = a.x.empty() ? "" : "0";
            }
            atoms.push_back(a);
        } else if (e.name == "atomArray" && attribute(e, "elementType")) {
            // The lists form: one attribute per field, its values for every atom.
            const auto list = [&](const char* key) {
                std::vector<std::string> out;
                const std::string values = get(key);
                for (const std::string_view w : tokens(values)) out.emplace_back(w);
                return out;
            };
            const auto ids = list("atomID"), elements = list("elementType"), charges = list("formalCharge");
            auto xs = list("x3"), ys = list("y3"), zs = list("z3");
            // The list form falls back the same way, but for the whole array: no x3 list means x2
            // and y2, with one zero z per x value.
            if (xs.empty()) {
                xs = list("x2");
                ys = list("y2");
                zs.assign(xs.size(), "0");
            }
            // The element list sets the number of atoms. A shorter list yields empty text for the
            // rest: a missing charge is accepted, a missing coordinate is refused below.
            for (std::size_t k = 0; k < elements.size(); ++k) {
                const auto at = [&](const std::vector<std::string>& v) { return k < v.size() ? v[k] : std::string(); };
                atoms.push_back({at(ids), elements[k], at(xs), at(ys), at(zs), at(charges), "", e.line});
            }
        } else if (e.name == "bond") {
            const std::string pair = get("atomRefs2");
            const auto refs = tokens(pair);
            if (refs.size() != 2) fail(source, e.line, fault("cml.bond_two_atoms"));
            bonds.push_back({std::string(refs[0]), std::string(refs[1]), get("order"), e.line});
        } else if (e.name == "bondArray" && attribute(e, "atomRef1")) {
            const std::string ones = get("atomRef1"), twos = get("atomRef2");
            const auto from = tokens(ones), to = tokens(twos);
            const std::string orders = get("order");
            const auto order = tokens(orders);
            // Ends are paired by position, so lists of unequal length would leave a bond with one
            // end.
            if (from.size() != to.size()) fail(source, e.line, fault("cml.refs_differ"));
            for (std::size_t k = 0; k < from.size(); ++k)
                bonds.push_back({std::string(from[k]), std::string(to[k]), k < order.size() ? std::string(order[k]) : "1", e.line});
        }
    }
    if (!inside) fail(source, 0, fault("cml.no_molecule"));
    // The count is checked before any atom is converted.
    requireAtomLimit(atoms.size(), source, 0);
    Molecule m;
    m.title = title;
    m.hydrogensImplicit = true;
    std::unordered_map<std::string, int> byId;
    for (const AtomText& a : atoms) {
        const ElementProperties* element = findElementAnyCase(a.element);
        if (!element) fail(source, a.line, fault("unknown_element").with("symbol", utf8::excerpt(a.element)));
        if (a.x.empty() || a.y.empty() || a.z.empty())
            fail(source, a.line, fault("cml.no_coordinates").with("atom", utf8::excerpt(a.id)));
        MoleculeAtom atom;
        // Stores the element table's spelling in place of the file's, since the lookup accepts any
        // case.
        atom.element = std::string(element->symbol);
        atom.position = {coordinate(a.x, source, a.line, "x"), coordinate(a.y, source, a.line, "y"),
                         coordinate(a.z, source, a.line, "z")};
        long value = 0;
        if (!a.charge.empty()) {
            if (!parseInt(a.charge, value) || value < -15 || value > 15)
                fail(source, a.line, fault("bad_formal_charge").with("text", utf8::excerpt(a.charge)));
            atom.charge = static_cast<int>(value);
        }
        if (!a.isotope.empty()) {
            if (!parseInt(a.isotope, value) || value < 1 || value > 300)
                fail(source, a.line, fault("cml.bad_isotope").with("text", utf8::excerpt(a.isotope)));
            atom.isotope = static_cast<int>(value);
        }
        // The index is taken before the atom is appended, so the first atom maps to 0. A repeated
        // id is refused because a bond naming it would be ambiguous; an atom without an id is
        // allowed, but no bond can refer to it.
        if (!a.id.empty() && !byId.emplace(a.id, static_cast<int>(m.atoms.size())).second)
            fail(source, a.line, fault("cml.atom_id_twice").with("atom", utf8::excerpt(a.id)));
        m.atoms.push_back(atom);
    }
    CheckedBonds checked(m, source);
    for (const BondText& b : bonds) {
        const auto from = byId.find(b.from), to = byId.find(b.to);
        if (from == byId.end() || to == byId.end()) fail(source, b.line, fault("bond_missing_atom"));
        const std::string& o = b.order;
        // A missing order counts as a single bond. Zero marks text that matches none of the
        // spellings, and the next check turns it into an error.
        const int order = o == "1" || o == "S" || o == "s" || o.empty() ? 1
                          : o == "2" || o == "D" || o == "d"             ? 2
                          : o == "3" || o == "T" || o == "t"             ? 3
                          : o == "A" || o == "a"                         ? MoleculeBond::kAromatic
                                                                         : 0;
        if (order == 0) fail(source, b.line, fault("cml.unknown_bond_order").with("text", utf8::excerpt(o)));
        checked.add(from->second, to->second, order, b.line);
    }
    requireAtoms(m, source);
    // Has to follow the last bond, since where the double bonds go in an aromatic ring depends on
    // its other bonds.
    kekulise(m);
    return m;
}

}  // namespace atomscope
