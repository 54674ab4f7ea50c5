/*
 * Builds one translucent lobe for each direction that centralAtoms() reports and hangs it on the
 * model. All lobes share one mesh and one material, so pairs and unpaired electrons differ only in
 * scale and object name. The model's children must still stand in the molecule's atom order,
 * because the shape's atom index is used directly as a child index. The returned references let
 * the caller show the lobes, which start hidden.
 */
#include "content/lone_pair_model.h"

#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "content/molecule_model.h"
#include "content/electron_domains.h"
#include "platform/renderer.h"

namespace atomscope {

namespace {

// A lobe of unit length along y (-0.5 to 0.5) and unit width, fuller towards
// +y: the end at -0.5 sits in the atom, the round end points outwards.
MeshPtr lobeMesh() {
    static const MeshPtr mesh = [] {
        constexpr int rings = 18, slices = 20;
        auto m = std::make_shared<Mesh>();
        auto radius = [](float t) {  // t from 0 (in the atom) to 1 (the outer end)
            // The power moves the widest point outwards: s reaches 0.5 at t = 0.63, where the
            // radius is 0.5.
            const float s = std::pow(t, 1.5f);
            return 0.5f * std::sqrt(std::max(0.0f, 1.0f - (2.0f * s - 1.0f) * (2.0f * s - 1.0f)));
        };
        for (int i = 0; i <= rings; ++i) {
            const float t = static_cast<float>(i) / rings;
            const float dt = 1e-3f;
            // A central difference, clamped to one side at the two ends so that radius() never
            // sees t outside 0 to 1.
            const float slope = (radius(std::min(1.0f, t + dt)) - radius(std::max(0.0f, t - dt))) /
                                (std::min(1.0f, t + dt) - std::max(0.0f, t - dt));
            for (int j = 0; j <= slices; ++j) {
                const float u = glm::two_pi<float>() * static_cast<float>(j) / slices;
                const Vec3 around(std::cos(u), 0.0f, std::sin(u));
                m->positions.push_back(around * radius(t) + Vec3(0, t - 0.5f, 0));
                // The end rings shrink to a point, so their normals lie along the axis.
                Vec3 n = i == 0 ? Vec3(0, -1, 0) : i == rings ? Vec3(0, 1, 0) : glm::normalize(around - Vec3(0, slope, 0));
                m->normals.push_back(n);
            }
        }
        for (std::uint32_t i = 0; i < rings; ++i)
            for (std::uint32_t j = 0; j < slices; ++j) {
                // Each ring holds slices + 1 vertices, the last repeating the first, so b is the
                // vertex straight above a.
                const std::uint32_t a = i * (slices + 1) + j, b = a + slices + 1;
                m->indices.insert(m->indices.end(), {a, b, a + 1, b, b + 1, a + 1});
            }
        return MeshPtr(std::move(m));
    }();
    return mesh;
}

}  // namespace

std::vector<Ref<Object>> addLonePairLobes(Screen& screen, Object& model, const Molecule& molecule) {
    static const MaterialPtr pairMaterial = makeMaterial("lone pair", {0.82f, 0.72f, 1.0f, 0.5f}, true);
    std::vector<Ref<Object>> lobes;
    const auto& parts = model.children();
    for (const AtomShape& shape : centralAtoms(molecule)) {
        if (shape.atom >= static_cast<int>(parts.size()) || !isAtom(*parts[static_cast<std::size_t>(shape.atom)])) continue;
        const Object& atom = *parts[static_cast<std::size_t>(shape.atom)];
        const float atomRadius = 0.5f * atom.localScale().x;
        for (std::size_t k = 0; k < shape.lonePairDirections.size(); ++k) {
            // Directions past the first lonePairs entries belong to the unpaired electron.
            const bool single = static_cast<int>(k) >= shape.lonePairs;
            const Vec3 direction = moleculeToWorld(shape.lonePairDirections[k]);
            const float length = (atomRadius + 1.1f) * (single ? 0.8f : 1.0f);
            const float width = single ? 0.45f : 0.8f;
            Object& lobe = screen.create(single ? "unpaired electron" : "lone pair", &model);
            // Half a length along the direction puts the mesh's -0.5 end at the atom's centre.
            // With atomRadius 0.4 a pair is 1.5 long, a single electron 1.2.
            lobe.setLocalPosition(atom.localPosition() + direction * (0.5f * length));
            lobe.setLocalRotation(glm::rotation(Vec3(0, 1, 0), direction));
            lobe.setLocalScale({width, length, width});
            lobe.add<MeshRenderer>(lobeMesh(), pairMaterial);
            lobe.setShown(false);
            lobes.emplace_back(lobe);
        }
    }
    return lobes;
}

}  // namespace atomscope
