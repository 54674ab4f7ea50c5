/*
 * Keeps whole copies of the molecule in a list with a position in it: recording writes after that
 * position, while undo and redo move it and hand back a copy. Comparing molecules decides whether
 * a record adds a step or just updates the selection.
 */
#include "builder/build_history.h"

#include <glm/geometric.hpp>

namespace atomscope {

bool sameMolecule(const Molecule& a, const Molecule& b) {
    if (a.atoms.size() != b.atoms.size() || a.bonds.size() != b.bonds.size()) return false;
    for (std::size_t i = 0; i < a.atoms.size(); ++i) {
        const MoleculeAtom &p = a.atoms[i], &q = b.atoms[i];
        // Centring the molecule after a change moves it by rounding errors only.
        if (p.element != q.element || glm::length(p.position - q.position) > 1e-4f || p.charge != q.charge ||
            p.radical != q.radical ||
            p.isotope != q.isotope)
            return false;
    }
    for (std::size_t i = 0; i < a.bonds.size(); ++i) {
        const MoleculeBond &p = a.bonds[i], &q = b.bonds[i];
        if (p.from != q.from || p.to != q.to || p.order != q.order) return false;
    }
    return true;
}

void BuildHistory::record(const BuildState& state) {
    if (!states_.empty() && sameMolecule(states_[at_].molecule, state.molecule)) {
        states_[at_].selected = state.selected;
        return;
    }
    // With steps A, B, C and one undo, the position is at B; recording D erases C and leaves A, B,
    // D.
    if (!states_.empty()) states_.erase(states_.begin() + static_cast<long>(at_) + 1, states_.end());
    states_.push_back(state);
    if (states_.size() > kMaxSteps) states_.erase(states_.begin());
    // Set after the trimming: when 201 steps shrink to 200, the last index is 199.
    at_ = states_.size() - 1;
}

std::optional<BuildState> BuildHistory::undo() {
    if (!canUndo()) return std::nullopt;
    return states_[--at_];
}

std::optional<BuildState> BuildHistory::redo() {
    if (!canRedo()) return std::nullopt;
    return states_[++at_];
}

BuildState BuildHistory::current() const { return states_.empty() ? BuildState{} : states_[at_]; }

}  // namespace atomscope
