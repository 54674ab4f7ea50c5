#include "content/molecule_files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "content/cif_files.h"
#include "content/cml_files.h"
#include "content/mol2_files.h"
#include "content/nearest_pairs.h"
#include "content/element_properties.h"
#include "content/file_reading.h"
#include "content/gzip.h"
#include "content/text_lines.h"
#include "content/valence.h"
#include "appdata/number_text.h"
#include "platform/decimal.h"
#include "platform/utf8.h"

namespace atomscope {

namespace {

using namespace reading;

constexpr std::size_t kMaxTitleLength = 200;  // characters

// "\r\n" and a lone "\r" (old Macs) become "\n", so every line ends alike.
void normaliseLineEnds(std::string& text) {
    if (text.find('\r') == std::string::npos) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            text[out++] = '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            text[out++] = text[i];
        }
    }
    text.resize(out);
}

std::string baseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// "64 MB", the most a molecule file may hold.
Message::Words mostBytes() {
    return [] { return quantityText(integerText(static_cast<long>(kMaxMoleculeFileBytes >> 20)), "MB"); };
}

// --- PDB ---------------------------------------------------------------------

std::string_view columns(std::string_view line, std::size_t first, std::size_t last) {  // 1-based, inclusive
    // Short lines are normal, as trailing blanks are often cut. On a line of 60 characters columns
    // 77-78 read empty, and on one of 35 columns 31-38 give five characters.
    if (first > line.size()) return {};
    return line.substr(first - 1, std::min(last, line.size()) - (first - 1));
}

// The element of a PDB atom: columns 77-78 where the file fills them with an
// element, else from the atom name (columns 13-16), where a one-letter
// element stands in column 14 and a two-letter one starts in column 13. Older
// files keep other text in columns 73-80 (the entry's code and a line
// number), so 77-78 count only where 79-80 are blank or a charge.
const ElementProperties* pdbElement(std::string_view line, bool hetero) {
    const std::string_view tail = trimmed(columns(line, 79, 80));
    const bool chargeOrBlank = tail.empty() || (tail.size() == 2 && std::isdigit(static_cast<unsigned char>(tail[0])) &&
                                                (tail[1] == '+' || tail[1] == '-'));
    if (const std::string_view e = trimmed(columns(line, 77, 78)); !e.empty() && chargeOrBlank)
        if (const ElementProperties* found = findElementAnyCase(e)) return found;
    const std::string_view name = columns(line, 13, 16);
    std::string letters;
    for (char c : name.substr(0, std::min<std::size_t>(2, name.size())))
        if (std::isalpha(static_cast<unsigned char>(c))) letters += c;
    if (letters.empty()) {
        for (char c : name)
            if (std::isalpha(static_cast<unsigned char>(c))) return findElementAnyCase(std::string(1, c));
        return nullptr;
    }
    const bool startsInColumn13 = !name.empty() && std::isalpha(static_cast<unsigned char>(name[0]));
    if (letters.size() == 2 && startsInColumn13 && hetero)
        if (const ElementProperties* e = findElementAnyCase(letters)) return e;
    return findElementAnyCase(letters.substr(letters.size() == 2 && startsInColumn13 ? 0 : letters.size() - 1, 1));
}

Vec3 pdbPosition(std::string_view l, const std::string& source, int n) {
    return {coordinate(columns(l, 31, 38), source, n, "x"), coordinate(columns(l, 39, 46), source, n, "y"),
            coordinate(columns(l, 47, 54), source, n, "z")};
}

// An XYZ atom line's element: a symbol in any case, or an atomic number.
const ElementProperties* xyzElement(std::string_view token) {
    long number = 0;
    return parseInt(token, number) ? findElement(static_cast<int>(number)) : findElementAnyCase(token);
}

// The frames of a file after its first, appended to `positions` one by one
// as they are read whole. Each reader throws MolfileError at the first frame
// that cannot be read or lists other atoms than the first, and returns
// whether it stopped short of kMaxFrameBytes with frames still to come.
struct FrameReader {
    const std::string& source;
    const Molecule& first;
    std::vector<float>& positions;
    int frames = 1;
    std::vector<float> frame{};  // the frame being read

