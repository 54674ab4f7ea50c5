/*
 * Reads CIF text through gemmi into a Molecule, along two paths that both begin in readCif.
 * parseMmcif copies the residues of the first model and has their bonds perceived; parseSmallCif
 * spreads each listed site over one unit cell by the crystal's symmetry and leaves the bonds out.
 * crystalBlock then repeats such a cell and joins near atoms, for a number of cells that
 * crystalCellsAllowed can cut down beforehand. Faults, gemmi's included, leave through
 * reading::fail with a message of this app.
 */
#include "content/cif_files.h"

// gemmi formats its numbers with std::snprintf rather than a bundled printf.
#define USE_STD_SNPRINTF 1
#include <gemmi/cif.hpp>
#include <gemmi/mmcif.hpp>
#include <gemmi/smcif.hpp>
#include <gemmi/symmetry.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "content/element_properties.h"
#include "content/file_reading.h"
#include "content/molecule_files.h"
#include "content/nearest_pairs.h"
#include "platform/utf8.h"

namespace atomscope {

namespace {

using reading::fault;

[[noreturn]] void fail(const std::string& source, Message message) { reading::fail(source, 0, std::move(message)); }

// gemmi's own faults, by their English text, as this app's: the grammar's
// few are translated, any other is shown as gemmi words it.
Message gemmiFault(const std::string& what) {
    // "in data_x: _a has no value": the block where the fault is, then the fault.
    const std::string block = "in data_";
    // This test must come before the one for " has no value", which would match the same text and
    // take the block into the name. The part after the colon is translated by a call of its own:
    // "in data_x: _a has no value" gives block "x" around the fault for "_a".
    if (const auto colon = what.find(": "); what.compare(0, block.size(), block) == 0 && colon != std::string::npos)
        return fault("cif.in_block").with("block", what.substr(block.size(), colon - block.size())).with("fault", gemmiFault(what.substr(colon + 2)));
    // The size test keeps the subtraction from wrapping below zero on a text shorter than the
    // tail.
    if (const std::string tail = " has no value"; what.size() > tail.size() && what.compare(what.size() - tail.size(), tail.size(), tail) == 0)
        return fault("cif.no_value").with("name", what.substr(0, what.size() - tail.size()));
    if (what == "unterminated 'string'") return fault("cif.unterminated_string").with("quote", "'");
    if (what == "unterminated \"string\"") return fault("cif.unterminated_string").with("quote", "\"");
    static const std::pair<const char*, const char*> exact[] = {
        {"unterminated text field", "cif.unterminated_field"},
        {"unnamed save_ frame", "cif.unnamed_frame"},
        {"expected block header (data_)", "cif.expected_block"},
        {"Wrong number of values in the loop", "cif.loop_values"},
        {"tag without value", "cif.tag_without_value"},
    };
    for (const auto& [text, id] : exact)
        if (what == text) return fault(id);
    // These texts end in the name concerned, so only their beginnings are compared and the rest is
    // passed on as the name.
    for (const auto& [prefix, id] : {std::pair{"duplicate block name: ", "cif.duplicate_block"}, std::pair{"duplicate tag ", "cif.duplicate_tag"},
                                    std::pair{"duplicate save_", "cif.duplicate_frame"}})
        if (what.compare(0, std::strlen(prefix), prefix) == 0) return fault(id).with("name", what.substr(std::strlen(prefix)));
    return fault("cif.syntax").with("detail", what);
}

// gemmi's parser names the line as "name:LINE:COL ..."; the message keeps
// the file's name and line in this app's form.
[[noreturn]] void failFromGemmi(const std::string& source, const std::exception& e) {
    std::string what = e.what();
    // The tag is the source name that readCif hands to gemmi; the two must change together, or
    // line numbers are no longer found.
    const std::string tag = "cif:";
    if (what.compare(0, tag.size(), tag) == 0) {
        std::size_t at = tag.size();
        std::size_t end = at;
        while (end < what.size() && std::isdigit(static_cast<unsigned char>(what[end]))) ++end;
        if (end > at) {
            // For "cif:12:5: text" the line is "12"; the loops below step over ":5:" and the
            // space, which leaves "text".
            const std::string line = what.substr(at, end - at);
            while (end < what.size() && (std::isdigit(static_cast<unsigned char>(what[end])) || what[end] == ':')) ++end;
            while (end < what.size() && what[end] == ' ') ++end;
            reading::fail(source, std::stoi(line), gemmiFault(utf8::excerpt(what.substr(end), 160)));
        }
    }
    if (what.compare(0, tag.size() + 1, tag + " ") == 0) what.erase(0, tag.size() + 1);  // "cif: duplicate block name: x"
    fail(source, gemmiFault(utf8::excerpt(what, 160)));
}

// The blocks are counted on the raw text before gemmi sees it, since the slow check runs inside
// its parser.
gemmi::cif::Document readCif(std::string_view text, const std::string& source) {
    // gemmi's check for repeated names takes time in the number of blocks
    // times the most tags or blocks any holds (it empties a set grown to them
    // once a block); a file of many structures is read for its first one anyway.
    constexpr int kMostBlocks = 100;
    int blocks = 0;
    for (std::size_t at = 0; at < text.size();) {
        // On a last line without a newline find() gives npos, and the minimum turns that into the
        // end of the text.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos && line.size() - first >= 5) {
            // CIF keywords ignore case, so "DATA_" opens a block as well.
            std::string head(line.substr(first, 5));
            for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (head == "data_" && ++blocks > kMostBlocks)
                fail(source, fault("cif.too_many_blocks").number("most", kMostBlocks));
        }
        at = end + 1;
    }
    try {
        return gemmi::cif::read_memory(text.data(), text.size(), "cif");
    } catch (const std::exception& e) {
        failFromGemmi(source, e);
    }
}

// An atom of unknown element (gemmi's X) is refused like one the element table lacks. The symbol
// returned is the table's own spelling, which later calls of findElement can look up again.
std::string symbolOf(const gemmi::Element& e, const std::string& source, const std::string& atom) {
    const ElementProperties* found = e.elem == gemmi::El::X ? nullptr : findElement(e.name());
    if (!found) fail(source, fault("unknown_element_in_atom").with("atom", utf8::excerpt(atom, 40)));
    return std::string(found->symbol);
}

bool finite(const gemmi::Fractional& f) { return std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.z); }

