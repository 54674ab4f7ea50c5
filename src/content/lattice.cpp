#include "content/lattice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

#include "content/cell_shares.h"

namespace atomscope {

namespace {

// A site kind's offset in thirds of the lattice vectors: B sits at
// (a1 + a2) / 3, the centroid of the triangle 0, a1, a2; C at 2 (a1 + a2) / 3,
// the centroid of a1, a2, a1 + a2.
int siteThirds(char site) {
    switch (site) {
        case 'A': return 0;
        case 'B': return 1;
        case 'C': return 2;
        default: throw std::invalid_argument(std::string("close-packed layers are A, B or C, not '") + site + "'");
    }
}

// Horizontal position of u a1 + v a2 with a1 = (2r, 0, 0), a2 = (r, 0, r sqrt 3).
glm::dvec3 horizontal(double u, double v, double radius) {
    return {radius * (2 * u + v), 0.0, radius * std::sqrt(3.0) * v};
}

Vec3 toVec3(const glm::dvec3& p) { return Vec3(p); }

double sphereVolume(double radius) { return 4.0 / 3.0 * glm::pi<double>() * radius * radius * radius; }

double heldAtoms(const UnitCell& cell) {
    double atoms = 0;
    for (double share : cell.shares) atoms += share;
    return atoms;
}

}  // namespace

double layerSpacing(double radius) { return 2 * radius * std::sqrt(2.0 / 3.0); }

std::vector<LatticeSphere> closePackedStack(const std::string& sequence, float radius, int ringsPerLayer) {
    if (!(radius > 0)) throw std::invalid_argument("sphere radius must be positive");
    if (ringsPerLayer < 1) throw std::invalid_argument("a layer needs at least one ring of spheres");
    for (std::size_t k = 0; k < sequence.size(); ++k) {
        siteThirds(sequence[k]);  // throws for a letter that names no site
        if (k > 0 && sequence[k] == sequence[k - 1])
            throw std::invalid_argument("neighbouring layers cannot sit on the same sites: " + sequence);
    }

    const double r = radius, spacing = layerSpacing(r);
    const int rings = ringsPerLayer;
    std::vector<glm::dvec3> centres;
    std::vector<LatticeSphere> stack;
    for (std::size_t k = 0; k < sequence.size(); ++k) {
        const int offset = siteThirds(sequence[k]);
        // In thirds of the lattice vectors a site is (3i + offset, 3j + offset)
        // and the layer's hexagon is max(|u|, |v|, |u + v|) <= rings.
        for (int i = -rings - 1; i <= rings + 1; ++i)
            for (int j = -rings - 1; j <= rings + 1; ++j) {
                const int u = 3 * i + offset, v = 3 * j + offset;
                if (std::max({std::abs(u), std::abs(v), std::abs(u + v)}) > 3 * rings) continue;
                centres.push_back(horizontal(u / 3.0, v / 3.0, r) + glm::dvec3(0, static_cast<double>(k) * spacing, 0));
                stack.push_back({Vec3(0.0f), static_cast<int>(k), sequence[k]});
            }
    }
    glm::dvec3 centroid(0.0);
    for (const glm::dvec3& c : centres) centroid += c / static_cast<double>(centres.size());
    for (std::size_t s = 0; s < stack.size(); ++s) stack[s].position = toVec3(centres[s] - centroid);
    return stack;
}

std::vector<LatticeHole> closePackedHoles(const std::string& sequence, float radius, int rings, int lower) {
    const std::vector<LatticeSphere> stack = closePackedStack(sequence, radius, rings);
    if (lower < 0 || lower + 1 >= static_cast<int>(sequence.size()))
        throw std::invalid_argument("no pair of layers " + std::to_string(lower) + " and " + std::to_string(lower + 1));
    std::vector<Vec3> low, high;
    for (const LatticeSphere& s : stack) {
        if (s.layer == lower) low.push_back(s.position);
        if (s.layer == lower + 1) high.push_back(s.position);
    }
    const double r = radius, h = layerSpacing(r), lowY = low.front().y;
    // Candidates: over every sphere of either layer (tetrahedral holes sit
    // above a lower sphere or below an upper one) and over the centres of the
    // lower layer's triangles (octahedral holes sit where no upper sphere is).
    std::vector<std::pair<Vec3, bool>> candidates;
    for (const Vec3& p : low) candidates.push_back({{p.x, static_cast<float>(lowY + 0.75 * h), p.z}, false});
    for (const Vec3& p : high) candidates.push_back({{p.x, static_cast<float>(lowY + 0.25 * h), p.z}, false});
    for (std::size_t i = 0; i < low.size(); ++i)
        for (std::size_t j = i + 1; j < low.size(); ++j)
            for (std::size_t k = j + 1; k < low.size(); ++k) {
                const double touch = 2 * r * 1.001;
                if (glm::distance(low[i], low[j]) > touch || glm::distance(low[j], low[k]) > touch ||
                    glm::distance(low[i], low[k]) > touch)
                    continue;
                const Vec3 c = (low[i] + low[j] + low[k]) / 3.0f;
                candidates.push_back({{c.x, static_cast<float>(lowY + 0.5 * h), c.z}, true});
            }
    std::vector<LatticeHole> holes;
    for (const auto& [p, octahedral] : candidates) {
        const double reach = r * (octahedral ? std::sqrt(2.0) : std::sqrt(1.5));
        int around = 0;
        bool crowded = false;
        for (const std::vector<Vec3>* layer : {&low, &high})
            for (const Vec3& q : *layer) {
                const double d = glm::distance(p, q);
                if (std::abs(d - reach) < 1e-3 * r) ++around;
                else if (d < reach) crowded = true;  // a sphere stands in it: no hole of this kind here
            }
        if (!crowded && around == (octahedral ? 6 : 4)) holes.push_back({p, octahedral});
    }
    return holes;
}

UnitCell hcpUnitCell(float radius) {
    const double r = radius, spacing = layerSpacing(r);
    UnitCell cell;
    // A one-ring stack is the prism's content: its A layers are the hexagons'
    // corners and centres, its B layer the three spheres inside. Centred, the
    // bases lie at y = -spacing and +spacing.
    cell.spheres = closePackedStack("ABA", radius, 1);
    for (const LatticeSphere& s : cell.spheres) {
        std::vector<glm::dvec3> keep;
        if (s.layer != 1) {
            keep.push_back({0.0, s.position.y < 0 ? 1.0 : -1.0, 0.0});  // the base it lies on
            // A corner: the two side faces meeting at its vertical edge, whose
            // outward directions lie 30° either side of the corner's.
            if (std::hypot(s.position.x, s.position.z) > 1e-4 * r) {
                const double at = std::atan2(s.position.z, s.position.x);
                for (double side : {-1.0, 1.0}) {
                    const double face = at + side * glm::radians(30.0);
                    keep.push_back(-glm::dvec3(std::cos(face), 0.0, std::sin(face)));
                }
            }
        }
        cell.shares.push_back(keptShare(keep));
        cell.keep.push_back(std::move(keep));
    }
    for (int corner = 0; corner < 6; ++corner) {
        const double a0 = glm::radians(60.0 * corner), a1 = glm::radians(60.0 * (corner + 1));
        const glm::dvec3 p(2 * r * std::cos(a0), 0, 2 * r * std::sin(a0)),
            q(2 * r * std::cos(a1), 0, 2 * r * std::sin(a1));
        const glm::dvec3 down(0, -spacing, 0), up(0, spacing, 0);
        cell.edges.emplace_back(toVec3(p + down), toVec3(q + down));
        cell.edges.emplace_back(toVec3(p + up), toVec3(q + up));
        cell.edges.emplace_back(toVec3(p + down), toVec3(p + up));
    }
    const double side = 2 * r;
    cell.volume = 3 * std::sqrt(3.0) / 2 * side * side * 2 * spacing;
    cell.occupiedVolume = heldAtoms(cell) * sphereVolume(r);
    return cell;
}

UnitCell fccUnitCell(float radius) {
    const double r = radius, spacing = layerSpacing(r);
    // The cube's edges leave its bottom corner, an A site on the axis, for the
    // three B sites of the next layer at 2r sqrt(2/3) from the axis (not the
    // three touching ones closer in): (a1 + a2) / 3 plus -a1 - a2, a1 - a2
    // and a2 - a1. Their length is the cube's edge, 2r sqrt 2.
    const glm::dvec3 rise(0, spacing, 0);
    const glm::dvec3 axes[3] = {horizontal(-2.0 / 3, -2.0 / 3, r) + rise, horizontal(4.0 / 3, -2.0 / 3, r) + rise,
                                horizontal(-2.0 / 3, 4.0 / 3, r) + rise};
    const double edge = glm::length(axes[0]);

    // Its spheres are those of a two-ring ABCA stack in or on the cube; the
    // stack's centroid is the cube's centre, on the axis halfway up.
    const std::vector<LatticeSphere> stack = closePackedStack("ABCA", radius, 2);
    const glm::dvec3 bottom = -0.5 * (axes[0] + axes[1] + axes[2]);
    const double tolerance = 1e-4 * r / edge;  // in edge lengths
    UnitCell cell;
    for (const LatticeSphere& s : stack) {
        std::vector<glm::dvec3> keep;
        bool inside = true;
        for (const glm::dvec3& axis : axes) {
            const double t = glm::dot(glm::dvec3(s.position) - bottom, axis) / (edge * edge);
            inside = inside && t > -tolerance && t < 1 + tolerance;
            if (std::abs(t) < tolerance) keep.push_back(glm::normalize(axis));  // on a face of the cube
            if (std::abs(t - 1) < tolerance) keep.push_back(-glm::normalize(axis));
        }
        if (!inside) continue;
        cell.spheres.push_back(s);
        cell.shares.push_back(keptShare(keep));
        cell.keep.push_back(std::move(keep));
    }
    for (int corner = 0; corner < 8; ++corner)
        for (int axis = 0; axis < 3; ++axis) {
            if (corner >> axis & 1) continue;
            glm::dvec3 from = bottom;
            for (int a = 0; a < 3; ++a)
                if (corner >> a & 1) from += axes[a];
            cell.edges.emplace_back(toVec3(from), toVec3(from + axes[axis]));
        }
    cell.volume = edge * edge * edge;
    cell.occupiedVolume = heldAtoms(cell) * sphereVolume(r);
    return cell;
}

double packingFraction(const UnitCell& cell) { return cell.occupiedVolume / cell.volume; }

std::string atomCount(const UnitCell& cell) { return shareSum(cell.shares); }

}  // namespace atomscope
