#include "content/molecule.h"

#include <cctype>
#include <map>
#include <sstream>

#include "content/embedded_molecules.h"
#include "platform/decimal.h"

namespace atomscope {

namespace {

[[noreturn]] void fail(const std::string& source, int line, const std::string& message) {
    throw MolfileError(source + ":" + std::to_string(line) + ": " + message);
}

std::string trim(std::string_view s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    const auto b = s.find_last_not_of(" \t\r");
    return std::string(s.substr(a, b - a + 1));
}

// A fixed-width field of a line (columns from 0); missing columns read empty.
std::string field(std::string_view line, std::size_t at, std::size_t width) {
    if (at >= line.size()) return {};
    return trim(line.substr(at, width));
}

template <class T>
T parseNumber(const std::string& text, const std::string& source, int line, const char* what) {
    T value{};
    const auto [end, error] = parseDecimal(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        fail(source, line, std::string("bad ") + what + " '" + text + "'");
    return value;
}

}  // namespace

std::string Molecule::formula() const {
    std::map<std::string, int> counts;
    for (const auto& a : atoms) ++counts[a.element];
    std::string out;
    auto put = [&](const std::string& element) {
        const auto it = counts.find(element);
        if (it == counts.end()) return;
        out += element;
        if (it->second > 1) out += std::to_string(it->second);
        counts.erase(it);
    };
    if (counts.contains("C")) {
        put("C");
        put("H");
    }
    while (!counts.empty()) put(counts.begin()->first);
    return out;
}

Molecule parseMolfile(std::string_view text, const std::string& source) {
    std::vector<std::string> lines;
    {
        std::istringstream in{std::string(text)};
        std::string l;
        while (std::getline(in, l)) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
    }
    if (lines.size() < 4) fail(source, static_cast<int>(lines.size()) + 1, "file ends before the counts line");
    Molecule m;
    m.title = trim(lines[0]);
    const std::string& counts = lines[3];
    if (counts.find("V3000") != std::string::npos) fail(source, 4, "V3000 files are not supported");
    const int atomCount = parseNumber<int>(field(counts, 0, 3), source, 4, "atom count");
    const int bondCount = parseNumber<int>(field(counts, 3, 3), source, 4, "bond count");
    if (atomCount < 0 || bondCount < 0) fail(source, 4, "negative count");
    if (lines.size() < static_cast<std::size_t>(4 + atomCount + bondCount))
        fail(source, static_cast<int>(lines.size()) + 1, "file ends before all atoms and bonds are listed");

    for (int i = 0; i < atomCount; ++i) {
        const int n = 5 + i;
        const std::string& l = lines[static_cast<std::size_t>(4 + i)];
        MoleculeAtom a;
        a.position = {parseNumber<float>(field(l, 0, 10), source, n, "x coordinate"),
                      parseNumber<float>(field(l, 10, 10), source, n, "y coordinate"),
                      parseNumber<float>(field(l, 20, 10), source, n, "z coordinate")};
        a.element = field(l, 31, 3);
        if (a.element.empty() || !std::isupper(static_cast<unsigned char>(a.element[0])))
            fail(source, n, "bad element symbol '" + a.element + "'");
        const std::string oldCharge = field(l, 36, 3);
        if (!oldCharge.empty() && oldCharge != "0") {
            const int code = parseNumber<int>(oldCharge, source, n, "charge code");
            if (code >= 1 && code <= 7 && code != 4) a.charge = 4 - code;
        }
        m.atoms.push_back(a);
    }
    for (int i = 0; i < bondCount; ++i) {
        const int n = 5 + atomCount + i;
        const std::string& l = lines[static_cast<std::size_t>(4 + atomCount + i)];
        MoleculeBond b;
        b.from = parseNumber<int>(field(l, 0, 3), source, n, "bond atom") - 1;
        b.to = parseNumber<int>(field(l, 3, 3), source, n, "bond atom") - 1;
        b.order = parseNumber<int>(field(l, 6, 3), source, n, "bond order");
        if (b.from < 0 || b.from >= atomCount || b.to < 0 || b.to >= atomCount || b.from == b.to)
            fail(source, n, "bond names an atom that is not there");
        if (b.order < 1 || b.order > 4) fail(source, n, "bond order " + std::to_string(b.order) + " not supported");
        m.bonds.push_back(b);
    }
    // Property block: charges and radicals replace the atom lines' codes.
    bool sawChargeBlock = false;
    for (std::size_t i = static_cast<std::size_t>(4 + atomCount + bondCount); i < lines.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const std::string& l = lines[i];
        if (l.rfind("M  END", 0) == 0) return m;
        const bool charge = l.rfind("M  CHG", 0) == 0, radical = l.rfind("M  RAD", 0) == 0;
        if (!charge && !radical) continue;
        if (charge && !sawChargeBlock) {
            for (auto& a : m.atoms) a.charge = 0;
            sawChargeBlock = true;
        }
        std::istringstream entries(l.substr(6));
        int count = 0;
        if (!(entries >> count)) fail(source, n, "bad property count");
        for (int k = 0; k < count; ++k) {
            int atom = 0, value = 0;
            if (!(entries >> atom >> value)) fail(source, n, "property line ends early");
            if (atom < 1 || atom > atomCount) fail(source, n, "property names an atom that is not there");
            if (charge) m.atoms[static_cast<std::size_t>(atom - 1)].charge = value;
            else m.atoms[static_cast<std::size_t>(atom - 1)].radical = value != 0;
        }
    }
    fail(source, static_cast<int>(lines.size()), "no 'M  END' line");
}

Molecule embeddedMolecule(const std::string& name) {
    const auto& files = embeddedMolecules();
    const auto it = files.find(name);
    if (it == files.end()) throw MolfileError(name + ".mol: no such molecule file is built in");
    return parseMolfile(it->second, name + ".mol");
}

}  // namespace atomscope
