#include "content/orbitals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "appdata/number_text.h"
#include "content/isosurface.h"

namespace atomscope {

namespace {

constexpr double kPi = glm::pi<double>();

double factorial(int k) { return std::tgamma(k + 1.0); }

// The real angular function is A P(x, y, z) / r^l for a homogeneous
// polynomial P of degree l.
double angularFactor(Shape s) {
    switch (s) {
        case Shape::S: return std::sqrt(1 / (4 * kPi));
        case Shape::Px:
        case Shape::Py:
        case Shape::Pz: return std::sqrt(3 / (4 * kPi));
        case Shape::Dxy:
        case Shape::Dxz:
        case Shape::Dyz: return std::sqrt(15 / (4 * kPi));
        case Shape::Dx2y2: return std::sqrt(15 / (16 * kPi));
        case Shape::Dz2: return std::sqrt(5 / (16 * kPi));
        case Shape::Fxyz: return std::sqrt(105 / (4 * kPi));
        case Shape::Fzx2y2:
        case Shape::Fyx2z2:
        case Shape::Fxz2y2: return std::sqrt(105 / (16 * kPi));
        case Shape::Fz3:
        case Shape::Fx3:
        case Shape::Fy3: return std::sqrt(7 / (16 * kPi));
        case Shape::Fxz2:
        case Shape::Fyz2: return std::sqrt(21 / (32 * kPi));
        case Shape::Fxx23y2:
        case Shape::Fy3x2y2: return std::sqrt(35 / (32 * kPi));
    }
    return 0;
}

double polynomial(Shape s, double x, double y, double z) {
    switch (s) {
        case Shape::S: return 1;
        case Shape::Px: return x;
        case Shape::Py: return y;
        case Shape::Pz: return z;
        case Shape::Dxy: return x * y;
        case Shape::Dxz: return x * z;
        case Shape::Dyz: return y * z;
        case Shape::Dx2y2: return x * x - y * y;
        case Shape::Dz2: return 2 * z * z - x * x - y * y;  // 3z² - r²
        case Shape::Fxyz: return x * y * z;
        case Shape::Fzx2y2: return z * (x * x - y * y);
        case Shape::Fyx2z2: return y * (x * x - z * z);
        case Shape::Fxz2y2: return x * (z * z - y * y);
        case Shape::Fz3: return z * (2 * z * z - 3 * x * x - 3 * y * y);  // z(5z² - 3r²)
        case Shape::Fx3: return x * (2 * x * x - 3 * y * y - 3 * z * z);
        case Shape::Fy3: return y * (2 * y * y - 3 * x * x - 3 * z * z);
        case Shape::Fxz2: return x * (4 * z * z - x * x - y * y);  // x(5z² - r²)
        case Shape::Fyz2: return y * (4 * z * z - x * x - y * y);
        case Shape::Fxx23y2: return x * (x * x - 3 * y * y);
        case Shape::Fy3x2y2: return y * (3 * x * x - y * y);
    }
    return 0;
}

glm::dvec3 polynomialGradient(Shape s, double x, double y, double z) {
    switch (s) {
        case Shape::S: return {0, 0, 0};
        case Shape::Px: return {1, 0, 0};
        case Shape::Py: return {0, 1, 0};
        case Shape::Pz: return {0, 0, 1};
        case Shape::Dxy: return {y, x, 0};
        case Shape::Dxz: return {z, 0, x};
        case Shape::Dyz: return {0, z, y};
        case Shape::Dx2y2: return {2 * x, -2 * y, 0};
        case Shape::Dz2: return {-2 * x, -2 * y, 4 * z};
        case Shape::Fxyz: return {y * z, x * z, x * y};
        case Shape::Fzx2y2: return {2 * x * z, -2 * y * z, x * x - y * y};
        case Shape::Fyx2z2: return {2 * x * y, x * x - z * z, -2 * y * z};
        case Shape::Fxz2y2: return {z * z - y * y, -2 * x * y, 2 * x * z};
        case Shape::Fz3: return {-6 * x * z, -6 * y * z, 6 * z * z - 3 * x * x - 3 * y * y};
        case Shape::Fx3: return {6 * x * x - 3 * y * y - 3 * z * z, -6 * x * y, -6 * x * z};
        case Shape::Fy3: return {-6 * x * y, 6 * y * y - 3 * x * x - 3 * z * z, -6 * y * z};
        case Shape::Fxz2: return {4 * z * z - 3 * x * x - y * y, -2 * x * y, 8 * x * z};
        case Shape::Fyz2: return {-2 * x * y, 4 * z * z - x * x - 3 * y * y, 8 * y * z};
        case Shape::Fxx23y2: return {3 * x * x - 3 * y * y, -6 * x * y, 0};
        case Shape::Fy3x2y2: return {6 * x * y, 3 * x * x - 3 * y * y, 0};
    }
    return {0, 0, 0};
}

// R_nl = N (2r/n)^l L(2r/n) exp(-r/n), L the associated Laguerre polynomial
// L_(n-l-1)^(2l+1), so psi = K L(2r/n) P(x, y, z) exp(-r/n) with
// K = N A (2/n)^l. The polynomial's coefficients, lowest power first.
struct Radial {
    std::array<double, 4> laguerre{};  // degree n - l - 1 <= 3
    int degree = 0;
    double normalisation = 0;  // N
    double laguerreAt(double x) const {
        double v = 0;
        for (int i = degree; i >= 0; --i) v = v * x + laguerre[static_cast<std::size_t>(i)];
        return v;
    }
    double laguerreSlope(double x) const {
        double v = 0;
        for (int i = degree; i >= 1; --i) v = v * x + i * laguerre[static_cast<std::size_t>(i)];
        return v;
    }
};

Radial makeRadial(int n, int l) {
    Radial r;
    const int k = n - l - 1, alpha = 2 * l + 1;
    r.degree = k;
    for (int i = 0; i <= k; ++i)
        r.laguerre[static_cast<std::size_t>(i)] =
            (i % 2 ? -1 : 1) * factorial(k + alpha) / (factorial(k - i) * factorial(alpha + i) * factorial(i));
    r.normalisation = std::sqrt(std::pow(2.0 / n, 3) * factorial(k) / (2 * n * factorial(n + l)));
    return r;
}

constexpr int kMaxN = 4;

const Radial& radial(int n, int l) {
    static const auto table = [] {
        std::array<std::array<Radial, kMaxN>, kMaxN + 1> t{};
        for (int n = 1; n <= kMaxN; ++n)
            for (int l = 0; l < n; ++l) t[static_cast<std::size_t>(n)][static_cast<std::size_t>(l)] = makeRadial(n, l);
        return t;
    }();
    return table[static_cast<std::size_t>(std::clamp(n, 1, kMaxN))][static_cast<std::size_t>(std::clamp(l, 0, kMaxN - 1))];
}

struct Suffix {
    const char* key;    // ASCII, after the n and the letter
    const char* title;  // as the heading writes it
};

Suffix suffix(Shape s) {
    switch (s) {
        case Shape::S: return {"", ""};
        case Shape::Px: return {"x", "x"};
        case Shape::Py: return {"y", "y"};
        case Shape::Pz: return {"z", "z"};
        case Shape::Dxy: return {"xy", "xy"};
        case Shape::Dxz: return {"xz", "xz"};
        case Shape::Dyz: return {"yz", "yz"};
        case Shape::Dx2y2: return {"x2-y2", "x²−y²"};
        case Shape::Dz2: return {"z2", "z²"};
        case Shape::Fxyz: return {"xyz", "xyz"};
        case Shape::Fzx2y2: return {"z(x2-y2)", "z(x²−y²)"};
        case Shape::Fyx2z2: return {"y(x2-z2)", "y(x²−z²)"};
        case Shape::Fxz2y2: return {"x(z2-y2)", "x(z²−y²)"};
        case Shape::Fz3: return {"z3", "5z³−3zr²"};
        case Shape::Fx3: return {"x3", "5x³−3xr²"};
        case Shape::Fy3: return {"y3", "5y³−3yr²"};
        case Shape::Fxz2: return {"xz2", "xz²"};
        case Shape::Fyz2: return {"yz2", "yz²"};
        case Shape::Fxx23y2: return {"x(x2-3y2)", "x(x²−3y²)"};
        case Shape::Fy3x2y2: return {"y(3x2-y2)", "y(3x²−y²)"};
    }
    return {"?", "?"};
}

std::string named(Orbital o, const char* part, bool brackets) {
    std::string name = std::to_string(o.n) + kSubshellLetters[o.l()];
    if (o.shape == Shape::S) return name;
    return brackets ? name + "(" + part + ")" : name + part;
}

}  // namespace

int angularMomentum(Shape s) {
    if (s == Shape::S) return 0;
    if (s <= Shape::Pz) return 1;
    if (s <= Shape::Dz2) return 2;
    return 3;
}

std::vector<Shape> subshellShapes(int l, bool generalF) {
    switch (l) {
        case 0: return {Shape::S};
        case 1: return {Shape::Px, Shape::Py, Shape::Pz};
        case 2: return {Shape::Dxy, Shape::Dxz, Shape::Dyz, Shape::Dx2y2, Shape::Dz2};
        case 3:
            if (generalF)
                return {Shape::Fz3, Shape::Fxz2, Shape::Fyz2, Shape::Fxyz, Shape::Fzx2y2, Shape::Fxx23y2, Shape::Fy3x2y2};
            return {Shape::Fxyz, Shape::Fzx2y2, Shape::Fyx2z2, Shape::Fxz2y2, Shape::Fz3, Shape::Fx3, Shape::Fy3};
    }
    return {};
}

const std::vector<Orbital>& allOrbitals() {
    static const std::vector<Orbital> all = [] {
        std::vector<Orbital> list;
        for (int n = 1; n <= kMaxN; ++n)
            for (int l = 0; l < n; ++l) {
                for (Shape s : subshellShapes(l)) list.push_back({n, s});
                if (l == 3)
                    for (Shape s : subshellShapes(l, true))
                        if (std::find(list.begin(), list.end(), Orbital{n, s}) == list.end()) list.push_back({n, s});
            }
        return list;
    }();
    return all;
}

std::string orbitalLabel(Orbital o) { return named(o, suffix(o.shape).key, true); }
std::string orbitalTitle(Orbital o) { return named(o, suffix(o.shape).title, true); }
std::string shapeTitle(Shape s) { return suffix(s).title; }
std::string orbitalKey(Orbital o) { return named(o, suffix(o.shape).key, false); }

std::optional<Orbital> orbitalFromKey(std::string_view key) {
    for (const Orbital& o : allOrbitals())
        if (orbitalKey(o) == key) return o;
    return std::nullopt;
}

double radialFunction(int n, int l, double r) {
    const Radial& R = radial(n, l);
    const double x = 2 * r / n;
    return R.normalisation * std::pow(x, l) * R.laguerreAt(x) * std::exp(-r / n);
}

double radialDistribution(int n, int l, double r) {
    const double R = radialFunction(n, l, r);
    return r * r * R * R;
}

std::vector<double> radialNodes(int n, int l) {
    // The roots of the Laguerre polynomial, all real, positive and below
    // x = 4n (r = 2n²); bracketed on a fine grid and bisected.
    const Radial& R = radial(n, l);
    std::vector<double> nodes;
    const double step = 0.01, last = 4.0 * n;
    for (double a = step; a < last; a += step) {
        double lo = a, hi = a + step;
        if ((R.laguerreAt(lo) > 0) == (R.laguerreAt(hi) > 0)) continue;
        for (int i = 0; i < 60; ++i) {
            const double mid = 0.5 * (lo + hi);
            ((R.laguerreAt(mid) > 0) == (R.laguerreAt(lo) > 0) ? lo : hi) = mid;
        }
        nodes.push_back(0.5 * (lo + hi) * n / 2);
    }
    return nodes;
}

double mostProbableRadius(int n, int l) {
    // Scan to 4n² bohr for the largest peak, then refine it by golden sections.
    double best = 0, bestValue = -1;
    const double step = 0.005 * n;
    for (double r = step; r < 4.0 * n * n; r += step) {
        const double v = radialDistribution(n, l, r);
        if (v > bestValue) {
            bestValue = v;
            best = r;
        }
    }
    double lo = best - step, hi = best + step;
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 80; ++i) {
        const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
        if (radialDistribution(n, l, a) > radialDistribution(n, l, b)) hi = b;
        else lo = a;
    }
    return 0.5 * (lo + hi);
}

