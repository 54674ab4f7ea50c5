#pragma once
// How much of an atom a unit cell holds. An atom on the cell's boundary is
// cut by the faces through its centre: the cell keeps the part on the side
// that every inward face normal points to (half an atom on a face, a wedge
// on an edge, an eighth at a cube's corner, a sixth at a hexagonal prism's).
#include <string>
#include <vector>

#include "platform/math.h"

namespace atomscope {

// The share of the sphere's volume on the inner side of every plane through
// its centre with these inward normals (at most three; 1 for none). Exact:
// the kept part is a cone whose solid angle follows from the dihedral angles.
double keptShare(const std::vector<glm::dvec3>& keep);

// The count as a teacher writes it, smallest shares first: "8 × ⅛ + 6 × ½ = 4".
// Throws std::logic_error for a share without a common name (⅛ ⅙ ¼ ⅓ ½ 1).
std::string shareSum(const std::vector<double>& shares);

}  // namespace atomscope
