#include "content/cutaway.h"

#include <gtest/gtest.h>

#include <cmath>

namespace atomscope {
namespace {

constexpr Color kWarm{0.96f, 0.52f, 0.26f, 1};
constexpr Color kBlue{0.27f, 0.52f, 0.95f, 1};

float brightness(Color c, Color phase) { return c.r / phase.r; }

TEST(Cutaway, FaceCarriesPsiSquaredAndShowsTheNodesDark) {
    // 3p(z) cut through the nucleus by the xz plane: its nodal plane z = 0
    // and its radial node at 6 bohr cross the face.
    const Orbital o{3, Shape::Pz};
    const OrbitalSurface surface = buildOrbitalSurface(o);
    const double wpb = surface.worldPerBohr, reach = surface.extent / wpb, full = fullCutDensity(surface.contour);
    for (double offset : {0.0, 3.5}) {
        const CutPlane plane{{0, 1, 0}, offset};
        const CutFace face = cutFace(o, plane, reach, wpb, full, kWarm, kBlue);
        ASSERT_EQ(face.density.size(), face.mesh->positions.size());
        ASSERT_EQ(face.mesh->colors.size(), face.mesh->positions.size());
        for (std::size_t v = 0; v < face.density.size(); v += 7) {
            const glm::dvec3 p = worldToChemistry(face.mesh->positions[v]) / wpb;
            ASSERT_NEAR(p.y, offset, 1e-4);  // on the plane
            ASSERT_LE(glm::length(p), reach * 1.0001);
            const double psi = wavefunction(o, p);
            ASSERT_NEAR(face.density[v], psi * psi, 1e-4 * psi * psi + 1e-9 * full);  // positions kept as floats
            const Color c = face.mesh->colors[v];
            const Color& phase = psi >= 0 ? kWarm : kBlue;
            if (c.r > 1e-3f) ASSERT_NEAR(c.g / c.r, phase.g / phase.r, 1e-3) << "the phase's hue";
            ASSERT_NEAR(brightness(c, phase), std::pow(std::min(1.0, face.density[v] / full), 0.25), 1e-4);
        }
    }
    // Dark on the nodes, bright between them.
    const auto shade = [&](glm::dvec3 p) {
        const double psi = wavefunction(o, p);
        return brightness(cutShade(psi, full, kWarm, kBlue), psi >= 0 ? kWarm : kBlue);
    };
    EXPECT_LT(shade({3, 0, 1e-3}), 0.05f);      // the nodal plane
    EXPECT_LT(shade({0, 0, 6.0 + 1e-3}), 0.05f);  // the radial node
    EXPECT_GT(shade({0, 0, 12}), 0.6f);           // the outer lobe (negative)
    EXPECT_GT(shade({0, 0, 3}), 0.6f);            // the inner one
}

TEST(Cutaway, ClippedSurfacesKeepOnlyTheFarSide) {
    const OrbitalSurface surface = buildOrbitalSurface(Orbital{2, Shape::Px});
    const double wpb = surface.worldPerBohr;
    for (double offset : {-3.0, 0.0, 2.0}) {
        const CutPlane plane{{0, 1, 0}, offset};
        const MeshPtr cut = clipSurface(*surface.positive, plane, wpb);
        ASSERT_FALSE(cut->indices.empty());
        ASSERT_EQ(cut->normals.size(), cut->positions.size());
        for (const Vec3& p : cut->positions) ASSERT_GE(worldToChemistry(p).y / wpb, offset - 1e-4);
        // Vertices of the whole surface on the kept side are all still there.
        std::size_t kept = 0;
        for (const Vec3& p : surface.positive->positions) kept += worldToChemistry(p).y / wpb >= offset;
        EXPECT_GE(cut->positions.size(), kept);
    }
    EXPECT_TRUE(clipSurface(*surface.positive, {{0, 1, 0}, 100.0}, wpb)->indices.empty());
}

}  // namespace
}  // namespace atomscope
