#pragma once
// What the molecule file readers share: their error messages (file, line,
// fault), the checks of a number, a coordinate and the atom count, and bonds
// from distances with the message for atoms on top of each other.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "content/molecule.h"
#include "content/molecule_files.h"

namespace atomscope::reading {

// Throws MolfileError "source:line: fault" ("source: fault" for line 0);
// the fault is a text of the catalogue's "readers" area.
[[noreturn]] void fail(const std::string& source, int line, Message fault);
inline Message fault(const char* id) { return Message(std::string("readers.") + id); }
// "3 atoms", "1 bond" inside a fault.
inline Message atomCount(long n) { return fault("atoms").counting(n); }
inline Message bondCount(long n) { return fault("bonds").counting(n); }
// A field a value is read for ("x_coordinate", "atom_count"), as a fault names it.
inline Message field(std::string_view id) { return Message("readers.field." + std::string(id)); }
// "atom 3 has more bonds than an atom of carbon ever has (4)".
Message tooManyBonds(int atom, const std::string& element);
// Atoms closer than kMinAtomDistance: "atoms 1 and 2 lie 0.12 Å apart; …".
Message tooClose(int a, int b, float distance);

std::string lower(std::string_view s);

// The words of a line, split at blanks and tabs.
std::vector<std::string_view> tokens(std::string_view line);

// A whole number, with blanks around it and an optional '+'.
bool parseInt(std::string_view s, long& value);

// A coordinate in Å, finite and within ±100,000 Å; else fails naming `axis`.
float coordinate(std::string_view s, const std::string& source, int line, const char* axis);

void requireAtoms(const Molecule& m, const std::string& source);
void requireAtomLimit(std::size_t atoms, const std::string& source, int line);

// Bonds as a file lists them, checked as they are added: two different atoms
// of the molecule, each pair once, no atom with more bonds than its element
// ever has (maxNeighbours). `line` is where the bond is listed.
class CheckedBonds {
public:
    CheckedBonds(Molecule& m, const std::string& source) : m_(m), source_(source) {}
    void add(int from, int to, int order, int line);

private:
    Molecule& m_;
    const std::string& source_;
    std::vector<int> degree_;
    std::unordered_set<std::uint64_t> pairs_;
};

// Bonds from distances; atoms on top of each other refuse the file at the
// second one's line (`lineOf` gives an atom's line).
template <class LineOf>
void perceiveOrFail(Molecule& m, const std::string& source, LineOf lineOf) {
    if (const auto pair = perceiveBonds(m)) {
        const auto [a, b] = *pair;
        fail(source, lineOf(b), tooClose(a, b, glm::length(m.atoms[static_cast<std::size_t>(a)].position -
                                                          m.atoms[static_cast<std::size_t>(b)].position)));
    }
}

}  // namespace atomscope::reading
