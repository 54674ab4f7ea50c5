#include "content/molfile_writer.h"

#include <cstdio>

namespace atomscope {

namespace {

std::string formatted(const char* format, auto... values) {
    char line[96];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

}  // namespace

std::string writeMolfile(const Molecule& m) {
    if (m.atoms.size() > kMaxMolfileAtoms || m.bonds.size() > kMaxMolfileAtoms)
        throw std::length_error("a V2000 molfile holds at most 999 atoms and 999 bonds");
    std::string title = m.title.substr(0, m.title.find_first_of("\r\n"));
    std::string out = title.substr(0, 80) + "\n";
    out += "  Atomscop          3D\n\n";
    out += formatted("%3zu%3zu  0  0  0  0  0  0  0  0999 V2000\n", m.atoms.size(), m.bonds.size());
    for (const MoleculeAtom& a : m.atoms)
        out += formatted("%10.4f%10.4f%10.4f %-3s 0  0  0  0  0  0  0  0  0  0  0  0\n", static_cast<double>(a.position.x),
                         static_cast<double>(a.position.y), static_cast<double>(a.position.z), a.element.c_str());
    for (const MoleculeBond& b : m.bonds) out += formatted("%3d%3d%3d  0\n", b.from + 1, b.to + 1, b.order);
    // Charges and radicals (a doublet, 2, for the odd electron), eight atoms a line.
    const auto property = [&out](const char* tag, const std::vector<std::pair<int, int>>& values) {
        for (std::size_t at = 0; at < values.size(); at += 8) {
            const std::size_t count = std::min<std::size_t>(8, values.size() - at);
            out += formatted("M  %s%3zu", tag, count);
            for (std::size_t k = at; k < at + count; ++k) out += formatted(" %3d %3d", values[k].first, values[k].second);
            out += "\n";
        }
    };
    std::vector<std::pair<int, int>> charged, radicals;
    for (std::size_t i = 0; i < m.atoms.size(); ++i) {
        if (m.atoms[i].charge != 0) charged.push_back({static_cast<int>(i) + 1, m.atoms[i].charge});
        if (m.atoms[i].radical) radicals.push_back({static_cast<int>(i) + 1, 2});
    }
    property("CHG", charged);
    property("RAD", radicals);
    out += "M  END\n";
    return out;
}

}  // namespace atomscope