namespace {

// K = N A (2/n)^l of each orbital, worked out once.
double amplitude(Orbital o) {
    constexpr std::size_t kShapes = static_cast<std::size_t>(Shape::Fy3x2y2) + 1;
    static const auto table = [] {
        std::array<std::array<double, kShapes>, kMaxN + 1> t{};
        for (int n = 1; n <= kMaxN; ++n)
            for (std::size_t s = 0; s < kShapes; ++s) {
                const Shape shape = static_cast<Shape>(s);
                const int l = angularMomentum(shape);
                if (l < n) t[static_cast<std::size_t>(n)][s] = radial(n, l).normalisation * angularFactor(shape) * std::pow(2.0 / n, l);
            }
        return t;
    }();
    return table[static_cast<std::size_t>(std::clamp(o.n, 1, kMaxN))][static_cast<std::size_t>(o.shape)];
}

// psi without its factor exp(-r/n), which terms of one shell share.
double withoutDecay(Orbital o, const glm::dvec3& p, double r) {
    return amplitude(o) * radial(o.n, o.l()).laguerreAt(2 * r / o.n) * polynomial(o.shape, p.x, p.y, p.z);
}

glm::dvec3 gradientWithoutDecay(Orbital o, const glm::dvec3& p, double r) {
    if (r == 0) return {0, 0, 0};
    const Radial& R = radial(o.n, o.l());
    const double x = 2 * r / o.n, q = R.laguerreAt(x);
    const double slope = 2.0 / o.n * R.laguerreSlope(x) - q / o.n;  // d/dr of L(2r/n) exp(-r/n), over exp
    return amplitude(o) * (q * polynomialGradient(o.shape, p.x, p.y, p.z) + polynomial(o.shape, p.x, p.y, p.z) * slope * p / r);
}

}  // namespace

