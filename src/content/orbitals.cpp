#include "content/orbitals.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/isosurface.h"

namespace atomscope {

namespace {

constexpr double kPi = glm::pi<double>();

// psi = R(r) Y(x, y, z). With l = n - 1, R = N r^l exp(-r/n) and the real
// angular function is A P(x, y, z) / r^l for a homogeneous polynomial P of
// degree l, so psi = N A P exp(-r/n).
struct Form {
    int n;
    double angular;  // A
};

Form form(Orbital o) {
    switch (o) {
        case Orbital::S1: return {1, std::sqrt(1 / (4 * kPi))};
        case Orbital::Px:
        case Orbital::Py:
        case Orbital::Pz: return {2, std::sqrt(3 / (4 * kPi))};
        case Orbital::Dxy:
        case Orbital::Dxz:
        case Orbital::Dyz: return {3, std::sqrt(15 / (4 * kPi))};
        case Orbital::Dx2y2: return {3, std::sqrt(15 / (16 * kPi))};
        case Orbital::Dz2: return {3, std::sqrt(5 / (16 * kPi))};
        case Orbital::Fxyz: return {4, std::sqrt(105 / (4 * kPi))};
        case Orbital::Fzx2y2:
        case Orbital::Fyx2z2:
        case Orbital::Fxz2y2: return {4, std::sqrt(105 / (16 * kPi))};
        case Orbital::Fz3:
        case Orbital::Fx3:
        case Orbital::Fy3: return {4, std::sqrt(7 / (16 * kPi))};
    }
    return {1, 0};
}

// N for R = N r^(n-1) exp(-r/n): the integral of R² r² dr is N² (2n)! (n/2)^(2n+1).
double radialNormalisation(int n) { return 1 / std::sqrt(std::tgamma(2 * n + 1) * std::pow(n / 2.0, 2 * n + 1)); }

struct Factors {
    double amplitude;  // N A
    double decay;      // 1/n
};

const Factors& factors(Orbital o) {
    static const auto table = [] {
        std::array<Factors, kAllOrbitals.size()> t{};
        for (Orbital each : kAllOrbitals) {
            const Form f = form(each);
            t[static_cast<std::size_t>(each)] = {radialNormalisation(f.n) * f.angular, 1.0 / f.n};
        }
        return t;
    }();
    return table[static_cast<std::size_t>(o)];
}

double polynomial(Orbital o, double x, double y, double z) {
    switch (o) {
        case Orbital::S1: return 1;
        case Orbital::Px: return x;
        case Orbital::Py: return y;
        case Orbital::Pz: return z;
        case Orbital::Dxy: return x * y;
        case Orbital::Dxz: return x * z;
        case Orbital::Dyz: return y * z;
        case Orbital::Dx2y2: return x * x - y * y;
        case Orbital::Dz2: return 2 * z * z - x * x - y * y;  // 3z² - r²
        case Orbital::Fxyz: return x * y * z;
        case Orbital::Fzx2y2: return z * (x * x - y * y);
        case Orbital::Fyx2z2: return y * (x * x - z * z);
        case Orbital::Fxz2y2: return x * (z * z - y * y);
        case Orbital::Fz3: return z * (2 * z * z - 3 * x * x - 3 * y * y);  // z(5z² - 3r²)
        case Orbital::Fx3: return x * (2 * x * x - 3 * y * y - 3 * z * z);
        case Orbital::Fy3: return y * (2 * y * y - 3 * x * x - 3 * z * z);
    }
    return 0;
}

glm::dvec3 polynomialGradient(Orbital o, double x, double y, double z) {
    switch (o) {
        case Orbital::S1: return {0, 0, 0};
        case Orbital::Px: return {1, 0, 0};
        case Orbital::Py: return {0, 1, 0};
        case Orbital::Pz: return {0, 0, 1};
        case Orbital::Dxy: return {y, x, 0};
        case Orbital::Dxz: return {z, 0, x};
        case Orbital::Dyz: return {0, z, y};
        case Orbital::Dx2y2: return {2 * x, -2 * y, 0};
        case Orbital::Dz2: return {-2 * x, -2 * y, 4 * z};
        case Orbital::Fxyz: return {y * z, x * z, x * y};
        case Orbital::Fzx2y2: return {2 * x * z, -2 * y * z, x * x - y * y};
        case Orbital::Fyx2z2: return {2 * x * y, x * x - z * z, -2 * y * z};
        case Orbital::Fxz2y2: return {z * z - y * y, -2 * x * y, 2 * x * z};
        case Orbital::Fz3: return {-6 * x * z, -6 * y * z, 6 * z * z - 3 * x * x - 3 * y * y};
        case Orbital::Fx3: return {6 * x * x - 3 * y * y - 3 * z * z, -6 * x * y, -6 * x * z};
        case Orbital::Fy3: return {-6 * x * y, 6 * y * y - 3 * x * x - 3 * z * z, -6 * y * z};
    }
    return {0, 0, 0};
}

// Samples per axis of the grid the contour is chosen on, across the whole box.
constexpr int kSamples = 64;
// Triangles of both phases together, comfortably below what software GL
// renders smoothly (~25k).
constexpr double kTriangleTarget = 12000;

// Half-width of a box holding all but ~1e-4 of the probability: the radial
// density r^(2n) exp(-2r/n) is a gamma distribution with shape 2n + 1 and
// scale n/2; go six standard deviations past its mean.
double probabilityBox(int n) {
    const double shape = 2 * n + 1, scale = n / 2.0;
    return shape * scale + 6 * std::sqrt(shape) * scale;
}

ScalarGrid sampleGrid(Orbital o, const glm::dvec3& first, double spacing, const glm::ivec3& nodes) {
    ScalarGrid grid;
    grid.origin = first;
    grid.spacing = spacing;
    grid.nodes = nodes;
    grid.values.resize(static_cast<std::size_t>(nodes.x) * nodes.y * nodes.z);
    std::size_t index = 0;
    for (int k = 0; k < nodes.z; ++k)
        for (int j = 0; j < nodes.y; ++j)
            for (int i = 0; i < nodes.x; ++i) grid.values[index++] = wavefunction(o, grid.position(i, j, k));
    return grid;
}

// The |psi| at which the samples, taken largest first, come to hold `share`
// of the sampled probability. Samples are binned by log |psi| so that only
// the bin where the share is reached needs sorting.
double contourLevel(const std::vector<double>& psi, double share) {
    constexpr int kBins = 2048;
    constexpr double kOctaves = 64;  // below the largest sample; the rest share the last bin
    double top = 0, total = 0;
    for (double v : psi) {
        top = std::max(top, std::abs(v));
        total += v * v;
    }
    const double logTop = std::log2(top);
    std::vector<int> bins(psi.size());
    std::vector<double> weight(kBins, 0.0);
    for (std::size_t s = 0; s < psi.size(); ++s) {
        const double m = std::abs(psi[s]);
        const double depth = m > 0 ? (logTop - std::log2(m)) * (kBins / kOctaves) : kBins;
        bins[s] = std::min(static_cast<int>(depth), kBins - 1);
        weight[static_cast<std::size_t>(bins[s])] += m * m;
    }
    const double target = share * total;
    double held = 0;
    int bin = 0;
    while (bin + 1 < kBins && held + weight[static_cast<std::size_t>(bin)] < target)
        held += weight[static_cast<std::size_t>(bin++)];
    std::vector<double> members;
    for (std::size_t s = 0; s < psi.size(); ++s)
        if (bins[s] == bin) members.push_back(std::abs(psi[s]));
    std::sort(members.begin(), members.end(), std::greater<>());
    for (double m : members) {
        held += m * m;
        if (held >= target) return m;
    }
    return members.back();
}

// What the samples tell about the surface |psi| = level.
struct Outline {
    glm::dvec3 reach{0.0};      // largest |coordinate| of a sample inside, per axis
    std::size_t crossings = 0;  // grid edges the surface cuts
};

Outline outline(const ScalarGrid& grid, double level) {
    Outline result;
    const auto inside = [&](int i, int j, int k) { return std::abs(grid.at(i, j, k)) > level; };
    for (int k = 0; k < grid.nodes.z; ++k)
        for (int j = 0; j < grid.nodes.y; ++j)
            for (int i = 0; i < grid.nodes.x; ++i) {
                const bool in = inside(i, j, k);
                if (in) result.reach = glm::max(result.reach, glm::abs(grid.position(i, j, k)));
                result.crossings += (i + 1 < grid.nodes.x && inside(i + 1, j, k) != in) +
                                    (j + 1 < grid.nodes.y && inside(i, j + 1, k) != in) +
                                    (k + 1 < grid.nodes.z && inside(i, j, k + 1) != in);
            }
    return result;
}

// Moves the vertices from their linear interpolation along grid edges onto
// the surface psi = level by a Newton step along the gradient, for a truer
// silhouette at the same triangle count.
void snapToSurface(Orbital o, TriangleMesh& surface, double level) {
    for (glm::dvec3& p : surface.positions) {
        const glm::dvec3 g = wavefunctionGradient(o, p);
        p -= (wavefunction(o, p) - level) * g / glm::dot(g, g);
    }
}

// One phase of the orbital as a world-space mesh. `sign` is +1 for the lobes
// where psi > level, -1 for those where psi < -level.
MeshPtr phaseMesh(Orbital o, const TriangleMesh& surface, double sign, double worldPerBohr) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions.reserve(surface.positions.size());
    mesh->normals.reserve(surface.positions.size());
    for (const glm::dvec3& p : surface.positions) {
        mesh->positions.push_back(chemistryToWorld(p * worldPerBohr));
        // |psi| falls off outward, so the outward normal is -sign * grad psi.
        mesh->normals.push_back(glm::normalize(chemistryToWorld(-sign * wavefunctionGradient(o, p))));
    }
    // Swapping two axes reverses the turning sense of every triangle.
    mesh->indices.reserve(surface.indices.size());
    for (std::size_t t = 0; t < surface.indices.size(); t += 3)
        mesh->indices.insert(mesh->indices.end(), {surface.indices[t], surface.indices[t + 2], surface.indices[t + 1]});
    return mesh;
}

}  // namespace

