#include "content/file_reading.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "content/element_names.h"
#include "content/text_lines.h"
#include "content/valence.h"
#include "platform/decimal.h"
#include "platform/utf8.h"

namespace atomscope::reading {

namespace {

constexpr float kMaxCoordinate = 1.0e5f;

}  // namespace

void fail(const std::string& source, int line, Message fault) {
    Message where(line > 0 ? "readers.at_line" : "readers.in_file");
    where.with("file", source).with("fault", std::move(fault));
    if (line > 0) where.number("line", line);
    throw MolfileError(std::move(where));
}

Message tooManyBonds(int atom, const std::string& element) {
    return fault("too_many_bonds")
        .number("atom", atom + 1)
        .with("element", Message::Words([element] { return elementInSentence(element); }))
        .number("most", maxNeighbours(element));
}

Message tooClose(int a, int b, float distance) {
    return fault("too_close")
        .number("first", a + 1)
        .number("second", b + 1)
        .decimal("distance", distance, 2, "\xC3\x85")
        .decimal("least", kMinAtomDistance, 1, "\xC3\x85");
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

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

bool parseInt(std::string_view s, long& value) {
    s = trimmed(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && error == std::errc() && end == s.data() + s.size();
}

float coordinate(std::string_view s, const std::string& source, int line, const char* axis) {
    s = trimmed(s);
    float value = 0.0f;
    const auto [end, error] = parseDecimal(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        fail(source, line, fault("bad_value").with("field", field(std::string(axis) + "_coordinate")).with("text", utf8::excerpt(s)));
    if (!std::isfinite(value) || std::abs(value) > kMaxCoordinate)
        fail(source, line,
             fault("value_out_of_range").with("field", field(std::string(axis) + "_coordinate")).with("text", utf8::excerpt(s)));
    return value;
}

void requireAtoms(const Molecule& m, const std::string& source) {
    if (m.atoms.empty()) fail(source, 0, fault("no_atoms"));
}

void requireAtomLimit(std::size_t atoms, const std::string& source, int line) {
    if (atoms > static_cast<std::size_t>(kMaxAtoms))
        fail(source, line, fault("too_many_atoms").number("atoms", static_cast<long>(atoms)).number("most", kMaxAtoms));
}

void CheckedBonds::add(int from, int to, int order, int line) {
    const int n = static_cast<int>(m_.atoms.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to) fail(source_, line, fault("bond_missing_atom"));
    const auto key = static_cast<std::uint64_t>(std::min(from, to)) << 32 | static_cast<std::uint64_t>(std::max(from, to));
    if (!pairs_.insert(key).second)
        fail(source_, line, fault("bonded_twice").number("first", from + 1).number("second", to + 1));
    degree_.resize(m_.atoms.size());
    for (const int atom : {from, to}) {
        const std::string& element = m_.atoms[static_cast<std::size_t>(atom)].element;
        if (++degree_[static_cast<std::size_t>(atom)] > maxNeighbours(element))
            fail(source_, line, tooManyBonds(atom, element));
    }
    m_.bonds.push_back({from, to, order});
}

}  // namespace atomscope::reading
