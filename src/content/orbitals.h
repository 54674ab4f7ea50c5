#pragma once
// Hydrogen orbitals (Z = 1) as data: the real wavefunctions and their 90 %
// probability surfaces as meshes. Wavefunctions use chemistry coordinates:
// right-handed, z up, in bohr (atomic units). Chemistry (x, y, z) enters the
// world as (x, z, y): z becomes world up and y points into the screen, which
// carries the right-handed frame onto the left-handed world unmirrored.
#include <array>

#include <glm/glm.hpp>

#include "platform/mesh.h"

namespace atomscope {

// 1s; 2p; 3d; and the seven 4f of the cubic set: f(xyz), f(z(x²-y²)),
// f(y(x²-z²)), f(x(z²-y²)) and the three axial ones f(z(5z²-3r²)),
// f(x(5x²-3r²)), f(y(5y²-3r²)).
enum class Orbital { S1, Px, Py, Pz, Dxy, Dxz, Dyz, Dx2y2, Dz2, Fxyz, Fzx2y2, Fyx2z2, Fxz2y2, Fz3, Fx3, Fy3 };

inline constexpr std::array<Orbital, 16> kAllOrbitals = {
    Orbital::S1,     Orbital::Px,     Orbital::Py,     Orbital::Pz,  Orbital::Dxy, Orbital::Dxz,
    Orbital::Dyz,    Orbital::Dx2y2,  Orbital::Dz2,    Orbital::Fxyz, Orbital::Fzx2y2, Orbital::Fyx2z2,
    Orbital::Fxz2y2, Orbital::Fz3,    Orbital::Fx3,    Orbital::Fy3,
};

// Plain-ASCII name for object names: "1s", "2p(x)", "3d(x2-y2)", "4f(z(x2-y2))".
const char* orbitalLabel(Orbital orbital);

// Normalised real wavefunction at a point (bohr), in bohr^(-3/2). All of these
// orbitals have l = n - 1, so their radial parts have no nodes.
double wavefunction(Orbital orbital, const glm::dvec3& point);
// Its gradient, in bohr^(-5/2); zero at the nucleus.
glm::dvec3 wavefunctionGradient(Orbital orbital, const glm::dvec3& point);

// Chemistry coordinates to world axes, without scaling.
Vec3 chemistryToWorld(const glm::dvec3& point);

struct OrbitalSurface {
    MeshPtr positive;  // lobes where psi > 0
    MeshPtr negative;  // lobes where psi < 0 (empty for 1s)
    float extent = 0;  // radius of the bounding sphere about the nucleus, world units
    // Every orbital is scaled to the same extent so that 1s and 4f read equally
    // well; this is the scale, for showing true sizes.
    float worldPerBohr = 0;
    double contour = 0;  // |psi| on the surfaces, bohr^(-3/2)
};

// The surfaces |psi| = contour enclosing 90 % of the probability, with outward
// normals, in world coordinates and scaled to an extent of kOrbitalExtent.
OrbitalSurface buildOrbitalSurface(Orbital orbital);

inline constexpr float kOrbitalExtent = 2.5f;
inline constexpr double kEnclosedProbability = 0.9;

// The reach of the largest surface here (the axial 4f), in bohr, rounded up.
// Drawn at kOrbitalExtent / kLargestReach world units per bohr, every orbital
// shows its true relative size and the largest still fills the fitted view.
inline constexpr double kLargestReach = 32.2;

// The scale that takes a surface from its fitted extent to that true size.
float trueSizeScale(const OrbitalSurface& surface);

}  // namespace atomscope
