// Whatever a file reader finds wrong reaches the student in the student's
// language: a table of small broken files, one for each fault the readers
// report, each read in Spanish, German, French and Portuguese (no English
// word left, every number of the English kept: lines, atoms, counts) and in
// the pseudo-language, where every part of it must come from the catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "appdata/messages.h"
#include "content/molecule_files.h"

namespace atomscope {
namespace {

struct Broken {
    std::string name, text;
};

// A V2000 molfile of these atom and bond lines (and what follows them).
std::string molfile(int atoms, int bonds, const std::string& body, const std::string& tail = "M  END\n") {
    char counts[64];
    std::snprintf(counts, sizeof counts, "%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", atoms, bonds);
    return "t\n\n\n" + std::string(counts) + body + tail;
}
std::string mdlAtom(const char* element, float x, const char* x10 = nullptr) {
    char line[96];
    if (x10) std::snprintf(line, sizeof line, "%10s    0.0000    0.0000 %-3s 0  0  0  0  0  0  0  0  0  0  0  0\n", x10, element);
    else std::snprintf(line, sizeof line, "%10.4f    0.0000    0.0000 %-3s 0  0  0  0  0  0  0  0  0  0  0  0\n", x, element);
    return line;
}
const std::string kTwoCarbons = mdlAtom("C", 0.0f) + mdlAtom("C", 1.5f);
std::string v3000(const std::string& lines) {
    return "t\n\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\n" + lines + "M  V30 END CTAB\nM  END\n";
}

std::string pdbAtom(int serial, const char* name, const char* element, float x, const char* record = "ATOM  ") {
    char line[100];
    std::snprintf(line, sizeof line, "%s%5d %-4s GLY A   1    %8.3f%8.3f%8.3f  1.00  0.00          %2s\n", record, serial,
                  name, x, 0.0f, 0.0f, element);
    return line;
}
std::string pdbModel(int number, const std::string& atoms) { return "MODEL     " + std::to_string(number) + "\n" + atoms + "ENDMDL\n"; }

std::string mol2(const std::string& counts, const std::string& atoms, const std::string& rest = "") {
    return "@<TRIPOS>MOLECULE\nx\n" + counts + "\n" + rest + "@<TRIPOS>ATOM\n" + atoms;
}

// A cubic cell of edge 5 Å with these site lines (label, symbol, x, y, z).
std::string smallCif(const std::string& extra, const std::string& sites, double edge = 5) {
    const std::string a = std::to_string(edge);
    return "data_x\n_cell_length_a " + a + "\n_cell_length_b " + a + "\n_cell_length_c " + a +
           "\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n" + extra +
           "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n" + sites;
}

// A macromolecule's atoms (one an ATOM row: id, symbol, name, x) in one residue.
std::string mmcif(const std::string& rows) {
    std::string text = "data_t\nloop_\n";
    for (const char* tag : {"group_PDB", "id", "type_symbol", "label_atom_id", "label_alt_id", "label_comp_id", "label_asym_id",
                            "label_entity_id", "label_seq_id", "Cartn_x", "Cartn_y", "Cartn_z", "occupancy", "B_iso_or_equiv",
                            "pdbx_formal_charge", "auth_seq_id", "auth_asym_id", "pdbx_PDB_model_num"})
        text += std::string("_atom_site.") + tag + "\n";
    return text + rows;
}
std::string mmcifAtom(int id, const char* symbol, const char* name, const char* x) {
    return "ATOM " + std::to_string(id) + " " + symbol + " " + name + " . GLY A 1 1 " + x + " 0 0 1 10 ? 1 A 1\n";
}

std::vector<Broken> brokenFiles() {
    std::string blocks, operations = "loop_\n_symmetry_equiv_pos_as_xyz\n";
    for (int k = 0; k <= 100; ++k) blocks += "data_b" + std::to_string(k) + "\n";
    for (int k = 0; k < 193; ++k) operations += "'x+" + std::to_string(k) + "/193,y,z'\n";
    const std::string xyzC = "1\n\nC 0 0 0\n";
    return {
        // The file as a whole
        {"e.xyz", " \n\n"},
        {"b.xyz", xyzC + std::string(1, '\0')},
        {"q.txt", "zzz qqq\n"},
        {"big.xyz", std::string(kMaxMoleculeFileBytes + 1, ' ')},
        {"z.xyz.gz", "\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03"},  // a gzip header, then nothing
        {"z.xyz.gz", std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03\xFF\xFF\xFF\xFF", 14)},
        // MDL molfiles (V2000, V3000) and SDF
        {"m.mol", "t\n\n\n"},
        {"m.mol", "t\n\n\n  q  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n"},
        {"m.mol", molfile(-1, 0, "")},
        {"m.mol", molfile(3, 2, mdlAtom("C", 0.0f))},
        {"m.mol", molfile(1, 0, mdlAtom("C", 0.0f, "q"))},
        {"m.mol", molfile(1, 0, mdlAtom("C", 0.0f, "1e30"))},
        {"m.mol", molfile(1, 0, mdlAtom("Zz", 0.0f))},
        {"m.mol", molfile(1, 0, mdlAtom("Q", 0.0f))},
        {"m.mol", molfile(2, 1, kTwoCarbons + "  1  5  1  0\n")},
        {"m.mol", molfile(2, 1, kTwoCarbons + "  1  2  9  0\n")},
        {"m.mol", molfile(2, 2, kTwoCarbons + "  1  2  1  0\n  2  1  1  0\n")},
        {"m.mol", molfile(4, 3, mdlAtom("H", 0.0f) + mdlAtom("C", 1.1f) + mdlAtom("C", -1.1f) + mdlAtom("C", 0.0f) +
                              "  1  2  1  0\n  1  3  1  0\n  1  4  1  0\n")},
        {"m.mol", molfile(2, 0, kTwoCarbons, "M  CHG  1   1  20\nM  END\n")},
        {"m.mol", molfile(2, 0, kTwoCarbons, "M  CHG  q\nM  END\n")},
        {"m.mol", molfile(2, 0, kTwoCarbons, "M  CHG  2   1   1\nM  END\n")},
        {"m.mol", molfile(2, 0, kTwoCarbons, "M  CHG  1   9   1\nM  END\n")},
        {"m.mol", molfile(2, 0, kTwoCarbons, "")},
        {"m.mol", v3000("M  V30 COUNTS 1\n")},
        {"m.mol", v3000("M  V30 COUNTS 200000 0\n")},
        {"m.mol", v3000("M  V30 COUNTS 1 0\nM  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\nM  V30 2 C 1.5 0 0 0\n")},
        {"m.mol", v3000("M  V30 COUNTS 1 0\nM  V30 BEGIN ATOM\nM  V30 1 C 0 0\n")},
        {"m.mol", v3000("M  V30 COUNTS 2 0\nM  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\nM  V30 1 C 1.5 0 0 0\n")},
        {"m.mol", v3000("M  V30 COUNTS 2 1\nM  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\nM  V30 2 C 1.5 0 0 0\nM  V30 END ATOM\n"
                        "M  V30 BEGIN BOND\nM  V30 1 1 1\n")},
        {"m.mol", v3000("M  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\n")},
        {"m.mol", v3000("M  V30 COUNTS 2 0\nM  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\n")},
        {"m.mol", "t\n\n\n  0  0  0     0  0            999 V3000\nM  V30 COUNTS 1 0 -\nM  END\n"},
        {"s.sdf", "$$$$\n" + molfile(1, 0, mdlAtom("C", 0.0f)) + "$$$$\n\n$$$$\n"},
        {"s.sdf", "$$$$\n\n$$$$\n"},
        // XYZ and its frames
        {"x.xyz", "0\n\n"},
        {"x.xyz", "abc\n\n"},
        {"x.xyz", "200000\n\n"},
        {"x.xyz", "3\n\nC 0 0 0\n"},
        {"x.xyz", "1\n\nC 0 0\n"},
        {"x.xyz", "1\n\nZz 0 0 0\n"},
        {"x.xyz", "1\n\nC q 0 0\n"},
        {"x.xyz", "1\n\nC 0 nan 0\n"},
        {"x.xyz", xyzC + "H 1 0 0\n"},
        {"x.xyz", "2\n\nC 0 0 0\nC 0.12 0 0\n"},
        {"f.xyz", xyzC + xyzC + "q\n"},
        {"f.xyz", xyzC + "2\n\nC 0 0 0\nC 1.5 0 0\n"},
        {"f.xyz", xyzC + "1\n\n"},
        {"f.xyz", xyzC + "1\n\nN 0 0 0\n"},
        // PDB and its models
        {"p.pdb", "HEADER    T\nEND\n"},
        {"p.pdb", pdbAtom(1, " 12 ", "  ", 0.0f)},
        {"p.pdb", pdbAtom(1, " C  ", " C", 0.0f) + "CONECT    q\n"},
        {"p.pdb", pdbAtom(1, " C  ", " C", 0.0f) + "CONECT    1    q\n"},
        {"p.pdb", pdbModel(1, pdbAtom(1, " C  ", " C", 0.0f)) + pdbModel(2, pdbAtom(1, " C  ", " C", 0.0f) + pdbAtom(2, " C  ", " C", 1.5f))},
        {"p.pdb", pdbModel(1, pdbAtom(1, " C  ", " C", 0.0f) + pdbAtom(2, " C  ", " C", 1.5f)) + pdbModel(2, pdbAtom(1, " C  ", " C", 0.0f))},
        {"p.pdb", pdbModel(1, pdbAtom(1, " C  ", " C", 0.0f)) + pdbModel(2, pdbAtom(1, " N  ", " N", 0.0f))},
        // MOL2
        {"a.mol2", mol2(" 1 0", "1 C 0 0 0 C.3\n@<TRIPOS>ATOM\n1 C 0 0 0 C.3\n")},
        {"a.mol2", "@<TRIPOS>ATOM\n1 C 0 0 0 C.3\n"},
        {"a.mol2", mol2(" q", "1 C 0 0 0 C.3\n")},
        {"a.mol2", "@<TRIPOS>MOLECULE\nx\n 1 0\n"},
        {"a.mol2", mol2(" 2 0", "1 C 0 0 0 C.3\n")},
        {"a.mol2", mol2(" 1 1", "1 C 0 0 0 C.3\n")},
        {"a.mol2", mol2(" 1 0", "1 C 0 0 0\n")},
        {"a.mol2", mol2(" 1 0", "q C 0 0 0 C.3\n")},
        {"a.mol2", mol2(" 1 0", "1 X 0 0 0 Qq.3\n")},
        {"a.mol2", mol2(" 2 0", "1 C 0 0 0 C.3\n1 C 1.5 0 0 C.3\n")},
        {"a.mol2", mol2(" 1 0", "1 C 0 0 0 C.3 1 R 0.5\n", "SMALL\nFORMAL_CHARGES\n")},
        {"a.mol2", mol2(" 1 0", "1 C 0 0 0 C.3 1 R 1e30\n", "SMALL\nFORMAL_CHARGES\n")},
        {"a.mol2", mol2(" 2 1", "1 C 0 0 0 C.3\n2 C 1.5 0 0 C.3\n@<TRIPOS>BOND\n1 1 2\n")},
        {"a.mol2", mol2(" 2 1", "1 C 0 0 0 C.3\n2 C 1.5 0 0 C.3\n@<TRIPOS>BOND\n1 1 7 1\n")},
        {"a.mol2", mol2(" 2 1", "1 C 0 0 0 C.3\n2 C 1.5 0 0 C.3\n@<TRIPOS>BOND\n1 1 2 9\n")},
        {"a.mol2", mol2(" 2 2", "1 C 0 0 0 C.3\n2 C 1.5 0 0 C.3\n@<TRIPOS>BOND\n1 1 2 1\n2 2 1 1\n")},
        {"a.mol2", mol2(" 4 3", "1 H 0 0 0 H\n2 C 1.1 0 0 C.3\n3 C -1.1 0 0 C.3\n4 C 0 1.1 0 C.3\n@<TRIPOS>BOND\n1 1 2 1\n2 1 3 1\n3 1 4 1\n")},
        // CML
        {"c.cml", "<molecule><!-- x"},
        {"c.cml", "<molecule><=/></molecule>"},
        {"c.cml", "<molecule><atom id='a1'"},
        {"c.cml", "<molecule><atom id></molecule>"},
        {"c.cml", "<molecule><atom x3=0/></molecule>"},
        {"c.cml", "<molecule><atom id='a1/></molecule>"},
        {"c.cml", "<molecule><atom id='a1' elementType='C' x3='0' y3='0' z3='0'/><bond atomRefs2='a1'/></molecule>"},
        {"c.cml", "<molecule><bondArray atomRef1='a1 a2' atomRef2='a2'/></molecule>"},
        {"c.cml", "<cml></cml>"},
        {"c.cml", "<molecule>\n<atom id='a1' elementType='Zz' x3='0' y3='0' z3='0'/></molecule>"},
        {"c.cml", "<molecule>\n<atom id='a1' elementType='C'/></molecule>"},
        {"c.cml", "<molecule>\n<atom id='a1' elementType='C' x3='0' y3='0' z3='0' formalCharge='q'/></molecule>"},
        {"c.cml", "<molecule>\n<atom id='a1' elementType='C' x3='0' y3='0' z3='0' isotopeNumber='0'/></molecule>"},
        {"c.cml", "<molecule>\n<atom id='a1' elementType='C' x3='0' y3='0' z3='0'/>\n<atom id='a1' elementType='C' x3='1.5' y3='0' z3='0'/></molecule>"},
        {"c.cml", "<molecule>\n<atom id='a1' elementType='C' x3='0' y3='0' z3='0'/>\n<atom id='a2' elementType='C' x3='1.5' y3='0' z3='0'/>\n"
                  "<bond atomRefs2='a1 a2' order='Q'/></molecule>"},
        {"c.cml", "<molecule>\n<atom id='a1' elementType='C' x3='0' y3='0' z3='0'/>\n<bond atomRefs2='a1 a7' order='1'/></molecule>"},
        // CIF and mmCIF
        {"s.cif", blocks},
        {"s.cif", "data_x\n_cell_length_a 5\ndata_X\n_cell_length_a 6\n"},
        {"s.cif", "data_x\n_a 1\n_a 2\n"},
        {"s.cif", "data_x\n_cell_length_a 'open\n"},
        {"s.cif", "data_x\n_cell_length_a \"open\n"},
        {"s.cif", "data_x\n_a\n;text\n"},
        {"s.cif", "_cell_length_a 5\n"},
        {"s.cif", "data_x\nsave_\n_a 1\n"},
        {"s.cif", "data_x\nsave_f\n_a 1\nsave_\nsave_f\n_b 1\nsave_\n"},
        {"s.cif", "data_x\n_cell_length_a\n"},
        {"s.cif", "data_x\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\nNa1 0 0\nCl1 0.5\n"},
        {"s.cif", smallCif(operations, "Na1 Na 0 0 0\n")},
        {"s.cif", smallCif("loop_\n_symmetry_equiv_pos_as_xyz\n'x,y,w'\n", "Na1 Na 0 0 0\n")},
        {"s.cif", smallCif("_symmetry_space_group_name_H-M 'Q 9 9'\n", "Na1 Na 0 0 0\n")},
        {"s.cif", smallCif("", "Xx1 Qq 0 0 0\n")},
        {"s.cif", smallCif("", "Na1 Na ? 0 0\n")},
        {"s.cif", smallCif("", "A1 Na 0 0 0\nA2 Na 0.5 0 0\nA3 Na 0 0.5 0\nA4 Na 0 0 0.5\nA5 Na 0.5 0.5 0.5\n", 2)},
        {"s.cif", "data_x\n_cell_length_a 5\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nNa1 0 0 0\n"},
        {"s.cif", "data_x\n_cell_length_a 5\n"},
        {"t.cif", mmcif(mmcifAtom(1, "C", "CA", "0") + mmcifAtom(2, "C", "CB", "0.1"))},
        {"t.cif", mmcif(mmcifAtom(1, "C", "CA", "1e9"))},
        {"t.cif", mmcif(mmcifAtom(1, "Qq", "CA", "0"))},
    };
}

// What the student reads about the file in the current language: why it
// does not open, or for one that opens, its notes.
struct Reading {
    bool opened = false;
    std::string text;
    Message message;
};

Reading read(const Broken& b) {
    try {
        return {true, MoleculeFile::fromText(b.name, b.text).note(), {}};
    } catch (const MolfileError& e) {
        return {false, e.message.text(), e.message};
    }
}

// Whole words, as written ("atoms", "the"); "Atome", "atome" are other words.
std::set<std::string> words(const std::string& text) {
    std::set<std::string> out;
    std::string word;
    for (const char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) word += c;  // "isótopo"
        else if (!word.empty()) out.insert(std::exchange(word, {}));
    }
    return out;
}

std::vector<std::string> digitRuns(const std::string& text) {
    std::vector<std::string> out;
    std::string run;
    for (const char c : text + " ") {
        if (std::isdigit(static_cast<unsigned char>(c))) run += c;
        else if (!run.empty()) out.push_back(std::exchange(run, {}));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Every character inside the pseudo-language's marks (a line each for notes).
bool allMarked(const std::string& text) {
    int depth = 0;
    const std::string open = kPseudoOpen, close = kPseudoClose;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, open.size(), open) == 0) {
            ++depth;
            i += open.size();
        } else if (text.compare(i, close.size(), close) == 0) {
            if (--depth < 0) return false;
            i += close.size();
        } else {
            if (depth == 0 && text[i] != '\n') return false;
            ++i;
        }
    }
    return depth == 0;
}

struct ReaderLanguages : ::testing::Test {
    void TearDown() override { resetLanguage(); }
};

TEST_F(ReaderLanguages, EveryFaultOfEveryReaderIsInTheStudentsLanguageWithItsLineAndDetail) {
    // English words that none of the four languages uses.
    const std::set<std::string> english{"the", "file",    "line",  "holds", "has",   "is",     "not",   "bad",   "unknown",
                                        "must", "than",   "and",   "but",   "lists", "needs",  "atoms", "bonds", "bond",
                                        "of",   "with",   "there", "this",  "more",  "frame",  "stops", "Skipped",
                                        "empty", "record", "out",  "never", "ends",  "inside", "twice", "listed", "where",
                                        "duplicate", "unterminated", "expected", "header", "Wrong", "values", "without",
                                        "block", "field", "string", "found", "got", "value"};
    const std::vector<Broken> files = brokenFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Broken& b = files[i];
        resetLanguage();
        const Reading en = read(b);
        SCOPED_TRACE("file " + std::to_string(i) + ", " + b.name + ": " + en.text);
        if (en.text.empty()) {
            ADD_FAILURE() << "opened without a word";
            continue;
        }
        for (const LanguageInfo& language : kLanguages) {
            if (language.code == std::string(kSourceLanguage)) continue;
            ASSERT_TRUE(setLanguage(language.code, LanguageSource::chosen));
            const std::string text = read(b).text;
            SCOPED_TRACE(std::string(language.code) + ": " + text);
            EXPECT_NE(text, en.text);
            for (const std::string& w : words(text)) EXPECT_FALSE(english.count(w)) << "English \"" << w << "\"";
            EXPECT_EQ(digitRuns(text), digitRuns(en.text)) << "a line, count or value lost";
            // Put into words when read: the error made in English reads in this language.
            if (!en.opened) EXPECT_EQ(en.message.text(), text);
        }
        ASSERT_TRUE(setLanguage(kPseudoLanguage, LanguageSource::chosen));
        const std::string pseudo = read(b).text;
        EXPECT_TRUE(allMarked(pseudo)) << pseudo;
    }
}