double wavefunction(Orbital o, const glm::dvec3& p) {
    const double r = glm::length(p);
    return withoutDecay(o, p, r) * std::exp(-r / o.n);
}

glm::dvec3 wavefunctionGradient(Orbital o, const glm::dvec3& p) {
    const double r = glm::length(p);
    return gradientWithoutDecay(o, p, r) * std::exp(-r / o.n);
}

double Wavefunction::operator()(const glm::dvec3& p) const {
    const double r = glm::length(p);
    double sum = 0, decay = 0;
    int shell = 0;
    for (const auto& [orbital, c] : terms) {
        if (orbital.n != shell) decay = std::exp(-r / (shell = orbital.n));
        sum += c * withoutDecay(orbital, p, r) * decay;
    }
    return sum;
}

glm::dvec3 Wavefunction::gradient(const glm::dvec3& p) const {
    const double r = glm::length(p);
    glm::dvec3 sum(0.0);
    double decay = 0;
    int shell = 0;
    for (const auto& [orbital, c] : terms) {
        if (orbital.n != shell) decay = std::exp(-r / (shell = orbital.n));
        sum += c * decay * gradientWithoutDecay(orbital, p, r);
    }
    return sum;
}

int hybridCount(Hybridisation kind) { return static_cast<int>(kind) + 2; }

