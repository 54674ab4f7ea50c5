#pragma once
// Level surfaces of a sampled scalar field, by marching cubes. Neighbouring
// cells cut their common face the same way, so the surface has no cracks and
// every mesh edge is shared by exactly two triangles wherever the region above
// the level stays clear of the grid's boundary.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace atomscope {

// Field values at the nodes of a grid of cubic cells, x varying fastest.
struct ScalarGrid {
    glm::dvec3 origin{0.0};  // position of node (0, 0, 0)
    double spacing = 1.0;
    glm::ivec3 nodes{0};  // per axis
    std::vector<double> values;

    std::size_t index(int i, int j, int k) const {
        return (static_cast<std::size_t>(k) * nodes.y + static_cast<std::size_t>(j)) * nodes.x +
               static_cast<std::size_t>(i);
    }
    double at(int i, int j, int k) const { return values[index(i, j, k)]; }
    glm::dvec3 position(int i, int j, int k) const { return origin + spacing * glm::dvec3(i, j, k); }
};

struct TriangleMesh {
    std::vector<glm::dvec3> positions;
    std::vector<std::uint32_t> indices;  // cross(b - a, c - a) points toward lower field values
};

// The surface field = level around the region where field > level, in the
// grid's own frame. Vertices are shared between the triangles that meet at them.
TriangleMesh extractIsosurface(const ScalarGrid& grid, double level);

}  // namespace atomscope
