/*
 * Cuts an orbital's surface open along a plane and fills the cut with a coloured disc. clipSurface
 * keeps what lies on the side the plane's normal points to and splits the triangles that cross it;
 * cutFace samples the wavefunction over the disc and colours each vertex through cutShade. The two
 * do not call each other and line up only when given the same plane and worldPerBohr, because the
 * plane is in bohr and chemistry axes while the meshes are in world units.
 */
#include "content/cutaway.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace atomscope {

namespace {

// One centre vertex and 64 rings of 96 make 6145 vertices, and psi is evaluated once at each.
constexpr int kRings = 64;
constexpr int kSegments = 96;

// Signed distance above the plane of a world point, in world units.
double above(const CutPlane& plane, const Vec3& world, double worldPerBohr) {
    // The mesh is already in world units, so the offset in bohr is scaled to match. The result is
    // a true distance only for a normal of unit length.
    return glm::dot(worldToChemistry(world), plane.normal) - plane.offset * worldPerBohr;
}

}  // namespace

MeshPtr clipSurface(const Mesh& surface, const CutPlane& plane, double worldPerBohr) {
    auto out = std::make_shared<Mesh>();
    std::vector<double> side(surface.positions.size());
    for (std::size_t v = 0; v < side.size(); ++v) side[v] = above(plane, surface.positions[v], worldPerBohr);
    // New index of each kept vertex, -1 until its first use, so triangles that shared a vertex
    // still share it.
    std::vector<std::int64_t> kept(surface.positions.size(), -1);
    const auto keep = [&](std::uint32_t v) {
        if (kept[v] < 0) {
            kept[v] = static_cast<std::int64_t>(out->positions.size());
            out->positions.push_back(surface.positions[v]);
            out->normals.push_back(surface.normals[v]);
        }
        return static_cast<std::uint32_t>(kept[v]);
    };
    // A point where an edge crosses the plane; not shared, which is fine
    // for drawing (the cut edge is hidden by the face).
    const auto cross = [&](std::uint32_t a, std::uint32_t b) {
        // Called only for ends on opposite sides, so the divisor is never zero. Sides of 0.3 and
        // -0.1 give t = 0.75, three quarters of the way from a to b.
        const double t = side[a] / (side[a] - side[b]);
        const float f = static_cast<float>(t);
        out->positions.push_back(glm::mix(surface.positions[a], surface.positions[b], f));
        out->normals.push_back(glm::normalize(glm::mix(surface.normals[a], surface.normals[b], f)));
        return static_cast<std::uint32_t>(out->positions.size() - 1);
    };
    for (std::size_t t = 0; t < surface.indices.size(); t += 3) {
        const std::uint32_t v[3] = {surface.indices[t], surface.indices[t + 1], surface.indices[t + 2]};
        const int inside = (side[v[0]] >= 0) + (side[v[1]] >= 0) + (side[v[2]] >= 0);
        if (inside == 0) continue;
        if (inside == 3) {
            out->indices.insert(out->indices.end(), {keep(v[0]), keep(v[1]), keep(v[2])});
            continue;
        }
        // Turn the triangle so that v[0] is the odd one out, keeping its winding.
        int odd = 0;
        // One or two corners are inside here, so exactly one differs from both others. Inside,
        // outside, inside gives odd = 1, and a, b, c become corners 1, 2, 0.
        for (int i = 0; i < 3; ++i)
            if ((side[v[i]] >= 0) != (side[v[(i + 1) % 3]] >= 0) && (side[v[i]] >= 0) != (side[v[(i + 2) % 3]] >= 0))
                odd = i;
        const std::uint32_t a = v[odd], b = v[(odd + 1) % 3], c = v[(odd + 2) % 3];
        const std::uint32_t ab = cross(a, b), ac = cross(a, c);
        if (side[a] >= 0) {  // one corner kept: a smaller triangle
            out->indices.insert(out->indices.end(), {keep(a), ab, ac});
        } else {  // two kept: a quad
            const std::uint32_t kb = keep(b), kc = keep(c);
            out->indices.insert(out->indices.end(), {ab, kb, kc, ab, kc, ac});
        }
    }
    return out;
}

Color cutShade(double psi, double fullDensity, Color positive, Color negative) {
    const Color& phase = psi >= 0 ? positive : negative;
    // A fourth root spreads the density's wide range so that the faint
    // parts show too, and still goes to black at a node.
    const double share = fullDensity > 0 ? std::min(1.0, psi * psi / fullDensity) : 0.0;
    // A psi² of a sixteenth of fullDensity still gives half the brightness.
    const float t = static_cast<float>(std::pow(share, 0.25));
    return {phase.r * t, phase.g * t, phase.b * t, 1.0f};
}

CutFace cutFace(const Wavefunction& psi, const CutPlane& plane, double radius, double worldPerBohr,
                double fullDensity, Color positive, Color negative) {
    CutFace face;
    auto mesh = std::make_shared<Mesh>();
    const glm::dvec3 n = glm::normalize(plane.normal);
    // The helper axis changes to x when n lies close to z, since the cross product of nearly
    // parallel vectors has almost no length to normalise.
    const glm::dvec3 e1 = glm::normalize(glm::cross(n, std::abs(n.z) < 0.9 ? glm::dvec3(0, 0, 1) : glm::dvec3(1, 0, 0)));
    const glm::dvec3 e2 = glm::cross(n, e1);
    // Radius 10 and offset 6 give a disc of radius 8. A plane that misses the sphere gives 0, and
    // every vertex then falls on the centre.
    const double disc = std::sqrt(std::max(0.0, radius * radius - plane.offset * plane.offset));
    const Vec3 normal = chemistryToWorld(-n);  // toward the side cut away, where the eye is
    std::vector<double> values;
    const auto add = [&](const glm::dvec3& p) {
        mesh->positions.push_back(chemistryToWorld(p * worldPerBohr));
        mesh->normals.push_back(normal);
        values.push_back(psi(p));
    };
    const glm::dvec3 centre = plane.offset * n;
    add(centre);
    for (int ring = 1; ring <= kRings; ++ring)
        for (int s = 0; s < kSegments; ++s) {
            const double r = disc * ring / kRings, a = 2 * glm::pi<double>() * s / kSegments;
            add(centre + r * (std::cos(a) * e1 + std::sin(a) * e2));
        }
    // Vertex 0 is the centre and ring 1 starts at 1. The remainder closes each ring: at(2, 96) is
    // 97, the same as at(2, 0).
    const auto at = [](int ring, int s) {
        return static_cast<std::uint32_t>(ring == 0 ? 0 : 1 + (ring - 1) * kSegments + (s % kSegments));
    };
    for (int s = 0; s < kSegments; ++s) mesh->indices.insert(mesh->indices.end(), {at(0, 0), at(1, s), at(1, s + 1)});
    for (int ring = 1; ring < kRings; ++ring)
        for (int s = 0; s < kSegments; ++s)
            mesh->indices.insert(mesh->indices.end(), {at(ring, s), at(ring + 1, s), at(ring + 1, s + 1), at(ring, s),
                                                       at(ring + 1, s + 1), at(ring, s + 1)});
    for (double v : values) {
        face.density.push_back(v * v);
        mesh->colors.push_back(cutShade(v, fullDensity, positive, negative));
    }
    face.mesh = mesh;
    return face;
}

}  // namespace atomscope