std::optional<Hybridisation> hybridisationFor(int domains) {
    for (Hybridisation kind : kAllHybridisations)
        if (hybridCount(kind) == domains) return kind;
    return std::nullopt;
}

const char* hybridTitle(Hybridisation kind) {
    switch (kind) {
        case Hybridisation::Sp: return "sp";
        case Hybridisation::Sp2: return "sp²";
        case Hybridisation::Sp3: return "sp³";
    }
    return "?";
}

const char* hybridKey(Hybridisation kind) {
    switch (kind) {
        case Hybridisation::Sp: return "sp";
        case Hybridisation::Sp2: return "sp2";
        case Hybridisation::Sp3: return "sp3";
    }
    return "?";
}

std::string hybridAngleText(Hybridisation kind) {
    switch (kind) {
        case Hybridisation::Sp: return "180°";
        case Hybridisation::Sp2: return "120°";
        case Hybridisation::Sp3: return fixedText(109.5, 1) + "°";
    }
    return "?";
}

std::vector<glm::dvec3> hybridDirections(Hybridisation kind) {
    switch (kind) {
        case Hybridisation::Sp: return {{0, 0, 1}, {0, 0, -1}};
        case Hybridisation::Sp2: {
            std::vector<glm::dvec3> d;
            for (int i = 0; i < 3; ++i) d.emplace_back(std::cos(2 * kPi * i / 3), std::sin(2 * kPi * i / 3), 0);
            return d;
        }
        case Hybridisation::Sp3: {
            const double c = 1 / std::sqrt(3.0);
            return {{c, c, c}, {c, -c, -c}, {-c, c, -c}, {-c, -c, c}};
        }
    }
    return {};
}

