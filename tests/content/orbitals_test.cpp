/*
 * Compares the orbital code with independent references, from the formula up to the finished mesh.
 * Hand-written hydrogen functions check the wavefunction's values, and signs, nodes, gradient and
 * norm are tested separately. The surfaces built from it are then tested for the probability they
 * enclose, for closure, winding, shape and size, and the hybrids for their angles and overlaps.
 * The last tests feed small made-up grids straight to the surface extractor. Formulas work in bohr
 * with z up and meshes in world units with y up, so points are converted before the two are
 * compared.
 */
#include "content/orbitals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/isosurface.h"

namespace atomscope {
namespace {

constexpr double kPi = glm::pi<double>();

// Textbook hydrogen radial functions (Z = 1, bohr) and real spherical
// harmonics, written in terms of the unit vector u = r / |r|.
double R10(double r) { return 2 * std::exp(-r); }
// The factor 2 - r puts the only radial node at 2 bohr, the value the table of nodes further down
// expects for 2s.
double R20(double r) { return (2 - r) * std::exp(-r / 2) / (2 * std::sqrt(2.0)); }
double R21(double r) { return r * std::exp(-r / 2) / (2 * std::sqrt(6.0)); }
// 27 - 18r + 2r² is zero at r = 4.5 ± 1.5√3, about 1.90 and 7.10 bohr, the two nodes expected for
// 3s.
double R30(double r) { return 2 * (27 - 18 * r + 2 * r * r) * std::exp(-r / 3) / (81 * std::sqrt(3.0)); }
// 6r - r² is zero at r = 6, the one node of 3p. The zero at r = 0 is the nucleus and doesn't count
// as a radial node.
double R31(double r) { return 4 * (6 * r - r * r) * std::exp(-r / 3) / (81 * std::sqrt(6.0)); }
double R32(double r) { return 4 * r * r * std::exp(-r / 3) / (81 * std::sqrt(30.0)); }
// The cubic has three positive roots, which agrees with the three nodes demanded of radialNodes(4,
// 0).
double R40(double r) { return (1 - 3 * r / 4 + r * r / 8 - r * r * r / 192) * std::exp(-r / 4) / 4; }
// 1 - r/4 + r²/80 = 0 is the same as r² - 20r + 80 = 0, so the nodes of 4p lie at 10 ± 2√5 bohr.
double R41(double r) {
    return std::sqrt(5.0) / (16 * std::sqrt(3.0)) * r * (1 - r / 4 + r * r / 80) * std::exp(-r / 4);
}
double R42(double r) { return r * r * (1 - r / 12) * std::exp(-r / 4) / (64 * std::sqrt(5.0)); }
double R43(double r) { return r * r * r * std::exp(-r / 4) / (768 * std::sqrt(35.0)); }

// Looks the function up by n and l. Row 0 is empty because n starts at 1, and an entry with l not
// below n is an empty std::function, which throws if it is called.
std::function<double(double)> textbookRadial(int n, int l) {
    const std::function<double(double)> table[5][4] = {
        {}, {R10}, {R20, R21}, {R30, R31, R32}, {R40, R41, R42, R43}};
    return table[n][l];
}

// The argument must be a unit vector, since the polynomials leave out any division by r. The
// square roots make the square of each function integrate to 1 over the sphere. For Pz the mean of
// u.z² is 1/3, so 3/(4π) · 4π · 1/3 = 1.
std::function<double(const glm::dvec3&)> textbookAngular(Shape s) {
    switch (s) {
        case Shape::S: return [](auto&) { return std::sqrt(1 / (4 * kPi)); };
        case Shape::Px: return [](auto& u) { return std::sqrt(3 / (4 * kPi)) * u.x; };
        case Shape::Py: return [](auto& u) { return std::sqrt(3 / (4 * kPi)) * u.y; };
        case Shape::Pz: return [](auto& u) { return std::sqrt(3 / (4 * kPi)) * u.z; };
        case Shape::Dxy: return [](auto& u) { return std::sqrt(15 / (4 * kPi)) * u.x * u.y; };
        case Shape::Dxz: return [](auto& u) { return std::sqrt(15 / (4 * kPi)) * u.x * u.z; };
        case Shape::Dyz: return [](auto& u) { return std::sqrt(15 / (4 * kPi)) * u.y * u.z; };
        case Shape::Dx2y2: return [](auto& u) { return std::sqrt(15 / (16 * kPi)) * (u.x * u.x - u.y * u.y); };
        case Shape::Dz2: return [](auto& u) { return std::sqrt(5 / (16 * kPi)) * (3 * u.z * u.z - 1); };
        case Shape::Fxyz: return [](auto& u) { return std::sqrt(105 / (4 * kPi)) * u.x * u.y * u.z; };
        case Shape::Fzx2y2: return [](auto& u) { return std::sqrt(105 / (16 * kPi)) * u.z * (u.x * u.x - u.y * u.y); };
        case Shape::Fyx2z2: return [](auto& u) { return std::sqrt(105 / (16 * kPi)) * u.y * (u.x * u.x - u.z * u.z); };
        case Shape::Fxz2y2: return [](auto& u) { return std::sqrt(105 / (16 * kPi)) * u.x * (u.z * u.z - u.y * u.y); };
        // 5 cos²θ - 3 is zero at cos θ = √(3/5), which gives the 39.2° cones used in the nodal
        // tests. The next two cases are the same function with x or y in the place of z.
        case Shape::Fz3: return [](auto& u) { return std::sqrt(7 / (16 * kPi)) * u.z * (5 * u.z * u.z - 3); };
        case Shape::Fx3: return [](auto& u) { return std::sqrt(7 / (16 * kPi)) * u.x * (5 * u.x * u.x - 3); };
        case Shape::Fy3: return [](auto& u) { return std::sqrt(7 / (16 * kPi)) * u.y * (5 * u.y * u.y - 3); };
        case Shape::Fxz2: return [](auto& u) { return std::sqrt(21 / (32 * kPi)) * u.x * (5 * u.z * u.z - 1); };
        case Shape::Fyz2: return [](auto& u) { return std::sqrt(21 / (32 * kPi)) * u.y * (5 * u.z * u.z - 1); };
        case Shape::Fxx23y2: return [](auto& u) { return std::sqrt(35 / (32 * kPi)) * u.x * (u.x * u.x - 3 * u.y * u.y); };
        case Shape::Fy3x2y2: return [](auto& u) { return std::sqrt(35 / (32 * kPi)) * u.y * (3 * u.x * u.x - u.y * u.y); };
    }
    return {};
}

// One reference entry. The product of radial, taken at the distance, and angular, taken at the
// direction, is the expected wavefunction.
struct Textbook {
    Orbital orbital;
    int n;
    std::function<double(double)> radial;
    std::function<double(const glm::dvec3&)> angular;  // of the unit vector
};

// Built on first use and kept for the whole run, in the order of allOrbitals(). Later tests rely
// on it covering each orbital in that list.
const std::vector<Textbook>& textbook() {
    static const std::vector<Textbook> table = [] {
        std::vector<Textbook> t;
        for (const Orbital& o : allOrbitals())
            t.push_back({o, o.n, textbookRadial(o.n, o.l()), textbookAngular(o.shape)});
        return t;
    }();
    return table;
}

// The orbital must come from allOrbitals(). The result of the search is dereferenced directly, so
// an orbital outside the table has no valid answer.
const Textbook& textbookOf(Orbital o) {
    return *std::find_if(textbook().begin(), textbook().end(), [&](const Textbook& t) { return t.orbital == o; });
}

// Integral of f over the ball of radius 15n bohr, where all but a negligible
// share of an n-shell orbital's probability lies: midpoint rule in r, cos θ, φ.
template <class F>
double integrateBall(int n, F f, int nr, int nmu, int nphi) {
    // Stepping evenly in cos θ instead of θ gives each direction the same solid angle, dmu · dphi,
    // so no sin θ weight is needed. For n = 4 the ball reaches 60 bohr, and 400 radial steps are
    // 0.15 bohr each.
    const double radius = 15.0 * n, dr = radius / nr, dmu = 2.0 / nmu, dphi = 2 * kPi / nphi;
    // The directions are the same for each shell, so they are computed once. With 96 by 32 steps
    // that is 3072 directions, each used at 400 radii.
    std::vector<glm::dvec3> directions;
    for (int b = 0; b < nmu; ++b) {
        // Half steps keep the samples off the poles, just as the radial half step keeps them off
        // the nucleus.
        const double mu = -1 + (b + 0.5) * dmu, s = std::sqrt(1 - mu * mu);
        for (int c = 0; c < nphi; ++c) {
            const double phi = (c + 0.5) * dphi;
            directions.emplace_back(s * std::cos(phi), s * std::sin(phi), mu);
        }
    }
    double sum = 0;
    for (int a = 0; a < nr; ++a) {
        const double r = (a + 0.5) * dr;
        double shell = 0;
        for (const glm::dvec3& u : directions) shell += f(r * u);
        // The volume element is r² dr dmu dphi. Here r² is applied for each shell, and the three
        // constant steps are multiplied in once at the end.
        sum += shell * r * r;
    }
    return sum * dr * dmu * dphi;
}

TEST(OrbitalWavefunction, MatchesTextbookRadialAndAngularParts) {
    // None of the points is the origin, because p / r needs a direction. The last one lies on the
    // z axis, where many angular parts vanish and zero itself is tested.
    const glm::dvec3 points[] = {{0.7, -1.3, 2.1}, {-3.0, 0.4, -0.2}, {5.5, 6.0, -7.5}, {0.0, 0.0, 12.0}};
    for (const Textbook& t : textbook())
        for (const glm::dvec3& p : points) {
            const double r = glm::length(p);
            const double expected = t.radial(r) * t.angular(p / r);
            // The maximum is at least 1, so the tolerance never drops below 1e-12, even where the
            // expected value is zero.
            EXPECT_NEAR(wavefunction(t.orbital, p), expected, 1e-12 * std::max(1.0, std::abs(expected)) + 1e-15)
                << orbitalLabel(t.orbital) << " at " << p.x << "," << p.y << "," << p.z;
        }
    // Closed forms as printed in chemistry texts.
    EXPECT_NEAR(wavefunction(Orbital{1, Shape::S}, {0, 0, 0}), 1 / std::sqrt(kPi), 1e-12);
    // At z = 2 the factor z·exp(-z/2) becomes 2·exp(-1), which is the numerator here.
    EXPECT_NEAR(wavefunction(Orbital{2, Shape::Pz}, {0, 0, 2}), 2 * std::exp(-1.0) / (4 * std::sqrt(2 * kPi)), 1e-12);
    // On the z axis at 3 bohr, 3z² - r² = 27 - 9 = 18, and exp(-r/3) is exp(-1).
    EXPECT_NEAR(wavefunction(Orbital{3, Shape::Dz2}, {0, 0, 3}), 18 * std::exp(-1.0) / (81 * std::sqrt(6 * kPi)), 1e-12);
}

TEST(OrbitalWavefunction, PhasesHaveTheirTextbookSigns) {
    struct Case {
        Orbital orbital;
        glm::dvec3 point;
        int sign;
    };
    // These orbitals are 1s, 2p, 3d and 4f, which have no radial nodes, so the sign comes from the
    // angular part alone and the distance doesn't matter. For Fz3 at (4, 0, 1) the direction has
    // z² = 1/17, so 5/17 - 3 is negative and so is psi.
    const Case cases[] = {
        {Orbital{1, Shape::S}, {1, 0, 0}, +1},      {Orbital{1, Shape::S}, {0, -2, -2}, +1},
        {Orbital{2, Shape::Px}, {2, 0, 0}, +1},      {Orbital{2, Shape::Px}, {-2, 0, 0}, -1},
        {Orbital{2, Shape::Py}, {0, 2, 0}, +1},      {Orbital{2, Shape::Py}, {0, -2, 0}, -1},
        {Orbital{2, Shape::Pz}, {0, 0, 2}, +1},      {Orbital{2, Shape::Pz}, {0, 0, -2}, -1},
        {Orbital{3, Shape::Dxy}, {2, 2, 0}, +1},     {Orbital{3, Shape::Dxy}, {2, -2, 0}, -1},
        {Orbital{3, Shape::Dxy}, {-2, -2, 0}, +1},   {Orbital{3, Shape::Dxy}, {-2, 2, 0}, -1},
        {Orbital{3, Shape::Dxz}, {2, 0, 2}, +1},     {Orbital{3, Shape::Dxz}, {-2, 0, 2}, -1},
        {Orbital{3, Shape::Dyz}, {0, 2, 2}, +1},     {Orbital{3, Shape::Dyz}, {0, 2, -2}, -1},
        {Orbital{3, Shape::Dx2y2}, {3, 0, 0}, +1},   {Orbital{3, Shape::Dx2y2}, {-3, 0, 0}, +1},
        {Orbital{3, Shape::Dx2y2}, {0, 3, 0}, -1},   {Orbital{3, Shape::Dx2y2}, {0, -3, 0}, -1},
        {Orbital{3, Shape::Dz2}, {0, 0, 3}, +1},     {Orbital{3, Shape::Dz2}, {0, 0, -3}, +1},
        {Orbital{3, Shape::Dz2}, {3, 0, 0}, -1},     {Orbital{3, Shape::Dz2}, {-2, 2, 0}, -1},
        {Orbital{4, Shape::Fxyz}, {2, 2, 2}, +1},    {Orbital{4, Shape::Fxyz}, {2, 2, -2}, -1},
        {Orbital{4, Shape::Fxyz}, {-2, -2, 2}, +1},  {Orbital{4, Shape::Fxyz}, {-2, 2, 2}, -1},
        {Orbital{4, Shape::Fzx2y2}, {3, 0, 3}, +1},  {Orbital{4, Shape::Fzx2y2}, {0, 3, 3}, -1},
        {Orbital{4, Shape::Fzx2y2}, {3, 0, -3}, -1}, {Orbital{4, Shape::Fzx2y2}, {0, 3, -3}, +1},
        {Orbital{4, Shape::Fyx2z2}, {3, 3, 0}, +1},  {Orbital{4, Shape::Fyx2z2}, {0, 3, 3}, -1},
        {Orbital{4, Shape::Fyx2z2}, {3, -3, 0}, -1}, {Orbital{4, Shape::Fxz2y2}, {3, 0, 3}, +1},
        {Orbital{4, Shape::Fxz2y2}, {3, 3, 0}, -1},  {Orbital{4, Shape::Fxz2y2}, {-3, 0, 3}, -1},
        {Orbital{4, Shape::Fz3}, {0, 0, 4}, +1},     {Orbital{4, Shape::Fz3}, {0, 0, -4}, -1},
        {Orbital{4, Shape::Fz3}, {4, 0, 1}, -1},     {Orbital{4, Shape::Fz3}, {0, 4, -1}, +1},  // the rings beside the xy plane
        {Orbital{4, Shape::Fx3}, {4, 0, 0}, +1},     {Orbital{4, Shape::Fx3}, {-4, 0, 0}, -1},
        {Orbital{4, Shape::Fx3}, {1, 4, 0}, -1},     {Orbital{4, Shape::Fx3}, {-1, 0, 4}, +1},  // the rings beside the yz plane
        {Orbital{4, Shape::Fy3}, {0, 4, 0}, +1},     {Orbital{4, Shape::Fy3}, {0, -4, 0}, -1},
        {Orbital{4, Shape::Fy3}, {0, 1, 4}, -1},     {Orbital{4, Shape::Fy3}, {4, -1, 0}, +1},  // the rings beside the xz plane
    };
    for (const Case& c : cases) {
        const double psi = wavefunction(c.orbital, c.point);
        EXPECT_EQ(psi > 0 ? 1 : -1, c.sign)
            << orbitalLabel(c.orbital) << " at " << c.point.x << "," << c.point.y << "," << c.point.z << ": " << psi;
        // The comparison above counts zero as negative. This bound makes sure the point lies clear
        // of a node, where the sign would mean nothing.
        EXPECT_GT(std::abs(psi), 1e-6) << orbitalLabel(c.orbital);
    }
}

// A nodal surface by its points and a direction that crosses it there.
struct Node {
    const char* name;
    // Returns the point on the surface and a unit vector across it, so a caller can step off
    // either side without knowing the surface's shape.
    std::function<std::pair<glm::dvec3, glm::dvec3>(double u, double v)> at;  // u, v in [0, 1)
};

// Maps u and v to a square 12 bohr wide around the origin, so u = 0.05 lies 5.4 bohr to one side
// of the centre. The normal may have any length but zero.
Node plane(const char* name, glm::dvec3 normal) {
    return {name, [normal](double u, double v) {
                const glm::dvec3 n = glm::normalize(normal);
                // The first vector in the plane comes from a cross product with x, or with y when
                // the normal is nearly along x. Crossing two parallel vectors would give zero,
                // which can't be normalised.
                const glm::dvec3 a =
                    glm::normalize(glm::cross(n, std::abs(n.x) < 0.9 ? glm::dvec3(1, 0, 0) : glm::dvec3(0, 1, 0)));
                const glm::dvec3 b = glm::cross(n, a);
                return std::pair{12 * (u - 0.5) * a + 12 * (v - 0.5) * b, n};
            }};
}

// The cone at polar angle theta about the z axis, both nappes; `turns`
// cyclic turns of the axes (z to x to y) put it about x or y instead.
Node cone(const char* name, double theta, int turns = 0) {
    return {name, [theta, turns](double u, double v) {
                // The distance from the apex runs from 0.5 to 12.5 bohr. It stays above zero
                // because at the apex the cone has no single direction across it.
                const double phi = 2 * kPi * u, r = 0.5 + 12 * v;
                // The lower half of v lies on one nappe and the upper half on the other, so both
                // need samples to be covered.
                const double t = v < 0.5 ? theta : kPi - theta;
                glm::dvec3 along(std::sin(t) * std::cos(phi), std::sin(t) * std::sin(phi), std::cos(t));
                // This is the derivative of along with respect to the polar angle. It has unit
                // length and stands at right angles to the cone.
                glm::dvec3 across(std::cos(t) * std::cos(phi), std::cos(t) * std::sin(phi), -std::sin(t));
                for (int i = 0; i < turns; ++i) {
                    // One turn takes (0, 0, 1) to (1, 0, 0), so the z axis becomes x, and a second
                    // turn takes it to y. The direction across has to turn along with the point.
                    along = {along.z, along.x, along.y};
                    across = {across.z, across.x, across.y};
                }
                return std::pair{r * along, across};
            }};
}

TEST(OrbitalWavefunction, VanishesOnNodalSurfacesAndChangesSignAcrossThem) {
    // The angular part 3 cos²θ - 1 is zero at cos θ = 1/√3. In the same way 5 cos²θ - 3 gives the
    // angle on the next line.
    const double dz2Cone = std::acos(1 / std::sqrt(3.0));  // 54.7°
    const double fz3Cone = std::acos(std::sqrt(3 / 5.0));  // 39.2°
    const Node xy = plane("xy", {0, 0, 1}), xz = plane("xz", {0, 1, 0}), yz = plane("yz", {1, 0, 0});
    // With n = l + 1 there are no radial nodes, so the planes and cones listed are all the nodes
    // these orbitals have. Each orbital has l of them, if the two nappes of a cone count as one
    // except for d(z²), whose single double cone stands for both of its nodes.
    const std::vector<std::pair<Orbital, std::vector<Node>>> nodes = {
        {Orbital{2, Shape::Px}, {yz}},
        {Orbital{2, Shape::Py}, {xz}},
        {Orbital{2, Shape::Pz}, {xy}},
        {Orbital{3, Shape::Dxy}, {xz, yz}},
        {Orbital{3, Shape::Dxz}, {xy, yz}},
        {Orbital{3, Shape::Dyz}, {xy, xz}},
        {Orbital{3, Shape::Dx2y2}, {plane("x=y", {1, -1, 0}), plane("x=-y", {1, 1, 0})}},
        {Orbital{3, Shape::Dz2}, {cone("54.7° cone", dz2Cone)}},
        {Orbital{4, Shape::Fxyz}, {xy, xz, yz}},
        {Orbital{4, Shape::Fzx2y2}, {xy, plane("x=y", {1, -1, 0}), plane("x=-y", {1, 1, 0})}},
        {Orbital{4, Shape::Fyx2z2}, {xz, plane("x=z", {1, 0, -1}), plane("x=-z", {1, 0, 1})}},
        {Orbital{4, Shape::Fxz2y2}, {yz, plane("y=z", {0, 1, -1}), plane("y=-z", {0, 1, 1})}},
        {Orbital{4, Shape::Fz3}, {xy, cone("39.2° cone", fz3Cone)}},
        {Orbital{4, Shape::Fx3}, {yz, cone("39.2° cone about x", fz3Cone, 1)}},
        {Orbital{4, Shape::Fy3}, {xz, cone("39.2° cone about y", fz3Cone, 2)}},
    };
    // The samples avoid u = 0.5 and v = 0.5. There plane() gives points on a line through the
    // origin that can lie in a second nodal plane, and the product tested below would then be
    // zero.
    for (const auto& [orbital, surfaces] : nodes)
        for (const Node& node : surfaces)
            for (double u : {0.05, 0.3, 0.55, 0.8})
                for (double v : {0.1, 0.35, 0.65, 0.9}) {
                    const auto [p, across] = node.at(u, v);
                    const double step = 0.05;
                    const double before = wavefunction(orbital, p - step * across);
                    const double after = wavefunction(orbital, p + step * across);
                    EXPECT_NEAR(wavefunction(orbital, p), 0.0, 1e-15) << orbitalLabel(orbital) << " on " << node.name;
                    // A negative product needs opposite signs 0.05 bohr to either side. A surface
                    // that psi only touched without crossing would pass the zero test above but
                    // fail here.
                    EXPECT_LT(before * after, 0.0) << orbitalLabel(orbital) << " across " << node.name;
                }
}

// Sign changes of f at `count` steps along a path t in [0, 1].
int signChanges(const std::function<double(double)>& f, int count = 4000) {
    int changes = 0;
    // Samples sit at the middle of each step, so the ends of the path are left out. On a ray that
    // spares the nucleus, and on a meridian the two poles.
    double before = f(0.5 / count);
    for (int i = 1; i < count; ++i) {
        const double now = f((i + 0.5) / count);
        // Zero counts with the negative side, so a sample that falls exactly on a crossing still
        // gives one change and not two.
        changes += (now > 0) != (before > 0);
        before = now;
    }
    return changes;
}

// The axis about which a real harmonic takes its m-form (cos mφ or sin mφ
// times a polynomial in cos θ): z for most, x or y for the cubic f set's
// turned members.
glm::dvec3 harmonicAxis(Shape s) {
    // About the right axis each angular part is a product of one function of θ and one of φ, which
    // is what lets the next test count the two separately. For example x(z² - y²) has that form
    // about x, with m = 2, but not about z.
    switch (s) {
        case Shape::Px:
        case Shape::Fx3:
        case Shape::Fxz2y2: return {1, 0, 0};
        case Shape::Py:
        case Shape::Fy3:
        case Shape::Fyx2z2: return {0, 1, 0};
        default: return {0, 0, 1};
    }
}

TEST(OrbitalWavefunction, HasItsRadialAndAngularNodeCounts) {
    // Radial nodes: sign changes along a ray where the angular part is not
    // zero. Angular nodes: about the harmonic's axis, the l - |m| cones and
    // planes met along a meridian plus the |m| planes, each met twice
    // along a circle round the axis; together l.
    for (const Orbital& o : allOrbitals()) {
        // An oblique direction lies on no angular node, so each change of sign along it is radial.
        // The path covers 80 bohr in 4000 steps of 0.02 bohr, fine enough to separate neighbouring
        // nodes.
        const glm::dvec3 ray = glm::normalize(glm::dvec3(0.31, 0.52, 0.79));
        EXPECT_EQ(signChanges([&](double t) { return wavefunction(o, 80 * t * ray); }), o.n - o.l() - 1)
            << orbitalLabel(o) << " radial";
        const glm::dvec3 axis = harmonicAxis(o.shape);
        // Another oblique vector sets where φ starts, so that the meridian at φ = 0.377 doesn't
        // run inside a nodal plane through the axis.
        const glm::dvec3 a = glm::normalize(glm::cross(axis, glm::dvec3(0.27, 0.41, 0.59)));
        const glm::dvec3 b = glm::cross(axis, a);
        const double r = 1.3;  // inside every first radial node
        const auto at = [&](double theta, double phi) {
            return r * (std::cos(theta) * axis + std::sin(theta) * (std::cos(phi) * a + std::sin(phi) * b));
        };
        // From pole to pole this crosses the nodes that depend on θ. For Fz3 it meets one nappe,
        // the xy plane and the other nappe, which is 3 changes, while the circle adds none.
        const int meridian = signChanges([&](double t) { return wavefunction(o, at(kPi * t, 0.377)); });
        // Round the axis only the planes through it are crossed, each twice. Dxy gives 4 changes
        // here and none along the meridian, so 0 + 4/2 = 2, which is l.
        const int circle = signChanges([&](double t) { return wavefunction(o, at(1.1, 2 * kPi * t)); });
        EXPECT_EQ(circle % 2, 0) << orbitalLabel(o);
        EXPECT_EQ(meridian + circle / 2, o.l()) << orbitalLabel(o) << " angular";
    }
}

TEST(RadialDistribution, PeaksAtTheMostProbableRadiusWithNodesWhereTheTextbookHasThem) {
    struct Case {
        int n, l;
        double peak;
        std::vector<double> nodes;
    };
    // Without radial nodes the peak is at n² bohr: 1, 4, 9 and 16. For 2s, setting the derivative
    // of r(2 - r)exp(-r/2) to zero gives r² - 6r + 4 = 0, and the outer and higher maximum is at 3
    // + √5.
    const Case cases[] = {
        {1, 0, 1.0, {}},
        {2, 0, 3 + std::sqrt(5.0), {2.0}},
        {2, 1, 4.0, {}},
        {3, 0, 13.07, {4.5 - 1.5 * std::sqrt(3.0), 4.5 + 1.5 * std::sqrt(3.0)}},
        {3, 1, 12.0, {6.0}},
        {3, 2, 9.0, {}},
        {4, 1, 23.58, {10 - 2 * std::sqrt(5.0), 10 + 2 * std::sqrt(5.0)}},
        {4, 2, 21.21, {12.0}},
        {4, 3, 16.0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(mostProbableRadius(c.n, c.l), c.peak, 0.01) << c.n << kSubshellLetters[c.l];
        const std::vector<double> nodes = radialNodes(c.n, c.l);
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(nodes.size(), c.nodes.size()) << c.n << kSubshellLetters[c.l];
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_NEAR(nodes[i], c.nodes[i], 2e-3) << c.n << kSubshellLetters[c.l];
            // The located node is put back into the function itself, a much tighter test than the
            // comparison of positions above.
            EXPECT_NEAR(radialFunction(c.n, c.l, nodes[i]), 0.0, 1e-9);
        }
        // The distribution is the probability per bohr: it integrates to one.
        double sum = 0;
        // A midpoint sum again: r starts at half a step and goes out to 120 bohr, where an n = 4
        // distribution has long died away.
        for (double r = 0.0005; r < 120; r += 0.001) sum += radialDistribution(c.n, c.l, r) * 0.001;
        EXPECT_NEAR(sum, 1.0, 1e-6) << c.n << kSubshellLetters[c.l];
    }
    // For 4s only the number of nodes is checked, since its cubic has no short closed form to
    // compare with.
    EXPECT_EQ(radialNodes(4, 0).size(), 3u);
}

TEST(OrbitalKeys, NameEveryOrbitalOnceAndReadBack) {
    std::vector<std::string> keys;
    for (const Orbital& o : allOrbitals()) {
        keys.push_back(orbitalKey(o));
        // The key has to lead back to the same orbital, which shows that writing and reading agree
        // for the whole list.
        EXPECT_EQ(orbitalFromKey(keys.back()), o) << keys.back();
        EXPECT_EQ(keys.back().find(' '), std::string::npos);
    }
    // By subshell that makes 4 s, 9 p, 10 d and 11 f orbitals. The 11 come from two sets of 7 f
    // functions that have three members in common.
    EXPECT_EQ(allOrbitals().size(), 34u);  // 1 + 4 + 9 + 20 less the f set's shared three
    // std::unique compares neighbours only, so the keys must be sorted before it can find a
    // repeated one.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::unique(keys.begin(), keys.end()), keys.end());
    EXPECT_EQ(orbitalKey({3, Shape::Dz2}), "3dz2");
    EXPECT_EQ(orbitalTitle({3, Shape::Px}), "3p(x)");
    EXPECT_EQ(orbitalTitle({4, Shape::Fxx23y2}), "4f(x(x²−3y²))");
    // The rejected keys include a subshell that doesn't exist, 1p, a shell beyond the fourth, 5s,
    // and a good key with a space after it, so the match has to be exact.
    for (const char* bad : {"", "1p", "5s", "3dz", "2px ", "sp3"}) EXPECT_FALSE(orbitalFromKey(bad)) << bad;
}

TEST(OrbitalWavefunction, IsNormalised) {
    for (const Textbook& t : textbook()) {
        // Few steps in φ are enough, because psi² contains no frequency above 6 for an f orbital
        // and 32 even steps sum such terms exactly. The polar and radial directions need the finer
        // division.
        const double norm = integrateBall(
            t.n,
            [&](const glm::dvec3& p) {
                const double psi = wavefunction(t.orbital, p);
                return psi * psi;
            },
            400, 96, 32);
        EXPECT_NEAR(norm, 1.0, 2e-3) << orbitalLabel(t.orbital);
    }
}

TEST(OrbitalWavefunction, GradientMatchesFiniteDifferences) {
    const glm::dvec3 points[] = {{0.7, -1.3, 2.1}, {-3.0, 0.4, -0.2}, {5.5, 6.0, -7.5}};
    // The error of a central difference shrinks with h², here 1e-10, while rounding adds about
    // 1e-11 after the division by 2h. Both stay below the tolerance of 1e-8, and a much smaller h
    // would let the rounding grow.
    const double h = 1e-5;
    for (Orbital o : allOrbitals())
        for (const glm::dvec3& p : points) {
            const glm::dvec3 g = wavefunctionGradient(o, p);
            for (int axis = 0; axis < 3; ++axis) {
                glm::dvec3 step(0.0);
                step[axis] = h;
                const double numeric = (wavefunction(o, p + step) - wavefunction(o, p - step)) / (2 * h);
                EXPECT_NEAR(g[axis], numeric, 1e-8) << orbitalLabel(o) << " axis " << axis;
            }
        }
}

// The conversion exchanges y and z, so doing it twice restores the point. An exchange of two axes
// is also a mirror reflection, which reverses the winding of triangles. Code that carries a mesh
// across has to allow for that.
TEST(OrbitalWavefunction, ChemistryAxesEnterTheWorldWithZUp) {
    EXPECT_EQ(chemistryToWorld({1, 0, 0}), Vec3(1, 0, 0));
    EXPECT_EQ(chemistryToWorld({0, 1, 0}), Vec3(0, 0, 1));  // into the screen
    EXPECT_EQ(chemistryToWorld({0, 0, 1}), Vec3(0, 1, 0));  // up
}

// --- surfaces ------------------------------------------------------------

const OrbitalSurface& surfaceOf(Orbital o) {
    // Each surface is built once and shared by the tests that follow. A std::map never moves its
    // entries, so a reference returned earlier stays valid when another orbital is added.
    static std::map<Orbital, OrbitalSurface> cache;
    auto it = cache.find(o);
    if (it == cache.end()) it = cache.emplace(o, buildOrbitalSurface(o)).first;
    return it->second;
}

// Swaps y and z back and divides by the scale to return to bohr. A scale of 1 leaves lengths
// alone, which is how directions are converted.
glm::dvec3 toChemistry(Vec3 world, float worldPerBohr) {
    return glm::dvec3(world.x, world.z, world.y) / static_cast<double>(worldPerBohr);
}

// Volume enclosed by a closed mesh whose triangles wind outward.
template <class Point>
double enclosedVolume(const std::vector<Point>& positions, const std::vector<std::uint32_t>& indices) {
    double volume = 0;
    // Adds the signed volumes of the tetrahedra between the origin and each triangle. Parts
    // outside the mesh cancel, so the origin may lie anywhere and several pieces simply add up.
    // Triangles wound inward make the sum negative, which the tests use as a check of winding.
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const glm::dvec3 a(positions[indices[t]]), b(positions[indices[t + 1]]), c(positions[indices[t + 2]]);
        volume += glm::dot(a, glm::cross(b, c)) / 6;
    }
    return volume;
}
double enclosedVolume(const Mesh& m) { return enclosedVolume(m.positions, m.indices); }

// Every edge once in each direction: two triangles per edge, turning the same way.
::testing::AssertionResult closedAndConsistent(const std::vector<std::uint32_t>& indices) {
    // An empty mesh counts as a failure, so a phase that rightly has no surface must be handled
    // before calling this.
    if (indices.empty() || indices.size() % 3 != 0) return ::testing::AssertionFailure() << "no triangles";
    // A triangle a, b, c adds the edges a-b, b-c and c-a. In a closed surface its neighbours
    // supply b-a, c-b and a-c.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> directed;
    for (std::size_t t = 0; t < indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) directed.emplace_back(indices[t + e], indices[t + (e + 1) % 3]);
    // Sorting puts equal edges side by side for the duplicate test and is also what binary_search
    // needs.
    std::sort(directed.begin(), directed.end());
    for (std::size_t d = 0; d < directed.size(); ++d) {
        const auto [from, to] = directed[d];
        // The same directed edge twice means that two neighbours turn opposite ways, or that more
        // than two triangles meet there.
        if (d + 1 < directed.size() && directed[d + 1] == directed[d])
            return ::testing::AssertionFailure() << "edge " << from << "-" << to << " runs the same way twice";
        if (!std::binary_search(directed.begin(), directed.end(), std::pair{to, from}))
            return ::testing::AssertionFailure() << "open edge " << from << "-" << to;
    }
    return ::testing::AssertionSuccess();
}

// Euler characteristic of each connected piece, sorted: 2 for a lobe, 0 for a ring.
std::vector<int> pieces(std::size_t vertexCount, const std::vector<std::uint32_t>& indices) {
    // Each vertex starts as its own group, and the triangles then merge the groups of their
    // corners. What remains is one group for each connected piece.
    std::vector<std::uint32_t> parent(vertexCount);
    std::iota(parent.begin(), parent.end(), 0u);
    // Follows the parents to the group's representative and shortens the path on the way back. The
    // lambda calls itself through the std::function, so it captures that by reference.
    const std::function<std::uint32_t(std::uint32_t)> root = [&](std::uint32_t v) {
        return parent[v] == v ? v : parent[v] = root(parent[v]);
    };
    for (std::size_t t = 0; t < indices.size(); t += 3)
        for (int e = 1; e < 3; ++e) parent[root(indices[t + e])] = root(indices[t]);
    // A closed triangle mesh has E = 3F/2. The sum is kept doubled, as 2V - F, to stay in whole
    // numbers: a tetrahedron gives 8 - 4 = 4, and half of that is 2.
    std::map<std::uint32_t, long> euler;  // V - E + F = V - F/2 on a closed triangle mesh
    // A vertex that no triangle uses forms a piece of its own with the value 1, so stray vertices
    // show up as an odd number or an extra entry.
    for (std::uint32_t v = 0; v < vertexCount; ++v) euler[root(v)] += 2;
    for (std::size_t t = 0; t < indices.size(); t += 3) euler[root(indices[t])] -= 1;
    std::vector<int> result;
    for (const auto& [piece, twice] : euler) result.push_back(static_cast<int>(twice / 2));
    std::sort(result.begin(), result.end());
    return result;
}
std::vector<int> pieces(const Mesh& m) { return pieces(m.positions.size(), m.indices); }

// GoogleTest allows only letters, digits and underscores in these names and requires them to be
// distinct. The cast is needed because isalnum is undefined for negative char values, such as the
// bytes of a UTF-8 superscript.
std::string testName(const ::testing::TestParamInfo<Orbital>& info) {
    std::string name = orbitalLabel(info.param);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return "o" + name;
}

// Runs each check below once for each orbital. The fixture holds no state of its own: a new one is
// made for each test, and all of them read the surface from surfaceOf.
class OrbitalSurfaceTest : public ::testing::TestWithParam<Orbital> {
protected:
    Orbital orbital() const { return GetParam(); }
    const OrbitalSurface& surface() const { return surfaceOf(GetParam()); }
    // The meshes still belong to the cached surface. Multiplying psi by the sign makes it positive
    // inside either mesh, so one test serves both phases.
    std::vector<std::pair<const Mesh*, double>> phases() const {  // mesh and the sign of psi inside it
        return {{surface().positive.get(), +1.0}, {surface().negative.get(), -1.0}};
    }
};

TEST_P(OrbitalSurfaceTest, ContourEnclosesNinetyPercentOfTheProbability) {
    const double c = surface().contour;
    // Integrates psi² over the region where |psi| exceeds the contour, which takes in both phases
    // together. The sharp edge of that region falls between grid points, hence a wider tolerance
    // than for the norm.
    const double inside = integrateBall(
        textbookOf(orbital()).n,
        [&](const glm::dvec3& p) {
            const double psi = wavefunction(orbital(), p);
            return std::abs(psi) > c ? psi * psi : 0.0;
        },
        400, 64, 64);
    EXPECT_NEAR(inside, 0.90, 0.006);
}

TEST_P(OrbitalSurfaceTest, SurfacesAreClosedAndWoundConsistently) {
    for (const auto& [mesh, sign] : phases()) {
        // The 1s function is positive everywhere, so its negative mesh has to be empty, and
        // closedAndConsistent would reject it.
        if (orbital() == Orbital{1, Shape::S} && sign < 0) {
            EXPECT_TRUE(mesh->indices.empty()) << "1s has no negative phase";
            continue;
        }
        EXPECT_TRUE(closedAndConsistent(mesh->indices)) << "sign " << sign;
    }
}

TEST_P(OrbitalSurfaceTest, VerticesLieOnTheContourInTheirPhase) {
    const double c = surface().contour;
    for (const auto& [mesh, sign] : phases())
        for (const Vec3& w : mesh->positions) {
            const double psi = wavefunction(orbital(), toChemistry(w, surface().worldPerBohr));
            // An ASSERT, so that a bad surface reports its first wrong vertex instead of
            // thousands.
            ASSERT_NEAR(sign * psi, c, 0.01 * c) << "sign " << sign;
        }
}

TEST_P(OrbitalSurfaceTest, NormalsPointOutwardAndAgreeWithTheWinding) {
    const double c = surface().contour;
    for (const auto& [mesh, sign] : phases()) {
        const Mesh& m = *mesh;
        ASSERT_EQ(m.normals.size(), m.positions.size());
        for (std::size_t v = 0; v < m.positions.size(); ++v) {
            ASSERT_NEAR(glm::length(m.normals[v]), 1.0f, 1e-5f);
            // Outward: |psi| drops below the contour just outside, rises above it just inside.
            const glm::dvec3 p = toChemistry(m.positions[v], surface().worldPerBohr);
            const glm::dvec3 n = toChemistry(m.normals[v], 1.0f);
            // The step grows with the shell as the orbitals do, from 0.2 bohr for n = 1 to 0.8 for
            // n = 4. It must stay short enough not to run through a lobe and out at the other
            // side.
            const double step = 0.2 * textbookOf(orbital()).n;
            ASSERT_LT(sign * wavefunction(orbital(), p + step * n), c);
            ASSERT_GT(sign * wavefunction(orbital(), p - step * n), c);
        }
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                       d = m.positions[m.indices[t + 2]];
            // The order of the corners decides which way this product points. Comparing it with
            // the sum of the three vertex normals ties the winding to the directions tested above.
            const Vec3 face = glm::cross(b - a, d - a);
            const Vec3 smooth = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
            // A sliver with almost no area has no dependable direction, so it is left out of the
            // comparison.
            if (glm::length(face) > 1e-9f) {
                ASSERT_GT(glm::dot(face, smooth), 0.0f) << "triangle " << t / 3;
            }
        }
        if (!m.indices.empty()) {
            EXPECT_GT(enclosedVolume(m), 0.0);
        }
    }
}

