#include "window/bench_structure.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "platform/camera.h"
#include "platform/renderer.h"

namespace atomscope {

namespace {

constexpr float kSpacing = 1.5f;
constexpr float kBondRadius = 0.085f;
constexpr int kLargestObjectModel = 300;  // atoms; as molecule models (kMaxAtomObjects)

void addStick(Screen& screen, Object& root, Vec3 a, Vec3 b, float radius, const MaterialPtr& material) {
    const Vec3 d = b - a;
    Object& stick = screen.create("bond", &root);
    stick.setLocalPosition((a + b) * 0.5f);
    stick.setLocalRotation(glm::rotation(Vec3(0, 1, 0), glm::normalize(d)));
    stick.setLocalScale({radius * 2.0f, glm::length(d), radius * 2.0f});
    stick.add<MeshRenderer>(Mesh::cylinder(), material);
}

}  // namespace

BenchStructure buildBenchStructure(Screen& screen, int atoms) {
    const MaterialPtr materials[] = {
        makeMaterial("C", {0.35f, 0.36f, 0.39f, 1}), makeMaterial("O", {0.90f, 0.16f, 0.12f, 1}),
        makeMaterial("N", {0.20f, 0.32f, 0.92f, 1}), makeMaterial("H", {0.95f, 0.95f, 0.95f, 1})};
    const float radii[] = {0.42f, 0.38f, 0.40f, 0.26f};
    const int side = std::max(1, static_cast<int>(std::ceil(std::cbrt(static_cast<double>(atoms)))));

    BenchStructure s;
    s.root = &screen.create("Generated structure");
    // Above a few hundred atoms the app draws a molecule as one batch
    // (content/molecule_model.h), each bond's stick in its atoms' two colours.
    ImpostorBatch* batch = atoms > kLargestObjectModel ? &s.root->add<ImpostorBatch>() : nullptr;
    std::vector<Vec3> at;
    std::vector<int> kind;
    for (int i = 0; i < atoms; ++i) {
        // Snake order: every step goes to a grid neighbour.
        int x = i % side, y = (i / side) % side;
        const int z = i / (side * side);
        if ((i / side) % 2) x = side - 1 - x;
        if (z % 2) y = side - 1 - y;
        const Vec3 p = (Vec3(x, y, z) - Vec3(static_cast<float>(side - 1) * 0.5f)) * kSpacing;
        const int k = i % 7 == 3 ? 1 : i % 11 == 5 ? 2 : i % 5 == 4 ? 3 : 0;
        at.push_back(p);
        kind.push_back(k);
        if (batch) {
            batch->spheres.push_back({p, radii[k], packColor(materials[k]->color)});
            continue;
        }
        Object& atom = screen.create("atom", s.root);
        atom.setLocalPosition(p);
        atom.setLocalScale(Vec3(2.0f * radii[k]));
        atom.add<MeshRenderer>(Mesh::sphere(), materials[k]);
    }
    for (int i = 0; i + 1 < atoms; ++i) {
        const Vec3 p = at[static_cast<std::size_t>(i)], q = at[static_cast<std::size_t>(i) + 1];
        const int order = i % 9 == 4 ? 2 : i % 23 == 11 ? 3 : 1;
        const float radius = order == 1 ? kBondRadius : kBondRadius * 0.72f;
        const Vec3 axis = glm::normalize(q - p);
        const Vec3 spread = glm::normalize(glm::cross(axis, std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
        for (int k = 0; k < order; ++k) {
            const Vec3 shift = spread * ((static_cast<float>(k) - static_cast<float>(order - 1) * 0.5f) * radius * 2.6f);
            const Vec3 middle = (p + q) * 0.5f + shift;
            const auto& nearP = materials[kind[static_cast<std::size_t>(i)]];
            const auto& nearQ = materials[kind[static_cast<std::size_t>(i) + 1]];
            if (batch) {
                batch->sticks.push_back({p + shift, q + shift, radius, packColor(nearP->color), packColor(nearQ->color)});
                ++s.sticks;
                continue;
            }
            addStick(screen, *s.root, p + shift, middle, radius, materials[kind[static_cast<std::size_t>(i)]]);
            addStick(screen, *s.root, middle, q + shift, radius, materials[kind[static_cast<std::size_t>(i) + 1]]);
            s.sticks += 2;
        }
    }
    s.atoms = atoms;
    if (batch) batch->update();

    // Far enough back that the whole grid fits the view.
    const float extent = static_cast<float>(side) * kSpacing;
    Object& eye = screen.create("Main Camera");
    eye.setPosition({0, 0, -1.6f * extent - 2.0f});
    screen.setMainCamera(eye.add<Camera>());
    return s;
}

}  // namespace atomscope
