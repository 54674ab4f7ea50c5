#include "content/molecule_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <map>
#include <tuple>
#include <cstdint>
#include <optional>

#include <glm/gtx/quaternion.hpp>

#include "content/element_properties.h"
#include "content/element_style.h"
#include "appdata/bond_order.h"
#include "appdata/display_settings.h"
#include "platform/engine.h"
#include "platform/renderer.h"

namespace atomscope {

namespace {

// Materials are shared by all atoms of one element in one palette; the
// see-through ones draw partial bonds.
MaterialPtr elementMaterial(const Screen& screen, const std::string& element, bool seeThrough = false) {
    const bool safe = screen.engine().runState<DisplaySettings>().colourBlindSafe;
    static std::map<std::tuple<std::string, bool, bool>, MaterialPtr> cache;
    auto& m = cache[{element, seeThrough, safe}];
    if (!m) {
        Color c = atomColour(screen, element);
        if (seeThrough) c.a = 0.55f;
        const std::string name = element + (safe ? kSafePaletteSuffix : "");
        m = makeMaterial(seeThrough ? name + " partial" : name, c, seeThrough);
    }
    return m;
}

// Each atom's bonds (indices into m.bonds, in order), found once per model so
// that a large molecule's bonds are not searched again for every bond.
using BondsAt = std::vector<std::vector<std::size_t>>;

BondsAt bondsAt(const Molecule& m) {
    BondsAt out(m.atoms.size());
    for (std::size_t k = 0; k < m.bonds.size(); ++k) {
        out[static_cast<std::size_t>(m.bonds[k].from)].push_back(k);
        out[static_cast<std::size_t>(m.bonds[k].to)].push_back(k);
    }
    return out;
}

// The bonds at atom `atom` other than bond `except`, as (neighbour, bond) pairs.
template <class F>
void forNeighbours(const Molecule& m, const BondsAt& bonds, int atom, std::size_t except, F&& f) {
    for (const std::size_t k : bonds[static_cast<std::size_t>(atom)]) {
        if (k == except) continue;
        const MoleculeBond& o = m.bonds[k];
        f(o.from == atom ? o.to : o.from, o);
    }
}

// Aromatic rings drawn with their bonds inward hold at most this many atoms.
constexpr int kMaxRingAtoms = 8;

// The middle of the smallest aromatic ring through bond `k`, if it lies in one:
// a breadth-first walk from one end to the other over aromatic bonds, no
// farther than a ring's size (so a large aromatic sheet costs no more).
std::optional<Vec3> aromaticRingCentre(const Molecule& m, const BondsAt& bonds, const std::vector<Vec3>& at,
                                       std::size_t k) {
    const MoleculeBond& b = m.bonds[k];
    struct Step {
        int atom, cameFrom, depth;  // cameFrom: an index into `walk`
    };
    std::vector<Step> walk{{b.to, -1, 1}};
    const auto seen = [&](int atom) {
        return std::any_of(walk.begin(), walk.end(), [&](const Step& s) { return s.atom == atom; });
    };
    int found = -1;
    for (std::size_t head = 0; head < walk.size() && found < 0; ++head) {
        const Step step = walk[head];
        if (step.depth >= kMaxRingAtoms) continue;
        forNeighbours(m, bonds, step.atom, k, [&](int next, const MoleculeBond& o) {
            if (found >= 0 || o.order != MoleculeBond::kAromatic || seen(next)) return;
            walk.push_back({next, static_cast<int>(head), step.depth + 1});
            if (next == b.from) found = static_cast<int>(walk.size()) - 1;
        });
    }
    if (found < 0) return std::nullopt;
    Vec3 sum(0.0f);
    int count = 0;
    for (int i = found; i != -1; i = walk[static_cast<std::size_t>(i)].cameFrom, ++count)
        sum += at[static_cast<std::size_t>(walk[static_cast<std::size_t>(i)].atom)];
    return sum / static_cast<float>(count);
}

// A direction perpendicular to the bond in which parallel sticks are laid:
// towards the middle of the ring for an aromatic bond in a ring, else in the
// plane of a neighbouring atom where there is one, so a double bond lies in
// the plane of its substituents.
Vec3 stickSpread(const Molecule& m, const BondsAt& bonds, const std::vector<Vec3>& at, std::size_t k) {
    const MoleculeBond& b = m.bonds[k];
    const Vec3 axis = glm::normalize(at[b.to] - at[b.from]);
    auto across = [&](Vec3 d) -> std::optional<Vec3> {
        const Vec3 perp = d - glm::dot(d, axis) * axis;
        if (glm::length(perp) <= 1e-3f) return std::nullopt;
        return glm::normalize(perp);
    };
    if (b.order == MoleculeBond::kAromatic)
        if (const auto centre = aromaticRingCentre(m, bonds, at, k))
            if (const auto inward = across(*centre - at[b.from])) return *inward;
    // The bonds at either end, in their order in the file.
    std::vector<std::size_t> near = bonds[static_cast<std::size_t>(b.from)];
    near.insert(near.end(), bonds[static_cast<std::size_t>(b.to)].begin(), bonds[static_cast<std::size_t>(b.to)].end());
    std::sort(near.begin(), near.end());
    for (const std::size_t j : near) {
        const MoleculeBond& other = m.bonds[j];
        int neighbour = -1;
        if (other.from == b.from && other.to != b.to) neighbour = other.to;
        else if (other.to == b.from && other.from != b.to) neighbour = other.from;
        else if (other.from == b.to && other.to != b.from) neighbour = other.to;
        else if (other.to == b.to && other.from != b.from) neighbour = other.from;
        if (neighbour < 0) continue;
        if (const auto spread = across(at[static_cast<std::size_t>(neighbour)] - at[b.from])) return *spread;
    }
    const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, helper));
}

