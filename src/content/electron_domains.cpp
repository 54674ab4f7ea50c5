#include "content/electron_domains.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "content/element_properties.h"
#include "content/table_position.h"
#include "content/vsepr.h"

namespace atomscope {

namespace {

// The ideal angles of the electron-domain geometries, by domains and
// non-bonding domains.
struct IdealAngle {
    int domains, nonBonding;
    const char* angle;
};

constexpr IdealAngle kIdealAngles[] = {
    {2, 0, "180°"},     {3, 0, "120°"},     {3, 1, "120°"},    {4, 0, "109.5°"}, {4, 1, "109.5°"},
    {4, 2, "109.5°"},   {5, 0, "90°/120°"}, {5, 1, "90°/120°"}, {5, 2, "90°"},   {5, 3, "180°"},
    {6, 0, "90°"},      {6, 1, "90°"},      {6, 2, "90°"},     {7, 0, "72°/90°"}, {7, 2, "72°"},
};

Vec3 anyPerpendicular(Vec3 v) {
    const Vec3 helper = std::abs(v.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, helper));
}

Vec3 normalizedOr(Vec3 v, Vec3 fallback) {
    const float length = glm::length(v);
    return length > 1e-3f ? v / length : fallback;
}

// The plane's normal of bonds lying in one plane: the largest cross product
// of two of them.
Vec3 planeNormal(const std::vector<Vec3>& bonds) {
    Vec3 best(0.0f);
    for (std::size_t i = 0; i < bonds.size(); ++i)
        for (std::size_t j = i + 1; j < bonds.size(); ++j) {
            const Vec3 c = glm::cross(bonds[i], bonds[j]);
            if (glm::length(c) > glm::length(best)) best = c;
        }
    return normalizedOr(best, anyPerpendicular(bonds.front()));
}

// The free corners of the electron-domain geometry, given the bonded
// atoms' directions: the places the lone pairs take.
std::vector<Vec3> freeDirections(const std::vector<Vec3>& bonds, int domains, int nonBonding) {
    Vec3 sum(0.0f);
    for (const Vec3& b : bonds) sum += b;
    if (nonBonding == 1) return {normalizedOr(-sum, anyPerpendicular(bonds.front()))};
    if (nonBonding == 2 && domains == 4) {
        // Tetrahedral: the two pairs in the plane across the bond angle.
        const Vec3 away = normalizedOr(-sum, anyPerpendicular(bonds[0]));
        const Vec3 across = normalizedOr(glm::cross(bonds[0], bonds[1]), anyPerpendicular(away));
        const float half = std::acos(-1.0f / 3.0f) / 2.0f;
        return {away * std::cos(half) + across * std::sin(half), away * std::cos(half) - across * std::sin(half)};
    }
    if (nonBonding == 2 && domains == 5) {
        // T-shape: the axial pair lies furthest apart; the two lone pairs
        // share the equatorial plane with the third bond, 120° from it.
        std::size_t a = 0, b = 1;
        for (std::size_t i = 0; i < bonds.size(); ++i)
            for (std::size_t j = i + 1; j < bonds.size(); ++j)
                if (glm::dot(bonds[i], bonds[j]) < glm::dot(bonds[a], bonds[b])) a = i, b = j;
        const Vec3 axis = glm::normalize(bonds[a] - bonds[b]);
        const Vec3 third = bonds[3 - a - b];
        const Vec3 equatorial = normalizedOr(third - glm::dot(third, axis) * axis, anyPerpendicular(axis));
        const Vec3 side = glm::cross(axis, equatorial);
        const float s = std::sqrt(3.0f) / 2.0f;
        return {-0.5f * equatorial + s * side, -0.5f * equatorial - s * side};
    }
    if (nonBonding == 2 && domains >= 6) {
        // Square or pentagonal planar: above and below the plane.
        const Vec3 n = planeNormal(bonds);
        return {n, -n};
    }
    if (nonBonding == 3 && domains == 5) {
        // Linear: three pairs round the equator, 120° apart.
        const Vec3 axis = normalizedOr(bonds[0] - bonds[1], bonds[0]);
        const Vec3 first = anyPerpendicular(axis);
        const Vec3 second = glm::cross(axis, first);
        std::vector<Vec3> out;
        for (int k = 0; k < 3; ++k) {
            const float t = 2.0f * std::acos(-1.0f) * static_cast<float>(k) / 3.0f;
            out.push_back(first * std::cos(t) + second * std::sin(t));
        }
        return out;
    }
    return {};
}

int atomicNumber(const Molecule& m, int atom) {
    const ElementProperties* e = findElement(m.atoms[static_cast<std::size_t>(atom)].element);
    return e ? e->number : 0;
}

}  // namespace