// The symmetry operations of a small-molecule block, as FTransforms, the
// identity left out: the file's own list, else those of its space group.
std::vector<gemmi::FTransform> symmetryOf(gemmi::cif::Block& block, const gemmi::SmallStructure& st,
                                          const std::string& source, MoleculeCell& cell) {
    // A reference into the cell: the name set here reaches the caller even when the operations
    // come from the file's list.
    std::string& groupName = cell.spaceGroup;
    std::vector<gemmi::FTransform> images;
    groupName = st.spacegroup_hm;
    for (const char* tag : {"_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz"}) {
        const gemmi::cif::Column column = block.find_values(tag);
        // The first tag present decides, and the second, the older name of the same list, is then
        // not read.
        if (!column) continue;
        // No space group has more operations: a longer list is not one, and
        // would multiply every site past what a cell can hold.
        constexpr int kMostOperations = 192;
        if (column.length() > kMostOperations)
            fail(source, fault("cif.too_many_operations").number("count", static_cast<long>(column.length())).number("most", kMostOperations));
        for (const std::string& value : column) {
            const std::string triplet = gemmi::cif::as_string(value);
            gemmi::Op op;
            try {
                op = gemmi::parse_triplet(triplet);
            } catch (const std::exception&) {
                fail(source, fault("cif.bad_operation").with("text", utf8::excerpt(triplet, 40)));
            }
            // parseSmallCif places the site itself before its images, so the identity would only
            // produce a repeat for it to drop.
            if (op == gemmi::Op::identity()) continue;
            images.push_back(gemmi::Transform{gemmi::rot_as_mat33(op), gemmi::tran_as_vec3(op)});
        }
        // Tells the caller's cell that the operations were read from the file and not derived from
        // its space group.
        cell.operationsListed = true;
        return images;
    }
    const gemmi::SpaceGroup* group = st.find_spacegroup();
    if (!group)
        for (const char* tag : {"_space_group_name_Hall", "_symmetry_space_group_name_Hall"})
            if (const std::string* hall = block.find_value(tag)) {
                try {
                    // A malformed Hall symbol throws and an unfamiliar set of operations gives
                    // null; either way the loop goes on to the other tag.
                    group = gemmi::find_spacegroup_by_ops(gemmi::symops_from_hall(gemmi::cif::as_string(*hall).c_str()));
                } catch (const std::exception&) {
                    group = nullptr;
                }
                if (group) break;
            }
    if (!group) {
        // A group that is named but unknown is refused, as its images could not be made. With no
        // name at all the sites are taken as they stand, without images.
        if (!groupName.empty()) fail(source, fault("cif.unknown_space_group").with("text", utf8::excerpt(groupName, 40)));
        return images;
    }
    // gemmi's own spelling of the Hermann-Mauguin name replaces the file's.
    groupName = group->hm;
    // The iteration includes the centring translations: Fm-3m yields 192 operations, hence 191
    // images.
    for (const gemmi::Op& op : group->operations()) {
        if (op == gemmi::Op::identity()) continue;
        images.push_back(gemmi::Transform{gemmi::rot_as_mat33(op), gemmi::tran_as_vec3(op)});
    }
    return images;
}

