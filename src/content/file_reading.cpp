#include "content/file_reading.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "content/text_lines.h"
#include "content/valence.h"
#include "platform/decimal.h"
#include "platform/utf8.h"

namespace atomscope::reading {

namespace {

constexpr float kMaxCoordinate = 1.0e5f;

}  // namespace

void fail(const std::string& source, int line, const std::string& message) {
    throw MolfileError(source + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message);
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
        fail(source, line, std::string("bad ") + axis + " coordinate '" + utf8::excerpt(s) + "'");
    if (!std::isfinite(value) || std::abs(value) > kMaxCoordinate)
        fail(source, line, std::string(axis) + " coordinate " + utf8::excerpt(s) + " is out of range");
    return value;
}

void requireAtoms(const Molecule& m, const std::string& source) {
    if (m.atoms.empty()) fail(source, 0, "the file holds no atoms");
}

void requireAtomLimit(std::size_t atoms, const std::string& source, int line) {
    if (atoms > static_cast<std::size_t>(kMaxAtoms))
        fail(source, line, "this file holds " + std::to_string(atoms) + " atoms; the viewer opens up to " +
                               std::to_string(kMaxAtoms));
}

void CheckedBonds::add(int from, int to, int order, int line) {
    const int n = static_cast<int>(m_.atoms.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to) fail(source_, line, "bond names an atom that is not there");
    const auto key = static_cast<std::uint64_t>(std::min(from, to)) << 32 | static_cast<std::uint64_t>(std::max(from, to));
    if (!pairs_.insert(key).second)
        fail(source_, line, "atoms " + std::to_string(from + 1) + " and " + std::to_string(to + 1) + " are bonded twice");
    degree_.resize(m_.atoms.size());
    for (const int atom : {from, to}) {
        const std::string& element = m_.atoms[static_cast<std::size_t>(atom)].element;
        if (++degree_[static_cast<std::size_t>(atom)] > maxNeighbours(element))
            fail(source_, line, "atom " + std::to_string(atom + 1) + " has more bonds than an atom of " +
                                    std::string(elementName(element)) + " ever has (" + std::to_string(maxNeighbours(element)) + ")");
    }
    m_.bonds.push_back({from, to, order});
}

}  // namespace atomscope::reading
