#pragma once
// Close-packed stackings of equal spheres and their unit cells, as data. A
// close-packed layer is the triangular arrangement of touching spheres of
// radius r. Layers stack along world y, each sitting on one of three kinds
// of site: A over the origin, B over the centroids of one kind of triangle
// between A spheres, C over the other. ABAB... is hexagonal close packing
// (hcp), ABCABC... cubic close packing (ccp, the face-centred cubic lattice).
// In a layer, the A sphere over the origin has neighbours along ±x and at
// ±60° from that.
#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace atomscope {

struct LatticeSphere {
    Vec3 position{0.0f};
    int layer = 0;    // index of its close-packed layer, from the bottom
    char site = 'A';  // 'A', 'B' or 'C'
};

// Distance between the centre planes of neighbouring layers: 2r sqrt(2/3).
double layerSpacing(double radius);

// The stack whose k-th layer sits on the sites of sequence[k]: "ABA" for hcp,
// "ABCA" for ccp. Each layer holds its sites inside one hexagon with
// ringsPerLayer rings of A spheres around a central one (7, 19, 37... A
// spheres; 3, 12, 27... in the hollows as B or C), so every layer is the same
// hexagonal patch seen from above. The spheres' centroid is the origin.
// Throws std::invalid_argument for letters other than A, B and C, for a
// letter repeated in neighbouring layers (their spheres would overlap), for
// a radius that is not positive and for fewer than one ring.
std::vector<LatticeSphere> closePackedStack(const std::string& sequence, float radius, int ringsPerLayer);

// A hole between two neighbouring close-packed layers: tetrahedral between
// three spheres of one layer and one of the other (4 spheres at r sqrt(3/2)
// from its centre), octahedral between three and three (6 at r sqrt 2).
struct LatticeHole {
    Vec3 position{0.0f};
    bool octahedral = false;
};

// The holes between layers `lower` and `lower + 1` of closePackedStack(
// sequence, radius, rings), in the stack's coordinates: only the holes that
// all their spheres surround (none at the patch's rim). In a crystal there
// are two tetrahedral and one octahedral hole per sphere.
std::vector<LatticeHole> closePackedHoles(const std::string& sequence, float radius, int rings, int lower);

struct UnitCell {
    std::vector<LatticeSphere> spheres;        // whole spheres whose centres lie in or on the cell
    // For each sphere, the inward normals of the cell's faces through its
    // centre (none for a sphere inside), and the share of it the cell holds.
    std::vector<std::vector<glm::dvec3>> keep;
    std::vector<double> shares;
    std::vector<std::pair<Vec3, Vec3>> edges;  // the cell's outline
    double volume = 0;
    double occupiedVolume = 0;  // sphere volume inside the cell: each sphere's share of it
};
// The count of a cell's atoms as a sum of shares: "8 × ⅛ + 6 × ½ = 4".
std::string atomCount(const UnitCell& cell);

// hcp's hexagonal prism, three primitive cells: A hexagons of 7 at top and
// bottom (12 corners each shared by 6 prisms, 2 face centres by 2) and 3 B
// spheres inside, 6 atoms in all. Its spheres are those of
// closePackedStack("ABA", r, 1), in the same places.
UnitCell hcpUnitCell(float radius);

// The face-centred cube of ccp, stood on a corner with its body diagonal
// along y, so that its 14 spheres fall into the layers A, B, C, A (1, 6, 6, 1
// spheres) of closePackedStack("ABCA", r, rings) for any rings >= 2, in the
// same places. 8 corners shared by 8 cubes and 6 face centres by 2: 4 atoms.
UnitCell fccUnitCell(float radius);

double packingFraction(const UnitCell& cell);

}  // namespace atomscope
