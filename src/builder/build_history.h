#pragma once
// The builder's Undo and Redo: the molecule after every change, kept as a
// whole (a snapshot), with the atom selected then. Kept in the engine's
// run-long store with the rest of the builder's session, so the molecule
// outlives the screen: a student who leaves the builder and comes back
// finds it as it was, until the app closes.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "content/molecule.h"
#include "platform/engine.h"

namespace atomscope {

struct BuildState {
    Molecule molecule;
    int selected = -1;
};

// The same atoms (element, place within 0.0001 Å, charge) and bonds, in the
// same order.
bool sameMolecule(const Molecule& a, const Molecule& b);

class BuildHistory {
public:
    // Steps kept; the oldest go first. A step of the builder's 100 atoms at
    // most is about 7 kB, so the history stays under 1.5 MB.
    static constexpr std::size_t kMaxSteps = 200;

    bool empty() const { return states_.empty(); }
    // Records the state after a change. A state whose molecule is the one
    // shown (a new selection, a refusal) replaces it rather than adding a
    // step; a new step drops the steps that Undo had gone back over.
    void record(const BuildState& state);
    bool canUndo() const { return at_ > 0; }
    bool canRedo() const { return at_ + 1 < states_.size(); }
    // The state to show after the step back or forward; none when there is
    // nowhere to go.
    std::optional<BuildState> undo();
    std::optional<BuildState> redo();
    // The state shown now; the empty molecule before any record.
    BuildState current() const;

private:
    std::vector<BuildState> states_;
    std::size_t at_ = 0;
};

// What the builder keeps while the app runs.
struct BuilderSession {
    BuildHistory history;
    std::string element = "C";        // the element chosen
    std::optional<UserFile> saved;    // the file saved last
};

}  // namespace atomscope
