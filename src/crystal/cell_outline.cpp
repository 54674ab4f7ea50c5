/*
 * Builds sticks as stretched cylinder objects under a given root; the cell's edges are such sticks
 * too.
 */
#include "crystal/cell_outline.h"

#include <glm/gtx/quaternion.hpp>

#include "platform/renderer.h"

namespace atomscope {

void addStick(Screen& screen, Object& root, Vec3 a, Vec3 b, float radius, const MaterialPtr& material, const char* name) {
    Object& o = screen.create(name, &root);
    o.setLocalPosition((a + b) * 0.5f);
    // The scale below puts the length on y, so y is turned onto b - a; a and b must differ, or
    // normalize divides by zero.
    o.setLocalRotation(glm::rotation(Vec3(0, 1, 0), glm::normalize(b - a)));
    o.setLocalScale({2 * radius, glm::length(b - a), 2 * radius});
    o.add<MeshRenderer>(Mesh::cylinder(), material);
}

void addCellEdges(Screen& screen, Object& root, Vec3 origin, Vec3 a, Vec3 b, Vec3 c, const MaterialPtr& material) {
    const Vec3 axes[3] = {a, b, c};
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i <= 1; ++i)
            for (int j = 0; j <= 1; ++j) {
                // i and j pick four parallel edges per axis: axis 2 starts at origin + i*a + j*b
                // and runs along c.
                const Vec3 from = origin + static_cast<float>(i) * axes[(axis + 1) % 3] + static_cast<float>(j) * axes[(axis + 2) % 3];
                addStick(screen, root, from, from + axes[axis], 0.04f, material, "cell edge");
            }
}

MaterialPtr cellEdgeMaterial() { return makeMaterial("cell edge", {0.85f, 0.87f, 0.90f, 1}); }

}  // namespace atomscope
