#include "screens/card_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/element_style.h"
#include "content/molecule.h"
#include "content/molecule_model.h"
#include "content/table_position.h"

namespace atomscope::ui {

namespace {

// Pixels a side a picture is painted at: the first at least as wide as it is
// shown, or the last (drawn smaller than shown, as on a phone's large cards).
constexpr int kSizes[] = {64, 128, 256};
// Samples a side of the painter's canvas at least: a small picture takes
// more samples a pixel (each side), so its edges are as smooth.
constexpr int kLeastSamples = 256;
constexpr float kFar = -std::numeric_limits<float>::infinity();
constexpr float kOnTop = std::numeric_limits<float>::infinity();

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

// Light from the upper left, in front (y runs down the picture, z towards the viewer).
Vec3 lit(Vec3 base, Vec3 normal) {
    const Vec3 light = glm::normalize(Vec3(-0.45f, -0.6f, 0.66f));
    const Vec3 half = glm::normalize(light + Vec3(0, 0, 1));
    const float diffuse = std::max(0.0f, glm::dot(normal, light));
    const float shine = std::pow(std::max(0.0f, glm::dot(normal, half)), 40.0f);
    return glm::min(base * (0.30f + 0.70f * diffuse) + Vec3(0.45f * shine), Vec3(1.0f));
}

// What a shape gives a sample it covers.
struct Shade {
    Vec3 colour;
    float depth;
    float alpha = 1.0f;
};

// A square canvas of samples, in units of the picture's side: x right, y
// down, depth towards the viewer. Shapes nearer than what a sample holds
// paint over it; flat shapes lie behind all 3D shapes unless put on top.
class Painter {
public:
    // A canvas for a picture `size` pixels a side.
    explicit Painter(int size)
        : size_(size), samples_(std::max(2, kLeastSamples / size)), n_(size * samples_),
          colour_(static_cast<std::size_t>(n_) * n_, Vec3(0.0f)), alpha_(colour_.size(), 0.0f),
          depth_(colour_.size(), kFar) {}

    template <class F>
    void paint(Vec2 lo, Vec2 hi, F&& shade) {
        const float n = static_cast<float>(n_);
        const int x0 = std::clamp(static_cast<int>(std::floor(lo.x * n)), 0, n_);
        const int x1 = std::clamp(static_cast<int>(std::ceil(hi.x * n)), 0, n_);
        const int y0 = std::clamp(static_cast<int>(std::floor(lo.y * n)), 0, n_);
        const int y1 = std::clamp(static_cast<int>(std::ceil(hi.y * n)), 0, n_);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Vec2 p{(static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n};
                const std::optional<Shade> s = shade(p);
                const std::size_t i = static_cast<std::size_t>(y) * n_ + static_cast<std::size_t>(x);
                if (!s || s->depth < depth_[i]) continue;
                const float a = s->alpha, below = alpha_[i] * (1.0f - a);
                const float out = a + below;
                colour_[i] = out > 0.0f ? (s->colour * a + colour_[i] * below) / out : s->colour;
                alpha_[i] = out;
                if (a >= 1.0f) depth_[i] = s->depth;
            }
    }

    // A shaded ball at `c` (its depth `z`), radius `r`.
    void ball(Vec3 c, float r, Color colour) {
        paint({c.x - r, c.y - r}, {c.x + r, c.y + r}, [&](Vec2 p) -> std::optional<Shade> {
            const Vec2 d = (p - Vec2(c)) / r;
            const float d2 = glm::dot(d, d);
            if (d2 > 1.0f) return std::nullopt;
            const float nz = std::sqrt(1.0f - d2);
            return Shade{lit(rgb(colour), {d.x, d.y, nz}), c.z + r * nz, colour.a};
        });
    }