    void begin() { frame.clear(); }
    void add(Vec3 p) { frame.insert(frame.end(), {p.x, p.y, p.z}); }
    void end() {
        positions.insert(positions.end(), frame.begin(), frame.end());
        ++frames;
    }
    // Whether one more frame stays within kMaxFrameBytes.
    bool roomForOne() const {
        return (positions.size() + 3 * first.atoms.size()) * sizeof(float) <= kMaxFrameBytes;
    }
    // `id` says it of a frame or a model.
    void sameElement(const ElementProperties& e, std::size_t atom, const char* id, int line) const {
        const std::string& expected = first.atoms[atom].element;
        if (e.symbol != expected)
            fail(source, line, fault(id)
                                   .number("frame", frames + 1)
                                   .number("model", frames + 1)
                                   .with("symbol", std::string(e.symbol))
                                   .number("atom", static_cast<long>(atom) + 1)
                                   .with("first", expected));
    }
};

// Frames of an XYZ file: each a count line, a title line and that many atoms.
bool readXyzFrames(std::string_view text, FrameReader& r) {
    const auto lines = splitLines(text);
    const std::size_t atoms = r.first.atoms.size();
    std::size_t at = 0;
    while (at < lines.size() && trimmed(lines[at]).empty()) ++at;
    at += 2 + atoms;  // past the first frame, which parseXyz read
    for (;;) {
        while (at < lines.size() && trimmed(lines[at]).empty()) ++at;
        if (at >= lines.size()) return false;
        if (!r.roomForOne()) return true;
        const int n = static_cast<int>(at) + 1;
        const long number = r.frames + 1;
        long count = 0;
        if (!parseInt(lines[at], count))
            fail(r.source, n, fault("xyz.frame_count").number("frame", number).with("text", utf8::excerpt(trimmed(lines[at]))));
        if (count != static_cast<long>(atoms))
            fail(r.source, n, fault("xyz.frame_atoms")
                                  .number("frame", number)
                                  .with("atoms", atomCount(count))
                                  .number("first", static_cast<long>(atoms)));
        if (lines.size() < at + 2 + atoms)
            fail(r.source, static_cast<int>(lines.size()), fault("xyz.frame_cut_short").number("frame", number));
        r.begin();
        for (std::size_t k = 0; k < atoms; ++k) {
            const std::size_t i = at + 2 + k;
            const int line = static_cast<int>(i) + 1;
            const auto t = tokens(lines[i]);
            if (t.size() < 4) fail(r.source, line, fault("xyz.atom_line"));
            const ElementProperties* e = xyzElement(t[0]);
            if (!e) fail(r.source, line, fault("unknown_element").with("symbol", utf8::excerpt(t[0])));
            r.sameElement(*e, k, "xyz.frame_element", line);
            r.add({coordinate(t[1], r.source, line, "x"), coordinate(t[2], r.source, line, "y"),
                   coordinate(t[3], r.source, line, "z")});
        }
        r.end();
        at += 2 + atoms;
    }
}

// Models of a PDB file after the first (which parsePdb read): each ends at
// ENDMDL, the file at END. Alternate locations are chosen as in the first.
bool readPdbModels(std::string_view text, FrameReader& r) {
    const auto lines = splitLines(text);
    const std::size_t atoms = r.first.atoms.size();
    std::size_t i = 0;
    const auto record = [&](std::size_t k) { return trimmed(columns(lines[k], 1, 6)); };
    while (i < lines.size() && record(i) != "ENDMDL" && record(i) != "END") ++i;
    if (i >= lines.size() || record(i) == "END") return false;
    ++i;
    while (i < lines.size()) {
        if (!r.roomForOne())
            return std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end(), [](std::string_view l) {
                return l.starts_with("ATOM  ") || l.starts_with("HETATM");
            });
        r.begin();
        const long number = r.frames + 1;
        std::size_t listed = 0;
        char firstAlternate = 0;
        bool ended = false;
        for (; i < lines.size(); ++i) {
            const std::string_view l = lines[i];
            const int n = static_cast<int>(i) + 1;
            const std::string_view rec = record(i);
            if (rec == "ENDMDL" || rec == "END") {
                ended = rec == "END";
                ++i;
                break;
            }
            if (rec != "ATOM" && rec != "HETATM") continue;
            const char alternate = l.size() >= 17 ? l[16] : ' ';
            if (alternate != ' ') {
                if (!firstAlternate) firstAlternate = alternate;
                if (alternate != firstAlternate) continue;
            }
            if (listed == atoms)
                fail(r.source, n, fault("pdb.model_more_atoms").number("model", number).number("count", static_cast<long>(atoms)));
            const ElementProperties* e = pdbElement(l, rec == "HETATM");
            if (!e) fail(r.source, n, fault("unknown_element_in_atom").with("atom", utf8::excerpt(trimmed(columns(l, 13, 16)))));
            r.sameElement(*e, listed, "pdb.model_element", n);
            r.add(pdbPosition(l, r.source, n));
            ++listed;
        }
        if (listed == 0) return false;  // what follows the last model (CONECT, MASTER)
        if (listed < atoms)
            fail(r.source, static_cast<int>(i), fault("pdb.model_atoms")
                                                    .number("model", number)
                                                    .with("atoms", atomCount(static_cast<long>(listed)))
                                                    .number("first", static_cast<long>(atoms)));
        r.end();
        if (ended) return false;
    }
    return false;
}

}  // namespace

