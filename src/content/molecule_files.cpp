/*
 * Opens molecule files of three formats and turns their records into Molecule values.
 * MoleculeFile::read() checks and loads a file from disk, then fromText() settles the format,
 * splits MDL text into records and parses the first one as a test. record() later parses the
 * requested piece again with the parser for that format. The PDB and XYZ parsers finish with
 * perceiveBonds(), which adds single bonds by distance next to those already listed. Errors
 * throughout are thrown as MolfileError through fail().
 */
#include "content/molecule_files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

#include "content/element_properties.h"
#include "content/text_lines.h"
#include "platform/decimal.h"

namespace atomscope {

namespace {

// Largest coordinate accepted in either direction. It also bounds the cell numbers that
// perceiveBonds() computes.
constexpr float kMaxCoordinate = 1.0e5f;

// Throws with the source name in front; a line of 0 means the error concerns the whole file, and
// no number is written.
[[noreturn]] void fail(const std::string& source, int line, const std::string& message) {
    throw MolfileError(source + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message);
}

std::string lower(std::string_view s) {
    std::string out(s);
    // std::tolower() is undefined for negative values, which a plain char can hold, hence the
    // cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits at blanks and tabs, with runs counting as one separator. The results are views into
// `line` and live no longer than its text.
std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Accepts a whole number with blanks around it and nothing else. `value` may be changed even on
// failure: "12x" stores 12 and returns false.
bool parseInt(std::string_view s, long& value) {
    s = trimmed(s);
    // std::from_chars() takes a minus sign but not a plus, so the plus is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && error == std::errc() && end == s.data() + s.size();
}

float coordinate(std::string_view s, const std::string& source, int line, const char* axis) {
    s = trimmed(s);
    float value = 0.0f;
    const auto [end, error] = parseDecimal(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        fail(source, line, std::string("bad ") + axis + " coordinate '" + std::string(s) + "'");
    // Infinity and NaN can come out of a successful parse, so they need their own test.
    if (!std::isfinite(value) || std::abs(value) > kMaxCoordinate)
        fail(source, line, std::string(axis) + " coordinate " + std::string(s) + " is out of range");
    return value;
}

void requireAtoms(const Molecule& m, const std::string& source) {
    if (m.atoms.empty()) fail(source, 0, "the file holds no atoms");
}

std::string baseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// --- PDB ---------------------------------------------------------------------

std::string_view columns(std::string_view line, std::size_t first, std::size_t last) {  // 1-based, inclusive
    // Short lines are normal, as trailing blanks are often cut. On a line of 60 characters columns
    // 77-78 read empty, and on one of 35 columns 31-38 give five characters.
    if (first > line.size()) return {};
    return line.substr(first - 1, std::min(last, line.size()) - (first - 1));
}

// The element of a PDB atom: columns 77-78 where the file fills them, else
// from the atom name (columns 13-16), where a one-letter element stands in
// column 14 and a two-letter one starts in column 13.
const ElementProperties* pdbElement(std::string_view line, bool hetero) {
    // A filled element field decides alone: if it names no element the result is null, and the
    // atom name is not tried.
    if (const std::string_view e = trimmed(columns(line, 77, 78)); !e.empty()) return findElementAnyCase(e);
    const std::string_view name = columns(line, 13, 16);
    std::string letters;
    // Looks at columns 13 and 14 only, so the remoteness letters that follow cannot be taken for
    // part of the symbol.
    for (char c : name.substr(0, std::min<std::size_t>(2, name.size())))
        if (std::isalpha(static_cast<unsigned char>(c))) letters += c;
    // Neither column holds a letter, so the first letter further along in the name stands for the
    // element.
    if (letters.empty()) {
        for (char c : name)
            if (std::isalpha(static_cast<unsigned char>(c))) return findElementAnyCase(std::string(1, c));
        return nullptr;
    }
    const bool startsInColumn13 = !name.empty() && std::isalpha(static_cast<unsigned char>(name[0]));
    // Two letters from column 13 are ambiguous. In a HETATM record "CL" is tried as chlorine
    // first, while in an ATOM record "HG" is a hydrogen and falls through to its first letter.
    if (letters.size() == 2 && startsInColumn13 && hetero)
        if (const ElementProperties* e = findElementAnyCase(letters)) return e;
    return findElementAnyCase(letters.substr(letters.size() == 2 && startsInColumn13 ? 0 : letters.size() - 1, 1));
}

}  // namespace

// Reads atoms, title and CONECT records in one pass over the first model. Bonds are resolved only
// after the loop, when every serial number that was kept is known.
Molecule parsePdb(std::string_view text, const std::string& source) {
    Molecule m;
    // Serial number to atom index. If a serial appears twice, emplace() keeps the first atom.
    std::unordered_map<long, int> bySerial;
    std::vector<std::pair<long, long>> conect;
    std::vector<int> lineOfConect;
    char firstAlternate = 0;
    std::string title;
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
            // Column 17 marks alternate positions of the same atom. The first mark met in the file
            // is kept throughout and atoms with another are dropped, else two copies would lie
            // almost on top of each other. Unmarked atoms always stay.
            const char alternate = l.size() >= 17 ? l[16] : ' ';
            if (alternate != ' ') {
                if (!firstAlternate) firstAlternate = alternate;
                if (alternate != firstAlternate) continue;
            }
            const ElementProperties* e = pdbElement(l, record == "HETATM");
            if (!e) fail(source, n, "unknown element in atom '" + std::string(trimmed(columns(l, 13, 16))) + "'");
            MoleculeAtom a;
            a.element = std::string(e->symbol);
            a.position = {coordinate(columns(l, 31, 38), source, n, "x"), coordinate(columns(l, 39, 46), source, n, "y"),
                          coordinate(columns(l, 47, 54), source, n, "z")};
            // The digit comes before the sign here, so "2-" gives -2. Anything of another shape
            // leaves the charge at 0.
            if (const std::string_view q = trimmed(columns(l, 79, 80)); q.size() == 2 && std::isdigit(q[0]) &&
                                                                        (q[1] == '+' || q[1] == '-'))
                a.charge = (q[0] - '0') * (q[1] == '+' ? 1 : -1);
            long serial = 0;
            // An atom whose serial cannot be read is still kept; CONECT records just cannot refer
            // to it.
            if (parseInt(columns(l, 7, 11), serial)) bySerial.emplace(serial, static_cast<int>(m.atoms.size()));
            m.atoms.push_back(a);
        } else if (record == "CONECT") {
            long from = 0;
            if (!parseInt(columns(l, 7, 11), from)) fail(source, n, "CONECT without an atom serial number");
            // Up to four partners in fields five columns wide, starting at 12, 17, 22 and 27.
            // Empty fields are skipped.
            for (std::size_t c = 12; c + 4 <= 31 && c <= l.size(); c += 5) {
                long to = 0;
                if (trimmed(columns(l, c, c + 4)).empty()) continue;
                if (!parseInt(columns(l, c, c + 4), to)) fail(source, n, "bad serial number in CONECT");
                conect.push_back({from, to});
                lineOfConect.push_back(n);
            }
        }
    }
    requireAtoms(m, source);
    m.title = title;
    // Listed bonds first (once each), then the ones that distance implies.
    std::unordered_set<std::uint64_t> seen;
    for (const auto& [from, to] : conect) {
        const auto a = bySerial.find(from), b = bySerial.find(to);
        // A serial with no kept atom is not an error, since its atom may have been dropped above.
        if (a == bySerial.end() || b == bySerial.end() || a->second == b->second) continue;  // skipped alternates
        const auto lo = static_cast<std::uint64_t>(std::min(a->second, b->second));
        const auto hi = static_cast<std::uint64_t>(std::max(a->second, b->second));
        // The smaller index goes in the upper 32 bits, so 2-5 and 5-2 have the same key. Files
        // usually list a bond from both ends, and some repeat it for a double bond; each pair is
        // added once, as a single bond.
        if (seen.insert(lo << 32 | hi).second) m.bonds.push_back({static_cast<int>(lo), static_cast<int>(hi), 1});
    }
    // Has to run after the listed bonds are in place, because it skips pairs that are already
    // bonded.
    perceiveBonds(m);
    return m;
}

// Reads the first frame: a count, a title line, then one atom per line. Later frames are not read,
// but the line after the atoms must look like the start of one.
Molecule parseXyz(std::string_view text, const std::string& source) {
    const auto lines = splitLines(text);
    std::size_t first = 0;
    while (first < lines.size() && trimmed(lines[first]).empty()) ++first;
    if (first == lines.size()) fail(source, 0, "the file holds no atoms");
    long count = 0;
    if (!parseInt(lines[first], count) || count < 0)
        fail(source, static_cast<int>(first) + 1, "the first line must be the number of atoms, not '" +
                                                       std::string(trimmed(lines[first])) + "'");
    if (count == 0) fail(source, static_cast<int>(first) + 1, "the file holds no atoms");
    // One line for the count and one for the title, which may be blank but has to be there.
    const std::size_t atomsAt = first + 2;
    // Checked before reserving memory, so a huge count in a small file fails here and does not ask
    // for the space.
    if (lines.size() < atomsAt + static_cast<std::size_t>(count))
        fail(source, static_cast<int>(lines.size()),
             "the first line promises " + std::to_string(count) + " atoms, but the file lists " +
                 std::to_string(lines.size() > atomsAt ? lines.size() - atomsAt : 0));
    Molecule m;
    m.title = first + 1 < lines.size() ? std::string(trimmed(lines[first + 1])) : std::string();
    m.atoms.reserve(static_cast<std::size_t>(count));
    for (long k = 0; k < count; ++k) {
        const std::size_t i = atomsAt + static_cast<std::size_t>(k);
        const int n = static_cast<int>(i) + 1;
        const auto t = tokens(lines[i]);
        if (t.size() < 4) fail(source, n, "an atom line needs an element and three coordinates");
        long number = 0;
        // The first word may be a symbol in any case or an atomic number: "C", "c" and "6" all
        // give carbon.
        const ElementProperties* e = parseInt(t[0], number) ? findElement(static_cast<int>(number)) : findElementAnyCase(t[0]);
        if (!e) fail(source, n, "unknown element '" + std::string(t[0]) + "'");
        MoleculeAtom a;
        a.element = std::string(e->symbol);
        a.position = {coordinate(t[1], source, n, "x"), coordinate(t[2], source, n, "y"), coordinate(t[3], source, n, "z")};
        m.atoms.push_back(a);
    }
    // What follows is nothing, or further frames, each starting with its count.
    std::size_t next = atomsAt + static_cast<std::size_t>(count);
    while (next < lines.size() && trimmed(lines[next]).empty()) ++next;
    long more = 0;
    // A following line that is not a number means the count was too low. Failing is better than
    // dropping atoms silently.
    if (next < lines.size() && !parseInt(lines[next], more))
        fail(source, static_cast<int>(next) + 1,
             "more atom lines than the first line's count of " + std::to_string(count));
    perceiveBonds(m);
    return m;
}

// Bonds each pair of atoms whose distance is at most the sum of their covalent radii plus
// `tolerance`. Atoms are sorted into cubic cells first, so each is compared with nearby atoms only
// and not with the whole molecule. Existing bonds are kept and not repeated.
void perceiveBonds(Molecule& m, float tolerance) {
    const int n = static_cast<int>(m.atoms.size());
    if (n < 2) return;
    std::vector<float> radius(static_cast<std::size_t>(n));
    float largest = 0.0f;
    for (int i = 0; i < n; ++i) {
        const ElementProperties* e = findElement(m.atoms[static_cast<std::size_t>(i)].element);
        radius[static_cast<std::size_t>(i)] = e ? e->covalentRadius : 1.5f;
        largest = std::max(largest, radius[static_cast<std::size_t>(i)]);
    }
    // No pair can bond over more than this, so a partner lies in the same cell or one of the 26
    // around it. A smaller cell would make the search below miss bonds.
    const float cell = 2.0f * largest + tolerance;
    auto key = [&](Vec3 p) {
        // floor() keeps cells equally wide across zero, where a cast alone would merge -0.5 and
        // 0.5. The mask leaves 21 bits, so three numbers fit in 63 bits and -1 becomes the highest
        // value. Cells that share a key would only add candidates, which the distance test sorts
        // out.
        const auto c = [&](float v) { return static_cast<std::int64_t>(std::floor(v / cell)) & 0x1FFFFF; };
        return static_cast<std::uint64_t>(c(p.x) << 42 | c(p.y) << 21 | c(p.z));
    };
    std::unordered_map<std::uint64_t, std::vector<int>> grid;
    grid.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) grid[key(m.atoms[static_cast<std::size_t>(i)].position)].push_back(i);
    std::unordered_set<std::uint64_t> bonded;
    // Starts with the bonds already there, keyed with the smaller index in the upper half, as in
    // the insertion below.
    for (const MoleculeBond& b : m.bonds)
        bonded.insert(static_cast<std::uint64_t>(std::min(b.from, b.to)) << 32 | static_cast<std::uint64_t>(std::max(b.from, b.to)));
    for (int i = 0; i < n; ++i) {
        const Vec3 p = m.atoms[static_cast<std::size_t>(i)].position;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    const auto it = grid.find(key(p + Vec3(dx, dy, dz) * cell));
                    if (it == grid.end()) continue;
                    for (int j : it->second) {
                        // Takes each pair from its lower index only, which also leaves out the
                        // atom itself and keeps the key in order.
                        if (j <= i) continue;
                        const float limit = radius[static_cast<std::size_t>(i)] + radius[static_cast<std::size_t>(j)] + tolerance;
                        const Vec3 d = m.atoms[static_cast<std::size_t>(j)].position - p;
                        const float d2 = glm::dot(d, d);
                        // Squared distances avoid a root. With radii 0.7 and 0.3 and a tolerance
                        // of 0.4 the limit is 1.4, so d2 may be up to 1.96. Pairs closer than 0.4
                        // (0.16 squared) are taken as overlapping positions and not bonded.
                        if (d2 > limit * limit || d2 < 0.16f) continue;
                        // Distance alone does not settle the order here, so each new bond is
                        // single.
                        if (bonded.insert(static_cast<std::uint64_t>(i) << 32 | static_cast<std::uint64_t>(j)).second)
                            m.bonds.push_back({i, j, 1});
                    }
                }
    }
}

