#include "content/vsepr.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include <glm/gtx/quaternion.hpp>

#include "appdata/messages.h"
#include "content/electron_domains.h"
#include "content/element_properties.h"
#include "content/table_position.h"

namespace atomscope {

namespace {

constexpr int kMaxDomains = 8;

Vec3 anyPerpendicular(Vec3 a) {
    const Vec3 helper = std::abs(a.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    return glm::normalize(helper - glm::dot(helper, a) * a);
}

// The orthonormal frame whose x is `a` and whose xy-plane holds `b`.
glm::mat3 frame(Vec3 a, Vec3 b) {
    const Vec3 x = glm::normalize(a);
    Vec3 y = b - glm::dot(b, x) * x;
    y = glm::length(y) < 1e-4f ? anyPerpendicular(x) : glm::normalize(y);
    return {x, y, glm::cross(x, y)};
}

// The turn taking frame(a1, a2) onto frame(b1, b2).
glm::mat3 alignment(Vec3 a1, Vec3 a2, Vec3 b1, Vec3 b2) { return frame(b1, b2) * glm::transpose(frame(a1, a2)); }

Vec3 position(const Molecule& m, int atom) { return m.atoms[static_cast<std::size_t>(atom)].position; }
Vec3& position(Molecule& m, int atom) { return m.atoms[static_cast<std::size_t>(atom)].position; }

// The bond between two atoms (a single one when there is none).
MoleculeBond bondBetween(const Molecule& m, int a, int b) {
    for (const MoleculeBond& bond : m.bonds)
        if ((bond.from == a && bond.to == b) || (bond.from == b && bond.to == a)) return bond;
    return {a, b, 1};
}

Vec3 directionTo(const Molecule& m, int from, int to) {
    const Vec3 d = position(m, to) - position(m, from);
    return glm::length(d) < 1e-5f ? Vec3(1, 0, 0) : glm::normalize(d);
}

// Where the neighbours of an atom should point, its open valences and its
// lone pairs.
struct Fit {
    std::vector<int> placed;     // neighbours that have a position
    std::vector<Vec3> targets;   // for each of them
    std::vector<Vec3> free;      // bond directions still unused, in filling order
    std::vector<Vec3> lonePairs; // the lone pairs, then an odd electron
};

// `count` directions at `polar` radians from +x, evenly round it.
std::vector<Vec3> round(int count, float polar, float startAzimuth = 0.0f) {
    std::vector<Vec3> out;
    for (int k = 0; k < count; ++k) {
        const float azimuth = startAzimuth + glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(count);
        out.push_back({std::cos(polar), std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth)});
    }
    return out;
}

// Two directions in the plane of +x and `side`, `angle` radians apart and
// symmetric about +x.
std::pair<Vec3, Vec3> pair(float angle, Vec3 side) {
    const float c = std::cos(angle / 2), s = std::sin(angle / 2);
    return {Vec3(c, 0, 0) + s * side, Vec3(c, 0, 0) - s * side};
}

// The angle between the bonds of a centre whose lone pairs squeeze them
// (degrees), for the geometries where real molecules show it: lone pairs
// take more room than bonds. First-row centres keep nearly tetrahedral
// angles (NH3 107°, H2O 104.5°), a little less with fluorines, whose bonds
// hold their pairs further out (NF3 102°, OF2 103°); heavier centres bond
// with little mixing of s into p, nearly at right angles to hydrogens
// (PH3 93.5°, H2S 92°) and near 100° to larger atoms (PCl3, SF2, SCl2).
// 0 where the ideal angle stands.
float squeezedAngle(const Molecule& m, int atom, int domains, int lonePairs, bool unpaired) {
    const int bonded = domains - lonePairs - (unpaired ? 1 : 0);
    if (domains == 3 && bonded == 2) return unpaired && lonePairs == 0 ? 134.0f : 118.0f;  // NO2; SO2, O3
    if (domains != 4 || (bonded != 3 && bonded != 2) || lonePairs + (unpaired ? 1 : 0) != 4 - bonded) return 0.0f;
    const ElementProperties* centre = findElement(m.atoms[static_cast<std::size_t>(atom)].element);
    const bool firstRow = centre && tablePosition(centre->number).period <= 2;
    bool allH = true, allF = true;
    for (int n : neighboursOf(m, atom)) {
        const std::string& e = m.atoms[static_cast<std::size_t>(n)].element;
        allH = allH && e == "H";
        allF = allF && e == "F";
    }
    if (bonded == 3) return firstRow ? (allF ? 102.5f : 107.0f) : (allH ? 93.5f : 100.0f);
    return firstRow ? (allF ? 103.2f : 104.5f) : (allH ? 92.0f : 100.0f);
}

// The directions of an atom's electron domains as real molecules show them:
// the first `bonded` are the bonds, in the order domainDirections fills
// them, the rest the lone pairs (then an odd electron). Lone pairs squeeze
// the bonds (squeezedAngle) and bend the bonds of the larger geometries away
// from themselves: SF4's axis bends to 173°, ClF3's axial fluorines lean to
// 87.5° from the equatorial one, BrF5's base rises to 85° from its apex, and
// XeF6 keeps a distorted octahedron with its lone pair through a face.
std::vector<Vec3> shapedDomains(const Molecule& m, int atom, int domains, int bonded, int lonePairs, bool unpaired) {
    const int nonBonding = domains - bonded;
    if (nonBonding <= 0 || nonBonding != lonePairs + (unpaired ? 1 : 0)) return domainDirections(domains);
    const float squeezed = glm::radians(squeezedAngle(m, atom, domains, lonePairs, unpaired));
    const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    if (squeezed > 0.0f && domains == 3) {
        const auto [a, b] = pair(squeezed, y);
        return {a, b, -x};
    }
    if (squeezed > 0.0f && bonded == 3) {
        // sin²(polar) from the angle between three bonds round an axis.
        const float polar = std::asin(std::sqrt((1.0f - std::cos(squeezed)) / 1.5f));
        std::vector<Vec3> out = round(3, polar);
        out.push_back(-x);
        return out;
    }
    if (squeezed > 0.0f && bonded == 2) {
        const auto [a, b] = pair(squeezed, y);
        // The lone pairs open as far as the bonds close.
        const auto [c, d] = pair(glm::radians(219.0f) - squeezed, z);
        return {a, b, -c, -d};
    }
    if (domains == 5 && bonded == 4) {
        const float axial = glm::radians(3.5f), equatorial = glm::radians(102.0f);
        const Vec3 e1 = std::cos(equatorial / 2) * y + std::sin(equatorial / 2) * z;
        const Vec3 e2 = std::cos(equatorial / 2) * y - std::sin(equatorial / 2) * z;
        return {std::cos(axial) * x + std::sin(axial) * y, -std::cos(axial) * x + std::sin(axial) * y, e1, e2, -y};
    }
    if (domains == 5 && bonded == 3) {
        const float lean = glm::radians(2.5f);
        const float r3 = std::sqrt(3.0f) / 2;
        return {std::cos(lean) * x + std::sin(lean) * y, -std::cos(lean) * x + std::sin(lean) * y, y,
                -0.5f * y + r3 * z, -0.5f * y - r3 * z};
    }
    if (domains == 6 && bonded == 5) {
        const float base = glm::radians(85.0f);
        const float c = std::cos(base), s = std::sin(base);
        return {s * x + c * z, -s * x + c * z, s * y + c * z, -s * y + c * z, z, -z};
    }
    if (domains == 7 && bonded == 6) {
        // The three bonds round the lone pair's face lean away from it.
        const Vec3 face = -glm::normalize(Vec3(1, 1, 1));
        std::vector<Vec3> out;
        for (Vec3 d : {x, -x, y, -y, z, -z}) {
            const bool near = glm::dot(d, face) > 0.0f;
            out.push_back(near ? glm::normalize(d - 0.12f * face) : glm::normalize(d + 0.04f * face));
        }
        out.push_back(face);
        return out;
    }
    return domainDirections(domains);
}

// `unplaced` is a neighbour without a position yet (or -1): it counts for
// the domains and takes no direction of its own.
Fit fitDomains(const Molecule& m, int atom, int unplaced, int anchor) {
    Fit fit;
    for (int n : neighboursOf(m, atom))
        if (n != unplaced) fit.placed.push_back(n);
    const ElectronDomains d = electronDomains(m, atom);
    const int domains = std::clamp(d.domains(), 1, kMaxDomains);
    const int slots = std::min(domains, d.bonded());
    const std::vector<Vec3> ideal = shapedDomains(m, atom, domains, slots, d.lonePairs, d.unpairedElectron);
    std::vector<Vec3> e;
    for (int n : fit.placed) e.push_back(directionTo(m, atom, n));

    glm::mat3 turn(1.0f);
    std::vector<int> slotOf(e.size(), -1);
    if (e.size() == 1 && slots >= 1) {
        // Away from what lies behind the one neighbour: chains zig-zag and
        // the ends of a double bond share a plane.
        Vec3 hint = anyPerpendicular(e[0]);
        for (int nn : neighboursOf(m, fit.placed[0]))
            if (nn != atom) {
                const Vec3 back = position(m, nn) - position(m, fit.placed[0]);
                const Vec3 across = back - glm::dot(back, e[0]) * e[0];
                if (glm::length(across) > 1e-4f) hint = -glm::normalize(across);
                break;
            }
        turn = alignment(ideal[0], ideal.size() > 1 ? ideal[1] : anyPerpendicular(ideal[0]), e[0], hint);
        slotOf[0] = 0;
    } else if (e.size() >= 2 && slots >= 2) {
        float best = 1e9f;
        for (int i = 0; i < slots; ++i)
            for (int j = 0; j < slots; ++j) {
                if (i == j) continue;
                const glm::mat3 r = alignment(ideal[static_cast<std::size_t>(i)], ideal[static_cast<std::size_t>(j)], e[0], e[1]);
                std::vector<int> assigned(e.size(), -1);
                std::vector<bool> used(static_cast<std::size_t>(slots), false);
                assigned[0] = i;
                assigned[1] = j;
                used[static_cast<std::size_t>(i)] = used[static_cast<std::size_t>(j)] = true;
                float cost = 0.0f;
                for (std::size_t k = 0; k < e.size(); ++k) {
                    if (assigned[k] < 0) {
                        float closest = -2.0f;
                        for (int s = 0; s < slots; ++s)
                            if (!used[static_cast<std::size_t>(s)]) {
                                const float d = glm::dot(e[k], r * ideal[static_cast<std::size_t>(s)]);
                                if (d > closest) closest = d, assigned[k] = s;
                            }
                        if (assigned[k] < 0) continue;  // more neighbours than bond directions
                        used[static_cast<std::size_t>(assigned[k])] = true;
                    }
                    const float angle = std::acos(std::clamp(glm::dot(e[k], r * ideal[static_cast<std::size_t>(assigned[k])]), -1.0f, 1.0f));
                    cost += angle * angle;
                }
                if (cost < best - 1e-6f) {
                    best = cost;
                    turn = r;
                    slotOf = assigned;
                }
            }
    }
    std::vector<bool> taken(static_cast<std::size_t>(slots), false);
    for (std::size_t k = 0; k < e.size(); ++k) {
        if (slotOf[k] >= 0) taken[static_cast<std::size_t>(slotOf[k])] = true;
        fit.targets.push_back(slotOf[k] >= 0 ? glm::normalize(turn * ideal[static_cast<std::size_t>(slotOf[k])]) : e[k]);
    }
    for (int s = 0; s < slots; ++s)
        if (!taken[static_cast<std::size_t>(s)]) fit.free.push_back(glm::normalize(turn * ideal[static_cast<std::size_t>(s)]));
    for (int s = slots; s < static_cast<int>(ideal.size()); ++s)
        fit.lonePairs.push_back(glm::normalize(turn * ideal[static_cast<std::size_t>(s)]));
    // The anchor keeps its direction: everything turns with it.
    const auto a = std::find(fit.placed.begin(), fit.placed.end(), anchor);
    if (a != fit.placed.end()) {
        const std::size_t k = static_cast<std::size_t>(a - fit.placed.begin());
        const Quat back = glm::rotation(fit.targets[k], e[k]);
        for (Vec3& t : fit.targets) t = back * t;
        for (Vec3& f : fit.free) f = back * f;
        for (Vec3& f : fit.lonePairs) f = back * f;
    }
    return fit;
}

// The atoms reached from `start` without passing `atom`; empty when a ring
// leads back to `atom` (such a branch cannot turn on its own).
std::vector<int> branch(const Molecule& m, int start, int atom) {
    std::vector<std::vector<int>> next(m.atoms.size());
    for (const MoleculeBond& b : m.bonds) {
        next[static_cast<std::size_t>(b.from)].push_back(b.to);
        next[static_cast<std::size_t>(b.to)].push_back(b.from);
    }
    std::vector<bool> seen(m.atoms.size(), false);
    std::vector<int> out{start};
    seen[static_cast<std::size_t>(start)] = seen[static_cast<std::size_t>(atom)] = true;
    for (std::size_t i = 0; i < out.size(); ++i)
        for (int n : next[static_cast<std::size_t>(out[i])]) {
            if (n == atom && out[i] != start) return {};
            if (!seen[static_cast<std::size_t>(n)]) {
                seen[static_cast<std::size_t>(n)] = true;
                out.push_back(n);
            }
        }
    return out;
}

// Turns and shifts the branch behind `neighbour` so that its bond to `atom`
// points along `direction` with `length`.
void placeBranch(Molecule& m, int atom, int neighbour, Vec3 direction, float length) {
    const Vec3 centre = position(m, atom);
    const Vec3 d = position(m, neighbour) - centre;
    const Quat turn = glm::length(d) < 1e-5f ? Quat(1, 0, 0, 0) : glm::rotation(glm::normalize(d), direction);
    const Vec3 shift = direction * length - turn * d;
    std::vector<int> atoms = branch(m, neighbour, atom);
    if (atoms.empty()) return;
    for (int b : atoms) position(m, b) = centre + turn * (position(m, b) - centre) + shift;
}

float bondLengthBetween(const Molecule& m, int a, int b) {
    return bondLength(m.atoms[static_cast<std::size_t>(a)].element, m.atoms[static_cast<std::size_t>(b)].element,
                      bondBetween(m, a, b).order);
}

}  // namespace

std::vector<Vec3> domainDirections(int domains) {
    const float r3 = std::sqrt(3.0f), r2 = std::sqrt(2.0f), r6 = std::sqrt(6.0f);
    switch (std::clamp(domains, 1, kMaxDomains)) {
        case 1: return {{1, 0, 0}};
        case 2: return {{1, 0, 0}, {-1, 0, 0}};
        case 3: return {{1, 0, 0}, {-0.5f, r3 / 2, 0}, {-0.5f, -r3 / 2, 0}};
        case 4: return {{1, 0, 0}, {-1.0f / 3, 2 * r2 / 3, 0}, {-1.0f / 3, -r2 / 3, r6 / 3}, {-1.0f / 3, -r2 / 3, -r6 / 3}};
        case 5: return {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -0.5f, r3 / 2}, {0, -0.5f, -r3 / 2}};
        case 6: return {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        case 7: {
            std::vector<Vec3> out;
            for (int k = 0; k < 5; ++k) {
                const float a = glm::radians(72.0f * static_cast<float>(k));
                out.push_back({std::cos(a), std::sin(a), 0});
            }
            out.push_back({0, 0, 1});
            out.push_back({0, 0, -1});
            return out;
        }
        default: {
            // Square antiprism about x: two squares turned 45 degrees apart.
            std::vector<Vec3> out;
            const float polar = glm::radians(59.3f);
            for (int k = 0; k < 8; ++k) {
                const float azimuth = glm::radians(45.0f * static_cast<float>(k));
                const float x = k % 2 == 0 ? std::cos(polar) : -std::cos(polar);
                out.push_back({x, std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth)});
            }
            return out;
        }
    }
}