Molecule parsePdb(std::string_view text, const std::string& source) {
    Molecule m;
    std::unordered_map<long, int> bySerial;
    std::vector<std::pair<long, long>> conect;
    std::vector<int> lineOfConect;
    char firstAlternate = 0;
    std::string title;
    std::vector<int> lineOfAtom;
    std::size_t atomRecords = 0;  // counted on past the limit, to say how many there are
    std::string_view lastResidue;
    const auto lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view l = lines[i];
        const int n = static_cast<int>(i) + 1;
        const std::string_view record = trimmed(columns(l, 1, 6));
        if (record == "ENDMDL" || record == "END") break;  // the first model only
        if (record == "TITLE") {
            if (!title.empty()) title += ' ';
            title += trimmed(columns(l, 11, 80));
        } else if (record == "ATOM" || record == "HETATM") {
            const char alternate = l.size() >= 17 ? l[16] : ' ';
            if (alternate != ' ') {
                if (!firstAlternate) firstAlternate = alternate;
                if (alternate != firstAlternate) continue;
            }
            if (++atomRecords > static_cast<std::size_t>(kMaxAtoms)) continue;
            const ElementProperties* e = pdbElement(l, record == "HETATM");
            if (!e) fail(source, n, fault("unknown_element_in_atom").with("atom", utf8::excerpt(trimmed(columns(l, 13, 16)))));
            MoleculeAtom a;
            a.element = std::string(e->symbol);
            a.position = pdbPosition(l, source, n);
            if (const std::string_view q = trimmed(columns(l, 79, 80)); q.size() == 2 && std::isdigit(q[0]) &&
                                                                        (q[1] == '+' || q[1] == '-'))
                a.charge = (q[0] - '0') * (q[1] == '+' ? 1 : -1);
            long serial = 0;
            if (parseInt(columns(l, 7, 11), serial)) bySerial.emplace(serial, static_cast<int>(m.atoms.size()));
            // A residue: the atoms in a row with one name, chain, number and insertion code.
            const std::string_view residue = columns(l, 18, 27);
            if (m.residues.empty() || residue != lastResidue || (record == "HETATM") != m.residues.back().hetero) {
                m.residues.push_back({std::string(trimmed(columns(l, 18, 20))), static_cast<int>(m.atoms.size()), 0,
                                      record == "HETATM"});
                lastResidue = residue;
            }
            ++m.residues.back().count;
            m.atoms.push_back(a);
            lineOfAtom.push_back(n);
        } else if (record == "CONECT") {
            long from = 0;
            if (!parseInt(columns(l, 7, 11), from)) fail(source, n, fault("pdb.conect_without_serial"));
            for (std::size_t c = 12; c + 4 <= 31 && c <= l.size(); c += 5) {
                long to = 0;
                if (trimmed(columns(l, c, c + 4)).empty()) continue;
                if (!parseInt(columns(l, c, c + 4), to)) fail(source, n, fault("pdb.conect_bad_serial"));
                conect.push_back({from, to});
                lineOfConect.push_back(n);
            }
        }
    }
    requireAtomLimit(atomRecords, source, 0);
    requireAtoms(m, source);
    m.title = title;
    // Listed bonds first (once each), then the ones that distance implies.
    std::unordered_set<std::uint64_t> seen;
    for (const auto& [from, to] : conect) {
        const auto a = bySerial.find(from), b = bySerial.find(to);
        if (a == bySerial.end() || b == bySerial.end() || a->second == b->second) continue;  // skipped alternates
        const auto lo = static_cast<std::uint64_t>(std::min(a->second, b->second));
        const auto hi = static_cast<std::uint64_t>(std::max(a->second, b->second));
        if (seen.insert(lo << 32 | hi).second) m.bonds.push_back({static_cast<int>(lo), static_cast<int>(hi), 1});
    }
    // CONECT may name an atom more often than it can bond (a hand-made file):
    // those bonds past its element's most are left out.
    std::vector<int> room(m.atoms.size());
    for (std::size_t i = 0; i < m.atoms.size(); ++i) room[i] = maxNeighbours(m.atoms[i].element);
    std::erase_if(m.bonds, [&](const MoleculeBond& b) {
        int& ra = room[static_cast<std::size_t>(b.from)];
        int& rb = room[static_cast<std::size_t>(b.to)];
        if (ra <= 0 || rb <= 0) return true;
        --ra;
        --rb;
        return false;
    });
    perceiveOrFail(m, source, [&](int atom) { return lineOfAtom[static_cast<std::size_t>(atom)]; });
    return m;
}

