// A user's molecule file (MOL/SDF V2000 and V3000, MOL2, CML, XYZ, PDB,
// mmCIF, CIF, any of them gzip-compressed; XYZ frames and PDB models): the first byte picks the file's
// name, the rest is its text. Every record that reads is a molecule of at
// least one atom and at most kMaxAtoms, each with an element, finite
// coordinates and a charge within ±15, whose bonds join two different atoms
// of the record, each pair once, and no atom bonded to more atoms than its
// element allows; a crystal's block of cells keeps to the same atom limit and
// to kMaxCrystalContacts contacts an atom. A message quotes no more than a
// short part of a line, and reads in every language from texts the
// catalogue has.
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "appdata/messages.h"
#include "content/cif_files.h"
#include "content/molecule_files.h"
#include "content/valence.h"
#include "fuzz_check.h"
#include "platform/failures.h"

namespace {

void checkMessage(const atomscope::MolfileError& e, const std::string& name) {
    FUZZ_CHECK(std::string(e.what()).find(name) != std::string::npos);
    FUZZ_CHECK(std::string(e.what()).size() < 400);
    // Each language is read when asked for, in place of the last one, so
    // every language for every message would read the catalogue four times
    // an input (a hundred times fewer inputs a second). Each message's id is
    // put into every language once; the catalogue's tests hold the
    // languages to English's ids and placeholders.
    static std::set<std::string> inEveryLanguage;
    if (!inEveryLanguage.insert(e.message.id()).second) return;
    atomscope::FailureLog log;  // an id the catalogue lacks is reported here
    {
        atomscope::FailureScope scope(log, nullptr, nullptr, "message");
        for (const atomscope::LanguageInfo& l : atomscope::kLanguages)
            FUZZ_CHECK(e.message.textIn(l.code).find(name) != std::string::npos);
    }
    FUZZ_CHECK(log.total() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const names[] = {"user.mol", "user.sdf", "user.xyz", "user.pdb", "user.txt",
                                        "user.mol2", "user.cml", "user.cif", "user.pdb.gz", "user.mmcif",
                                        "user.gz"};  // the last: any format inside, told by content
    const std::string name = names[data[0] % (sizeof names / sizeof names[0])];
    try {
        const auto file = atomscope::MoleculeFile::fromText(name, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        FUZZ_CHECK(file.recordCount() >= 1);
        for (int i = 0; i < file.recordCount() && i < 4; ++i) {
            try {
                atomscope::Molecule m = file.record(i);
                // Every frame kept is whole: finite positions for each atom.
                for (int f = i == 0 ? 1 : file.frameCount(); f < file.frameCount(); ++f) {
                    file.poseFrame(m, f);
                    for (const auto& a : m.atoms)
                        FUZZ_CHECK(std::isfinite(a.position.x) && std::isfinite(a.position.y) && std::isfinite(a.position.z));
                }
                if (m.cell) {
                    for (const auto& a : m.atoms) FUZZ_CHECK(a.charge >= -15 && a.charge <= 15);
                    m = atomscope::crystalBlock(m, atomscope::crystalCellsAllowed(m, 3));
                }
                const int atoms = static_cast<int>(m.atoms.size());
                FUZZ_CHECK(atoms >= 1 && atoms <= atomscope::kMaxAtoms);
                for (const auto& a : m.atoms) {
                    FUZZ_CHECK(!a.element.empty());
                    FUZZ_CHECK(std::isfinite(a.position.x) && std::isfinite(a.position.y) && std::isfinite(a.position.z));
                    FUZZ_CHECK(a.charge >= -15 && a.charge <= 15);
                }
                std::set<std::pair<int, int>> pairs;
                std::vector<int> degree(static_cast<std::size_t>(atoms), 0);
                for (const auto& b : m.bonds) {
                    FUZZ_CHECK(b.from >= 0 && b.from < atoms && b.to >= 0 && b.to < atoms && b.from != b.to);
                    FUZZ_CHECK(pairs.insert({std::min(b.from, b.to), std::max(b.from, b.to)}).second);
                    for (const int atom : {b.from, b.to})
                        FUZZ_CHECK(++degree[static_cast<std::size_t>(atom)] <=
                               (m.cell ? atomscope::kMaxCrystalContacts
                                       : atomscope::maxNeighbours(m.atoms[static_cast<std::size_t>(atom)].element)));
                }
            } catch (const atomscope::MolfileError& e) {
                checkMessage(e, name);
            }
        }
    } catch (const atomscope::MolfileError& e) {
        checkMessage(e, name);
    }
    return 0;
}