// A file the reader cannot reach and a record past the file's end.
TEST_F(ReaderLanguages, FilesThatCannotBeReadAndRecordsThatAreNotThere) {
    const auto folder = std::filesystem::temp_directory_path();
    const auto faultOf = [](const auto& read) {
        try {
            read();
        } catch (const MolfileError& e) {
            return e.message;
        }
        return Message();
    };
    const Message faults[] = {
        faultOf([&] { MoleculeFile::read((folder / "no-such-file.xyz").string()); }),
        faultOf([&] { MoleculeFile::read(folder.string()); }),
        faultOf([] { MoleculeFile::fromText("w.xyz", "1\n\nO 0 0 0\n").record(4); }),
    };
    ASSERT_TRUE(setLanguage("de", LanguageSource::chosen));
    EXPECT_EQ(faults[0].text(), "no-such-file.xyz: diese Datei gibt es nicht");
    EXPECT_EQ(faults[1].text(), folder.filename().string() + ": das ist ein Ordner, keine Moleküldatei");
    EXPECT_EQ(faults[2].text(), "w.xyz: es gibt keinen Datensatz 5");
    ASSERT_TRUE(setLanguage(kPseudoLanguage, LanguageSource::chosen));
    for (const Message& m : faults) EXPECT_TRUE(allMarked(m.text())) << m.text();
}

}  // namespace
}  // namespace atomscope
