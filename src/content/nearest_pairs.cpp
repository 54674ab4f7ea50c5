#include "content/nearest_pairs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <unordered_map>

#include "content/molecule_files.h"

namespace atomscope {

NearPairs nearestPairs(const std::vector<Vec3>& positions, const std::vector<float>& radii, float margin,
                       const std::function<int(int)>& offers, TooClose tooClose) {
    NearPairs out;
    const std::size_t n = std::min(positions.size(), radii.size());
    if (n < 2) return out;
    // Cells as wide as the longest pair: an atom's partners lie in its own
    // cell and the 26 around it. Atoms sorted by cell, each cell a run of them.
    const float cell = 2.0f * *std::max_element(radii.begin(), radii.begin() + static_cast<std::ptrdiff_t>(n)) + margin;
    const auto cellOf = [&](Vec3 p) { return glm::ivec3(glm::floor(p / cell)); };
    const auto cellKey = [](glm::ivec3 c) {
        return (static_cast<std::uint64_t>(c.x & 0x1FFFFF) << 42) | (static_cast<std::uint64_t>(c.y & 0x1FFFFF) << 21) |
               static_cast<std::uint64_t>(c.z & 0x1FFFFF);
    };
    std::vector<std::pair<std::uint64_t, int>> byCell(n);
    for (std::size_t i = 0; i < n; ++i) byCell[i] = {cellKey(cellOf(positions[i])), static_cast<int>(i)};
    std::sort(byCell.begin(), byCell.end());
    std::unordered_map<std::uint64_t, std::pair<std::size_t, std::size_t>> cells;
    cells.reserve(n);
    for (std::size_t k = 0; k < n;) {
        std::size_t end = k;
        while (end < n && byCell[end].first == byCell[k].first) ++end;
        cells.emplace(byCell[k].first, std::make_pair(k, end));
        k = end;
    }
    // Since no two atoms come closer than kMinAtomDistance, a cell holds a
    // bounded number of atoms, so the work per atom is bounded too; a file
    // whose atoms crowd a cell meets such a pair at its first crowded atom.
    const auto closer = [](const NearPair& x, const NearPair& y) { return std::tie(x.excess, x.a, x.b) < std::tie(y.excess, y.a, y.b); };
    std::vector<NearPair> near;
    const float tooCloseSquared = kMinAtomDistance * kMinAtomDistance;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 p = positions[i];
        const glm::ivec3 c = cellOf(p);
        near.clear();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    const auto it = cells.find(cellKey(c + glm::ivec3(dx, dy, dz)));
                    if (it == cells.end()) continue;
                    for (std::size_t k = it->second.first; k < it->second.second; ++k) {
                        const int j = byCell[k].second;
                        if (static_cast<std::size_t>(j) == i) continue;
                        const Vec3 d = positions[static_cast<std::size_t>(j)] - p;
                        const float d2 = glm::dot(d, d);
                        const int a = std::min(static_cast<int>(i), j), b = std::max(static_cast<int>(i), j);
                        if (d2 < tooCloseSquared) {
                            if (tooClose == TooClose::Skip) continue;
                            return {{}, std::make_pair(a, b)};
                        }
                        const float sum = radii[i] + radii[static_cast<std::size_t>(j)];
                        if (d2 > (sum + margin) * (sum + margin)) continue;
                        near.push_back({std::sqrt(d2) - sum, a, b});
                    }
                }
        const auto keep = static_cast<std::size_t>(std::max(0, offers(static_cast<int>(i))));
        if (near.size() > keep) {
            std::nth_element(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(keep), near.end(), closer);
            near.resize(keep);
        }
        out.pairs.insert(out.pairs.end(), near.begin(), near.end());
    }
    std::sort(out.pairs.begin(), out.pairs.end(), closer);  // a pair offered by both its atoms comes twice, side by side
    out.pairs.erase(std::unique(out.pairs.begin(), out.pairs.end(), [](const NearPair& x, const NearPair& y) { return x.a == y.a && x.b == y.b; }),
                    out.pairs.end());
    return out;
}

}  // namespace atomscope
