#include "content/molecule_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <map>

#include <glm/gtx/quaternion.hpp>

#include "content/element_properties.h"
#include "content/element_style.h"
#include "platform/renderer.h"

namespace atomscope {

namespace {

// Materials are shared by all atoms of one element.
MaterialPtr elementMaterial(const std::string& element) {
    static std::map<std::string, MaterialPtr> cache;
    auto& m = cache[element];
    if (!m) m = makeMaterial(element, elementStyle(element).color);
    return m;
}

float atomRadius(const std::string& element, const ModelStyle& style) {
    const ElementProperties* e = style.vanDerWaals ? findElement(element) : nullptr;
    const float radius = e ? e->vanDerWaalsRadius : elementStyle(element).covalentRadius;
    return style.atomScale * radius + style.atomPadding;
}

// A direction perpendicular to the bond in which parallel sticks are laid:
// in the plane of a neighbouring atom where there is one, so a double bond
// lies in the plane of its substituents.
Vec3 stickSpread(const Molecule& m, const std::vector<Vec3>& at, const MoleculeBond& b) {
    const Vec3 axis = glm::normalize(at[b.to] - at[b.from]);
    for (const MoleculeBond& other : m.bonds) {
        int neighbour = -1;
        if (other.from == b.from && other.to != b.to) neighbour = other.to;
        else if (other.to == b.from && other.from != b.to) neighbour = other.from;
        else if (other.from == b.to && other.to != b.from) neighbour = other.to;
        else if (other.to == b.to && other.from != b.from) neighbour = other.from;
        if (neighbour < 0) continue;
        const Vec3 d = at[neighbour] - at[b.from];
        const Vec3 perp = d - glm::dot(d, axis) * axis;
        if (glm::length(perp) > 1e-3f) return glm::normalize(perp);
    }
    const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, helper));
}

void addStick(Screen& screen, Object& parent, const std::string& name, Vec3 a, Vec3 b, float radius,
              const MaterialPtr& material) {
    const Vec3 d = b - a;
    const float length = glm::length(d);
    if (length <= 0.0f) return;
    Object& stick = screen.create(name, &parent);
    stick.setLocalPosition((a + b) * 0.5f);
    stick.setLocalRotation(glm::rotation(Vec3(0, 1, 0), d / length));
    stick.setLocalScale({radius * 2.0f, length, radius * 2.0f});
    stick.add<MeshRenderer>(Mesh::cylinder(), material);
    stick.add<Collider>(Collider::capsule(0.5f, 1.0f, 1));
}

}  // namespace

Vec3 moleculeToWorld(Vec3 p) { return {p.x, p.y, -p.z}; }

Object& buildMoleculeModel(Screen& screen, const Molecule& m, std::string name, Object* parent,
                           const ModelStyle& style) {
    Object& root = screen.create(std::move(name), parent);
    Vec3 centre(0.0f);
    for (const auto& a : m.atoms) centre += moleculeToWorld(a.position);
    if (!m.atoms.empty()) centre /= static_cast<float>(m.atoms.size());
    std::vector<Vec3> at;
    for (const auto& a : m.atoms) at.push_back(moleculeToWorld(a.position) - centre);

    for (std::size_t i = 0; i < m.atoms.size(); ++i) {
        const auto& a = m.atoms[i];
        Object& atom = screen.create(a.element + std::to_string(i + 1), &root);
        atom.setLocalPosition(at[i]);
        atom.setLocalScale(Vec3(2.0f * atomRadius(a.element, style)));
        atom.add<MeshRenderer>(Mesh::sphere(), elementMaterial(a.element));
        atom.add<Collider>(Collider::sphere(0.5f));
    }
    for (const auto& b : m.bonds) {
        if (!style.sticks) break;
        const Vec3 p = at[b.from], q = at[b.to];
        const std::string name = "bond " + m.atoms[b.from].element + std::to_string(b.from + 1) + "-" +
                                 m.atoms[b.to].element + std::to_string(b.to + 1);
        const int sticks = b.order == 4 ? 2 : b.order;
        const float radius = sticks == 1 ? style.bondRadius : style.bondRadius * 0.72f;
        const float gap = radius * 2.6f;
        const Vec3 spread = sticks > 1 ? stickSpread(m, at, b) : Vec3(0.0f);
        for (int s = 0; s < sticks; ++s) {
            const float offset = sticks == 1 ? 0.0f : (static_cast<float>(s) - static_cast<float>(sticks - 1) * 0.5f) * gap;
            // The second stick of an aromatic bond is thinner: a bond and a half.
            const float r = b.order == 4 && s == 1 ? radius * 0.6f : radius;
            const Vec3 shift = spread * offset;
            const Vec3 middle = (p + q) * 0.5f + shift;
            addStick(screen, root, name, p + shift, middle, r, elementMaterial(m.atoms[b.from].element));
            addStick(screen, root, name, middle, q + shift, r, elementMaterial(m.atoms[b.to].element));
        }
    }
    return root;
}

float modelRadius(const Object& model) {
    float radius = 0.0f;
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
    for (const Object* part : model.children()) {
        if (!isAtom(*part)) continue;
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