TEST_P(OrbitalSurfaceTest, EnclosesTheRegionInsideTheContour) {
    const double c = surface().contour;
    // Integrating 1 over the region inside the contour gives its volume in bohr³, found without
    // the mesh.
    const double expected = integrateBall(
        textbookOf(orbital()).n,
        [&](const glm::dvec3& p) { return std::abs(wavefunction(orbital(), p)) > c ? 1.0 : 0.0; }, 400, 64, 64);
    // The mesh is in world units, so its volume is divided by the cube of the length scale before
    // the two are compared.
    const double scale = std::pow(static_cast<double>(surface().worldPerBohr), 3);
    const double meshed = (enclosedVolume(*surface().positive) + enclosedVolume(*surface().negative)) / scale;
    EXPECT_NEAR(meshed / expected, 1.0, 0.03);
}

TEST_P(OrbitalSurfaceTest, FitsTheViewerAndStaysLight) {
    EXPECT_NEAR(surface().extent, 2.5f, 0.5f);
    float radius = 0;
    for (const auto& [mesh, sign] : phases())
        for (const Vec3& p : mesh->positions) radius = std::max(radius, glm::length(p));
    // The extent has to be the real reach of the mesh: no vertex may lie beyond it except for
    // rounding, and the farthest must come within 2 % of it.
    EXPECT_LE(radius, surface().extent * 1.0001f);
    EXPECT_GE(radius, surface().extent * 0.98f);
    EXPECT_LE((surface().positive->indices.size() + surface().negative->indices.size()) / 3, 25000u);
}