// Brings a fraction into 0 up to but not including 1: -0.25 becomes 0.75. A value a hair under 1
// becomes 0, because crystalBlock repeats an atom at 0 on the far face but would leave one at
// 0.9999999 on that face only.
double wrap(double f) {
    f -= std::floor(f);
    return f > 1.0 - 1e-6 ? 0.0 : f;
}

}  // namespace

// mmCIF parts category from item with a dot, where a small-molecule file writes
// "_atom_site_fract_x"; the text is searched without being parsed.
bool isMmcif(std::string_view text) { return text.find("_atom_site.") != std::string_view::npos; }

Molecule parseMmcif(std::string_view text, const std::string& source) {
    gemmi::cif::Document doc = readCif(text, source);
    gemmi::Structure st;
    try {
        if (doc.blocks.empty()) fail(source, fault("cif.no_data_block"));
        st = gemmi::make_structure_from_block(doc.blocks.front());
    } catch (const MolfileError&) {
        // The fault raised just above is already in this app's words and must not pass through
        // failFromGemmi.
        throw;
    } catch (const std::exception& e) {
        failFromGemmi(source, e);
    }
    if (st.models.empty()) fail(source, fault("no_atoms"));
    Molecule m;
    m.title = st.get_info("_struct.title");
    if (m.title.empty()) m.title = st.name;
    // Counted before anything is copied. Alternate locations count here too, although the loop
    // below drops some. Only the first model is read, as further models would lay the same atoms
    // over it again.
    std::size_t atoms = 0;
    for (const gemmi::Chain& chain : st.models.front().chains)
        for (const gemmi::Residue& residue : chain.residues) atoms += residue.atoms.size();
    if (atoms > static_cast<std::size_t>(kMaxAtoms))
        fail(source, fault("too_many_atoms").number("atoms", static_cast<long>(atoms)).number("most", kMaxAtoms));
    for (const gemmi::Chain& chain : st.models.front().chains)
        for (const gemmi::Residue& residue : chain.residues) {
            MoleculeResidue r;
            r.name = residue.name;
            r.first = static_cast<int>(m.atoms.size());
            // The entity type goes before the HETATM flag, so a modified residue inside a chain
            // still counts as polymer. formulaParts sorts by this value.
            r.hetero = residue.entity_type == gemmi::EntityType::Unknown ? residue.het_flag == 'H'
                                                                          : residue.entity_type != gemmi::EntityType::Polymer;
            // The first alternate location of each atom that has several.
            char alternate = 0;
            for (const gemmi::Atom& a : residue.atoms) {
                if (a.altloc) {
                    // The choice holds for the whole residue, so its atoms come from one
                    // conformation: with A listed first, every B is dropped. Atoms without a
                    // location letter are kept in either case.
                    if (!alternate) alternate = a.altloc;
                    if (a.altloc != alternate) continue;
                }
                // Near 1e5 a float's steps are already about 0.008 Å, so larger coordinates would
                // lose the detail that bond lengths need.
                if (!std::isfinite(a.pos.x) || !std::isfinite(a.pos.y) || !std::isfinite(a.pos.z) ||
                    std::abs(a.pos.x) > 1e5 || std::abs(a.pos.y) > 1e5 || std::abs(a.pos.z) > 1e5)
                    fail(source, fault("cif.no_usable_coordinates").with("atom", utf8::excerpt(a.name, 8)).with("residue", residue.name));
                MoleculeAtom atom;
                atom.element = symbolOf(a.element, source, a.name);
                atom.position = {static_cast<float>(a.pos.x), static_cast<float>(a.pos.y), static_cast<float>(a.pos.z)};
                atom.charge = std::clamp<int>(a.charge, -8, 8);
                m.atoms.push_back(atom);
            }
            r.count = static_cast<int>(m.atoms.size()) - r.first;
            // A residue is recorded only when it kept an atom, so the ranges are never empty and
            // follow one another without gaps.
            if (r.count > 0) m.residues.push_back(std::move(r));
        }
    if (m.atoms.empty()) fail(source, fault("no_atoms"));
    // Adds the bonds to m, and gives back a pair of atoms only where two lie too close together.
    if (const auto pair = perceiveBonds(m))
        fail(source, reading::tooClose(pair->first, pair->second,
                                       glm::length(m.atoms[static_cast<std::size_t>(pair->first)].position -
                                                   m.atoms[static_cast<std::size_t>(pair->second)].position)));
    return m;
}

