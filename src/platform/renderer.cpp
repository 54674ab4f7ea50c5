#include "platform/renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/gtc/constants.hpp>

namespace atomscope {

namespace {

// Unit sphere (radius 0.5) as a UV sphere, low enough in polygons for
// software GL; front ends may draw spheres their own way.
MeshPtr makeSphere(int stacks, int slices) {
    auto m = std::make_shared<Mesh>();
    m->shape = Mesh::Shape::Sphere;
    for (int i = 0; i <= stacks; ++i) {
        const float v = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(stacks);
        for (int j = 0; j <= slices; ++j) {
            const float u = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(slices);
            const Vec3 n(std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u));
            m->positions.push_back(n * 0.5f);
            m->normals.push_back(n);
        }
    }
    const auto row = static_cast<std::uint32_t>(slices + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(stacks); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j) {
            const std::uint32_t a = i * row + j, b = a + row;
            m->indices.insert(m->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return m;
}

// Unit cylinder (radius 0.5, y from -0.5 to 0.5) with caps.
MeshPtr makeCylinder(int slices) {
    auto m = std::make_shared<Mesh>();
    m->shape = Mesh::Shape::Cylinder;
    for (int j = 0; j <= slices; ++j) {
        const float u = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(slices);
        const Vec3 n(std::cos(u), 0.0f, std::sin(u));
        m->positions.push_back(n * 0.5f + Vec3(0, -0.5f, 0));
        m->normals.push_back(n);
        m->positions.push_back(n * 0.5f + Vec3(0, 0.5f, 0));
        m->normals.push_back(n);
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j) {
        const std::uint32_t a = 2 * j;
        m->indices.insert(m->indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    for (float side : {-1.0f, 1.0f}) {
        const auto centre = static_cast<std::uint32_t>(m->positions.size());
        m->positions.emplace_back(0.0f, 0.5f * side, 0.0f);
        m->normals.emplace_back(0.0f, side, 0.0f);
        for (int j = 0; j <= slices; ++j) {
            const float u = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(slices);
            m->positions.emplace_back(0.5f * std::cos(u), 0.5f * side, 0.5f * std::sin(u));
            m->normals.emplace_back(0.0f, side, 0.0f);
        }
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j) {
            const std::uint32_t a = centre + 1 + j;
            if (side > 0) m->indices.insert(m->indices.end(), {centre, a + 1, a});
            else m->indices.insert(m->indices.end(), {centre, a, a + 1});
        }
    }
    return m;
}

MeshPtr makeBox() {
    auto m = std::make_shared<Mesh>();
    m->shape = Mesh::Shape::Box;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            Vec3 n(0.0f);
            n[axis] = side;
            const Vec3 u = axis == 0 ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
            const Vec3 v = glm::cross(n, u);
            const auto base = static_cast<std::uint32_t>(m->positions.size());
            for (auto [a, b] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
                m->positions.push_back(0.5f * (n + a * u + b * v));
                m->normals.push_back(n);
            }
            m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    return m;
}

}  // namespace

std::optional<float> hitSphere(Vec3 origin, Vec3 dir, Vec3 centre, float radius) {
    const Vec3 oc = origin - centre;
    const float b = glm::dot(oc, dir);
    const float c = glm::dot(oc, oc) - radius * radius;
    const float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    const float s = std::sqrt(disc);
    if (-b - s >= 0.0f) return -b - s;
    if (-b + s >= 0.0f) return 0.0f;  // starts inside
    return std::nullopt;
}

namespace {

float maxAbs(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// Ray against the capsule round the segment p0-p1: closest approach of the
// ray to the segment, then sphere tests at the segment's ends and the
// cylinder between them.
std::optional<float> hitCapsule(Vec3 origin, Vec3 dir, Vec3 p0, Vec3 p1, float r) {
    std::optional<float> best;
    auto consider = [&](std::optional<float> t) {
        if (t && (!best || *t < *best)) best = t;
    };
    consider(hitSphere(origin, dir, p0, r));
    consider(hitSphere(origin, dir, p1, r));
    const Vec3 ab = p1 - p0;
    const float abLen = glm::length(ab);
    if (abLen > 0.0f) {
        const Vec3 axisU = ab / abLen;
        const Vec3 oc = origin - p0;
        const Vec3 dPerp = dir - glm::dot(dir, axisU) * axisU;
        const Vec3 oPerp = oc - glm::dot(oc, axisU) * axisU;
        const float a = glm::dot(dPerp, dPerp);
        const float b = glm::dot(oPerp, dPerp);
        const float cc = glm::dot(oPerp, oPerp) - r * r;
        const float disc = b * b - a * cc;
        if (a > 0.0f && disc >= 0.0f) {
            float t = (-b - std::sqrt(disc)) / a;
            if (t < 0.0f && cc <= 0.0f) t = 0.0f;
            const float alongT = glm::dot(oc + dir * t, axisU);
            if (t >= 0.0f && alongT >= 0.0f && alongT <= abLen) consider(t);
        }
    }
    return best;
}

}  // namespace

MeshPtr Mesh::sphere() {
    static const MeshPtr mesh = makeSphere(12, 18);
    return mesh;
}
MeshPtr Mesh::cylinder() {
    static const MeshPtr mesh = makeCylinder(14);
    return mesh;
}
MeshPtr Mesh::box() {
    static const MeshPtr mesh = makeBox();
    return mesh;
}

void MeshRenderer::setMaterial(MaterialPtr material) {
    if (material_ == material) return;
    material_ = std::move(material);
    changed();
}

std::unique_ptr<Attachment> Collider::clone() const {
    auto copy = std::make_unique<Collider>();
    copy->shape = shape;
    copy->center = center;
    copy->radius = radius;
    copy->size = size;
    copy->height = height;
    copy->axis = axis;
    return copy;
}

std::optional<float> Collider::intersect(const Ray& ray) const {
    const float len = glm::length(ray.direction);
    if (len == 0.0f) return std::nullopt;
    const Vec3 dir = ray.direction / len;
    const Object& o = object();
    const Mat4 world = o.worldMatrix();
    const Vec3 scale = o.lossyScale();
    switch (shape) {
        case Shape::Sphere:
            return hitSphere(ray.origin, dir, Vec3(world * Vec4(center, 1.0f)), radius * maxAbs(scale));
        case Shape::Box: {
            // Exact oriented box: slab test in the object's own space.
            const Mat4 inv = glm::inverse(world);
            const Vec3 lo = Vec3(inv * Vec4(ray.origin, 1.0f));
            const Vec3 ld = Vec3(inv * Vec4(dir, 0.0f));
            const Vec3 half = size * 0.5f;
            float tmin = 0.0f, tmax = std::numeric_limits<float>::max();
            for (int i = 0; i < 3; ++i) {
                const float a = center[i] - half[i], b = center[i] + half[i];
                if (std::abs(ld[i]) < 1e-12f) {
                    if (lo[i] < a || lo[i] > b) return std::nullopt;
                    continue;
                }
                float t0 = (a - lo[i]) / ld[i], t1 = (b - lo[i]) / ld[i];
                if (t0 > t1) std::swap(t0, t1);
                tmin = std::max(tmin, t0);
                tmax = std::min(tmax, t1);
                if (tmin > tmax) return std::nullopt;
            }
            return tmin;  // local t equals world t: the direction kept its world length
        }
        case Shape::Capsule: {
            Vec3 axisDir(0.0f);
            axisDir[axis] = 1.0f;
            Vec3 perp = scale;
            perp[axis] = 0.0f;
            const float r = radius * maxAbs(perp);
            const float halfLine = std::max(0.0f, height * 0.5f * std::abs(scale[axis]) - r);
            const Vec3 c = Vec3(world * Vec4(center, 1.0f));
            const Vec3 along = glm::normalize(Vec3(world * Vec4(axisDir, 0.0f)));
            return hitCapsule(ray.origin, dir, c - along * halfLine, c + along * halfLine, r);
        }
    }
    return std::nullopt;
}

std::uint32_t packColor(Color c) {
    auto channel = [](float v, int shift) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)) << shift;
    };
    return channel(c.r, 0) | channel(c.g, 8) | channel(c.b, 16) | channel(c.a, 24);
}

Color unpackColor(std::uint32_t rgba) {
    auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; };
    return {channel(0), channel(8), channel(16), channel(24)};
}