    // A shaded stick from `a` to `b`, each half in its end's colour.
    void stick(Vec3 a, Vec3 b, float r, Color ca, Color cb) {
        const Vec2 lo = glm::min(Vec2(a), Vec2(b)) - r, hi = glm::max(Vec2(a), Vec2(b)) + r;
        const Vec2 ab = Vec2(b) - Vec2(a);
        const float length2 = std::max(glm::dot(ab, ab), 1e-12f);
        paint(lo, hi, [&](Vec2 p) -> std::optional<Shade> {
            const float t = std::clamp(glm::dot(p - Vec2(a), ab) / length2, 0.0f, 1.0f);
            const Vec2 d = (p - (Vec2(a) + ab * t)) / r;
            const float d2 = glm::dot(d, d);
            if (d2 > 1.0f) return std::nullopt;
            const float nz = std::sqrt(1.0f - d2);
            return Shade{lit(rgb(t < 0.5f ? ca : cb), glm::normalize(Vec3(d, nz))), a.z + (b.z - a.z) * t + r * nz};
        });
    }

    // A shaded lobe: an ellipsoid `length` long along `axis` (in the
    // picture's plane), `width` across and as deep.
    void lobe(Vec3 c, Vec2 axis, float length, float width, Color colour) {
        const Vec2 u = glm::normalize(axis), v{-u.y, u.x};
        const float reach = std::max(length, width);
        paint(Vec2(c) - reach, Vec2(c) + reach, [&](Vec2 p) -> std::optional<Shade> {
            const float s = glm::dot(p - Vec2(c), u) / length, q = glm::dot(p - Vec2(c), v) / width;
            const float d2 = s * s + q * q;
            if (d2 > 1.0f) return std::nullopt;
            const float nz = std::sqrt(1.0f - d2);
            const Vec3 normal = glm::normalize(Vec3(u * (s / length) + v * (q / width), nz / width));
            return Shade{lit(rgb(colour), normal), c.z + width * nz, colour.a};
        });
    }

    // Flat shapes, behind the 3D ones unless `depth` is kOnTop.
    void polygon(const std::vector<Vec2>& points, Color colour, float depth = kFar) {
        Vec2 lo(1e9f), hi(-1e9f);
        for (const Vec2& p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
        paint(lo, hi, [&](Vec2 p) -> std::optional<Shade> {
            bool inside = false;  // even-odd: a ray to the right crosses the outline an odd number of times
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vec2 a = points[i], b = points[j];
                if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
            }
            if (!inside) return std::nullopt;
            return Shade{rgb(colour), depth, colour.a};
        });
    }
    void roundedBox(Vec2 lo, Vec2 hi, float radius, Color colour, float depth = kFar) {
        paint(lo, hi, [&](Vec2 p) -> std::optional<Shade> {
            const Vec2 inner = glm::clamp(p, lo + radius, hi - radius);
            if (glm::length(p - inner) > radius) return std::nullopt;
            return Shade{rgb(colour), depth, colour.a};
        });
    }
    // A line `width` wide with round ends.
    void line(Vec2 a, Vec2 b, float width, Color colour, float depth = kFar) {
        const Vec2 ab = b - a;
        const float length2 = std::max(glm::dot(ab, ab), 1e-12f), r = 0.5f * width;
        paint(glm::min(a, b) - r, glm::max(a, b) + r, [&](Vec2 p) -> std::optional<Shade> {
            const float t = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
            if (glm::length(p - (a + ab * t)) > r) return std::nullopt;
            return Shade{rgb(colour), depth, colour.a};
        });
    }

