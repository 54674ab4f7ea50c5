#pragma once
// The common crystal lattices a chemistry course meets beside the two close
// packings: simple cubic, body-centred cubic, rock salt, caesium chloride,
// zinc blende, fluorite, diamond and graphite. Each is its unit cell (edge
// lengths from measured lattice parameters, in ångström) and the atoms of
// its basis in fractional coordinates; everything a lesson states about it
// (coordination, packing, atoms per cell) is computed from those atoms.
#include <array>
#include <string>
#include <vector>

#include "platform/math.h"

namespace atomscope {

struct CrystalSpecies {
    const char* symbol;   // "Na"
    const char* label;    // what the legend calls it: "Na⁺"
    double radius;        // Å: half the nearest contact for a metal or covalent solid, ionic radius for an ion
    const char* radiusSource;
};

struct CrystalSite {
    int species;           // index into CrystalStructure::species
    glm::dvec3 fraction;   // fractional coordinates in [0, 1)
};

// Its texts (name, example, the source of its cell edges, a teacher's note)
// are the catalogue's crystals.structure.<key, blanks as "_">.<part>.
struct CrystalStructure {
    const char* key;         // stable name: "bcc", "rock salt", ...
    const char* formulaUnit; // "NaCl"; empty for an element
    bool hexagonal = false;  // a = b, γ = 120° (graphite); cubic otherwise
    double a = 0, c = 0;     // Å (c only for the hexagonal cell)
    std::vector<CrystalSpecies> species;
    std::vector<CrystalSite> basis;
};

// Every structure, in the order the screen lists them.
const std::vector<CrystalStructure>& crystalStructures();
// The structure with `key`; throws std::out_of_range for another key.
const CrystalStructure& crystalStructure(const std::string& key);

// Cartesian position (Å) of fractional coordinates in the structure's cell.
Vec3 cellPoint(const CrystalStructure& s, const glm::dvec3& fraction);

// An atom drawn in the unit cell: every lattice image of a basis atom whose
// centre lies in the closed cell, with the share of it that lies inside (1
// inside, ½ on a face, ¼ on an edge, ⅛ at a corner of a cube) and the cell
// faces that cut it: each face passes through the atom's centre, and `keep`
// holds their normals pointing into the cell (none for an atom inside).
struct CellAtom {
    int species;
    glm::dvec3 fraction;
    Vec3 position;
    double share;
    std::vector<glm::dvec3> keep;
};
std::vector<CellAtom> cellAtoms(const CrystalStructure& s);

// The count written as a sum, per species: "8 × ⅛ + 6 × ½ = 4".
struct CellCount {
    int species;
    std::string sum;
    double atoms;
};
std::vector<CellCount> cellCounts(const CrystalStructure& s);

// Nearest neighbours of an atom of `species` (of any species, counting those
// within 2 % of the nearest distance), and that distance in Å.
struct Coordination {
    int number;
    double distance;
};
Coordination coordination(const CrystalStructure& s, int species);

// Volume of the cell (Å³) and the fraction of it that the atoms' spheres
// fill, for a structure of one element whose spheres touch (radius = half
// the nearest distance); negative where the figure does not apply.
double cellVolume(const CrystalStructure& s);
double packingFraction(const CrystalStructure& s);

// Formula units (or atoms, for an element) per cell.
double unitsPerCell(const CrystalStructure& s);

// The structure a lesson shows for an element's common solid (α-iron: bcc,
// carbon: diamond), or nullptr for none of these.
const CrystalStructure* elementCrystal(int atomicNumber);

}  // namespace atomscope