std::string shapeName(int bonded, int lonePairs) {
    static const std::map<std::pair<int, int>, const char*> ids = {
        {{2, 0}, "shapes.name.linear"},
        {{3, 0}, "shapes.name.trigonal_planar"},
        {{2, 1}, "shapes.name.bent"},
        {{4, 0}, "shapes.name.tetrahedral"},
        {{3, 1}, "shapes.name.trigonal_pyramidal"},
        {{2, 2}, "shapes.name.bent"},
        {{5, 0}, "shapes.name.trigonal_bipyramidal"},
        {{4, 1}, "shapes.name.see_saw"},
        {{3, 2}, "shapes.name.t_shaped"},
        {{2, 3}, "shapes.name.linear"},
        {{6, 0}, "shapes.name.octahedral"},
        {{5, 1}, "shapes.name.square_pyramidal"},
        {{4, 2}, "shapes.name.square_planar"},
        {{3, 3}, "shapes.name.t_shaped"},
        {{2, 4}, "shapes.name.linear"},
        {{7, 0}, "shapes.name.pentagonal_bipyramidal"},
        {{6, 1}, "shapes.name.pentagonal_pyramidal"},
        {{5, 2}, "shapes.name.pentagonal_planar"},
        {{8, 0}, "shapes.name.square_antiprismatic"},
    };
    const auto it = ids.find({bonded, lonePairs});
    return it == ids.end() ? std::string() : tr(it->second);
}

