#pragma once
// Cutting an orbital open: its surfaces with the part on the near side of a
// plane taken away, and the face on the plane coloured by the wavefunction,
// so that the nodes inside show as dark rings and lines.
#include <vector>

#include <glm/glm.hpp>

#include "content/orbitals.h"
#include "platform/mesh.h"

namespace atomscope {

// The plane through chemistry point offset * normal, keeping the side that
// `normal` points to (bohr; normal of unit length).
struct CutPlane {
    glm::dvec3 normal{0.0, 1.0, 0.0};
    double offset = 0.0;
};

// A surface of buildOrbitalSurface (world coordinates at `worldPerBohr`)
// with the triangles on the cut-away side removed and those across the plane
// cut along it.
MeshPtr clipSurface(const Mesh& surface, const CutPlane& plane, double worldPerBohr);

struct CutFace {
    MeshPtr mesh;                 // world coordinates, facing the cut-away side, coloured per vertex
    std::vector<double> density;  // psi² at each vertex, bohr^-3
};

// The disc where the plane meets the sphere of `radius` bohr about the
// nucleus, each vertex coloured by the phase of psi there and as bright as
// |psi|² is large against `fullDensity`.
CutFace cutFace(const Wavefunction& psi, const CutPlane& plane, double radius, double worldPerBohr,
                double fullDensity, Color positive, Color negative);

// The colour at a point of the face: black where psi is zero, the phase's
// colour at full strength where psi² reaches `fullDensity`.
Color cutShade(double psi, double fullDensity, Color positive, Color negative);

// The density the face shows at full strength: that of twice the surfaces'
// contour, so every lobe the surfaces enclose shows brightly.
inline double fullCutDensity(double contour) { return 4 * contour * contour; }

}  // namespace atomscope