Molecule parseXyz(std::string_view text, const std::string& source) {
    const auto lines = splitLines(text);
    std::size_t first = 0;
    while (first < lines.size() && trimmed(lines[first]).empty()) ++first;
    if (first == lines.size()) fail(source, 0, fault("no_atoms"));
    long count = 0;
    if (!parseInt(lines[first], count) || count < 0)
        fail(source, static_cast<int>(first) + 1, fault("xyz.first_line").with("text", utf8::excerpt(trimmed(lines[first]))));
    if (count == 0) fail(source, static_cast<int>(first) + 1, fault("no_atoms"));
    requireAtomLimit(static_cast<std::size_t>(count), source, static_cast<int>(first) + 1);
    const std::size_t atomsAt = first + 2;
    if (lines.size() < atomsAt + static_cast<std::size_t>(count))
        fail(source, static_cast<int>(lines.size()),
             fault("xyz.promises")
                 .with("atoms", atomCount(count))
                 .number("listed", static_cast<long>(lines.size() > atomsAt ? lines.size() - atomsAt : 0)));
    Molecule m;
    m.title = first + 1 < lines.size() ? std::string(trimmed(lines[first + 1])) : std::string();
    m.atoms.reserve(static_cast<std::size_t>(count));
    for (long k = 0; k < count; ++k) {
        const std::size_t i = atomsAt + static_cast<std::size_t>(k);
        const int n = static_cast<int>(i) + 1;
        const auto t = tokens(lines[i]);
        if (t.size() < 4) fail(source, n, fault("xyz.atom_line"));
        const ElementProperties* e = xyzElement(t[0]);
        if (!e) fail(source, n, fault("unknown_element").with("symbol", utf8::excerpt(t[0])));
        MoleculeAtom a;
        a.element = std::string(e->symbol);
        a.position = {coordinate(t[1], source, n, "x"), coordinate(t[2], source, n, "y"), coordinate(t[3], source, n, "z")};
        m.atoms.push_back(a);
    }
    // What follows is nothing, or further frames, each starting with its count.
    std::size_t next = atomsAt + static_cast<std::size_t>(count);
    while (next < lines.size() && trimmed(lines[next]).empty()) ++next;
    long more = 0;
    if (next < lines.size() && !parseInt(lines[next], more))
        fail(source, static_cast<int>(next) + 1, fault("xyz.more_lines").number("count", count));
    perceiveOrFail(m, source, [&](int atom) { return static_cast<int>(atomsAt) + atom + 1; });
    return m;
}