// Makes one instance for each orbital in the list, so the six checks above run 34 times each. An
// orbital added to allOrbitals() is covered without a change here.
INSTANTIATE_TEST_SUITE_P(AllOrbitals, OrbitalSurfaceTest, ::testing::ValuesIn(allOrbitals()), testName);

TEST(OrbitalSurfaces, HaveTheTextbookLobesAndRings) {
    struct Case {
        Orbital orbital;
        std::vector<int> positive, negative;  // Euler characteristic per piece: lobe 2, ring 0
    };
    const std::vector<int> one = {2}, two = {2, 2}, four = {2, 2, 2, 2};
    // pieces() returns sorted values, so the expected lists must be in ascending order too. Each
    // phase of Fz3 is {0, 2}: a lobe at one end of the axis and a ring on the other side of the
    // plane.
    const Case cases[] = {
        {Orbital{1, Shape::S}, one, {}},        {Orbital{2, Shape::Px}, one, one},        {Orbital{2, Shape::Py}, one, one},
        {Orbital{2, Shape::Pz}, one, one},       {Orbital{3, Shape::Dxy}, two, two},       {Orbital{3, Shape::Dxz}, two, two},
        {Orbital{3, Shape::Dyz}, two, two},      {Orbital{3, Shape::Dx2y2}, two, two},     {Orbital{3, Shape::Dz2}, two, {0}},
        {Orbital{4, Shape::Fxyz}, four, four},   {Orbital{4, Shape::Fzx2y2}, four, four},  {Orbital{4, Shape::Fyx2z2}, four, four},
        {Orbital{4, Shape::Fxz2y2}, four, four}, {Orbital{4, Shape::Fz3}, {0, 2}, {0, 2}},   {Orbital{4, Shape::Fx3}, {0, 2}, {0, 2}},
        {Orbital{4, Shape::Fy3}, {0, 2}, {0, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pieces(*surfaceOf(c.orbital).positive), c.positive) << orbitalLabel(c.orbital);
        EXPECT_EQ(pieces(*surfaceOf(c.orbital).negative), c.negative) << orbitalLabel(c.orbital);
    }
}

// The centroid of the surface, each triangle weighted by its area (the
// vertices alone would lean toward where the grid cut the surface finely).
Vec3 centroid(const Mesh& m) {
    glm::dvec3 sum(0.0);
    double area = 0.0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::dvec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        // Half the length of the cross product is the triangle's area. Multiplied by the mean of
        // the three corners it gives the triangle's share of the sum.
        const double w = 0.5 * glm::length(glm::cross(b - a, c - a));
        sum += w * (a + b + c) / 3.0;
        area += w;
    }
    // The mesh must have some area, so this can't be used on an empty phase such as the negative
    // one of 1s.
    return Vec3(sum / area);
}