Wavefunction hybrid(Hybridisation kind, const glm::dvec3& direction) {
    // s share 1/2, 1/3, 1/4. The real 2s is negative beyond its node at 2
    // bohr, where the large lobe lies, so it enters with a minus sign: the
    // large lobe is then positive and points along `direction`.
    const double s = 1.0 / hybridCount(kind), p = std::sqrt(1 - s);
    const glm::dvec3 u = glm::normalize(direction);
    Wavefunction h;
    h.terms = {{{2, Shape::S}, -std::sqrt(s)}, {{2, Shape::Px}, p * u.x}, {{2, Shape::Py}, p * u.y}, {{2, Shape::Pz}, p * u.z}};
    std::erase_if(h.terms, [](const auto& t) { return t.second == 0; });
    return h;
}

Vec3 chemistryToWorld(const glm::dvec3& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.z), static_cast<float>(p.y)};
}

glm::dvec3 worldToChemistry(const Vec3& p) { return {p.x, p.z, p.y}; }

namespace {

// Samples per axis of the grid the contour is chosen on, across the whole box.
constexpr int kSamples = 64;
// Triangles of both phases together. The vertices lie on the surface and
// carry its exact normals, so only the outline shows the facets: at this
// count a lobe filling a 1080-pixel window's view strays under a pixel from
// its true outline, while fewer would thin the small lobes of the 4d and 4f
// orbitals. (A software renderer keeps every triangle of a frame in memory
// while it draws, about 0.7 KB each with multisampling.)
constexpr double kTriangleTarget = 6000;

// Half-width of a box holding all but a negligible share of the probability:
// six standard deviations of r past its mean, <r> = (3n² − l(l+1))/2 and
// <r²> = n²(5n² + 1 − 3l(l+1))/2.
double probabilityBox(const Wavefunction& psi) {
    double box = 0;
    for (const auto& [o, c] : psi.terms) {
        const double n = o.n, ll = o.l() * (o.l() + 1.0);
        const double mean = (3 * n * n - ll) / 2, square = n * n * (5 * n * n + 1 - 3 * ll) / 2;
        box = std::max(box, mean + 6 * std::sqrt(square - mean * mean));
    }
    return box;
}

// Every orbital is even or odd in each coordinate (its radial part is even),
// so |psi| is mirror symmetric in a coordinate plane where all its terms
// share their parity: an orbital in all three, a hybrid along z in two.
glm::bvec3 mirrorPlanes(const Wavefunction& psi) {
    const glm::dvec3 probe(0.37, 0.61, 0.83);
    glm::bvec3 mirrored(true);
    for (int axis = 0; axis < 3; ++axis) {
        glm::dvec3 flipped = probe;
        flipped[axis] = -flipped[axis];
        int parity = 0;
        for (const auto& [o, c] : psi.terms) {
            const int own = polynomial(o.shape, probe.x, probe.y, probe.z) ==
                                    polynomial(o.shape, flipped.x, flipped.y, flipped.z)
                                ? 1
                                : -1;
            if (parity != 0 && own != parity) mirrored[axis] = false;
            parity = own;
        }
    }
    return mirrored;
}

ScalarGrid sampleGrid(const Wavefunction& psi, const glm::dvec3& first, double spacing, const glm::ivec3& nodes) {
    ScalarGrid grid;
    grid.origin = first;
    grid.spacing = spacing;
    grid.nodes = nodes;
    grid.values.resize(static_cast<std::size_t>(nodes.x) * nodes.y * nodes.z);
    std::size_t index = 0;
    for (int k = 0; k < nodes.z; ++k)
        for (int j = 0; j < nodes.y; ++j)
            for (int i = 0; i < nodes.x; ++i) grid.values[index++] = psi(grid.position(i, j, k));
    return grid;
}
// The |psi| at which the samples, taken largest first, come to hold `share`
// of the sampled probability. Samples are binned by log |psi| so that only
// the bin where the share is reached needs sorting.
double contourLevel(const std::vector<double>& psi, double share) {
    constexpr int kBins = 2048;
    constexpr double kOctaves = 64;  // below the largest sample; the rest share the last bin
    double top = 0, total = 0;
    for (double v : psi) {
        top = std::max(top, std::abs(v));
        total += v * v;
    }
    const double logTop = std::log2(top);
    std::vector<int> bins(psi.size());
    std::vector<double> weight(kBins, 0.0);
    for (std::size_t s = 0; s < psi.size(); ++s) {
        const double m = std::abs(psi[s]);
        const double depth = m > 0 ? (logTop - std::log2(m)) * (kBins / kOctaves) : kBins;
        bins[s] = std::min(static_cast<int>(depth), kBins - 1);
        weight[static_cast<std::size_t>(bins[s])] += m * m;
    }
    const double target = share * total;
    double held = 0;
    int bin = 0;
    while (bin + 1 < kBins && held + weight[static_cast<std::size_t>(bin)] < target)
        held += weight[static_cast<std::size_t>(bin++)];
    std::vector<double> members;
    for (std::size_t s = 0; s < psi.size(); ++s)
        if (bins[s] == bin) members.push_back(std::abs(psi[s]));
    std::sort(members.begin(), members.end(), std::greater<>());
    for (double m : members) {
        held += m * m;
        if (held >= target) return m;
    }
    return members.back();
}

// What the samples tell about the surface |psi| = level.
struct Outline {
    glm::dvec3 reach{0.0};      // largest |coordinate| of a sample inside, per axis
    std::size_t crossings = 0;  // grid edges the surface cuts
};

Outline outline(const ScalarGrid& grid, double level) {
    Outline result;
    const auto inside = [&](int i, int j, int k) { return std::abs(grid.at(i, j, k)) > level; };
    for (int k = 0; k < grid.nodes.z; ++k)
        for (int j = 0; j < grid.nodes.y; ++j)
            for (int i = 0; i < grid.nodes.x; ++i) {
                const bool in = inside(i, j, k);
                if (in) result.reach = glm::max(result.reach, glm::abs(grid.position(i, j, k)));
                result.crossings += (i + 1 < grid.nodes.x && inside(i + 1, j, k) != in) +
                                    (j + 1 < grid.nodes.y && inside(i, j + 1, k) != in) +
                                    (k + 1 < grid.nodes.z && inside(i, j, k + 1) != in);
            }
    return result;
}

// Moves the vertices from their linear interpolation along grid edges onto
// the surface psi = level by Newton steps along the gradient, for a truer
// silhouette at the same triangle count. Where the field bends sharply
// within a cell (near the nucleus of an s orbital) one step is not enough.
void snapToSurface(const Wavefunction& psi, TriangleMesh& surface, double level) {
    for (glm::dvec3& p : surface.positions)
        for (int step = 0; step < 4; ++step) {
            const double miss = psi(p) - level;
            if (std::abs(miss) < 1e-4 * std::abs(level)) break;
            const glm::dvec3 g = psi.gradient(p);
            p -= miss * g / glm::dot(g, g);
        }
}

// One phase of the orbital as a world-space mesh. `sign` is +1 for the lobes
// where psi > level, -1 for those where psi < -level.
MeshPtr phaseMesh(const Wavefunction& psi, const TriangleMesh& surface, double sign, double worldPerBohr) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions.reserve(surface.positions.size());
    mesh->normals.reserve(surface.positions.size());
    for (const glm::dvec3& p : surface.positions) {
        mesh->positions.push_back(chemistryToWorld(p * worldPerBohr));
        // |psi| falls off outward, so the outward normal is -sign * grad psi.
        mesh->normals.push_back(glm::normalize(chemistryToWorld(-sign * psi.gradient(p))));
    }
    // Swapping two axes reverses the turning sense of every triangle.
    mesh->indices.reserve(surface.indices.size());
    for (std::size_t t = 0; t < surface.indices.size(); t += 3)
        mesh->indices.insert(mesh->indices.end(), {surface.indices[t], surface.indices[t + 2], surface.indices[t + 1]});
    return mesh;
}

}  // namespace