std::optional<AtomShape> atomShape(const Molecule& m, int atom) {
    if (atom < 0 || atom >= static_cast<int>(m.atoms.size())) return std::nullopt;
    const int valence = mainGroupValenceElectrons(atomicNumber(m, atom));
    if (valence == 0) return std::nullopt;
    AtomShape s;
    s.atom = atom;
    const Vec3 at = m.atoms[static_cast<std::size_t>(atom)].position;
    std::vector<Vec3> bonds;
    int bondHalves = 0;  // electrons the atom gives to its bonds, in halves (an aromatic bond gives one and a half)
    for (const MoleculeBond& b : m.bonds) {
        if (b.from != atom && b.to != atom) continue;
        const int other = b.from == atom ? b.to : b.from;
        bonds.push_back(normalizedOr(m.atoms[static_cast<std::size_t>(other)].position - at, Vec3(0, 0, 1)));
        bondHalves += b.order == 4 ? 3 : 2 * b.order;
    }
    const int hidden = implicitHydrogens(m, atom);
    s.bonded = static_cast<int>(bonds.size()) + hidden;
    if (s.bonded < 2) return std::nullopt;
    const int halves = 2 * (valence - m.atoms[static_cast<std::size_t>(atom)].charge) - bondHalves - 2 * hidden;
    if (halves < 0) return std::nullopt;
    const int electrons = halves / 2;
    s.lonePairs = electrons / 2;
    s.unpairedElectron = electrons % 2 == 1;
    const int nonBonding = s.lonePairs + (s.unpairedElectron ? 1 : 0);
    if (nonBonding > 0 && hidden == 0) s.lonePairDirections = freeDirections(bonds, s.domains(), nonBonding);
    return s;
}

std::vector<AtomShape> centralAtoms(const Molecule& m) {
    std::vector<AtomShape> out;
    for (int i = 0; i < static_cast<int>(m.atoms.size()); ++i)
        if (auto s = atomShape(m, i)) out.push_back(*s);
    return out;
}

std::optional<AtomShape> mainCentralAtom(const Molecule& m) {
    const std::vector<AtomShape> all = centralAtoms(m);
    if (all.empty()) return std::nullopt;
    auto key = [&](const AtomShape& s) {
        const TablePosition p = tablePosition(atomicNumber(m, s.atom));
        return std::make_tuple(s.bonded, -p.group, p.period);
    };
    return *std::max_element(all.begin(), all.end(),
                             [&](const AtomShape& a, const AtomShape& b) { return key(a) < key(b); });
}

std::string shapeDescription(const AtomShape& s) {
    const int nonBonding = s.lonePairs + (s.unpairedElectron ? 1 : 0);
    // XeF6 is the one VSEPR gets wrong: its lone pair leaves a distorted
    // octahedron, not the pentagonal pyramid of seven domains.
    const bool xenonHexafluoride = s.bonded == 6 && nonBonding == 1;
    std::string name = xenonHexafluoride ? "distorted octahedral" : shapeName(s.bonded, nonBonding);
    if (name.empty()) name = std::to_string(s.domains()) + " electron domains";
    std::string text = name + ", " + axeNotation(s.bonded, nonBonding);
    for (const IdealAngle& a : kIdealAngles)
        if (!xenonHexafluoride && a.domains == s.domains() && a.nonBonding == nonBonding) text += ", " + std::string(a.angle);
    if (s.unpairedElectron) text += " (one E is a single electron)";
    return text;
}

std::string moleculeShapeText(const Molecule& m) {
    if (m.atoms.empty()) return {};
    if (auto s = mainCentralAtom(m))
        return m.atoms[static_cast<std::size_t>(s->atom)].element + ": " + shapeDescription(*s);
    if (m.atoms.size() == 2) return "linear: two atoms, no central atom";
    return "no central atom that VSEPR describes";
}

}  // namespace atomscope