std::string axeNotation(int bonded, int lonePairs) {
    std::string out = "AX";
    if (bonded != 1) out += std::to_string(bonded);
    if (lonePairs > 0) out += "E";
    if (lonePairs > 1) out += std::to_string(lonePairs);
    return out;
}

float bondLength(std::string_view a, std::string_view b, int order) {
    const ElementProperties* ea = findElement(a);
    const ElementProperties* eb = findElement(b);
    const float single = (ea ? ea->covalentRadius : 0.75f) + (eb ? eb->covalentRadius : 0.75f);
    // A bond and a half (aromatic) lies between single and double.
    const float shortened = order == MoleculeBond::kAromatic ? 0.935f : order >= 3 ? 0.78f : order == 2 ? 0.87f : 1.0f;
    return single * shortened;
}

std::vector<int> neighboursOf(const Molecule& m, int atom) {
    std::vector<int> out;
    for (const MoleculeBond& b : m.bonds) {
        if (b.from == atom) out.push_back(b.to);
        else if (b.to == atom) out.push_back(b.from);
    }
    return out;
}

std::vector<Vec3> openDirections(const Molecule& m, int atom) {
    std::vector<Vec3> out = fitDomains(m, atom, -1, -1).free;
    out.resize(std::min(out.size(), static_cast<std::size_t>(electronDomains(m, atom).open)));
    return out;
}