OrbitalSurface buildOrbitalSurface(const Wavefunction& psi) {
    const double box = probabilityBox(psi);
    const double h = 2 * box / kSamples;
    // Across a mirror plane the cell midpoints of one side stand for both.
    const glm::bvec3 mirrored = mirrorPlanes(psi);
    glm::dvec3 first(h / 2 - box);
    glm::ivec3 nodes(kSamples);
    double copies = 1;
    for (int axis = 0; axis < 3; ++axis)
        if (mirrored[axis]) {
            first[axis] = h / 2;
            nodes[axis] = kSamples / 2;
            copies *= 2;
        }
    const ScalarGrid samples = sampleGrid(psi, first, h, nodes);
    const double level = contourLevel(samples.values, kEnclosedProbability);

    // The mesh grid spans the lobes with two samples' margin. Each level
    // crossing on it becomes a vertex, about two triangles on a closed
    // surface, and crossings grow as the inverse square of the spacing.
    const Outline seen = outline(samples, level);
    const double crossings = copies * static_cast<double>(seen.crossings);
    const double spacing = h * std::sqrt(2.0 * crossings / kTriangleTarget);
    const glm::ivec3 cells(glm::ceil(2.0 * (seen.reach + 2 * h) / spacing));
    ScalarGrid grid = sampleGrid(psi, -0.5 * spacing * glm::dvec3(cells), spacing, cells + 1);

    TriangleMesh positive = extractIsosurface(grid, level);
    for (double& v : grid.values) v = -v;
    TriangleMesh negative = extractIsosurface(grid, level);
    snapToSurface(psi, positive, level);
    snapToSurface(psi, negative, -level);

    double radius = 0;
    for (const auto* surface : {&positive, &negative})
        for (const glm::dvec3& p : surface->positions) radius = std::max(radius, glm::length(p));
    const double worldPerBohr = kOrbitalExtent / radius;

    OrbitalSurface result;
    result.positive = phaseMesh(psi, positive, +1, worldPerBohr);
    result.negative = phaseMesh(psi, negative, -1, worldPerBohr);
    result.extent = kOrbitalExtent;
    result.worldPerBohr = static_cast<float>(worldPerBohr);
    result.contour = level;
    return result;
}

float trueSizeScale(const OrbitalSurface& surface) {
    return static_cast<float>(kOrbitalExtent / kLargestReach) / surface.worldPerBohr;
}

}  // namespace atomscope