std::optional<MoleculeFormat> formatOfName(const std::string& fileName) {
    // Lowered first, so "WATER.PDB" is recognised too.
    const std::string ext = lower(std::filesystem::path(fileName).extension().string());
    if (ext == ".mol" || ext == ".sdf" || ext == ".sd" || ext == ".mdl") return MoleculeFormat::Mdl;
    if (ext == ".xyz") return MoleculeFormat::Xyz;
    if (ext == ".pdb" || ext == ".ent") return MoleculeFormat::Pdb;
    return std::nullopt;
}

// Trusts a known extension over the content and looks at the text only without one. The tests run
// from the most telling mark to the weakest.
MoleculeFormat guessFormat(const std::string& fileName, std::string_view text) {
    if (const auto named = formatOfName(fileName)) return *named;
    if (text.find("M  END") != std::string_view::npos) return MoleculeFormat::Mdl;
    // A record name near the start is enough, so only the first 4096 bytes are split into lines.
    for (const std::string_view l : splitLines(text.substr(0, 4096)))
        if (l.starts_with("ATOM  ") || l.starts_with("HETATM") || l.starts_with("HEADER")) return MoleculeFormat::Pdb;
    long count = 0;
    const auto lines = splitLines(text.substr(0, 256));
    // A bare number on the first line is weak evidence, so it is tried last.
    if (!lines.empty() && parseInt(lines[0], count)) return MoleculeFormat::Xyz;
    // Unrecognised text goes to the MDL parser, whose error message then tells the user what is
    // wrong.
    return MoleculeFormat::Mdl;
}

