#pragma once
// A sphere cut by planes through its centre, as a unit cell shows the atoms
// on its faces: half an atom on a face, a wedge on an edge, an eighth at a
// cube's corner. The mesh is the part of the sphere of radius 0.5 about the
// origin (as Mesh::sphere) on the side every normal in `keep` points to,
// closed by flat faces on the cut planes so the cut reads as a solid.
#include <vector>

#include "platform/mesh.h"

namespace atomscope {

// Meshes are shared: the same set of normals gives the same mesh. No
// normals gives the whole sphere (Mesh::sphere itself).
MeshPtr cutSphere(const std::vector<glm::dvec3>& keep);

}  // namespace atomscope
