#include "content/isosurface.h"

#include <limits>
#include <utility>

namespace atomscope {

namespace {

// Cell corners are numbered by their offset bits: bit 0 = +x, bit 1 = +y,
// bit 2 = +z. Each face lists its corners counter-clockwise seen from outside
// the cell.
constexpr int kFaces[6][4] = {
    {0, 4, 6, 2}, {1, 3, 7, 5},  // x = 0, x = 1
    {0, 1, 5, 4}, {2, 6, 7, 3},  // y = 0, y = 1
    {0, 2, 3, 1}, {4, 5, 7, 6},  // z = 0, z = 1
};

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

int axisOf(int a, int b) { return (a ^ b) == 1 ? 0 : (a ^ b) == 2 ? 1 : 2; }

// The cell's twelve edges as 0..11: axis * 4 + the lower corner's other two bits.
int localEdge(int a, int b) {
    const int axis = axisOf(a, b), low = a & b;
    const int rest = axis == 0 ? low >> 1 : axis == 1 ? (low & 1) | (low >> 2) << 1 : low & 3;
    return axis * 4 + rest;
}

// Marching cubes without case tables: on every face the level crossings are
// joined in pairs into directed segments, each with the region above the
// level on its right seen from outside the cell. The segments chain into
// loops, each filled with triangles. A face with all four edges crossed is
// resolved by its mean value, which depends on the face alone, so both cells
// sharing it cut it the same way and the surface closes up.
class Extractor {
public:
    Extractor(const ScalarGrid& grid, double level)
        : grid_(grid), level_(level), above_(grid.values.size()), edgeVertex_(grid.values.size() * 3, kNone) {
        for (std::size_t n = 0; n < above_.size(); ++n) above_[n] = grid.values[n] > level;
        const std::size_t row = static_cast<std::size_t>(grid.nodes.x);
        const std::size_t slab = row * static_cast<std::size_t>(grid.nodes.y);
        for (int c = 0; c < 8; ++c) cornerOffset_[c] = (c & 1) + ((c >> 1) & 1) * row + ((c >> 2) & 1) * slab;
    }

    TriangleMesh run() {
        for (int k = 0; k + 1 < grid_.nodes.z; ++k)
            for (int j = 0; j + 1 < grid_.nodes.y; ++j)
                for (int i = 0; i + 1 < grid_.nodes.x; ++i) cell(i, j, k);
        return std::move(mesh_);
    }

private:
    void cell(int i, int j, int k) {
        const std::size_t base = grid_.index(i, j, k);
        int above = 0;
        for (int c = 0; c < 8; ++c) above |= above_[base + cornerOffset_[c]] << c;
        if (above == 0 || above == 0xff) return;
        double value[8];
        for (int c = 0; c < 8; ++c) value[c] = grid_.values[base + cornerOffset_[c]];
        const auto isAbove = [&](int c) { return (above >> c & 1) != 0; };

        // next[e]: the crossing that follows the one on edge e around its loop.
        int next[12];
        int corner[12];    // per edge, its lower corner
        int faceMask[12];  // per edge, the two faces it borders
        for (int e = 0; e < 12; ++e) next[e] = -1, faceMask[e] = 0;
        for (int f = 0; f < 6; ++f) {
            const int* face = kFaces[f];
            struct Crossing {
                int edge;
                bool entering;  // from below to above, walking counter-clockwise
            } crossings[4];
            int n = 0;
            double mean = 0;
            for (int t = 0; t < 4; ++t) {
                const int a = face[t], b = face[(t + 1) % 4];
                mean += value[a] / 4;
                if (isAbove(a) == isAbove(b)) continue;
                const int e = localEdge(a, b);
                corner[e] = a & b;
                faceMask[e] |= 1 << f;
                crossings[n++] = {e, isAbove(b)};
            }
            // Each entering crossing leads to the next leaving one, which
            // keeps the above-level corners apart; on a saddle whose middle
            // lies above the level, to the previous one, which joins them.
            const int step = n == 4 && mean > level_ ? 3 : 1;
            for (int t = 0; t < n; ++t)
                if (crossings[t].entering) next[crossings[t].edge] = crossings[(t + step) % n].edge;
        }

        bool used[12] = {};
        for (int start = 0; start < 12; ++start) {
            if (next[start] < 0 || used[start]) continue;
            int edges[12];
            std::uint32_t loop[12];
            int n = 0;
            for (int e = start; !used[e]; e = next[e]) {
                used[e] = true;
                edges[n] = e;
                loop[n++] = vertex(i, j, k, corner[e], e / 4, value);
            }
            triangulate(loop, edges, faceMask, n);
        }
    }

    // Fans a loop out from a vertex of it whose diagonals all run through the
    // cell's inside. A diagonal between two crossings on one face would lie
    // in that face, where the neighbouring cell may draw it too; when every
    // vertex has such a diagonal, the loop fans out from a new vertex at its
    // middle instead.
    void triangulate(const std::uint32_t* loop, const int* edges, const int* faceMask, int n) {
        for (int apex = 0; apex < n; ++apex) {
            bool inside = true;
            for (int d = 2; d + 1 < n; ++d)
                inside = inside && (faceMask[edges[apex]] & faceMask[edges[(apex + d) % n]]) == 0;
            if (!inside) continue;
            for (int d = 1; d + 1 < n; ++d)
                mesh_.indices.insert(mesh_.indices.end(), {loop[apex], loop[(apex + d) % n], loop[(apex + d + 1) % n]});
            return;
        }
        glm::dvec3 middle(0.0);
        for (int t = 0; t < n; ++t) middle += mesh_.positions[loop[t]] / static_cast<double>(n);
        const auto centre = static_cast<std::uint32_t>(mesh_.positions.size());
        mesh_.positions.push_back(middle);
        for (int t = 0; t < n; ++t) mesh_.indices.insert(mesh_.indices.end(), {centre, loop[t], loop[(t + 1) % n]});
    }

    // The crossing on the cell edge from corner `low` along `axis`, shared
    // with the other cells around that grid edge.
    std::uint32_t vertex(int i, int j, int k, int low, int axis, const double* value) {
        const int ci = i + (low & 1), cj = j + ((low >> 1) & 1), ck = k + ((low >> 2) & 1);
        std::uint32_t& slot = edgeVertex_[grid_.index(ci, cj, ck) * 3 + static_cast<std::size_t>(axis)];
        if (slot == kNone) {
            const double a = value[low], b = value[low | 1 << axis];
            glm::dvec3 p = grid_.position(ci, cj, ck);
            p[axis] += grid_.spacing * (level_ - a) / (b - a);
            slot = static_cast<std::uint32_t>(mesh_.positions.size());
            mesh_.positions.push_back(p);
        }
        return slot;
    }

    const ScalarGrid& grid_;
    double level_;
    std::vector<std::uint8_t> above_;        // per node: value > level
    std::size_t cornerOffset_[8];            // node index step from a cell's corner 0
    std::vector<std::uint32_t> edgeVertex_;  // per node and axis of the grid edge leaving it
    TriangleMesh mesh_;
};

}  // namespace

TriangleMesh extractIsosurface(const ScalarGrid& grid, double level) { return Extractor(grid, level).run(); }

}  // namespace atomscope