// Checks the path step by step so that each failure has its own message, then passes the content
// to fromText(). Messages carry the file name without its folders.
MoleculeFile MoleculeFile::read(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string name = baseName(path);
    std::error_code error;
    // The overloads with an error code report failure through `error` where the others would throw
    // a filesystem exception.
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) fail(name, 0, "no such file");
    if (fs::is_directory(status)) fail(name, 0, "this is a folder, not a molecule file");
    if (!fs::is_regular_file(status)) fail(name, 0, "this is not an ordinary file");
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) fail(name, 0, "cannot read the file");
    // Tested before the buffer is allocated. The shift by 20 turns bytes into whole megabytes,
    // rounding down.
    if (size > kMaxMoleculeFileBytes)
        fail(name, 0, "the file is " + std::to_string(size >> 20) + " MB; molecule files up to " +
                          std::to_string(kMaxMoleculeFileBytes >> 20) + " MB open");
    // Binary mode keeps line ends as they are; translating them would make the count read differ
    // from the file's size.
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(name, 0, "cannot read the file");
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Catches a read that stops early, for instance because the file shrank after its size was
    // taken.
    if (static_cast<std::uintmax_t>(in.gcount()) != size) fail(name, 0, "the file could not be read whole");
    return fromText(name, std::move(text));
}

