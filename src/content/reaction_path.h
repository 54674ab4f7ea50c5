#pragma once
// The way atoms travel from one step of a mechanism to the next. A straight
// line from old place to new would squeeze bonds and, where a group turns,
// carry atoms through one another; instead the atoms are split into the
// pieces held together by the bonds both steps share, each piece turns and
// moves as a rigid body (the turn that best lays it on its new place), its
// change of shape is added on gradually in its own turning frame, and each
// bond of the piece keeps a length between its two ends' lengths.
#include <utility>
#include <vector>

#include "platform/math.h"

namespace atomscope {

class ReactionPath {
public:
    ReactionPath() = default;
    // `from` and `to` list the same atoms in the same order; `kept` are the
    // bonds (atom index pairs) present in both steps.
    ReactionPath(std::vector<Vec3> from, std::vector<Vec3> to, const std::vector<std::pair<int, int>>& kept);

    // The atoms' places at `t` from 0 (`from` exactly) to 1 (`to` exactly);
    // t is clamped to that range.
    std::vector<Vec3> at(float t) const;
    std::size_t size() const { return from_.size(); }

private:
    struct Piece {
        std::vector<int> atoms;
        Vec3 fromCentre{0.0f}, toCentre{0.0f};
        Quat turn{1, 0, 0, 0};        // from the piece's old orientation to its new
        std::vector<Vec3> change;     // per atom: the change of shape, in the old frame
        // The bonds of a tree through the piece, parents before children.
        std::vector<std::pair<int, int>> tree;
    };
    std::vector<Vec3> from_, to_;
    std::vector<Piece> pieces_;
};

// The rotation that best lays the points `a` (about their centre) onto the
// points `b` (about theirs), in the least-squares sense.
Quat bestTurn(const std::vector<Vec3>& a, const std::vector<Vec3>& b);

}  // namespace atomscope
