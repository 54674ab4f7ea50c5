// A user's molecule file (MOL/SDF V2000 and V3000, XYZ, PDB): the first byte
// picks the file's name, the rest is its text. Every record that reads is a
// molecule of at least one atom, each with an element and finite
// coordinates, whose bonds join two different atoms of the record.
#include <cmath>
#include <cstdint>
#include <string>

#include "content/molecule_files.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const names[] = {"user.mol", "user.sdf", "user.xyz", "user.pdb", "user.txt"};
    const std::string name = names[data[0] % 5];
    try {
        const auto file = atomscope::MoleculeFile::fromText(name, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        FUZZ_CHECK(file.recordCount() >= 1);
        for (int i = 0; i < file.recordCount() && i < 4; ++i) {
            try {
                const atomscope::Molecule m = file.record(i);
                const int atoms = static_cast<int>(m.atoms.size());
                FUZZ_CHECK(atoms >= 1);
                for (const auto& a : m.atoms) {
                    FUZZ_CHECK(!a.element.empty());
                    FUZZ_CHECK(std::isfinite(a.position.x) && std::isfinite(a.position.y) && std::isfinite(a.position.z));
                }
                for (const auto& b : m.bonds)
                    FUZZ_CHECK(b.from >= 0 && b.from < atoms && b.to >= 0 && b.to < atoms && b.from != b.to);
            } catch (const atomscope::MolfileError& e) {
                FUZZ_CHECK(std::string(e.what()).find(name) != std::string::npos);
            }
        }
    } catch (const atomscope::MolfileError& e) {
        FUZZ_CHECK(std::string(e.what()).find(name) != std::string::npos);
    }
    return 0;
}