// Common entry for files from disk and for text that arrives without one, so it repeats the size
// limit. It returns only a file that has at least one record and whose first record parses.
MoleculeFile MoleculeFile::fromText(std::string name, std::string text) {
    // An upload may come cut just past the limit: its size is only known to be more.
    if (text.size() > kMaxMoleculeFileBytes)
        fail(name, 0, "the file is more than " + std::to_string(kMaxMoleculeFileBytes >> 20) +
                          " MB; molecule files up to " + std::to_string(kMaxMoleculeFileBytes >> 20) + " MB open");
    if (trimmed(text).empty() || text.find_first_not_of(" \t\r\n") == std::string::npos)
        fail(name, 0, "the file is empty");
    if (text.find('\0') != std::string::npos) fail(name, 0, "this is binary data, not a molecule file");
    MoleculeFile file;
    // Needs `name` and `text` before the next two lines move them away; later errors use
    // file.name_ for the same reason.
    file.format_ = guessFormat(name, text);
    file.name_ = std::move(name);
    file.text_ = std::move(text);
    if (file.format_ == MoleculeFormat::Mdl) {
        // Records end at a "$$$$" line; a single molfile has none.
        std::size_t begin = 0, at = 0;
        int line = 1, firstLine = 1;
        const std::string& t = file.text_;
        while (at < t.size()) {
            const std::size_t end = std::min(t.find('\n', at), t.size());
            if (trimmed(std::string_view(t).substr(at, end - at)) == "$$$$") {
                // The record ends where the separator line begins, so the separator is not part of
                // it. Offsets are stored, not views, and stay valid when the file object and its
                // text are moved.
                file.records_.push_back({begin, at, firstLine});
                begin = end + 1;
                firstLine = line + 1;
            }
            at = end + 1;
            ++line;
        }
        // Text after the last separator is a record of its own, which covers a single molfile
        // without any. Blank lines there are not.
        if (begin < t.size() && !trimmed(std::string_view(t).substr(begin)).empty())
            file.records_.push_back({begin, t.size(), firstLine});
    } else {
        file.records_.push_back({0, file.text_.size(), 1});
    }
    if (file.records_.empty()) fail(file.name_, 0, "the file holds no molecule");
    file.record(0);  // a file whose first record cannot be read does not open
    return file;
}

// Parses the record afresh on each call and keeps nothing, so the caller owns the result. Indices
// run from 0, but the message counts from 1.
Molecule MoleculeFile::record(int index) const {
    if (index < 0 || index >= recordCount()) fail(name_, 0, "there is no record " + std::to_string(index + 1));
    const Span& s = records_[static_cast<std::size_t>(index)];
    const std::string_view text = std::string_view(text_).substr(s.begin, s.end - s.begin);
    Molecule m;
    switch (format_) {
        case MoleculeFormat::Mdl: m = parseMolfile(text, name_, s.firstLine); break;
        case MoleculeFormat::Xyz: m = parseXyz(text, name_); break;
        case MoleculeFormat::Pdb: m = parsePdb(text, name_); break;
    }
    // Needed for MDL, whose counts may validly be 0; the other two parsers have already refused an
    // empty molecule.
    requireAtoms(m, name_);
    if (m.title.empty()) m.title = name_;
    return m;
}

}  // namespace atomscope