// A stick from a to b, given in the model's frame; `parent` is the bond's
// object, which stands at the bond's middle turned along it.
void addStick(Screen& screen, Object& parent, Vec3 a, Vec3 b, float radius, const MaterialPtr& material) {
    const Vec3 d = b - a;
    const float length = glm::length(d);
    if (length <= 0.0f) return;
    Object& stick = screen.create("stick", &parent);
    const Quat back = glm::inverse(parent.localRotation());
    stick.setLocalPosition(back * ((a + b) * 0.5f - parent.localPosition()));
    stick.setLocalRotation(back * glm::rotation(Vec3(0, 1, 0), d / length));
    stick.setLocalScale({radius * 2.0f, length, radius * 2.0f});
    stick.add<MeshRenderer>(Mesh::cylinder(), material);
    stick.add<Collider>(Collider::capsule(0.5f, 1.0f, 1));
}

// How a stick of a bond is drawn: from a to b, its half at a in the colour
// of element `nearA` and the other in `nearB`'s (a dash takes one element);
// see-through for a partial bond.
struct StickPlan {
    Vec3 a, b;
    float radius;
    const std::string& nearA;
    const std::string& nearB;
    bool seeThrough;
    bool dash = false;  // one stick in one colour, else two halves
};

// A dashed line of short sticks from a to b, starting and ending with a dash;
// each dash takes the element of the atom on its half.
template <class Emit>
void dashes(Vec3 a, Vec3 b, float radius, const std::string& nearA, const std::string& nearB, bool seeThrough,
            Emit& emit) {
    constexpr float kDash = 0.16f, kGap = 0.12f;
    const float length = glm::length(b - a);
    if (length <= 0.0f) return;
    const int count = std::max(2, static_cast<int>(std::round((length + kGap) / (kDash + kGap))));
    const float pitch = length / (static_cast<float>(count) - kGap / (kDash + kGap));
    const float dash = pitch * kDash / (kDash + kGap);
    const Vec3 along = (b - a) / length;
    for (int i = 0; i < count; ++i) {
        const float start = static_cast<float>(i) * pitch;
        const std::string& element = start + dash * 0.5f < length * 0.5f ? nearA : nearB;
        emit(StickPlan{a + along * start, a + along * (start + dash), radius, element, element, seeThrough, true});
    }
}