void ImpostorBatch::update() {
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Sphere& s : spheres) {
        lo = glm::min(lo, s.centre - s.radius);
        hi = glm::max(hi, s.centre + s.radius);
    }
    for (const Stick& s : sticks) {
        lo = glm::min(lo, glm::min(s.a, s.b) - s.radius);
        hi = glm::max(hi, glm::max(s.a, s.b) + s.radius);
    }
    if (lo.x > hi.x) lo = hi = Vec3(0.0f);
    boundsCentre = (lo + hi) * 0.5f;
    boundsHalf = (hi - lo) * 0.5f;
    changed();
}

std::optional<ImpostorBatch::Part> ImpostorBatch::intersect(const Ray& ray) const {
    if (glm::length(ray.direction) == 0.0f) return std::nullopt;
    // In the object's own space; a uniform scale keeps distances in proportion.
    const Mat4 inverse = glm::inverse(object().worldMatrix());
    const Vec3 origin = Vec3(inverse * Vec4(ray.origin, 1.0f));
    const Vec3 along = Vec3(inverse * Vec4(glm::normalize(ray.direction), 0.0f));
    const float perWorldUnit = glm::length(along);
    if (!(perWorldUnit > 0.0f) || !std::isfinite(perWorldUnit)) return std::nullopt;
    const Vec3 dir = along / perWorldUnit;
    std::optional<Part> best;
    auto consider = [&](std::optional<float> t, int sphere) {
        if (t && (!best || *t / perWorldUnit < best->distance)) best = Part{sphere, *t / perWorldUnit};
    };
    for (std::size_t i = 0; i < spheres.size(); ++i)
        consider(hitSphere(origin, dir, spheres[i].centre, spheres[i].radius), static_cast<int>(i));
    for (const Stick& s : sticks) consider(hitCapsule(origin, dir, s.a, s.b, s.radius), -1);
    return best;
}

}  // namespace atomscope