Molecule parseSmallCif(std::string_view text, const std::string& source) {
    gemmi::cif::Document doc = readCif(text, source);
    // The first block that holds fractional coordinates is used, so blocks without sites may stand
    // before it.
    gemmi::cif::Block* block = nullptr;
    for (gemmi::cif::Block& b : doc.blocks)
        if (b.find_values("_atom_site_fract_x")) {
            block = &b;
            break;
        }
    if (!block) fail(source, fault("cif.no_sites"));
    gemmi::SmallStructure st;
    try {
        st = gemmi::make_small_structure_from_block(*block);
    } catch (const std::exception& e) {
        failFromGemmi(source, e);
    }
    // The comparisons are written as negations so that NaN, which fails every comparison, is
    // refused too. A volume above zero is also what lets crystalBlock invert the matrix of the
    // axes.
    if (!st.cell.is_crystal() || !(st.cell.a > 0.5 && st.cell.b > 0.5 && st.cell.c > 0.5) ||
        st.cell.a > 500 || st.cell.b > 500 || st.cell.c > 500 || !(st.cell.volume > 0.1))
        fail(source, fault("cif.no_cell"));
    MoleculeCell cell;
    const std::vector<gemmi::FTransform> images = symmetryOf(*block, st, source, cell);
    const gemmi::UnitCell& uc = st.cell;
    const auto toVec = [](const gemmi::Position& p) { return Vec3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)); };
    // The axes are the unit fractions turned into ångström by gemmi, the same conversion the atoms
    // go through, so both share one orientation.
    cell.a = toVec(uc.orthogonalize(gemmi::Fractional(1, 0, 0)));
    cell.b = toVec(uc.orthogonalize(gemmi::Fractional(0, 1, 0)));
    cell.c = toVec(uc.orthogonalize(gemmi::Fractional(0, 0, 1)));
    cell.lengths[0] = static_cast<float>(uc.a);
    cell.lengths[1] = static_cast<float>(uc.b);
    cell.lengths[2] = static_cast<float>(uc.c);
    cell.angles[0] = static_cast<float>(uc.alpha);
    cell.angles[1] = static_cast<float>(uc.beta);
    cell.angles[2] = static_cast<float>(uc.gamma);
    if (const std::string* z = block->find_value("_cell_formula_units_Z")) {
        // A value that is not a number reads as 0, fails the range below and leaves formulaUnits
        // as it was.
        const double value = gemmi::cif::as_number(*z, 0.0);
        if (value >= 1 && value <= 1000 && value == std::floor(value)) cell.formulaUnits = static_cast<int>(value);
    }
    Molecule m;
    m.title = st.name;
    if (const std::string* name = block->find_value("_chemical_name_common")) m.title = gemmi::cif::as_string(*name);
    else if (const std::string* systematic = block->find_value("_chemical_name_systematic"))
        m.title = gemmi::cif::as_string(*systematic);
    if (m.title.empty() || m.title == "?") m.title = st.name;
    // Images of one site closer than this are one atom on a special position.
    constexpr double kSamePlace = 0.4;  // Å
    for (const gemmi::SmallStructure::Site& site : st.sites) {
        // Groups above 1 are other positions of the same disordered part; keeping them would lay
        // atoms over those of group 1.
        if (site.disorder_group > 1) continue;
        if (!finite(site.fract)) fail(source, fault("cif.site_without_coordinates").with("site", utf8::excerpt(site.label, 40)));
        const std::string element = symbolOf(site.element, source, site.label);
        // Filled anew for each site: only images of one site are merged, not neighbouring sites.
        std::vector<gemmi::Fractional> placed;
        const auto place = [&](gemmi::Fractional f) {
            f = gemmi::Fractional(wrap(f.x), wrap(f.y), wrap(f.z));
            for (const gemmi::Fractional& other : placed) {
                gemmi::Fractional d = f - other;
                // Takes the shortest way across the cell's faces: 0.99 and 0.01 differ by 0.98,
                // which becomes -0.02, so an atom on a face is not placed twice.
                d = gemmi::Fractional(d.x - std::round(d.x), d.y - std::round(d.y), d.z - std::round(d.z));
                if (uc.orthogonalize_difference(d).length_sq() < kSamePlace * kSamePlace) return;
            }
            placed.push_back(f);
        };
        // The listed position goes first, so it is the one kept when an image falls on it.
        place(site.fract);
        for (const gemmi::FTransform& image : images) place(image.apply(site.fract));
        for (const gemmi::Fractional& f : placed) {
            // Tested before each atom is added, so the list never grows past the limit.
            if (m.atoms.size() >= static_cast<std::size_t>(kMaxCellAtoms))
                fail(source, fault("cif.cell_too_full").number("most", kMaxCellAtoms));
            MoleculeAtom a;
            a.element = element;
            a.position = toVec(uc.orthogonalize(f));
            a.charge = site.charge;
            m.atoms.push_back(a);
        }
    }
    if (m.atoms.empty()) fail(source, fault("no_atoms"));
    // The densest solids give each atom over 5 Å³ (diamond 5.7): a cell that
    // crowds its atoms tighter is not a crystal, and its block's contacts
    // would take more work than a student's device has.
    constexpr double kLeastVolumePerAtom = 2.0;  // Å³
    // Eight atoms need at least 16 Å³; diamond's cell holds its eight in about 45 Å³.
    if (uc.volume < kLeastVolumePerAtom * static_cast<double>(m.atoms.size())) {
        fail(source, fault("cif.cell_too_small")
                         .decimal("volume", uc.volume, 1, "\xC3\x85\xC2\xB3")
                         .with("atoms", reading::atomCount(static_cast<long>(m.atoms.size())))
                         .decimal("least", kLeastVolumePerAtom, 0, "\xC3\x85\xC2\xB3"));
    }
    m.cell = cell;
    return m;
}

