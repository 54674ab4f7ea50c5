#pragma once
// Geometry and materials that renderers draw. Meshes are immutable once built
// and shared between objects; the built-in primitives are unit shapes centred
// on the origin (sphere of radius 0.5, cylinder of radius 0.5 and height 1
// along y, cube of edge 1), sized by the object's scale.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace atomscope {

struct Mesh {
    // Lets a renderer draw a primitive its own way (e.g. spheres as impostors).
    enum class Shape { Custom, Sphere, Cylinder, Box };

    Shape shape = Shape::Custom;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;         // one per position, unit length
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
    std::vector<Color> colors;         // none, or one per position: multiplies the material's colour

    static std::shared_ptr<const Mesh> sphere();
    static std::shared_ptr<const Mesh> cylinder();
    static std::shared_ptr<const Mesh> box();
};

struct Material {
    std::string name;
    Color color;
    bool transparent = false;  // drawn after opaque objects, blended by color.a
};

using MeshPtr = std::shared_ptr<const Mesh>;
using MaterialPtr = std::shared_ptr<const Material>;

inline MaterialPtr makeMaterial(std::string name, Color color, bool transparent = false) {
    return std::make_shared<const Material>(Material{std::move(name), color, transparent});
}

}  // namespace atomscope
