#pragma once
// Appearance and hit shapes of 3D objects.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/mesh.h"
#include "platform/object.h"

namespace atomscope {

class MeshRenderer : public Attachment {
public:
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh_(std::move(mesh)), material_(std::move(material)) {}
    const MeshPtr& mesh() const { return mesh_; }
    const MaterialPtr& material() const { return material_; }
    void setMaterial(MaterialPtr material);
    std::unique_ptr<Attachment> clone() const override { return std::make_unique<MeshRenderer>(mesh_, material_); }

private:
    MeshPtr mesh_;
    MaterialPtr material_;
};

// A hit shape in the object's own space; world placement and scale apply.
struct Collider : Attachment {
    enum class Shape { Sphere, Box, Capsule };
    Shape shape = Shape::Sphere;
    Vec3 center{0.0f};
    float radius = 0.5f;    // sphere, capsule
    Vec3 size{1.0f};        // box edge lengths
    float height = 2.0f;    // capsule, end to end along `axis`
    int axis = 1;           // capsule: 0 = x, 1 = y, 2 = z

    static Collider sphere(float radius = 0.5f) { Collider c; c.radius = radius; return c; }
    static Collider box(Vec3 size = Vec3(1.0f)) { Collider c; c.shape = Shape::Box; c.size = size; return c; }
    static Collider capsule(float radius, float height, int axis = 1) {
        Collider c; c.shape = Shape::Capsule; c.radius = radius; c.height = height; c.axis = axis; return c;
    }
    std::unique_ptr<Attachment> clone() const override;
    // Distance along the ray to the first hit, if any (direction need not be unit).
    std::optional<float> intersect(const Ray& ray) const;
};

// Many opaque spheres and sticks drawn and hit as one object, in flat arrays
// of the object's own space: a large molecule's atoms and bonds, a few dozen
// bytes each where an object each would take a kilobyte and more. Shapes
// are ray-cast impostors as for the built-in meshes; colours are RGBA, 8 bits
// a channel (packColor).
struct ImpostorBatch : Attachment {
    struct Sphere {
        Vec3 centre{0.0f};
        float radius = 0.5f;
        std::uint32_t color = 0;
    };
    // A stick from a to b, its half at a in colorA, the other in colorB.
    struct Stick {
        Vec3 a{0.0f}, b{0.0f};
        float radius = 0.1f;
        std::uint32_t colorA = 0, colorB = 0;
    };
    std::vector<Sphere> spheres;
    std::vector<Stick> sticks;

    // The box around every shape (centre and half size, in the object's
    // space); worked out again by update() after the arrays change.
    Vec3 boundsCentre{0.0f}, boundsHalf{0.0f};
    void update();

    // What a ray in world space hits first: a sphere (its index), or a stick
    // (sphere -1); the distance as Collider::intersect gives it.
    struct Part {
        int sphere = -1;
        float distance = 0.0f;
    };
    std::optional<Part> intersect(const Ray& ray) const;
};

// Where a ray from `origin` along the unit `dir` first meets a sphere: the
// distance along it (0 when it starts inside); none when it misses.
std::optional<float> hitSphere(Vec3 origin, Vec3 dir, Vec3 centre, float radius);

std::uint32_t packColor(Color c);
Color unpackColor(std::uint32_t rgba);

}  // namespace atomscope
