#pragma once
// Hydrogen orbitals (Z = 1) as data: the real wavefunctions of every orbital
// up to n = 4, the sp, sp² and sp³ hybrids of the second shell, their radial
// distributions and their 90 % probability surfaces as meshes. Wavefunctions
// use chemistry coordinates: right-handed, z up, in bohr (atomic units).
// Chemistry (x, y, z) enters the world as (x, z, y): z becomes world up and y
// points into the screen, which carries the right-handed frame onto the
// left-handed world unmirrored.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/mesh.h"

namespace atomscope {

// The real angular parts, each a homogeneous polynomial P(x, y, z) of degree
// l over r^l. The f orbitals come in two sets sharing three members: the
// cubic set f(xyz), f(z(x²−y²)), f(y(x²−z²)), f(x(z²−y²)) and the three
// axial f(z(5z²−3r²)), f(x(5x²−3r²)), f(y(5y²−3r²)); the general set (one
// per m) f(z(5z²−3r²)), f(x(5z²−r²)), f(y(5z²−r²)), f(xyz), f(z(x²−y²)),
// f(x(x²−3y²)), f(y(3x²−y²)).
enum class Shape {
    S,
    Px, Py, Pz,
    Dxy, Dxz, Dyz, Dx2y2, Dz2,
    Fxyz, Fzx2y2, Fyx2z2, Fxz2y2, Fz3, Fx3, Fy3,
    Fxz2, Fyz2, Fxx23y2, Fy3x2y2,
};

int angularMomentum(Shape shape);

struct Orbital {
    int n = 1;
    Shape shape = Shape::S;
    int l() const { return angularMomentum(shape); }
    bool operator==(const Orbital&) const = default;
    auto operator<=>(const Orbital&) const = default;
};

// The members of a subshell in the order the screen offers them; for f the
// cubic set or the general one.
std::vector<Shape> subshellShapes(int l, bool generalF = false);
// Every orbital from 1s to 4f, both f sets (each shape once), shell by shell.
const std::vector<Orbital>& allOrbitals();

inline constexpr char kSubshellLetters[] = "spdf";

// Plain-ASCII name for object names: "1s", "2p(x)", "3d(x2-y2)", "4f(z(x2-y2))".
std::string orbitalLabel(Orbital orbital);
// The heading's name, as a textbook writes it: "3p(x)", "3d(x²−y²)".
std::string orbitalTitle(Orbital orbital);
// The member's part of the title: "x", "x²−y²", "5z³−3zr²".
std::string shapeTitle(Shape shape);
// A stable key without blanks: "1s", "3px", "3dz2", "4fz(x2-y2)".
std::string orbitalKey(Orbital orbital);
std::optional<Orbital> orbitalFromKey(std::string_view key);

// The radial function R_nl(r) (bohr^(-3/2)), positive at small r.
double radialFunction(int n, int l, double r);
// The radial distribution r² R_nl(r)², the probability per bohr of radius.
double radialDistribution(int n, int l, double r);
// Where R_nl changes sign (bohr), inward first: n − l − 1 of them.
std::vector<double> radialNodes(int n, int l);
// The radius at which r² R² is largest (bohr).
double mostProbableRadius(int n, int l);

// Normalised real wavefunction at a point (bohr), in bohr^(-3/2).
double wavefunction(Orbital orbital, const glm::dvec3& point);
// Its gradient, in bohr^(-5/2).
glm::dvec3 wavefunctionGradient(Orbital orbital, const glm::dvec3& point);

// A sum of orbitals: one orbital, or a hybrid.
struct Wavefunction {
    std::vector<std::pair<Orbital, double>> terms;  // orbital and coefficient

    Wavefunction() = default;
    Wavefunction(Orbital orbital) : terms{{orbital, 1.0}} {}  // NOLINT: an orbital is a wavefunction
    double operator()(const glm::dvec3& point) const;
    glm::dvec3 gradient(const glm::dvec3& point) const;
};

enum class Hybridisation { Sp, Sp2, Sp3 };
inline constexpr Hybridisation kAllHybridisations[] = {Hybridisation::Sp, Hybridisation::Sp2, Hybridisation::Sp3};
// 2, 3 or 4.
int hybridCount(Hybridisation kind);
// The set whose hybrids point at an atom's `domains` electron domains (two
// sp, three sp², four sp³); none for other counts, which no set here covers.
std::optional<Hybridisation> hybridisationFor(int domains);
// "sp", "sp²", "sp³"; keys "sp", "sp2", "sp3".
const char* hybridTitle(Hybridisation kind);
const char* hybridKey(Hybridisation kind);
// The angle between two hybrids of a set as a textbook gives it: "180°", "120°", "109.5°"
// (with the decimal separator of the current language).
std::string hybridAngleText(Hybridisation kind);
// Where the large lobes of the set point (chemistry, unit vectors): sp along
// ±z, sp² in the xy plane from +x, sp³ to the corners (1, 1, 1), (1, −1, −1),
// (−1, 1, −1), (−1, −1, 1) of a cube.
std::vector<glm::dvec3> hybridDirections(Hybridisation kind);
// The normalised hybrid of the 2s and 2p orbitals whose large, positive lobe
// points along `direction`.
Wavefunction hybrid(Hybridisation kind, const glm::dvec3& direction);

// Chemistry coordinates to world axes, without scaling, and back.
Vec3 chemistryToWorld(const glm::dvec3& point);
glm::dvec3 worldToChemistry(const Vec3& point);

struct OrbitalSurface {
    MeshPtr positive;  // lobes where psi > 0
    MeshPtr negative;  // lobes where psi < 0 (empty for s)
    float extent = 0;  // radius of the bounding sphere about the nucleus, world units
    // Every orbital is scaled to the same extent so that 1s and 4f read equally
    // well; this is the scale, for showing true sizes.
    float worldPerBohr = 0;
    double contour = 0;  // |psi| on the surfaces, bohr^(-3/2)
};

// The surfaces |psi| = contour enclosing 90 % of the probability, with outward
// normals, in world coordinates and scaled to an extent of kOrbitalExtent.
OrbitalSurface buildOrbitalSurface(const Wavefunction& psi);

inline constexpr float kOrbitalExtent = 2.5f;
inline constexpr double kEnclosedProbability = 0.9;

// The reach of the largest surface here (4p), in bohr, rounded up. Drawn at
// kOrbitalExtent / kLargestReach world units per bohr, every orbital shows
// its true relative size and the largest still fills the fitted view.
inline constexpr double kLargestReach = 36.4;

// The scale that takes a surface from its fitted extent to that true size.
float trueSizeScale(const OrbitalSurface& surface);

}  // namespace atomscope