// The sticks of bond `k` (p, q: its atoms' places in the model's frame):
// one, two or three parallel ones for its order, a full and a dashed one for
// an aromatic bond, dashes for a partial one.
template <class Emit>
void bondSticks(const Molecule& m, const BondsAt& bonds, const std::vector<Vec3>& at, std::size_t k,
                const ModelStyle& style, Emit&& emit) {
    const MoleculeBond& b = m.bonds[k];
    const Vec3 p = at[static_cast<std::size_t>(b.from)], q = at[static_cast<std::size_t>(b.to)];
    const std::string& from = m.atoms[static_cast<std::size_t>(b.from)].element;
    const std::string& to = m.atoms[static_cast<std::size_t>(b.to)].element;
    if (b.partial) {  // thin, see-through and dashed: half a bond
        dashes(p, q, style.bondRadius * 0.6f, from, to, true, emit);
        return;
    }
    if (b.order == MoleculeBond::kAromatic) {
        // A full stick on the bond and a dashed one on the ring's inner
        // side, kept short of the ends: a bond and a half, as drawn in
        // textbooks, never read as a double bond.
        emit(StickPlan{p, q, style.bondRadius, from, to, false});
        const Vec3 shift = stickSpread(m, bonds, at, k) * (style.bondRadius * 3.2f);
        const Vec3 inset = (q - p) * 0.16f;
        dashes(p + shift + inset, q + shift - inset, style.bondRadius * 0.45f, from, to, false, emit);
        return;
    }
    const int sticks = std::clamp(b.order, 1, 3);
    const float radius = sticks == 1 ? style.bondRadius : style.bondRadius * 0.72f;
    const float gap = radius * 2.6f;
    const Vec3 spread = sticks > 1 ? stickSpread(m, bonds, at, k) : Vec3(0.0f);
    for (int s = 0; s < sticks; ++s) {
        const float offset = (static_cast<float>(s) - static_cast<float>(sticks - 1) * 0.5f) * gap;
        emit(StickPlan{p + spread * offset, q + spread * offset, radius, from, to, false});
    }
}

// The elements of a batched model's atoms, in the file's order: what its
// atoms' stand-ins are named by.
struct BatchedAtoms : Attachment {
    std::vector<std::string> symbols;      // each element once
    std::vector<std::uint8_t> symbolOf;    // by atom: an index into symbols
};

// A batched model's atom that a hit or a measurement needs as an object.
struct BatchedAtom : Attachment {
    explicit BatchedAtom(int index) : index(index) {}
    int index;
};

void addBatchedParts(Screen& screen, const Molecule& m, const std::vector<Vec3>& at, const BondsAt& bonds,
                     Object& root, const ModelStyle& style) {
    auto& batch = root.add<ImpostorBatch>();
    auto& elements = root.add<BatchedAtoms>();
    std::map<std::string, std::uint32_t> colours;  // by element, in the screen's palette
    auto colourOf = [&](const std::string& element) {
        auto it = colours.find(element);
        if (it == colours.end()) it = colours.emplace(element, packColor(atomColour(screen, element))).first;
        return it->second;
    };
    batch.spheres.reserve(m.atoms.size());
    elements.symbolOf.reserve(m.atoms.size());
    for (std::size_t i = 0; i < m.atoms.size(); ++i) {
        const std::string& element = m.atoms[i].element;
        batch.spheres.push_back({at[i], atomRadius(element, style), colourOf(element)});
        auto symbol = std::find(elements.symbols.begin(), elements.symbols.end(), element);
        if (symbol == elements.symbols.end()) {
            // Elements are fewer than 256: 118 and the few a file may add.
            if (elements.symbols.size() == 255) symbol = elements.symbols.begin();
            else symbol = elements.symbols.insert(elements.symbols.end(), element);
        }
        elements.symbolOf.push_back(static_cast<std::uint8_t>(symbol - elements.symbols.begin()));
    }
    if (style.sticks) {
        batch.sticks.reserve(m.bonds.size());
        for (std::size_t k = 0; k < m.bonds.size(); ++k)
            bondSticks(m, bonds, at, k, style, [&](const StickPlan& s) {
                if (glm::length(s.b - s.a) > 0.0f)
                    batch.sticks.push_back({s.a, s.b, s.radius, colourOf(s.nearA), colourOf(s.nearB)});
            });
        batch.sticks.shrink_to_fit();
    }
    batch.update();
}

}  // namespace

Vec3 moleculeToWorld(Vec3 p) { return {p.x, p.y, -p.z}; }

float atomRadius(const std::string& element, const ModelStyle& style) {
    const ElementProperties* e = style.vanDerWaals ? findElement(element) : nullptr;
    const float radius = e ? e->vanDerWaalsRadius : elementStyle(element).covalentRadius;
    return style.atomScale * radius + style.atomPadding;
}

