#include "content/vsepr.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include <glm/gtx/quaternion.hpp>

#include "content/element_properties.h"
#include "content/valence.h"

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

int orderBetween(const Molecule& m, int a, int b) {
    for (const MoleculeBond& bond : m.bonds)
        if ((bond.from == a && bond.to == b) || (bond.from == b && bond.to == a)) return bond.order == 4 ? 1 : bond.order;
    return 1;
}

Vec3 directionTo(const Molecule& m, int from, int to) {
    const Vec3 d = position(m, to) - position(m, from);
    return glm::length(d) < 1e-5f ? Vec3(1, 0, 0) : glm::normalize(d);
}

// Where the neighbours of an atom should point, and its open valences.
struct Fit {
    std::vector<int> placed;    // neighbours that have a position
    std::vector<Vec3> targets;  // for each of them
    std::vector<Vec3> free;     // bond directions still unused, in filling order
};

// `unplaced` is a neighbour without a position yet (or -1): it counts for
// the domains and takes no direction of its own.
Fit fitDomains(const Molecule& m, int atom, int unplaced, int anchor) {
    Fit fit;
    for (int n : neighboursOf(m, atom))
        if (n != unplaced) fit.placed.push_back(n);
    const Valence v = valenceOf(m, atom);
    const int domains = std::clamp(v.domains(), 1, kMaxDomains);
    const int slots = std::min(domains, v.neighbours + v.open());
    const std::vector<Vec3> ideal = domainDirections(domains);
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
    // The anchor keeps its direction: everything turns with it.
    const auto a = std::find(fit.placed.begin(), fit.placed.end(), anchor);
    if (a != fit.placed.end()) {
        const std::size_t k = static_cast<std::size_t>(a - fit.placed.begin());
        const Quat back = glm::rotation(fit.targets[k], e[k]);
        for (Vec3& t : fit.targets) t = back * t;
        for (Vec3& f : fit.free) f = back * f;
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
                      orderBetween(m, a, b));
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
    static const std::map<std::pair<int, int>, const char*> names = {
        {{2, 0}, "linear"},
        {{3, 0}, "trigonal planar"},
        {{2, 1}, "bent"},
        {{4, 0}, "tetrahedral"},
        {{3, 1}, "trigonal pyramidal"},
        {{2, 2}, "bent"},
        {{5, 0}, "trigonal bipyramidal"},
        {{4, 1}, "see-saw"},
        {{3, 2}, "T-shaped"},
        {{2, 3}, "linear"},
        {{6, 0}, "octahedral"},
        {{5, 1}, "square pyramidal"},
        {{4, 2}, "square planar"},
        {{3, 3}, "T-shaped"},
        {{2, 4}, "linear"},
        {{7, 0}, "pentagonal bipyramidal"},
        {{6, 1}, "pentagonal pyramidal"},
        {{5, 2}, "pentagonal planar"},
        {{8, 0}, "square antiprismatic"},
    };
    const auto it = names.find({bonded, lonePairs});
    return it == names.end() ? std::string() : it->second;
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
    return single * (order >= 3 ? 0.78f : order == 2 ? 0.87f : 1.0f);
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
    out.resize(std::min(out.size(), static_cast<std::size_t>(valenceOf(m, atom).open())));
    return out;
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