TEST(OrbitalSurfaces, PLobesPointAlongTheirWorldAxes) {
    // Chemistry z is world up, chemistry y points into the screen.
    const std::pair<Orbital, Vec3> cases[] = {
        {Orbital{2, Shape::Px}, {1, 0, 0}}, {Orbital{2, Shape::Py}, {0, 0, 1}}, {Orbital{2, Shape::Pz}, {0, 1, 0}}};
    for (const auto& [orbital, axis] : cases) {
        const OrbitalSurface& s = surfaceOf(orbital);
        // A cosine above 0.999 allows a tilt of about 2.5 degrees. The negative lobe must point
        // the opposite way just as closely.
        EXPECT_GT(glm::dot(glm::normalize(centroid(*s.positive)), axis), 0.999f) << orbitalLabel(orbital);
        EXPECT_LT(glm::dot(glm::normalize(centroid(*s.negative)), axis), -0.999f) << orbitalLabel(orbital);
    }
    // d(z²): the positive lobes stand up, the negative ring lies flat.
    const OrbitalSurface& dz2 = surfaceOf(Orbital{3, Shape::Dz2});
    // World y is up, and the absolute value covers the lobes above and below alike. For the flat
    // ring the same number is half its thickness.
    float top = 0, ring = 0;
    for (const Vec3& p : dz2.positive->positions) top = std::max(top, std::abs(p.y));
    for (const Vec3& p : dz2.negative->positions) ring = std::max(ring, std::abs(p.y));
    EXPECT_GT(top, 2 * ring);
}