    // The picture: each pixel the mean of its samples, straight alpha.
    PicturePtr picture() const {
        auto out = std::make_shared<Picture>();
        out->width = out->height = size_;
        out->rgba.resize(static_cast<std::size_t>(size_) * size_ * 4);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                Vec3 sum(0.0f);
                float cover = 0.0f;
                for (int sy = 0; sy < samples_; ++sy)
                    for (int sx = 0; sx < samples_; ++sx) {
                        const std::size_t i = static_cast<std::size_t>(y * samples_ + sy) * n_ +
                                              static_cast<std::size_t>(x * samples_ + sx);
                        sum += colour_[i] * alpha_[i];
                        cover += alpha_[i];
                    }
                const Vec3 c = cover > 0.0f ? sum / cover : Vec3(0.0f);
                unsigned char* px = &out->rgba[(static_cast<std::size_t>(y) * size_ + static_cast<std::size_t>(x)) * 4];
                const auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
                px[0] = byte(c.r), px[1] = byte(c.g), px[2] = byte(c.b);
                px[3] = byte(cover / static_cast<float>(samples_ * samples_));
            }
        return out;
    }

private:
    int size_, samples_, n_;  // pixels a side, samples a pixel each side, samples a side
    std::vector<Vec3> colour_;
    std::vector<float> alpha_;
    std::vector<float> depth_;
};

Quat turn(float xDegrees, float yDegrees) {
    return glm::angleAxis(glm::radians(xDegrees), Vec3(1, 0, 0)) * glm::angleAxis(glm::radians(yDegrees), Vec3(0, 1, 0));
}

// A shipped molecule as balls and sticks, turned by `view`, filling the
// square of half-side `half` about `centre` (picture units).
void molecule(Painter& painter, const char* file, Quat view, Vec2 centre, float half) {
    const Molecule m = loadMolecule(file);
    if (m.atoms.empty()) return;
    Vec3 middle(0.0f);
    for (const MoleculeAtom& a : m.atoms) middle += a.position;
    middle /= static_cast<float>(m.atoms.size());
    std::vector<Vec3> at;  // ångström, turned: x right, y up, z towards the viewer
    std::vector<float> radius;
    float reach = 0.5f;
    for (const MoleculeAtom& a : m.atoms) {
        at.push_back(view * (a.position - middle));
        radius.push_back(1.15f * atomRadius(a.element));
        reach = std::max({reach, std::abs(at.back().x) + radius.back(), std::abs(at.back().y) + radius.back()});
    }
    const float scale = half / reach;
    const auto place = [&](Vec3 p) { return Vec3(centre.x + p.x * scale, centre.y - p.y * scale, p.z * scale); };
    for (const MoleculeBond& b : m.bonds) {
        if (b.from < 0 || b.to < 0 || b.from >= static_cast<int>(at.size()) || b.to >= static_cast<int>(at.size())) continue;
        painter.stick(place(at[static_cast<std::size_t>(b.from)]), place(at[static_cast<std::size_t>(b.to)]), 0.13f * scale,
                      elementStyle(m.atoms[static_cast<std::size_t>(b.from)].element).color,
                      elementStyle(m.atoms[static_cast<std::size_t>(b.to)].element).color);
    }
    for (std::size_t i = 0; i < at.size(); ++i)
        painter.ball(place(at[i]), radius[i] * scale, elementStyle(m.atoms[i].element).color);
}

// Close-packed layers seen from above and a little in front: the bottom
// layer's seven balls, three in its hollows above, and a third layer over
// the first layer's balls (A B A) or over its other hollows (A B C).
void packing(Painter& painter, bool cubic) {
    const Color a{0.90f, 0.36f, 0.32f, 1}, b{0.30f, 0.55f, 0.92f, 1}, c{0.36f, 0.78f, 0.42f, 1};
    const float r = 0.13f, h = std::sqrt(3.0f) * r;
    const Vec2 middle{0.5f, 0.55f};
    const float squash = 0.78f;  // the layers' plane tilted away from the viewer
    const auto at = [&](Vec2 plane, int layer) {
        return Vec3(middle.x + plane.x, middle.y + plane.y * squash - 0.16f * static_cast<float>(layer), 0.2f * static_cast<float>(layer) - plane.y * 0.3f);
    };
    std::vector<Vec2> bottom;
    for (int row = -1; row <= 1; ++row)
        for (int i = -2; i <= 2; ++i) {
            const Vec2 p{(static_cast<float>(i) + (row != 0 ? 0.5f : 0.0f)) * 2.0f * r, static_cast<float>(row) * h};
            if (std::abs(p.x) < 2.6f * r) bottom.push_back(p);
        }
    for (const Vec2& p : bottom) painter.ball(at(p, 0), r, a);
    // The hollows pointing up; the second layer takes three about the middle ball.
    const Vec2 up[] = {{0.0f, -2.0f * h / 3.0f}, {-r, h / 3.0f}, {r, h / 3.0f}};
    for (const Vec2& p : up) painter.ball(at(p, 1), r, b);
    if (cubic) {
        painter.ball(at({0.0f, 2.0f * h / 3.0f - h * 0.0f}, 2), r, c);
    } else {
        painter.ball(at({0.0f, 0.0f}, 2), r, a);
    }
}

PicturePtr paintPicture(CardPicture which, int size) {
    Painter p(size);
    const Color ink{0.92f, 0.94f, 0.97f, 1.0f};
    switch (which) {
        case CardPicture::Molecule:
            molecule(p, "ethanol", turn(-25.0f, 20.0f), {0.5f, 0.5f}, 0.46f);
            break;
        case CardPicture::PeriodicTable: {
            // Periods 1-7 and the f block apart below, each cell coloured by its block.
            const Color block[] = {{0.96f, 0.55f, 0.45f, 1}, {0.55f, 0.82f, 0.92f, 1}, {0.96f, 0.86f, 0.55f, 1}, {0.78f, 0.66f, 0.95f, 1}};
            const float cell = 0.9f / 18.0f, high = 0.78f / 9.4f, top = 0.11f;
            for (int z = 1; z <= 118; ++z) {
                const TablePosition t = tablePosition(z);
                const int index = t.block == 's' ? 0 : t.block == 'p' ? 1 : t.block == 'd' ? 2 : 3;
                float x, y;
                if (t.group == 0) {  // the f block: La-Lu and Ac-Lr in two rows below
                    const int first = t.period == 6 ? 57 : 89;
                    x = 0.05f + cell * static_cast<float>(3 + z - first);
                    y = top + high * (static_cast<float>(t.period) + 1.4f);
                } else {
                    x = 0.05f + cell * static_cast<float>(t.group - 1);
                    y = top + high * static_cast<float>(t.period - 1);
                }
                p.roundedBox({x + 0.004f, y + 0.004f}, {x + cell - 0.004f, y + high - 0.004f}, 0.008f, block[index]);
            }
            break;
        }
        case CardPicture::Orbital: {
            const Vec2 axis = glm::normalize(Vec2(0.62f, -0.78f));
            p.line(Vec2(0.5f) - axis * 0.47f, Vec2(0.5f) + axis * 0.47f, 0.012f, {0.85f, 0.87f, 0.90f, 0.7f});
            p.lobe({0.5f + axis.x * 0.22f, 0.5f + axis.y * 0.22f, 0.0f}, axis, 0.23f, 0.16f, {0.96f, 0.52f, 0.26f, 1});
            p.lobe({0.5f - axis.x * 0.22f, 0.5f - axis.y * 0.22f, 0.0f}, axis, 0.23f, 0.16f, {0.27f, 0.52f, 0.95f, 1});
            p.ball({0.5f, 0.5f, 0.3f}, 0.035f, {0.55f, 0.56f, 0.60f, 1});
            break;
        }
        case CardPicture::MoleculeCube: {
            // A cube seen corner on: its back edges, the molecule, then its glass faces.
            const Vec2 c{0.5f, 0.52f};
            const float s = 0.40f;
            const Vec2 top{c.x, c.y - s}, upperLeft{c.x - 0.87f * s, c.y - 0.5f * s}, upperRight{c.x + 0.87f * s, c.y - 0.5f * s};
            const Vec2 lowerLeft{c.x - 0.87f * s, c.y + 0.5f * s}, lowerRight{c.x + 0.87f * s, c.y + 0.5f * s}, bottom{c.x, c.y + s};
            const Color edge{0.85f, 0.88f, 0.93f, 1.0f};
            molecule(p, "SF6", turn(-20.0f, 30.0f), c, 0.28f);
            p.polygon({top, upperRight, c, upperLeft}, {0.93f, 0.82f, 0.22f, 0.30f}, kOnTop);
            p.polygon({upperLeft, c, bottom, lowerLeft}, {0.93f, 0.82f, 0.22f, 0.22f}, kOnTop);
            p.polygon({c, upperRight, lowerRight, bottom}, {0.93f, 0.82f, 0.22f, 0.14f}, kOnTop);
            for (const auto& [from, to] : std::array<std::pair<Vec2, Vec2>, 9>{{{top, upperLeft}, {top, upperRight}, {upperLeft, lowerLeft},
                                                                               {upperRight, lowerRight}, {lowerLeft, bottom},
                                                                               {lowerRight, bottom}, {c, upperLeft}, {c, upperRight},
                                                                               {c, bottom}}})
                p.line(from, to, 0.014f, edge, kOnTop);
            break;
        }
        case CardPicture::Reaction: {
            molecule(p, "sn2-1-reactants", turn(-15.0f, 25.0f), {0.5f, 0.60f}, 0.49f);
            // The curly arrow: from the oxygen's side over to the carbon, its head down.
            const Color arrow{0.98f, 0.80f, 0.30f, 1.0f};
            const Vec2 centre{0.32f, 0.52f};
            const float radius = 0.17f;
            Vec2 last{};
            for (int i = 0; i <= 24; ++i) {
                const float angle = glm::radians(200.0f + 140.0f * static_cast<float>(i) / 24.0f);
                const Vec2 point = centre + radius * Vec2(std::cos(angle), std::sin(angle));
                if (i > 0) p.line(last, point, 0.05f, arrow, kOnTop);
                last = point;
            }
            p.polygon({last + Vec2(-0.075f, -0.03f), last + Vec2(0.065f, -0.04f), last + Vec2(0.01f, 0.09f)}, arrow, kOnTop);
            break;
        }
        case CardPicture::Hcp:
            packing(p, false);
            break;
        case CardPicture::Ccp:
            packing(p, true);
            break;
        case CardPicture::Creator: {
            molecule(p, "methane", turn(-20.0f, 30.0f), {0.44f, 0.56f}, 0.38f);
            p.ball({0.78f, 0.24f, 10.0f}, 0.16f, {0.13f, 0.55f, 0.36f, 1});
            p.line({0.70f, 0.24f}, {0.86f, 0.24f}, 0.045f, ink, kOnTop);
            p.line({0.78f, 0.16f}, {0.78f, 0.32f}, 0.045f, ink, kOnTop);
            break;
        }
        case CardPicture::MoleculeFile: {
            const Color page{0.93f, 0.95f, 0.97f, 1}, fold{0.70f, 0.76f, 0.84f, 1};
            p.polygon({{0.20f, 0.06f}, {0.62f, 0.06f}, {0.80f, 0.24f}, {0.80f, 0.94f}, {0.20f, 0.94f}}, page);
            p.polygon({{0.62f, 0.06f}, {0.80f, 0.24f}, {0.62f, 0.24f}}, fold);
            for (int i = 0; i < 3; ++i) {
                const float y = 0.74f + 0.07f * static_cast<float>(i);
                p.line({0.30f, y}, {i == 2 ? 0.55f : 0.70f, y}, 0.025f, fold);
            }
            molecule(p, "methanol", turn(-15.0f, 30.0f), {0.48f, 0.42f}, 0.24f);
            break;
        }
        case CardPicture::Builder: {
            // Points of a grid, a molecule taking shape on it, a new atom on its way.
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x)
                    p.ball({0.1f + 0.16f * static_cast<float>(x), 0.1f + 0.16f * static_cast<float>(y), -5.0f}, 0.012f,
                           {0.55f, 0.62f, 0.72f, 1});
            molecule(p, "H2O", turn(0.0f, 0.0f), {0.42f, 0.58f}, 0.30f);
            const Color nitrogen = elementStyle("N").color;
            for (int i = 0; i < 4; ++i) {
                const Vec2 from{0.62f + 0.045f * static_cast<float>(i), 0.40f - 0.045f * static_cast<float>(i)};
                p.line(from, from + Vec2(0.02f, -0.02f), 0.02f, ink, kOnTop);
            }
            p.ball({0.84f, 0.18f, 5.0f}, 0.11f, nitrogen);
            break;
        }
    }
    return p.picture();
}

}  // namespace

PicturePtr cardPicture(CardPicture which, float side) {
    int size = kSizes[std::size(kSizes) - 1];
    for (int s : kSizes)
        if (side <= static_cast<float>(s)) {
            size = s;
            break;
        }
    static std::array<PicturePtr, 10> painted;
    PicturePtr& kept = painted[static_cast<std::size_t>(which)];
    if (!kept || kept->width != size) kept = paintPicture(which, size);
    return kept;
}

}  // namespace atomscope::ui
