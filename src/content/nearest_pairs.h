#pragma once
// The pairs of atoms near enough to touch, as bond perception and a
// crystal's contacts both need them: every pair closer than the sum of the
// two atoms' radii and a margin, found in a grid of cells as wide as the
// longest such pair, so the work grows with the number of atoms, not its
// square, however they lie.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace atomscope {

struct NearPair {
    float excess;  // distance − (radius a + radius b), ångström
    int a, b;      // a < b
};

struct NearPairs {
    // Closest first (by excess, then a, then b), each pair once.
    std::vector<NearPair> pairs;
    // Two atoms closer than kMinAtomDistance, where the search was told to
    // stop at them (no pairs then).
    std::optional<std::pair<int, int>> tooClose;
};

// What a pair closer than kMinAtomDistance does: it is left out, or it ends
// the search.
enum class TooClose { Skip, Stop };

// The pairs of `positions` within their `radii`'s sum plus `margin`; each
// atom offers only its `offers(atom)` nearest, so a crowded file keeps the
// list (and memory) to a few per atom.
NearPairs nearestPairs(const std::vector<Vec3>& positions, const std::vector<float>& radii, float margin,
                       const std::function<int(int)>& offers, TooClose tooClose);

}  // namespace atomscope