std::optional<std::pair<int, int>> perceiveBonds(Molecule& m, float tolerance) {
    const std::size_t n = m.atoms.size();
    if (n < 2) return std::nullopt;
    std::vector<float> radius(n);
    std::vector<int> room(n);  // bonds each atom may still take
    for (std::size_t i = 0; i < n; ++i) {
        const ElementProperties* e = findElement(m.atoms[i].element);
        radius[i] = e ? e->covalentRadius : 1.5f;
        // Distance finds bonds as valence allows them: a hydrogen takes one
        // partner (no H-H bond beside a C-H), a carbon four; the closest win,
        // so the longest of an atom's would-be bonds is the one left out.
        // Bonds the file lists may go up to maxNeighbours (diborane's bridges).
        const std::string& element = m.atoms[i].element;
        room[i] = element == "H" ? 1 : element == "C" ? 4 : maxNeighbours(element);
    }
    const auto pairKey = [](int a, int b) {
        return static_cast<std::uint64_t>(std::min(a, b)) << 32 | static_cast<std::uint64_t>(std::max(a, b));
    };
    std::unordered_set<std::uint64_t> listed;
    for (const MoleculeBond& b : m.bonds) {
        listed.insert(pairKey(b.from, b.to));
        --room[static_cast<std::size_t>(b.from)];
        --room[static_cast<std::size_t>(b.to)];
    }
    // Each atom offers its nearest partners, as many as it may bond to; the
    // pairs offered are then bonded closest first (against the sum of their
    // radii) while both atoms have room.
    std::vector<Vec3> positions(n);
    for (std::size_t i = 0; i < n; ++i) positions[i] = m.atoms[i].position;
    const NearPairs near = nearestPairs(positions, radius, tolerance, [&](int i) { return room[static_cast<std::size_t>(i)]; }, TooClose::Stop);
    if (near.tooClose) return near.tooClose;
    std::vector<MoleculeBond> added;
    for (const NearPair& o : near.pairs) {
        int& roomA = room[static_cast<std::size_t>(o.a)];
        int& roomB = room[static_cast<std::size_t>(o.b)];
        if (roomA <= 0 || roomB <= 0 || listed.contains(pairKey(o.a, o.b))) continue;
        --roomA;
        --roomB;
        added.push_back({o.a, o.b, 1});
    }
    std::sort(added.begin(), added.end(), [](const MoleculeBond& x, const MoleculeBond& y) {
        return std::tie(x.from, x.to) < std::tie(y.from, y.to);
    });
    m.bonds.insert(m.bonds.end(), added.begin(), added.end());
    return std::nullopt;
}

std::optional<MoleculeFormat> formatOfName(const std::string& fileName) {
    std::filesystem::path path(fileName);
    if (lower(path.extension().string()) == ".gz") path.replace_extension();  // "x.pdb.gz": a compressed PDB file
    const std::string ext = lower(path.extension().string());
    if (ext == ".mol" || ext == ".sdf" || ext == ".sd" || ext == ".mdl") return MoleculeFormat::Mdl;
    if (ext == ".xyz") return MoleculeFormat::Xyz;
    if (ext == ".pdb" || ext == ".ent") return MoleculeFormat::Pdb;
    if (ext == ".cif") return MoleculeFormat::Cif;
    if (ext == ".mmcif") return MoleculeFormat::Mmcif;
    if (ext == ".mol2" || ext == ".ml2") return MoleculeFormat::Mol2;
    if (ext == ".cml") return MoleculeFormat::Cml;
    return std::nullopt;
}

std::string readableFormats() { return "MOL, SDF, MOL2, CML, XYZ, PDB, mmCIF, CIF"; }

std::optional<MoleculeFormat> guessFormat(const std::string& fileName, std::string_view text) {
    const auto named = formatOfName(fileName);
    const bool cif = named == MoleculeFormat::Cif || named == MoleculeFormat::Mmcif;
    if (named && !cif) return *named;
    // A CIF file starts its first data block ("data_name") after comments.
    const auto cifStart = [&] {
        for (const std::string_view l : splitLines(text.substr(0, 4096))) {
            const std::string_view t = trimmed(l);
            if (t.empty() || t.front() == '#') continue;
            return lower(t.substr(0, 5)) == "data_";
        }
        return false;
    };
    if (cif || cifStart()) return isMmcif(text) ? MoleculeFormat::Mmcif : MoleculeFormat::Cif;
    if (text.find("M  END") != std::string_view::npos) return MoleculeFormat::Mdl;
    for (const std::string_view l : splitLines(text.substr(0, 4096)))
        if (l.starts_with("ATOM  ") || l.starts_with("HETATM") || l.starts_with("HEADER")) return MoleculeFormat::Pdb;
    const auto lines = splitLines(text.substr(0, 4096));
    long count = 0;
    if (!lines.empty() && parseInt(lines[0], count)) return MoleculeFormat::Xyz;
    // A molfile's counts line is its fourth.
    if (lines.size() >= 4 && (lines[3].find("V2000") != std::string_view::npos ||
                              lines[3].find("V3000") != std::string_view::npos))
        return MoleculeFormat::Mdl;
    // MOL2: a line "@<TRIPOS>MOLECULE" (or another section); CML: XML with a molecule.
    for (const std::string_view l : lines)
        if (trimmed(l).starts_with("@<TRIPOS>")) return MoleculeFormat::Mol2;
    const std::string_view head = text.substr(0, 4096);
    const std::size_t first = head.find_first_not_of(" \t\n");
    if (first != std::string_view::npos && head[first] == '<' &&
        (head.find("<molecule") != std::string_view::npos || head.find(":molecule") != std::string_view::npos))
        return MoleculeFormat::Cml;
    return std::nullopt;
}