std::vector<Vec3> lonePairDirections(const Molecule& m, int atom) {
    if (neighboursOf(m, atom).empty()) return {};
    return fitDomains(m, atom, -1, -1).lonePairs;
}

void arrangeAround(Molecule& m, int atom, int anchor) {
    const Fit fit = fitDomains(m, atom, -1, anchor);
    for (std::size_t k = 0; k < fit.placed.size(); ++k)
        if (fit.placed[k] != anchor)
            placeBranch(m, atom, fit.placed[k], fit.targets[k], bondLengthBetween(m, atom, fit.placed[k]));
}

int addBondedAtom(Molecule& m, int atom, const std::string& element) {
    const int added = static_cast<int>(m.atoms.size());
    MoleculeAtom a;
    a.element = element;
    a.position = position(m, atom);
    m.atoms.push_back(a);
    m.bonds.push_back({atom, added, 1});
    const Fit fit = fitDomains(m, atom, added, -1);
    for (std::size_t k = 0; k < fit.placed.size(); ++k)
        placeBranch(m, atom, fit.placed[k], fit.targets[k], bondLengthBetween(m, atom, fit.placed[k]));
    const Vec3 direction = fit.free.empty() ? anyPerpendicular(Vec3(1, 0, 0)) : fit.free.front();
    position(m, added) = position(m, atom) + direction * bondLengthBetween(m, atom, added);
    return added;
}

