/*
 * Splits the atoms into bonded pieces once, in the constructor, and works out in-between positions
 * from them on demand. The constructor walks the kept bonds and stores for each piece its two
 * centres, its rotation from bestTurn and what that rotation leaves unexplained for each atom.
 * at() only reads this state, so it may be called for t in any sequence. bestTurn builds a 4x4
 * matrix and takes its rotation from topEigenvector, whose four numbers are a quaternion in the
 * order w, x, y, z.
 */
#include "content/reaction_path.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace atomscope {

namespace {

using Mat4d = std::array<std::array<double, 4>, 4>;

// The eigenvector of the largest eigenvalue of a symmetric 4x4 matrix, by
// Jacobi rotations.
std::array<double, 4> topEigenvector(Mat4d a) {
    Mat4d v{};
    for (int i = 0; i < 4; ++i) v[i][i] = 1.0;
    for (int sweep = 0; sweep < 60; ++sweep) {
        double off = 0.0;
        for (int p = 0; p < 4; ++p)
            for (int q = p + 1; q < 4; ++q) off += a[p][q] * a[p][q];
        // The sum of squares above the diagonal shrinks with the sweeps; the sweep limit ends the
        // loop even when NaN input keeps this test false.
        if (off < 1e-24) break;
        for (int p = 0; p < 4; ++p)
            for (int q = p + 1; q < 4; ++q) {
                // An entry this small needs no rotation, and a zero would be divided by in theta.
                if (std::abs(a[p][q]) < 1e-18) continue;
                const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
                // The smaller root of t² + 2θt − 1 = 0, which keeps the rotation within 45°. Equal
                // diagonal entries give θ = 0, t = 1 and c = s = 0.707.
                const double t = (theta >= 0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
                for (int k = 0; k < 4; ++k) {  // a = a * J
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < 4; ++k) {  // a = J^T * a
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                for (int k = 0; k < 4; ++k) {  // v = v * J
                    const double vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
    }
    // The diagonal now holds the eigenvalues, and column i of v belongs to a[i][i]. Ties keep the
    // lowest index, so an all-zero matrix (coinciding points) yields (1, 0, 0, 0), no rotation.
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (a[i][i] > a[best][best]) best = i;
    return {v[0][best], v[1][best], v[2][best], v[3][best]};
}

Vec3 centreOf(const std::vector<Vec3>& points, const std::vector<int>& atoms) {
    Vec3 sum(0.0f);
    for (int i : atoms) sum += points[static_cast<std::size_t>(i)];
    return sum / static_cast<float>(std::max<std::size_t>(1, atoms.size()));
}

}  // namespace

Quat bestTurn(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    // Horn's quaternion method: the turn is the top eigenvector of a 4x4
    // matrix built from the cross-covariance of the centred points.
    const std::size_t n = std::min(a.size(), b.size());
    if (n < 2) return Quat(1, 0, 0, 0);
    glm::dvec3 ca(0.0), cb(0.0);
    for (std::size_t i = 0; i < n; ++i) {
        ca += glm::dvec3(a[i]);
        cb += glm::dvec3(b[i]);
    }
    ca /= static_cast<double>(n);
    cb /= static_cast<double>(n);
    double s[3][3] = {};
    for (std::size_t i = 0; i < n; ++i) {
        const glm::dvec3 p = glm::dvec3(a[i]) - ca, q = glm::dvec3(b[i]) - cb;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) s[r][c] += p[r] * q[c];
    }
    const double xx = s[0][0], xy = s[0][1], xz = s[0][2], yx = s[1][0], yy = s[1][1], yz = s[1][2], zx = s[2][0],
                 zy = s[2][1], zz = s[2][2];
    // For example, points at ±x and ±y turned a quarter round z give xy = 2 and yx = −2, so the
    // corner entry is 4, the diagonal is 0 and the top eigenvector is (0.707, 0, 0, 0.707): w =
    // cos 45°, z = sin 45°.
    const Mat4d m{{{xx + yy + zz, yz - zy, zx - xz, xy - yx},
                   {yz - zy, xx - yy - zz, xy + yx, zx + xz},
                   {zx - xz, xy + yx, -xx + yy - zz, yz + zy},
                   {xy - yx, zx + xz, yz + zy, -xx - yy + zz}}};
    auto e = topEigenvector(m);
    if (e[0] < 0)  // the shorter way round
        for (double& x : e) x = -x;
    const Quat q(static_cast<float>(e[0]), static_cast<float>(e[1]), static_cast<float>(e[2]), static_cast<float>(e[3]));
    const float len = glm::length(q);
    // A NaN coordinate carries through to this length and ends as no rotation.
    return len > 1e-6f && std::isfinite(len) ? q / len : Quat(1, 0, 0, 0);
}

ReactionPath::ReactionPath(std::vector<Vec3> from, std::vector<Vec3> to, const std::vector<std::pair<int, int>>& kept)
    : from_(std::move(from)), to_(std::move(to)) {
    const std::size_t n = std::min(from_.size(), to_.size());
    // Both lists are cut to the shorter one, so every index below n is valid in either.
    from_.resize(n);
    to_.resize(n);
    std::vector<std::vector<int>> neighbours(n);
    for (const auto& [a, b] : kept) {
        if (a < 0 || b < 0 || static_cast<std::size_t>(a) >= n || static_cast<std::size_t>(b) >= n || a == b) continue;
        neighbours[static_cast<std::size_t>(a)].push_back(b);
        neighbours[static_cast<std::size_t>(b)].push_back(a);
    }
    std::vector<bool> seen(n, false);
    // An atom without kept bonds becomes a piece of its own, with no turn and no change, and so
    // travels in a straight line.
    for (std::size_t start = 0; start < n; ++start) {
        if (seen[start]) continue;
        Piece piece;
        // A breadth-first walk gives the piece's atoms and its tree at once.
        seen[start] = true;
        piece.atoms.push_back(static_cast<int>(start));
        // The atom list is also the queue and grows during the loop, hence the index. Bonds 0-1,
        // 1-2 and 0-2 give the tree (0,1), (0,2); the ring-closing bond 1-2 stays out of it, so
        // at() does not set its length.
        for (std::size_t head = 0; head < piece.atoms.size(); ++head) {
            const int atom = piece.atoms[head];
            for (int next : neighbours[static_cast<std::size_t>(atom)]) {
                if (seen[static_cast<std::size_t>(next)]) continue;
                seen[static_cast<std::size_t>(next)] = true;
                piece.atoms.push_back(next);
                piece.tree.emplace_back(atom, next);
            }
        }
        piece.fromCentre = centreOf(from_, piece.atoms);
        piece.toCentre = centreOf(to_, piece.atoms);
        std::vector<Vec3> a, b;
        for (int i : piece.atoms) {
            a.push_back(from_[static_cast<std::size_t>(i)]);
            b.push_back(to_[static_cast<std::size_t>(i)]);
        }
        piece.turn = bestTurn(a, b);
        const Quat back = glm::inverse(piece.turn);
        // Undoing the turn on the new shape and subtracting the old one leaves the deformation
        // alone: zero for a piece that moved rigidly.
        for (std::size_t k = 0; k < a.size(); ++k)
            piece.change.push_back(back * (b[k] - piece.toCentre) - (a[k] - piece.fromCentre));
        pieces_.push_back(std::move(piece));
    }
}

std::vector<Vec3> ReactionPath::at(float t) const {
    // std::clamp lets NaN through, so it is replaced first; either infinity becomes 0 here too.
    if (!std::isfinite(t)) t = 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    if (t == 0.0f) return from_;
    if (t == 1.0f) return to_;
    std::vector<Vec3> raw(from_.size()), out(from_.size());
    for (const Piece& piece : pieces_) {
        const Quat turn = glm::slerp(Quat(1, 0, 0, 0), piece.turn, t);
        const Vec3 centre = glm::mix(piece.fromCentre, piece.toCentre, t);
        for (std::size_t k = 0; k < piece.atoms.size(); ++k) {
            const auto i = static_cast<std::size_t>(piece.atoms[k]);
            // The deformation is added before turning because it is stored in the old frame; at t
            // = 1 this sum would land on the new position.
            raw[i] = centre + turn * (from_[i] - piece.fromCentre + t * piece.change[k]);
        }
        // Each bond of the tree takes a length between its two ends'; the
        // atoms beyond it move with it. The root stays where the turn put it.
        const auto root = static_cast<std::size_t>(piece.atoms.front());
        out[root] = raw[root];
        // Parents come first, so out[p] is final when its child is placed. A bond of 1.5 that
        // becomes 2.0 should measure 1.75 at t = 0.5; if the raw distance is 1.4, d is stretched
        // by 1.25.
        for (const auto& [parentAtom, childAtom] : piece.tree) {
            const auto p = static_cast<std::size_t>(parentAtom), c = static_cast<std::size_t>(childAtom);
            const Vec3 d = raw[c] - raw[p];
            const float length = glm::mix(glm::distance(from_[p], from_[c]), glm::distance(to_[p], to_[c]), t);
            const float now = glm::length(d);
            out[c] = out[p] + (now > 1e-6f ? d * (length / now) : d);
        }
    }
    return out;
}

}  // namespace atomscope
