#pragma once
// Molecule files that users bring: MDL molfiles and SDF (V2000 and V3000),
// XYZ and PDB. A file is read whole and checked before anything is shown;
// each error names the file, the line where it applies and what is wrong.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/molecule.h"

namespace atomscope {

// Cif is a small molecule's crystal, Mmcif a macromolecule's file.
enum class MoleculeFormat { Mdl, Xyz, Pdb, Mmcif, Cif, Mol2, Cml };

// Files larger than this are refused before they are read.
inline constexpr std::uintmax_t kMaxMoleculeFileBytes = 64u << 20;

// The frames of a file are kept as their atoms' positions (three floats an
// atom); frames past this much memory are left out, and the file's note says so.
inline constexpr std::size_t kMaxFrameBytes = 64u << 20;

// No two atoms of a molecule come closer than this (the shortest bond, that
// of H2, is 0.74 Å); a file with such atoms is refused.
inline constexpr float kMinAtomDistance = 0.4f;

// The format a file's name says by its extension (.mol, .sdf, .sd, .mdl,
// .mol2, .cml, .xyz, .pdb, .ent, .cif, .mmcif, any case, each also with .gz after it);
// none for any other name. A ".cif" file may hold either kind of CIF:
// guessFormat tells them apart.
std::optional<MoleculeFormat> formatOfName(const std::string& fileName);

// The formats read, as the messages list them: "MOL, SDF, MOL2, …".
std::string readableFormats();

// The format a file's name says, else the one its text looks like; none for
// a text in no format this app reads.
std::optional<MoleculeFormat> guessFormat(const std::string& fileName, std::string_view text);

// One molecule file, its records parsed when asked for: an SDF or MOL2 file
// holds several molecules, every other file one (an XYZ file's first frame, a
// PDB or mmCIF file's first model, a CIF file's crystal).
class MoleculeFile {
public:
    // Reads a file from disk; throws MolfileError for a file that is not
    // there, a directory, an empty or oversized file, binary data, or a
    // first record that cannot be read. A byte-order mark is skipped and
    // line ends may be "\n", "\r\n" or "\r" alone.
    static MoleculeFile read(const std::string& path);
    // The same for a file's text (a dropped or uploaded file); `name` is
    // the file's name, shown in messages and used to tell the format.
    static MoleculeFile fromText(std::string name, std::string text);
    // Throws the MolfileError of a file of which only a part could be read
    // (from disk, or an upload that stopped arriving).
    [[noreturn]] static void cutShort(const std::string& name);

    const std::string& name() const { return name_; }
    MoleculeFormat format() const { return format_; }
    int recordCount() const { return static_cast<int>(records_.size()); }
    // What reading the file left out that a user should know ("Skipped 3
    // empty records"), a line each, in the current language; empty when
    // nothing was.
    std::string note() const;
    // Record `index` (from 0); throws MolfileError when it cannot be read.
    // Every atom has a known element and finite coordinates, every bond
    // names two different atoms of the record, and there is at least one atom.
    Molecule record(int index) const;

    // An XYZ file's frames (one per count line) or a PDB file's models: each
    // lists the first record's atoms in their order, only their positions
    // differ. Every other file has one frame. A frame whose atoms differ from
    // the first's, or that cannot be read, ends the frames; the note names it.
    int frameCount() const { return frameCount_; }
    // Moves the atoms of `first` (what record(0) gave) to frame `index`.
    void poseFrame(Molecule& first, int index) const;

private:
    void readFrames(const Molecule& first);
    struct Span {
        std::size_t begin, end;
        int firstLine;
    };
    std::string name_;
    std::string text_;
    std::vector<Message> notes_;
    MoleculeFormat format_ = MoleculeFormat::Mdl;
    std::vector<Span> records_;
    int frameCount_ = 1;
    std::vector<float> framePositions_;  // every frame's, three floats an atom (none for a file of one frame)
    // The first record as opening the file read it, handed to the first
    // record(0) rather than read twice (a large file's bonds take longer to
    // find than its atoms to read); a later record(0) reads it again.
    mutable std::optional<Molecule> first_;
};

// The readers behind MoleculeFile, each for one format's text.
Molecule parseXyz(std::string_view text, const std::string& source);
Molecule parsePdb(std::string_view text, const std::string& source);

// Adds a single bond between two atoms closer than the sum of their covalent
// radii plus `tolerance` ångström, as viewers do for files that list no
// bonds; bonds already there stay. The closest pairs (against their radii)
// are bonded first, and no atom gets more bonds than maxNeighbours() allows;
// a hydrogen gets one and a carbon four at most, listed bonds counted.
// Stops at the first two atoms closer than kMinAtomDistance and returns them
// (no bonds added then): such a file is no molecule. Grows with the number
// of atoms, not its square, however the atoms lie.
std::optional<std::pair<int, int>> perceiveBonds(Molecule& m, float tolerance = 0.45f);

}  // namespace atomscope