TEST(OrbitalSurfaces, AxialFOrbitalsReachFarthestAlongTheirWorldAxes) {
    // The end lobes of 4f(5z³−3zr²) lie on world up, those of 4f(5x³−3xr²)
    // on x, those of 4f(5y³−3yr²) on the axis into the screen: positive on
    // the axis's positive side, negative on the other.
    const std::pair<Orbital, Vec3> cases[] = {
        {Orbital{4, Shape::Fz3}, {0, 1, 0}}, {Orbital{4, Shape::Fx3}, {1, 0, 0}}, {Orbital{4, Shape::Fy3}, {0, 0, 1}}};
    for (const auto& [orbital, axis] : cases) {
        const OrbitalSurface& s = surfaceOf(orbital);
        // The sign turns the negative mesh's direction round, so both end lobes are compared with
        // the same axis. Each mesh also contains a ring, and the test would fail if the ring
        // reached farther than the lobe.
        for (const auto& [mesh, sign] : {std::pair{s.positive.get(), 1.0f}, std::pair{s.negative.get(), -1.0f}}) {
            const Vec3 farthest = *std::max_element(mesh->positions.begin(), mesh->positions.end(),
                                                    [](Vec3 a, Vec3 b) { return glm::length(a) < glm::length(b); });
            EXPECT_GT(sign * glm::dot(glm::normalize(farthest), axis), 0.99f) << orbitalLabel(orbital);
        }
    }
}