MoleculeFile MoleculeFile::read(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string name = baseName(path);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) fail(name, 0, fault("no_such_file"));
    if (fs::is_directory(status)) fail(name, 0, fault("folder"));
    if (!fs::is_regular_file(status)) fail(name, 0, fault("not_ordinary"));
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) fail(name, 0, fault("cannot_read"));
    if (size > kMaxMoleculeFileBytes)
        fail(name, 0, fault("too_large").decimal("size", static_cast<double>(size >> 20), 0, "MB").with("most", mostBytes()));
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(name, 0, fault("cannot_read"));
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(in.gcount()) != size) cutShort(name);
    return fromText(name, std::move(text));
}

void MoleculeFile::cutShort(const std::string& name) { fail(name, 0, fault("not_whole")); }

MoleculeFile MoleculeFile::fromText(std::string name, std::string text) {
    // An upload may come cut just past the limit: its size is only known to be more.
    if (text.size() > kMaxMoleculeFileBytes)
        fail(name, 0, fault("more_than_most").with("most", mostBytes()));
    // A compressed file is read as the file inside it.
    if (isGzip(text)) {
        try {
            text = gunzip(text, kMaxMoleculeFileBytes);
        } catch (const GzipError& e) {
            fail(name, 0, e.message);
        }
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // a byte-order mark, as some editors write
    normaliseLineEnds(text);
    if (trimmed(text).empty() || text.find_first_not_of(" \t\r\n") == std::string::npos)
        fail(name, 0, fault("empty"));
    if (text.find('\0') != std::string::npos) fail(name, 0, fault("binary"));
    MoleculeFile file;
    const std::optional<MoleculeFormat> format = guessFormat(name, text);
    if (!format) fail(name, 0, fault("unknown_format").with("formats", readableFormats()));
    file.format_ = *format;
    file.name_ = std::move(name);
    file.text_ = std::move(text);
    if (file.format_ == MoleculeFormat::Mdl) {
        // Records end at a "$$$$" line; a single molfile has none. Records
        // holding nothing but blanks are left out, and the note says so.
        std::size_t begin = 0, at = 0;
        int line = 1, firstLine = 1, empty = 0;
        const std::string& t = file.text_;
        const auto blank = [&](std::size_t from, std::size_t to) {
            const std::size_t c = t.find_first_not_of(" \t\n", from);
            return c == std::string::npos || c >= to;
        };
        while (at < t.size()) {
            const std::size_t end = std::min(t.find('\n', at), t.size());
            // "$$$$" ends a record; some writers add a fifth '$'.
            const std::string_view mark = trimmed(std::string_view(t).substr(at, end - at));
            if (mark.size() >= 4 && mark.size() <= 5 && mark.find_first_not_of('$') == std::string_view::npos) {
                if (blank(begin, at)) ++empty;
                else file.records_.push_back({begin, at, firstLine});
                begin = end + 1;
                firstLine = line + 1;
            }
            at = end + 1;
            ++line;
        }
        if (begin < t.size() && !blank(begin, t.size())) file.records_.push_back({begin, t.size(), firstLine});
        if (empty > 0) file.notes_.push_back(fault("note.skipped_empty").counting(empty));
    } else if (file.format_ == MoleculeFormat::Mol2) {
        // Each molecule starts at its "@<TRIPOS>MOLECULE" line.
        const std::string& t = file.text_;
        std::size_t at = 0;
        int line = 1;
        while (at < t.size()) {
            const std::size_t end = std::min(t.find('\n', at), t.size());
            if (trimmed(std::string_view(t).substr(at, end - at)) == "@<TRIPOS>MOLECULE") {
                if (!file.records_.empty()) file.records_.back().end = at;
                file.records_.push_back({at, t.size(), line});
            }
            at = end + 1;
            ++line;
        }
        if (file.records_.empty()) fail(file.name_, 0, fault("mol2.no_molecule"));
    } else {
        file.records_.push_back({0, file.text_.size(), 1});
    }
    if (file.records_.empty()) fail(file.name_, 0, fault("no_molecule"));
    Molecule first = file.record(0);  // a file whose first record cannot be read does not open
    if (file.format_ == MoleculeFormat::Xyz || file.format_ == MoleculeFormat::Pdb) file.readFrames(first);
    file.first_ = std::move(first);
    return file;
}

void MoleculeFile::readFrames(const Molecule& first) {
    std::vector<float> positions;
    positions.reserve(3 * first.atoms.size());
    for (const MoleculeAtom& a : first.atoms) positions.insert(positions.end(), {a.position.x, a.position.y, a.position.z});
    FrameReader reader{name_, first, positions};
    const bool pdb = format_ == MoleculeFormat::Pdb;
    try {
        if (pdb ? readPdbModels(text_, reader) : readXyzFrames(text_, reader))
            notes_.push_back(fault(pdb ? "note.models_kept" : "note.frames_kept")
                                 .counting(reader.frames)
                                 .decimal("most", static_cast<double>(kMaxFrameBytes >> 20), 0, "MB"));
    } catch (const MolfileError& e) {
        // The frames before the one that failed stay, and the note says where it stopped.
        notes_.push_back(fault(pdb ? "note.models_stop" : "note.frames_stop").with("fault", e.message).number("frame", reader.frames));
    }
    frameCount_ = reader.frames;
    if (frameCount_ > 1) {
        positions.shrink_to_fit();
        framePositions_ = std::move(positions);
    }
}

std::string MoleculeFile::note() const {
    std::string text;
    for (const Message& n : notes_) {
        if (!text.empty()) text += '\n';
        text += n.text();
    }
    return text;
}

void MoleculeFile::poseFrame(Molecule& first, int index) const {
    if (frameCount_ <= 1 || index < 0 || index >= frameCount_) return;
    const std::size_t atoms = first.atoms.size();
    if (framePositions_.size() != 3 * atoms * static_cast<std::size_t>(frameCount_)) return;  // not this file's atoms
    const float* p = framePositions_.data() + 3 * atoms * static_cast<std::size_t>(index);
    for (std::size_t k = 0; k < atoms; ++k, p += 3) first.atoms[k].position = {p[0], p[1], p[2]};
}

Molecule MoleculeFile::record(int index) const {
    if (index < 0 || index >= recordCount()) fail(name_, 0, fault("no_record").number("number", index + 1));
    if (index == 0 && first_) {
        Molecule m = std::move(*first_);
        first_.reset();
        return m;
    }
    const Span& s = records_[static_cast<std::size_t>(index)];
    const std::string_view text = std::string_view(text_).substr(s.begin, s.end - s.begin);
    Molecule m;
    switch (format_) {
        case MoleculeFormat::Mdl: m = parseMolfile(text, name_, s.firstLine); break;
        case MoleculeFormat::Xyz: m = parseXyz(text, name_); break;
        case MoleculeFormat::Pdb: m = parsePdb(text, name_); break;
        case MoleculeFormat::Mmcif: m = parseMmcif(text, name_); break;
        case MoleculeFormat::Cif: m = parseSmallCif(text, name_); break;
        case MoleculeFormat::Mol2: m = parseMol2(text, name_, s.firstLine); break;
        case MoleculeFormat::Cml: m = parseCml(text, name_); break;
    }
    requireAtoms(m, name_);
    if (m.title.empty()) m.title = name_;
    m.title = utf8::excerpt(m.title, kMaxTitleLength);  // a heading, not a page of text
    return m;
}

}  // namespace atomscope