// The result is at least 1, for a wanted count of 0 or less as well. One cell is returned without
// a test against the limit, since there is nothing smaller to offer.
int crystalCellsAllowed(const Molecule& crystal, int wanted) {
    int n = std::max(1, wanted);
    // (n + 1)³ images of each atom at most: those on faces, edges and corners.
    while (n > 1 && crystal.atoms.size() * static_cast<std::size_t>((n + 1) * (n + 1) * (n + 1)) > static_cast<std::size_t>(kMaxAtoms)) --n;
    return n;
}

// Needs atoms whose fractions lie within one cell, as parseSmallCif leaves them. A molecule
// without a cell, or a count below 1, comes back unchanged.
Molecule crystalBlock(const Molecule& crystal, int cells) {
    if (!crystal.cell || cells < 1) return crystal;
    const MoleculeCell& c = *crystal.cell;
    // The axes are the columns, so the matrix turns fractions into positions and its inverse turns
    // them back.
    const glm::mat3 axes(c.a, c.b, c.c);
    const glm::mat3 toFraction = glm::inverse(axes);
    Molecule block;
    block.title = crystal.title;
    block.cell = crystal.cell;
    // Slack for float rounding, without which atoms on the far faces could drop out.
    constexpr float kOnFace = 1e-4f;
    const float n = static_cast<float>(cells);
    for (const MoleculeAtom& atom : crystal.atoms) {
        const Vec3 f = toFraction * atom.position;
        // The loops run up to and including the cell count to close the far faces. For one cell an
        // atom at (0, 0, 0) appears 8 times, one at (½, ½, 0) twice and one at the centre once.
        for (int i = 0; i <= cells; ++i)
            for (int j = 0; j <= cells; ++j)
                for (int k = 0; k <= cells; ++k) {
                    const Vec3 g = f + Vec3(i, j, k);
                    if (g.x > n + kOnFace || g.y > n + kOnFace || g.z > n + kOnFace) continue;
                    MoleculeAtom copy = atom;
                    copy.position = axes * g;
                    block.atoms.push_back(copy);
                }
    }
    // Contacts: pairs within the sum of covalent radii and a margin. Each
    // atom offers its kMaxCrystalContacts nearest, so a file whose sites
    // crowd together keeps the list (and memory) to a few per atom.
    constexpr float kMargin = 0.45f;
    std::vector<Vec3> positions(block.atoms.size());
    std::vector<float> radius(block.atoms.size());
    for (std::size_t i = 0; i < block.atoms.size(); ++i) {
        const ElementProperties* e = findElement(block.atoms[i].element);
        positions[i] = block.atoms[i].position;
        // An element the table lacks gets a middling radius, so it can still have contacts.
        radius[i] = e ? e->covalentRadius : 1.5f;
    }
    const std::vector<NearPair> contacts =
        nearestPairs(positions, radius, kMargin, [](int) { return kMaxCrystalContacts; }, TooClose::Skip).pairs;
    // The limit given to nearestPairs covers what an atom offers, but others may offer themselves
    // to it as well. Counting both ends here keeps every atom within the limit; a pair is passed
    // over once either end is full.
    std::vector<int> count(block.atoms.size(), 0);
    for (const NearPair& k : contacts) {
        int& ca = count[static_cast<std::size_t>(k.a)];
        int& cb = count[static_cast<std::size_t>(k.b)];
        if (ca >= kMaxCrystalContacts || cb >= kMaxCrystalContacts) continue;
        ++ca;
        ++cb;
        // Order 1 only draws the contact; it is not worked out from the chemistry.
        block.bonds.push_back({k.a, k.b, 1});
    }
    return block;
}

}  // namespace atomscope