TEST(OrbitalSurfaces, TrueSizesGrowAsTheTextbookSays) {
    // The reach of the 90 % surfaces, 1s : 2p : 3d : 4f ≈ 1 : 3.4 : 6.8 : 11.5
    // (the 4f from 11.2 for f(xyz) to 12.0 for the axial ones).
    const auto reach = [](Orbital o) { return static_cast<double>(surfaceOf(o).extent / surfaceOf(o).worldPerBohr); };
    // Dividing by worldPerBohr undoes the scaling that fits each orbital to the viewer, so the
    // reach is in bohr and orbitals can be compared. For 1s it is about 2.66, so a ratio of 3.4
    // puts 2p at about 9.
    const double one = reach(Orbital{1, Shape::S});
    struct Case {
        Orbital orbital;
        double ratio, tolerance;
    };
    const Case cases[] = {{Orbital{2, Shape::Px}, 3.4, 0.1},   {Orbital{3, Shape::Dxy}, 6.8, 0.2}, {Orbital{3, Shape::Dz2}, 6.8, 0.4},
                          {Orbital{4, Shape::Fxyz}, 11.5, 0.5}, {Orbital{4, Shape::Fz3}, 11.5, 0.6}, {Orbital{4, Shape::Fx3}, 11.5, 0.6}};
    for (const Case& c : cases) EXPECT_NEAR(reach(c.orbital) / one, c.ratio, c.tolerance) << orbitalLabel(c.orbital);

    // The same shape grows with n: 1s < 2s < 3s < 4s, 2p < 3p < 4p, 3d < 4d.
    for (const std::vector<Orbital>& row : std::vector<std::vector<Orbital>>{
             {{1, Shape::S}, {2, Shape::S}, {3, Shape::S}, {4, Shape::S}},
             {{2, Shape::Pz}, {3, Shape::Pz}, {4, Shape::Pz}},
             {{3, Shape::Dxy}, {4, Shape::Dxy}}})
        for (std::size_t i = 1; i < row.size(); ++i)
            EXPECT_GT(reach(row[i]), 1.5 * reach(row[i - 1])) << orbitalLabel(row[i]);

    // At their true size the largest just fills the fitted extent.
    double largest = 0;
    for (Orbital o : allOrbitals()) {
        const OrbitalSurface& s = surfaceOf(o);
        // At true size an orbital's world extent is proportional to its reach, so one with half of
        // kLargestReach is drawn at half of kOrbitalExtent.
        EXPECT_NEAR(trueSizeScale(s) * s.extent, kOrbitalExtent * reach(o) / kLargestReach, 1e-4) << orbitalLabel(o);
        largest = std::max(largest, reach(o));
    }
    // The constant must be no smaller than the largest reach found and at most about 0.5 % above
    // it. A larger orbital in the list, or a different contour, means updating it.
    EXPECT_LE(largest, kLargestReach);
    EXPECT_GT(largest, 0.995 * kLargestReach);
}