void tidyMolecule(Molecule& m) {
    const int n = static_cast<int>(m.atoms.size());
    std::vector<int> byBonds(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) byBonds[static_cast<std::size_t>(i)] = i;
    std::stable_sort(byBonds.begin(), byBonds.end(), [&](int a, int b) {
        return neighboursOf(m, a).size() > neighboursOf(m, b).size();
    });
    std::vector<int> parent(static_cast<std::size_t>(n), -2);  // -2: not reached yet
    for (int root : byBonds) {
        if (parent[static_cast<std::size_t>(root)] != -2) continue;
        parent[static_cast<std::size_t>(root)] = -1;
        std::deque<int> queue{root};
        while (!queue.empty()) {
            const int a = queue.front();
            queue.pop_front();
            arrangeAround(m, a, parent[static_cast<std::size_t>(a)]);
            for (int next : neighboursOf(m, a))
                if (parent[static_cast<std::size_t>(next)] == -2) {
                    parent[static_cast<std::size_t>(next)] = a;
                    queue.push_back(next);
                }
        }
    }
}

std::vector<float> bondAngles(const Molecule& m, int atom) {
    const std::vector<int> n = neighboursOf(m, atom);
    std::vector<float> angles;
    for (std::size_t i = 0; i < n.size(); ++i)
        for (std::size_t j = i + 1; j < n.size(); ++j) {
            const float c = glm::dot(directionTo(m, atom, n[i]), directionTo(m, atom, n[j]));
            angles.push_back(std::round(glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f))) * 10.0f) / 10.0f);
        }
    std::sort(angles.begin(), angles.end());
    std::vector<float> distinct;
    for (float a : angles)
        if (distinct.empty() || a - distinct.back() > 0.5f) distinct.push_back(a);
    return distinct;
}

}  // namespace atomscope