const char* orbitalLabel(Orbital orbital) {
    switch (orbital) {
        case Orbital::S1: return "1s";
        case Orbital::Px: return "2p(x)";
        case Orbital::Py: return "2p(y)";
        case Orbital::Pz: return "2p(z)";
        case Orbital::Dxy: return "3d(xy)";
        case Orbital::Dxz: return "3d(xz)";
        case Orbital::Dyz: return "3d(yz)";
        case Orbital::Dx2y2: return "3d(x2-y2)";
        case Orbital::Dz2: return "3d(z2)";
        case Orbital::Fxyz: return "4f(xyz)";
        case Orbital::Fzx2y2: return "4f(z(x2-y2))";
        case Orbital::Fyx2z2: return "4f(y(x2-z2))";
        case Orbital::Fxz2y2: return "4f(x(z2-y2))";
        case Orbital::Fz3: return "4f(z3)";
        case Orbital::Fx3: return "4f(x3)";
        case Orbital::Fy3: return "4f(y3)";
    }
    return "?";
}

double wavefunction(Orbital orbital, const glm::dvec3& p) {
    const Factors& f = factors(orbital);
    return f.amplitude * polynomial(orbital, p.x, p.y, p.z) * std::exp(-glm::length(p) * f.decay);
}

glm::dvec3 wavefunctionGradient(Orbital orbital, const glm::dvec3& p) {
    const double r = glm::length(p);
    if (r == 0) return {0, 0, 0};
    const Factors& f = factors(orbital);
    const double e = f.amplitude * std::exp(-r * f.decay);
    return e * (polynomialGradient(orbital, p.x, p.y, p.z) - polynomial(orbital, p.x, p.y, p.z) * p * (f.decay / r));
}

