/*
 * Holds a table of eight unit cells and derives their figures from the basis atoms. The table is
 * built once, on first use, and the functions hand out references or pointers into it. Fractional
 * coordinates become ångström through the cell's edge vectors, and the atoms drawn, their shares,
 * the volume and the neighbour distances all go through those same vectors. Per-cell counts come
 * from summed shares in one place and from the basis in another, so a basis must list each atom of
 * the cell exactly once.
 */
#include "content/crystal_structures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

#include "content/cell_shares.h"

namespace atomscope {

namespace {

using glm::dvec3;

// The four lattice points of a face-centred cube.
const std::vector<dvec3> kFaceCentred{{0, 0, 0}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}};

// Places one species at the given points after a common shift. The wrap keeps fractions in [0, 1),
// which cellAtoms relies on: (0.5, 0.5, 0) shifted by (0.5, 0, 0) becomes (0, 0.5, 0), not (1,
// 0.5, 0).
std::vector<CrystalSite> sites(int species, const std::vector<dvec3>& points, dvec3 shift = dvec3(0)) {
    std::vector<CrystalSite> out;
    for (const dvec3& p : points) out.push_back({species, glm::fract(p + shift)});
    return out;
}

std::vector<CrystalSite> joined(std::vector<CrystalSite> a, const std::vector<CrystalSite>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Ionic radii: R. D. Shannon, Acta Cryst. A32 (1976) 751, for the coordination
// each ion has in the structure. Lattice parameters at room temperature: CRC
// Handbook of Chemistry and Physics (97th ed.), "Crystal structures and lattice
// parameters of allotropes of the elements" and R. W. G. Wyckoff, Crystal
// Structures, vol. 1 (1963).
constexpr const char* kShannon = "Shannon 1976, effective ionic radius";
constexpr const char* kHalfContact = "half the nearest-neighbour distance";

// A site's species number is a position in the species list beside it. In the salts the cation
// comes first, as unitsPerCell counts species 0, while the order of the sites themselves is free.
std::vector<CrystalStructure> makeStructures() {
    std::vector<CrystalStructure> all;
    all.push_back({"simple cubic", "", false, 3.359, 0,
                   {{"Po", "Po", 3.359 / 2, kHalfContact}}, sites(0, {{0, 0, 0}})});
    // The atoms touch along the body diagonal, a√3 long and holding four radii: 2.8665 × 1.732 / 4
    // = 1.241 Å.
    all.push_back({"bcc", "", false, 2.8665, 0,
                   {{"Fe", "Fe", 2.8665 * std::sqrt(3.0) / 4, kHalfContact}}, sites(0, {{0, 0, 0}, {0.5, 0.5, 0.5}})});
    // Chloride, species 1, takes the corners and face centres. Shifting the same points by half an
    // edge puts sodium on the edge midpoints and in the centre.
    all.push_back({"rock salt", "NaCl", false, 5.6402, 0,
                   {{"Na", "Na\xE2\x81\xBA", 1.02, kShannon}, {"Cl", "Cl\xE2\x81\xBB", 1.81, kShannon}},
                   joined(sites(1, kFaceCentred), sites(0, kFaceCentred, {0.5, 0, 0}))});
    all.push_back({"caesium chloride", "CsCl", false, 4.123, 0,
                   {{"Cs", "Cs\xE2\x81\xBA", 1.74, kShannon}, {"Cl", "Cl\xE2\x81\xBB", 1.81, kShannon}},
                   joined(sites(1, {{0, 0, 0}}), sites(0, {{0.5, 0.5, 0.5}}))});
    all.push_back({"zinc blende", "ZnS", false, 5.4093, 0,
                   {{"Zn", "Zn\xC2\xB2\xE2\x81\xBA", 0.60, kShannon}, {"S", "S\xC2\xB2\xE2\x81\xBB", 1.84, kShannon}},
                   joined(sites(1, kFaceCentred), sites(0, kFaceCentred, {0.25, 0.25, 0.25}))});
    all.push_back({"fluorite", "CaF\xE2\x82\x82", false, 5.4626, 0,
                   {{"Ca", "Ca\xC2\xB2\xE2\x81\xBA", 1.12, kShannon}, {"F", "F\xE2\x81\xBB", 1.31, kShannon}},
                   joined(sites(0, kFaceCentred),
                          sites(1, {{0.25, 0.25, 0.25}, {0.75, 0.75, 0.25}, {0.75, 0.25, 0.75}, {0.25, 0.75, 0.75},
                                    {0.75, 0.75, 0.75}, {0.25, 0.25, 0.75}, {0.25, 0.75, 0.25}, {0.75, 0.25, 0.25}}))});
    // The nearest neighbour lies a quarter of the body diagonal away, so the radius is an eighth
    // of it: 0.772 Å.
    all.push_back({"diamond", "", false, 3.5668, 0,
                   {{"C", "C", 3.5668 * std::sqrt(3.0) / 8, kHalfContact}},
                   joined(sites(0, kFaceCentred), sites(0, kFaceCentred, {0.25, 0.25, 0.25}))});
    // Neighbours in a sheet are a/√3 = 1.423 Å apart, which gives a radius of 0.711 Å. The sheets
    // lie at heights 0.25 and 0.75, so neither is cut by the bottom or top face.
    all.push_back({"graphite", "", true, 2.464, 6.711,
                   {{"C", "C", 2.464 / std::sqrt(3.0) / 2, kHalfContact}},
                   sites(0, {{0, 0, 0.25}, {0, 0, 0.75}, {1.0 / 3, 2.0 / 3, 0.25}, {2.0 / 3, 1.0 / 3, 0.75}})});
    return all;
}

// The cell's edge vectors: a1, a2, a3 (world y up; a hexagonal cell's c along y).
std::array<dvec3, 3> edges(const CrystalStructure& s) {
    // With c along y these three vectors form a left-handed set, so their triple product is
    // negative. The volume and the inward normals both allow for that.
    if (s.hexagonal) return {dvec3(s.a, 0, 0), dvec3(-s.a / 2, 0, s.a * std::sqrt(3.0) / 2), dvec3(0, s.c, 0)};
    return {dvec3(s.a, 0, 0), dvec3(0, s.a, 0), dvec3(0, 0, s.a)};
}

dvec3 cartesian(const CrystalStructure& s, const dvec3& f) {
    const auto e = edges(s);
    return f.x * e[0] + f.y * e[1] + f.z * e[2];
}

// Tolerance in fractional units, so that rounding does not move an atom off a face it lies on.
constexpr double kOnFace = 1e-6;

bool onBoundary(double f) { return std::abs(f) < kOnFace || std::abs(f - 1) < kOnFace; }

}  // namespace

// The list is never changed after it is built, so references and pointers into it stay good for
// the rest of the program.
const std::vector<CrystalStructure>& crystalStructures() {
    static const std::vector<CrystalStructure> all = makeStructures();
    return all;
}

const CrystalStructure& crystalStructure(const std::string& key) {
    for (const CrystalStructure& s : crystalStructures())
        if (key == s.key) return s;
    throw std::out_of_range("no crystal structure '" + key + "'");
}

Vec3 cellPoint(const CrystalStructure& s, const dvec3& fraction) { return Vec3(cartesian(s, fraction)); }

// Tries eight images of each basis atom, shifted by 0 or 1 along each edge, and keeps those in the
// closed cell. A corner atom yields eight and a face centre two, so a face-centred set gives 8 + 3
// × 2 = 14.
std::vector<CellAtom> cellAtoms(const CrystalStructure& s) {
    std::vector<CellAtom> atoms;
    const auto e = edges(s);
    // Inward normals of the faces at fraction 0 along each axis: the
    // reciprocal directions.
    const dvec3 inward[3] = {glm::normalize(glm::cross(e[1], e[2])), glm::normalize(glm::cross(e[2], e[0])),
                             glm::normalize(glm::cross(e[0], e[1]))};
    for (const CrystalSite& site : s.basis)
        for (int i = 0; i <= 1; ++i)
            for (int j = 0; j <= 1; ++j)
                for (int k = 0; k <= 1; ++k) {
                    const dvec3 f = site.fraction + dvec3(i, j, k);
                    // Fractions start in [0, 1), so no lower bound is needed. A shift by 1
                    // survives just for a coordinate at 0, which is how the opposite face gets its
                    // copy.
                    if (f.x > 1 + kOnFace || f.y > 1 + kOnFace || f.z > 1 + kOnFace) continue;
                    CellAtom atom{site.species, f, Vec3(cartesian(s, f)), 0.0, {}};
                    for (int axis = 0; axis < 3; ++axis) {
                        if (!onBoundary(f[axis])) continue;
                        const double sign = f[axis] < 0.5 ? 1.0 : -1.0;
                        // The first sign turns the normal round on the face at fraction 1. The
                        // second corrects for a left-handed cell, where the cross product points
                        // out of the cell.
                        atom.keep.push_back(inward[axis] * sign * (glm::dot(inward[axis], e[axis]) > 0 ? 1.0 : -1.0));
                    }
                    atom.share = keptShare(atom.keep);
                    atoms.push_back(atom);
                }
    return atoms;
}

// Adds up the shares of the drawn atoms by species. In rock salt chloride gives 8 × ⅛ + 6 × ½ = 4,
// and sodium 12 × ¼ + 1 = 4.
std::vector<CellCount> cellCounts(const CrystalStructure& s) {
    std::vector<CellCount> counts;
    const std::vector<CellAtom> atoms = cellAtoms(s);
    for (int species = 0; species < static_cast<int>(s.species.size()); ++species) {
        std::vector<double> shares;
        double total = 0;
        for (const CellAtom& a : atoms)
            if (a.species == species) {
                shares.push_back(a.share);
                total += a.share;
            }
        counts.push_back({species, shareSum(shares), total});
    }
    return counts;
}

// Measures from the first site of the species, which stands for the others of its kind. Images up
// to two cells away in each direction are compared, so neighbours across the faces are found.
Coordination coordination(const CrystalStructure& s, int species) {
    const auto site = std::find_if(s.basis.begin(), s.basis.end(), [&](const CrystalSite& b) { return b.species == species; });
    if (site == s.basis.end()) throw std::out_of_range("no atom of that species in the structure");
    const dvec3 centre = cartesian(s, site->fraction);
    std::vector<double> distances;
    for (const CrystalSite& b : s.basis)
        for (int i = -2; i <= 2; ++i)
            for (int j = -2; j <= 2; ++j)
                for (int k = -2; k <= 2; ++k) {
                    const double d = glm::length(cartesian(s, b.fraction + dvec3(i, j, k)) - centre);
                    // Leaves out the atom itself, whose distance of zero would otherwise be the
                    // nearest.
                    if (d > 1e-6) distances.push_back(d);
                }
    const double nearest = *std::min_element(distances.begin(), distances.end());
    // The margin absorbs rounding among equal distances yet keeps the next shell out: in bcc that
    // shell is about 15 % farther, so the count is 8.
    const auto n = std::count_if(distances.begin(), distances.end(), [&](double d) { return d <= nearest * 1.02; });
    return {static_cast<int>(n), nearest};
}

double cellVolume(const CrystalStructure& s) {
    const auto e = edges(s);
    return std::abs(glm::dot(e[0], glm::cross(e[1], e[2])));
}

// Takes the radius from the measured nearest distance, not from the species table. For bcc, two
// spheres of radius 1.241 Å fill 0.68 of the cell. A result of -1 means the figure does not apply.
double packingFraction(const CrystalStructure& s) {
    // Touching spheres of one element; graphite's sheets are held apart by
    // weak forces, so no sphere packing describes it.
    if (s.species.size() != 1 || s.hexagonal) return -1;
    const double r = coordination(s, 0).distance / 2;
    const double sphere = 4.0 / 3.0 * glm::pi<double>() * r * r * r;
    return static_cast<double>(s.basis.size()) * sphere / cellVolume(s);
}

double unitsPerCell(const CrystalStructure& s) {
    if (s.species.size() == 1) return static_cast<double>(s.basis.size());
    // The first species is the cation, one per formula unit in every salt here.
    return static_cast<double>(std::count_if(s.basis.begin(), s.basis.end(), [](const CrystalSite& b) { return b.species == 0; }));
}

const CrystalStructure* elementCrystal(int z) {
    // Body-centred cubic at room temperature: the alkali metals, Ba, Ra, V, Cr,
    // Fe, Nb, Mo, Eu, Ta, W.
    static constexpr int kBcc[] = {3, 11, 19, 23, 24, 26, 37, 41, 42, 55, 56, 63, 73, 74, 88};
    if (z == 84) return &crystalStructure("simple cubic");
    if (z == 6) return &crystalStructure("diamond");
    // These metals share one entry, so its cell edge, symbol and radius are iron's whichever of
    // them was asked for.
    if (std::find(std::begin(kBcc), std::end(kBcc), z) != std::end(kBcc)) return &crystalStructure("bcc");
    return nullptr;
}

}  // namespace atomscope
