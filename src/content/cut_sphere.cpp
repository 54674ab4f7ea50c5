#include "content/cut_sphere.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>

#include <glm/gtc/constants.hpp>

namespace atomscope {

namespace {

constexpr float kRadius = 0.5f;
constexpr int kRings = 24, kSegments = 48;

using Polygon = std::vector<Vec3>;

// The part of a convex polygon where dot(n, p) >= 0.
Polygon clip(const Polygon& in, const Vec3& n) {
    Polygon out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vec3& a = in[i];
        const Vec3& b = in[(i + 1) % in.size()];
        const float da = glm::dot(n, a), db = glm::dot(n, b);
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

// The sphere's vertices by position: neighbouring quads share theirs, so
// the mesh holds a grid point once rather than in each of its four quads.
using SphereVertices = std::map<std::array<float, 3>, std::uint32_t>;

void addFan(Mesh& mesh, const Polygon& polygon, SphereVertices* sphere, const Vec3& flatNormal) {
    if (polygon.size() < 3) return;
    std::vector<std::uint32_t> at;
    for (const Vec3& p : polygon) {
        const auto index = static_cast<std::uint32_t>(mesh.positions.size());
        if (sphere) {
            const auto [it, added] = sphere->try_emplace({p.x, p.y, p.z}, index);
            at.push_back(it->second);
            if (!added) continue;
        } else {
            at.push_back(index);
        }
        mesh.positions.push_back(p);
        mesh.normals.push_back(sphere ? glm::normalize(p) : flatNormal);
    }
    for (std::size_t i = 1; i + 1 < at.size(); ++i) mesh.indices.insert(mesh.indices.end(), {at[0], at[i], at[i + 1]});
}

Vec3 spherePoint(int ring, int segment) {
    const float theta = glm::pi<float>() * static_cast<float>(ring) / kRings;
    const float phi = 2 * glm::pi<float>() * static_cast<float>(segment) / kSegments;
    return kRadius * Vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
}

MeshPtr build(const std::vector<glm::dvec3>& keep) {
    auto mesh = std::make_shared<Mesh>();
    SphereVertices sphere;
    // The sphere's surface, each quad of the grid clipped by every plane.
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // Counter-clockwise seen from outside.
            Polygon quad{spherePoint(r, s), spherePoint(r, s + 1), spherePoint(r + 1, s + 1), spherePoint(r + 1, s)};
            for (const glm::dvec3& n : keep) quad = clip(quad, Vec3(n));
            addFan(*mesh, quad, &sphere, {});
        }
    // The flat faces: on each plane the disc, clipped by the other planes,
    // facing out of the kept part (against the plane's normal).
    for (std::size_t i = 0; i < keep.size(); ++i) {
        const Vec3 n = Vec3(glm::normalize(keep[i]));
        const Vec3 u = glm::normalize(glm::abs(n.x) < 0.9f ? glm::cross(n, Vec3(1, 0, 0)) : glm::cross(n, Vec3(0, 1, 0)));
        const Vec3 v = glm::cross(n, u);
        Polygon disc;
        // Seen from outside (from -n) counter-clockwise.
        for (int s = 0; s < kSegments; ++s) {
            const float phi = -2 * glm::pi<float>() * static_cast<float>(s) / kSegments;
            disc.push_back(kRadius * (std::cos(phi) * u + std::sin(phi) * v));
        }
        for (std::size_t j = 0; j < keep.size(); ++j)
            if (j != i) disc = clip(disc, Vec3(keep[j]));
        addFan(*mesh, disc, nullptr, -n);
    }
    return mesh;
}

}  // namespace

MeshPtr cutSphere(const std::vector<glm::dvec3>& keep) {
    if (keep.empty()) return Mesh::sphere();
    static std::map<std::vector<std::array<float, 3>>, MeshPtr> made;
    std::vector<std::array<float, 3>> key;
    for (const glm::dvec3& n : keep) key.push_back({static_cast<float>(std::round(n.x * 1e4)), static_cast<float>(std::round(n.y * 1e4)), static_cast<float>(std::round(n.z * 1e4))});
    MeshPtr& mesh = made[key];
    if (!mesh) mesh = build(keep);
    return mesh;
}

}  // namespace atomscope