// Takes each set through the whole path, from direction to wavefunction to mesh, and reads the
// angles from the finished lobes and not from the directions put in.
TEST(Hybrids, AreOrthonormalWithTheirLargeLobesAtTheSetsAngles) {
    for (Hybridisation kind : kAllHybridisations) {
        const std::vector<glm::dvec3> directions = hybridDirections(kind);
        ASSERT_EQ(static_cast<int>(directions.size()), hybridCount(kind));
        std::vector<Wavefunction> set;
        std::vector<glm::dvec3> lobes;  // where each computed large lobe points
        for (const glm::dvec3& d : directions) {
            set.push_back(hybrid(kind, d));
            const OrbitalSurface s = buildOrbitalSurface(set.back());
            // The centroid is in world space, so it is turned back into chemistry axes before it
            // is compared with the direction that was asked for.
            lobes.push_back(glm::normalize(worldToChemistry(centroid(*s.positive))));
            EXPECT_GT(glm::dot(lobes.back(), d), 0.999) << hybridKey(kind);
            // The large lobe is the positive one; the small one behind it negative.
            EXPECT_GT(enclosedVolume(*s.positive), 4 * enclosedVolume(*s.negative)) << hybridKey(kind);
        }
        // When n unit vectors with equal angles between them add up to zero, n + n(n - 1)cos θ =
        // 0, so cos θ = -1/(n - 1). Four hybrids give -1/3.
        const double expected = std::acos(-1.0 / (hybridCount(kind) - 1)) * 180 / kPi;  // 180, 120, 109.47
        for (std::size_t i = 0; i < lobes.size(); ++i)
            for (std::size_t j = i + 1; j < lobes.size(); ++j) {
                EXPECT_NEAR(std::acos(glm::dot(lobes[i], lobes[j])) * 180 / kPi, expected, 0.5) << hybridKey(kind);
                // The integral of the product of two different hybrids is their overlap, and it
                // must vanish if they are orthogonal. The 2 sets the ball's radius to 30 bohr.
                const double overlap = integrateBall(2, [&](const glm::dvec3& p) { return set[i](p) * set[j](p); }, 300, 48, 48);
                EXPECT_NEAR(overlap, 0.0, 2e-3) << hybridKey(kind);
            }
        const double norm = integrateBall(2, [&](const glm::dvec3& p) { return set[0](p) * set[0](p); }, 300, 48, 48);
        EXPECT_NEAR(norm, 1.0, 2e-3) << hybridKey(kind);
    }
    EXPECT_EQ(hybridAngleText(Hybridisation::Sp3), "109.5°");
}

TEST(OrbitalSurfaces, OneSIsTheNinetyPercentSphere) {
    // 1 - exp(-2R)(1 + 2R + 2R²) = 0.9 at R = 2.661 bohr.
    const OrbitalSurface& s = surfaceOf(Orbital{1, Shape::S});
    // The exchange of axes leaves lengths unchanged, so dividing by the scale is all it takes to
    // compare a world radius with bohr.
    for (const Vec3& p : s.positive->positions) ASSERT_NEAR(glm::length(p) / s.worldPerBohr, 2.661, 0.03);
}

// --- the level-surface extractor ---------------------------------------------

ScalarGrid gridOf(int nodes, double spacing, const std::function<double(const glm::dvec3&)>& f) {
    ScalarGrid grid;
    grid.nodes = glm::ivec3(nodes);
    grid.spacing = spacing;
    // Centres the grid on the origin: 21 nodes 0.1 apart run from -1 to 1, and 4 nodes 1 apart run
    // from -1.5 to 1.5.
    grid.origin = glm::dvec3(-0.5 * spacing * (nodes - 1));
    // The x index runs fastest and z slowest. The values are appended in this order, so it has to
    // agree with how the grid's index function counts.
    for (int k = 0; k < nodes; ++k)
        for (int j = 0; j < nodes; ++j)
            for (int i = 0; i < nodes; ++i) grid.values.push_back(f(grid.position(i, j, k)));
    return grid;
}

