// The molfile reader: any text gives a molecule whose bonds join two
// different atoms that exist, with finite positions, or a MolfileError that
// names the file.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/molecule.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const atomscope::Molecule m = atomscope::parseMolfile(text, "fuzz.mol");
        const int atoms = static_cast<int>(m.atoms.size());
        for (const auto& a : m.atoms) {
            FUZZ_CHECK(!a.element.empty());
            FUZZ_CHECK(std::isfinite(a.position.x) && std::isfinite(a.position.y) && std::isfinite(a.position.z));
        }
        for (const auto& b : m.bonds) {
            FUZZ_CHECK(b.from >= 0 && b.from < atoms && b.to >= 0 && b.to < atoms && b.from != b.to);
            FUZZ_CHECK(b.order >= 1 && b.order <= 4);
        }
        FUZZ_CHECK(m.formula().empty() == m.atoms.empty());
    } catch (const atomscope::MolfileError& e) {
        FUZZ_CHECK(std::string(e.what()).find("fuzz.mol") != std::string::npos);
    }
    return 0;
}