Vec3 chemistryToWorld(const glm::dvec3& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.z), static_cast<float>(p.y)};
}

OrbitalSurface buildOrbitalSurface(Orbital orbital) {
    const double box = probabilityBox(form(orbital).n);
    const double h = 2 * box / kSamples;
    // Each orbital here is even or odd in every coordinate, so |psi| is mirror
    // symmetric in the coordinate planes and the cell midpoints of one octant
    // stand for all eight.
    const ScalarGrid samples = sampleGrid(orbital, glm::dvec3(h / 2), h, glm::ivec3(kSamples / 2));
    const double level = contourLevel(samples.values, kEnclosedProbability);

    // The mesh grid spans the lobes with two samples' margin. Each level
    // crossing on it becomes a vertex, about two triangles on a closed
    // surface, and crossings grow as the inverse square of the spacing.
    const Outline seen = outline(samples, level);
    const double crossings = 8.0 * static_cast<double>(seen.crossings);
    const double spacing = h * std::sqrt(2.0 * crossings / kTriangleTarget);
    const glm::ivec3 cells(glm::ceil(2.0 * (seen.reach + 2 * h) / spacing));
    ScalarGrid grid = sampleGrid(orbital, -0.5 * spacing * glm::dvec3(cells), spacing, cells + 1);

    TriangleMesh positive = extractIsosurface(grid, level);
    for (double& v : grid.values) v = -v;
    TriangleMesh negative = extractIsosurface(grid, level);
    snapToSurface(orbital, positive, level);
    snapToSurface(orbital, negative, -level);

    double radius = 0;
    for (const auto* surface : {&positive, &negative})
        for (const glm::dvec3& p : surface->positions) radius = std::max(radius, glm::length(p));
    const double worldPerBohr = kOrbitalExtent / radius;

    OrbitalSurface result;
    result.positive = phaseMesh(orbital, positive, +1, worldPerBohr);
    result.negative = phaseMesh(orbital, negative, -1, worldPerBohr);
    result.extent = kOrbitalExtent;
    result.worldPerBohr = static_cast<float>(worldPerBohr);
    result.contour = level;
    return result;
}

float trueSizeScale(const OrbitalSurface& surface) {
    return static_cast<float>(kOrbitalExtent / kLargestReach) / surface.worldPerBohr;
}

}  // namespace atomscope