Object& buildMoleculeModel(Screen& screen, const Molecule& m, std::string name, Object* parent,
                           const ModelStyle& style) {
    Object& root = screen.create(std::move(name), parent);
    addMoleculeParts(screen, m, root, style);
    return root;
}

void addMoleculeParts(Screen& screen, const Molecule& m, Object& root, const ModelStyle& style) {
    Vec3 centre(0.0f);
    for (const auto& a : m.atoms) centre += moleculeToWorld(a.position);
    if (!m.atoms.empty()) centre /= static_cast<float>(m.atoms.size());
    std::vector<Vec3> at;
    at.reserve(m.atoms.size());
    for (const auto& a : m.atoms) at.push_back(moleculeToWorld(a.position) - centre);
    const BondsAt bonds = bondsAt(m);
    if (static_cast<int>(m.atoms.size()) > kMaxAtomObjects) {
        addBatchedParts(screen, m, at, bonds, root, style);
        return;
    }

    for (std::size_t i = 0; i < m.atoms.size(); ++i) {
        const auto& a = m.atoms[i];
        Object& atom = screen.create(a.element + std::to_string(i + 1), &root);
        atom.setLocalPosition(at[i]);
        atom.setLocalScale(Vec3(2.0f * atomRadius(a.element, style)));
        atom.add<MeshRenderer>(Mesh::sphere(), elementMaterial(screen, a.element));
        atom.add<Collider>(Collider::sphere(0.5f));
    }
    for (std::size_t k = 0; k < m.bonds.size() && style.sticks; ++k) {
        const MoleculeBond& b = m.bonds[k];
        const Vec3 p = at[b.from], q = at[b.to];
        const std::string name = "bond " + m.atoms[b.from].element + std::to_string(b.from + 1) + "-" +
                                 m.atoms[b.to].element + std::to_string(b.to + 1);
        // One object per bond, telling its order; its sticks are its parts.
        Object& bond = screen.create(name, &root);
        bond.add<BondOrder>(b.order);
        bond.setLocalPosition((p + q) * 0.5f);
        if (glm::length(q - p) > 1e-5f) bond.setLocalRotation(glm::rotation(Vec3(0, 1, 0), glm::normalize(q - p)));
        bondSticks(m, bonds, at, k, style, [&](const StickPlan& s) {
            const MaterialPtr nearA = elementMaterial(screen, s.nearA, s.seeThrough);
            if (s.dash) {
                addStick(screen, bond, s.a, s.b, s.radius, nearA);
                return;
            }
            // A stick in two halves, each in its atom's material.
            const Vec3 middle = (s.a + s.b) * 0.5f;
            addStick(screen, bond, s.a, middle, s.radius, nearA);
            addStick(screen, bond, middle, s.b, s.radius, elementMaterial(screen, s.nearB, s.seeThrough));
        });
    }
}

Object* hitAtom(const Hit& hit) {
    Object* o = hit.object.getOrNull();
    if (!o) return nullptr;
    const auto* batch = o->find<ImpostorBatch>();
    if (!batch || hit.sphere < 0) return o->parent() && isAtom(*o) ? o : nullptr;
    const auto* elements = o->find<BatchedAtoms>();
    const auto index = static_cast<std::size_t>(hit.sphere);
    if (!elements || index >= batch->spheres.size() || index >= elements->symbolOf.size()) return nullptr;
    for (Object* part : o->children())
        if (const auto* a = part->find<BatchedAtom>(); a && a->index == hit.sphere) return part;
    // Named, placed and hit as an atom object of a smaller model; the batch draws it.
    const ImpostorBatch::Sphere& sphere = batch->spheres[index];
    Object& atom = o->screen().create(elements->symbols[elements->symbolOf[index]] + std::to_string(index + 1), o);
    atom.setLocalPosition(sphere.centre);
    atom.setLocalScale(Vec3(2.0f * sphere.radius));
    atom.add<Collider>(Collider::sphere(0.5f));
    atom.add<BatchedAtom>(hit.sphere);
    return &atom;
}