TEST(LevelSurface, EnclosesABallAndWindsOutward) {
    const double radius = 0.8;
    // The field falls away from the centre, so the ball is the region above the level -0.64. Its
    // radius of 0.8 stays inside the grid's edge at 1, which lets the surface close.
    const ScalarGrid grid = gridOf(21, 0.1, [](const glm::dvec3& p) { return -glm::dot(p, p); });
    const TriangleMesh ball = extractIsosurface(grid, -radius * radius);
    EXPECT_TRUE(closedAndConsistent(ball.indices));
    EXPECT_EQ(pieces(ball.positions.size(), ball.indices), std::vector<int>{2});
    for (const glm::dvec3& p : ball.positions) ASSERT_NEAR(glm::length(p), radius, 0.005);
    // Toward lower values is outward here, so the signed volume is positive.
    EXPECT_NEAR(enclosedVolume(ball.positions, ball.indices) / (4 * kPi / 3 * std::pow(radius, 3)), 1.0, 0.02);
}

TEST(LevelSurface, SaddleFacesAreCutByTheirMiddle) {
    // Two nodes above the level at opposite corners of one cell face. With the
    // face's other corners far below, its middle is below too and the blobs
    // stay apart; with them just below, the middle is above and they join.
    for (const auto& [background, expected] :
         {std::pair{0.0, std::vector<int>{2, 2}}, std::pair{0.4, std::vector<int>{2}}}) {
        // The value is copied into the capture under a new name, because C++17 doesn't let a
        // lambda capture a structured binding directly.
        ScalarGrid grid = gridOf(4, 1.0, [level = background](const glm::dvec3&) { return level; });
        // The two nodes lie diagonally across one face, inside the grid's outer layer. With a
        // background of 0 the four corners average 0.5, the level itself, and the blobs are
        // expected to stay apart. With 0.4 the average is 0.7 and they are expected to join.
        grid.values[grid.index(1, 1, 1)] = 1;
        grid.values[grid.index(2, 2, 1)] = 1;
        const TriangleMesh surface = extractIsosurface(grid, 0.5);
        EXPECT_TRUE(closedAndConsistent(surface.indices)) << "background " << background;
        EXPECT_EQ(pieces(surface.positions.size(), surface.indices), expected) << "background " << background;
        EXPECT_GT(enclosedVolume(surface.positions, surface.indices), 0.0);
    }
}

// True when some face of a cell has its above-level corners diagonally
// opposite; only then do the values, not just the pattern, shape the surface.
bool hasSaddleFace(int pattern) {
    // Bit c of the pattern says whether corner c is above the level. Within a corner's number,
    // bits 0, 1 and 2 are its x, y and z positions.
    const auto above = [pattern](int corner) { return (pattern >> corner & 1) != 0; };
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            // Walks the four corners of one face by flipping bits. For axis 0, side 0, others is 6
            // and first is 0, so next is 2, opposite is 6 and the last corner is 4. Corners 0 and
            // 6 alone above the level, pattern 65, make a saddle.
            const int others = 7 & ~(1 << axis), first = side << axis;
            const int next = first ^ (others & -others), opposite = first ^ others;
            if (above(first) == above(opposite) && above(next) == above(next ^ others) && above(first) != above(next))
                return true;
        }
    return false;
}

TEST(LevelSurface, EveryCornerPatternClosesUp) {
    // Each of the 256 above/below patterns of one cell, with corner values
    // near to or far from the level so that saddle faces go either way, in a
    // grid that is below the level everywhere else.
    int saddlePatterns = 0;
    // Pattern 0 is left out because it produces no surface, which closedAndConsistent would report
    // as a failure. Pattern 255 is not run either.
    for (int pattern = 1; pattern < 255; ++pattern) {
        const bool saddle = hasSaddleFace(pattern);
        saddlePatterns += saddle;
        // Only saddle patterns run through all 256 choices of near and far. For the others the
        // values move the vertices but don't change how they are joined, so one run is enough.
        for (int nearness = 0; nearness < (saddle ? 256 : 1); ++nearness) {
            ScalarGrid grid = gridOf(4, 1.0, [](const glm::dvec3&) { return 0.0; });
            for (int c = 0; c < 8; ++c) {
                const bool above = (pattern >> c & 1) != 0, near = (nearness >> c & 1) != 0;
                // The cell occupies nodes 1 and 2 on each axis of a grid of four, so a layer of
                // zeros surrounds it and the surface can close. The near values 0.6 and 0.4 and
                // the far ones 1.0 and 0.0 keep each corner on its side of 0.5.
                grid.values[grid.index(1 + (c & 1), 1 + (c >> 1 & 1), 1 + (c >> 2 & 1))] =
                    above ? (near ? 0.6 : 1.0) : (near ? 0.4 : 0.0);
            }
            const TriangleMesh surface = extractIsosurface(grid, 0.5);
            ASSERT_TRUE(closedAndConsistent(surface.indices)) << "pattern " << pattern << ", nearness " << nearness;
            ASSERT_GT(enclosedVolume(surface.positions, surface.indices), 0.0) << "pattern " << pattern;
            // A closed surface has an even Euler characteristic, however many tunnels it has. An
            // odd value would point to stray or wrongly shared vertices.
            for (int piece : pieces(surface.positions.size(), surface.indices)) ASSERT_EQ(piece % 2, 0);
        }
    }
    // Shows that hasSaddleFace found some patterns. If it always said no, the long inner loop
    // would run only once each time and the test would still pass.
    EXPECT_GT(saddlePatterns, 0);
}

TEST(LevelSurface, StaysClosedThroughTangledBlobs) {
    // Many small overlapping blobs on a coarse grid: cells with several
    // separate loops and saddle faces everywhere.
    std::mt19937 random(7);
    // The seed is fixed, but the standard leaves the distribution's method to the library, so the
    // centres may differ between platforms. The checks therefore rely on no exact counts.
    std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
    std::vector<glm::dvec3> centres(40);
    for (glm::dvec3& c : centres) c = {coordinate(random), coordinate(random), coordinate(random)};
    // The grid reaches 1.62 on each side and the centres at most 1, so the field at the edge is
    // far below the level and no blob is cut open. A lone blob has a radius of about 0.17 at level
    // 0.5, just under the spacing of 0.18, which is what makes the cells awkward.
    const ScalarGrid grid = gridOf(19, 0.18, [&](const glm::dvec3& p) {
        double sum = 0;
        for (const glm::dvec3& c : centres) sum += std::exp(-glm::dot(p - c, p - c) / 0.04);
        return sum;
    });
    const double level = 0.5;
    const TriangleMesh surface = extractIsosurface(grid, level);
    EXPECT_TRUE(closedAndConsistent(surface.indices));
    EXPECT_GT(enclosedVolume(surface.positions, surface.indices), 0.0);
    // Blobs that merge can enclose tunnels, so a piece may have 2, 0 or a negative value, but
    // never an odd one.
    for (int piece : pieces(surface.positions.size(), surface.indices)) EXPECT_EQ(piece % 2, 0);

    // Counts saddles directly in the grid, on the cell faces of constant k only, which is enough
    // to show that the field contains some. The limit of 19 must match the number of nodes given
    // to gridOf above.
    int saddles = 0;  // faces whose opposite corners lie on the same side
    for (int k = 0; k < 19; ++k)
        for (int j = 0; j + 1 < 19; ++j)
            for (int i = 0; i + 1 < 19; ++i) {
                const bool a = grid.at(i, j, k) > level, b = grid.at(i + 1, j, k) > level;
                const bool c = grid.at(i + 1, j + 1, k) > level, d = grid.at(i, j + 1, k) > level;
                // a and c are one diagonal of the face, b and d the other. Each diagonal agrees
                // with itself and differs from the other, which is the case the extractor has to
                // decide by value.
                saddles += a == c && b == d && a != b;
            }
    EXPECT_GT(saddles, 0) << "the field should exercise saddle faces";
}

}  // namespace
}  // namespace atomscope