int hitAtomIndex(const Hit& hit, const Object& model) {
    const Object* o = hit.object.getOrNull();
    if (!o) return -1;
    if (o == &model) {
        const auto* batch = model.find<ImpostorBatch>();
        return batch && hit.sphere >= 0 && static_cast<std::size_t>(hit.sphere) < batch->spheres.size() ? hit.sphere : -1;
    }
    return o->parent() == &model ? atomIndex(*o) : -1;
}

int atomIndex(const Object& atom) {
    if (const auto* a = atom.find<BatchedAtom>()) return a->index;
    if (!atom.parent() || !isAtom(atom)) return -1;
    const auto& parts = atom.parent()->children();
    const auto at = std::find(parts.begin(), parts.end(), &atom);
    return at == parts.end() ? -1 : static_cast<int>(at - parts.begin());
}

float modelRadius(const Object& model) {
    float radius = 0.0f;
    if (const auto* batch = model.find<ImpostorBatch>()) {
        for (const ImpostorBatch::Sphere& s : batch->spheres) radius = std::max(radius, glm::length(s.centre) + s.radius);
        return radius;
    }
    for (const Object* part : model.children())
        if (isAtom(*part)) radius = std::max(radius, glm::length(part->localPosition()) + 0.5f * part->localScale().x);
    return radius;
}

namespace {

// Eigenvectors of a symmetric 3x3 matrix by Jacobi rotations, as the columns
// of the result, sorted by falling eigenvalue.
glm::dmat3 principalAxes(glm::dmat3 a) {
    glm::dmat3 v(1.0);
    for (int sweep = 0; sweep < 50; ++sweep) {
        const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
        if (off < 1e-18) break;
        for (int p = 0; p < 2; ++p)
            for (int q = p + 1; q < 3; ++q) {
                if (std::abs(a[p][q]) < 1e-15) continue;
                const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
                const double t = (theta >= 0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
                glm::dmat3 r(1.0);
                r[p][p] = c;
                r[q][q] = c;
                r[q][p] = s;   // column q, row p
                r[p][q] = -s;  // column p, row q
                a = glm::transpose(r) * a * r;
                v = v * r;
            }
    }
    std::array<int, 3> order{0, 1, 2};
    std::sort(order.begin(), order.end(), [&](int i, int j) { return a[i][i] > a[j][j]; });
    glm::dmat3 sorted;
    for (int k = 0; k < 3; ++k) sorted[k] = v[order[static_cast<std::size_t>(k)]];
    return sorted;
}

}  // namespace

Quat viewingRotation(const Object& model, Vec3 tiltDegrees) {
    glm::dmat3 covariance(0.0);
    if (const auto* batch = model.find<ImpostorBatch>())
        for (const ImpostorBatch::Sphere& s : batch->spheres) covariance += glm::outerProduct(glm::dvec3(s.centre), glm::dvec3(s.centre));
    for (const Object* part : model.children()) {
        if (!isAtom(*part) || model.find<ImpostorBatch>()) continue;
        const glm::dvec3 p(part->localPosition());
        covariance += glm::outerProduct(p, p);
    }
    glm::dmat3 axes = principalAxes(covariance);
    if (glm::determinant(axes) < 0) axes[2] = -axes[2];  // a turn, never a mirror
    // The axes' frame turned onto the world's x, y, z.
    const Quat align = glm::quat_cast(glm::mat3(glm::transpose(axes)));
    const Quat tilt = glm::angleAxis(glm::radians(tiltDegrees.y), Vec3(0, 1, 0)) *
                      glm::angleAxis(glm::radians(tiltDegrees.x), Vec3(1, 0, 0)) *
                      glm::angleAxis(glm::radians(tiltDegrees.z), Vec3(0, 0, 1));
    return glm::normalize(tilt * align);
}

Molecule loadMolecule(const std::string& file) {
    try {
        return embeddedMolecule(file);
    } catch (const MolfileError& e) {
        // A broken model must not take the screen down with it.
        std::cerr << "atomscope: " << e.what() << '\n';
        return {};
    }
}

Object& buildMoleculeModel(Screen& screen, const std::string& file, std::string name, Object* parent) {
    return buildMoleculeModel(screen, loadMolecule(file), std::move(name), parent);
}

bool isAtom(const Object& part) {
    const Collider* c = part.find<Collider>();
    return c && c->shape == Collider::Shape::Sphere;
}

}  // namespace atomscope
