/*
 * Draws a curved arrow for an electron pair's move over a molecule that is already on screen. Atom
 * positions and sizes are read from the model's children, so those must exist first and stand in
 * the molecule's order. From them come a start and a target, then a control point between them
 * that keeps the curve clear of the atoms, and last a shaft of short sticks with a cone at its
 * end. The parts are children of one arrow object, itself a child of the model, so they share the
 * atoms' coordinates.
 */
#include "content/curly_arrow.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "platform/renderer.h"

namespace atomscope {

namespace {

constexpr float kTube = 0.045f;      // the shaft's radius, ångström
// Distance from the tip back to the head's base, where the shaft ends.
constexpr float kHeadLength = 0.32f;
constexpr float kHeadRadius = 0.14f;
// Straight sticks that make up the curved shaft; more of them give a smoother bend and more
// objects.
constexpr int kSegments = 14;

// A cone of the primitives' size: apex at y = +0.5, a base of radius 0.5 at y = -0.5.
MeshPtr cone() {
    // Built once and shared by the arrows. The 24 slices have six vertices each and share none,
    // because the side and the bottom need different normals on the same rim.
    static const MeshPtr mesh = [] {
        auto m = std::make_shared<Mesh>();
        constexpr int n = 24;
        const float slope = 1.0f / std::sqrt(5.0f);  // the side's normal leans up by the half-angle
        for (int i = 0; i < n; ++i) {
            const float a0 = glm::two_pi<float>() * static_cast<float>(i) / n;
            const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / n;
            const float am = 0.5f * (a0 + a1);
            const auto base = static_cast<std::uint32_t>(m->positions.size());
            // Side: two base corners and the apex.
            for (float a : {a0, a1}) {
                m->positions.push_back({0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a)});
                m->normals.push_back(glm::normalize(Vec3(std::cos(a), slope, std::sin(a))));
            }
            m->positions.push_back({0.0f, 0.5f, 0.0f});
            m->normals.push_back(glm::normalize(Vec3(std::cos(am), slope, std::sin(am))));
            // The corners run counter-clockwise seen from outside, so the face looks outwards; the
            // bottom triangle below follows the same rule.
            m->indices.insert(m->indices.end(), {base, base + 2, base + 1});
            // Bottom: the centre and two corners.
            for (float a : {a0, a1}) {
                m->positions.push_back({0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a)});
                m->normals.push_back({0, -1, 0});
            }
            m->positions.push_back({0.0f, -0.5f, 0.0f});
            m->normals.push_back({0, -1, 0});
            m->indices.insert(m->indices.end(), {base + 3, base + 4, base + 5});
        }
        return MeshPtr(m);
    }();
    return mesh;
}

MaterialPtr arrowMaterial() {
    static const MaterialPtr m = makeMaterial("curly arrow", {1.0f, 0.72f, 0.15f, 1.0f});
    return m;
}

// Quadratic curve from `a` at t = 0 to `b` at t = 1. It is pulled towards `c` without reaching it:
// at t = 0.5 it has moved half of the control point's distance from the chord.
Vec3 bezier(Vec3 a, Vec3 c, Vec3 b, float t) { return (1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b; }

// Stretches a primitive of height 1 and diameter 1, standing along y, so that it spans `a` to `b`.
// Hence the doubled radius: 0.14 gives a scale of 0.28 across.
void placeAlong(Object& o, Vec3 a, Vec3 b, float radius) {
    const Vec3 d = b - a;
    const float length = glm::length(d);
    o.setLocalPosition(0.5f * (a + b));
    // Coinciding points have no direction, and dividing by their distance would give invalid
    // numbers, so the rotation is left alone.
    if (length > 1e-6f) o.setLocalRotation(glm::rotation(Vec3(0, 1, 0), d / length));
    o.setLocalScale({2 * radius, length, 2 * radius});
}

}  // namespace

// Atom numbers in `push` count from 1, and 0 as `other` means there is no second atom. Numbers out
// of range, or fewer children than atoms, give nullptr before anything is created.
Object* buildCurlyArrow(Screen& screen, Object& model, const Molecule& molecule, const ElectronPush& push) {
    const int n = static_cast<int>(molecule.atoms.size());
    const auto valid = [n](int atom) { return atom >= 1 && atom <= n; };
    if (!valid(push.from.atom) || !valid(push.to.atom) || (push.from.other && !valid(push.from.other)) ||
        (push.to.other && !valid(push.to.other)) || model.children().size() < static_cast<std::size_t>(n))
        return nullptr;
    std::vector<Vec3> at;
    std::vector<float> radius;
    for (int i = 0; i < n; ++i) {
        const Object& atom = *model.children()[static_cast<std::size_t>(i)];
        at.push_back(atom.localPosition());
        // The spheres have diameter 1 before scaling, so half the scale is the drawn radius.
        radius.push_back(0.5f * atom.localScale().x);
    }
    auto pos = [&](int atom) { return at[static_cast<std::size_t>(atom - 1)]; };
    auto name = [&](int atom) {
        return molecule.atoms[static_cast<std::size_t>(atom - 1)].element + std::to_string(atom);
    };
    const bool fromBond = push.from.other != 0, toBond = push.to.other != 0;
    const Vec3 aim = toBond ? 0.5f * (pos(push.to.atom) + pos(push.to.other)) : pos(push.to.atom);

    // Where the electrons start: the middle of their bond, or a lone pair
    // on the atom's side towards the target and away from its bonds.
    Vec3 start;
    if (fromBond) {
        start = 0.5f * (pos(push.from.atom) + pos(push.from.other));
    } else {
        const Vec3 p = pos(push.from.atom);
        Vec3 away(0.0f);
        for (const MoleculeBond& b : molecule.bonds) {
            // Bonds count atoms from 0 and the push from 1, hence the added ones. Zero means that
            // this bond does not touch the atom.
            const int other = b.from + 1 == push.from.atom ? b.to + 1 : b.to + 1 == push.from.atom ? b.from + 1 : 0;
            if (other) away -= glm::normalize(pos(other) - p);
        }
        Vec3 towards = aim - p;
        towards = glm::length(towards) > 1e-4f ? glm::normalize(towards) : Vec3(0, 1, 0);
        // The bonds' side weighs 0.8 against 1 for the target. Even when the two directions are
        // exactly opposed, a length of 0.2 towards the target remains.
        Vec3 d = towards + (glm::length(away) > 1e-4f ? 0.8f * glm::normalize(away) : Vec3(0.0f));
        d = glm::length(d) > 1e-4f ? glm::normalize(d) : towards;
        start = p + d * (radius[static_cast<std::size_t>(push.from.atom - 1)] + 0.22f);
    }

    // The arrow bows out sideways, to where it passes farthest from the atoms.
    const Vec3 chord = aim - start;
    const float span = glm::length(chord);
    const Vec3 axis = span > 1e-4f ? chord / span : Vec3(1, 0, 0);
    // An axis close to y would make the cross product nearly vanish, so x takes over as the helper
    // there.
    const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 u = glm::normalize(glm::cross(axis, helper)), v = glm::cross(axis, u);
    // The control point's distance from the chord. The floor of 0.7 holds up to a span of about
    // 1.56 Å; a span of 2 Å gives 0.9.
    const float bow = std::max(0.7f, 0.45f * span);
    Vec3 control = 0.5f * (start + aim) + u * bow;
    float best = -1e9f;
    // Tries 24 directions around the chord, 15° apart, and scores each by its tightest gap to the
    // surface of an atom.
    for (int k = 0; k < 24; ++k) {
        const float a = glm::two_pi<float>() * static_cast<float>(k) / 24.0f;
        const Vec3 c = 0.5f * (start + aim) + (std::cos(a) * u + std::sin(a) * v) * bow;
        float clearance = 1e9f;
        // Samples the middle of the curve alone, since its ends have to come near the atoms they
        // belong to.
        for (float t : {0.2f, 0.35f, 0.5f, 0.65f, 0.8f})
            for (int i = 0; i < n; ++i)
                clearance = std::min(clearance, glm::distance(bezier(start, c, aim, t), at[static_cast<std::size_t>(i)]) -
                                                    radius[static_cast<std::size_t>(i)]);
        // The small margin lets the first of equally good directions win, so rounding does not
        // decide between them.
        if (clearance > best + 1e-4f) {
            best = clearance;
            control = c;
        }
    }
    if (fromBond) start += glm::normalize(control - start) * 0.12f;  // just off the stick
    // The head stops short of a target atom, and points at a new bond's place.
    const float shortBy = toBond ? 0.12f : radius[static_cast<std::size_t>(push.to.atom - 1)] + 0.12f;
    // Backs off along the line from target to control point. The curve ends in the direction of
    // that line, so the head still points at the target.
    const Vec3 end = aim + glm::normalize(control - aim) * shortBy;

    Object& arrow = screen.create("arrow", &model);
    // Records both ends by kind and by names such as "O3", the element followed by the atom's
    // number counted from 1.
    auto& ends = arrow.add<ArrowEnds>();
    ends.sourceKind = fromBond ? "bond" : "lone pair";
    ends.source = {name(push.from.atom)};
    if (fromBond) ends.source.push_back(name(push.from.other));
    ends.targetKind = toBond ? "bond" : "atom";
    ends.target = {name(push.to.atom)};
    if (toBond) ends.target.push_back(name(push.to.other));

    // The shaft up to the head's base, as short sticks with round joints.
    float headAt = 1.0f;
    while (headAt > 0.5f && glm::distance(bezier(start, control, end, headAt), end) < kHeadLength) headAt -= 0.01f;
    Vec3 previous = start;
    for (int i = 1; i <= kSegments; ++i) {
        // The parameter stops at `headAt`, so the last stick ends where the cone's base begins.
        const Vec3 next = bezier(start, control, end, headAt * static_cast<float>(i) / kSegments);
        Object& piece = screen.create("arrow shaft", &arrow);
        placeAlong(piece, previous, next, kTube);
        piece.add<MeshRenderer>(Mesh::cylinder(), arrowMaterial());
        Object& joint = screen.create("arrow shaft", &arrow);
        // The ball sits at the start of its stick. The first one rounds off the tail, the later
        // ones fill the gaps at the bends, and the head covers the last end.
        joint.setLocalPosition(previous);
        joint.setLocalScale(Vec3(2 * kTube));
        joint.add<MeshRenderer>(Mesh::sphere(), arrowMaterial());
        previous = next;
    }
    Object& head = screen.create("arrow head", &arrow);
    // `previous` is now the shaft's end, so the cone's base meets it and its apex lands on `end`.
    placeAlong(head, previous, end, kHeadRadius);
    head.add<MeshRenderer>(cone(), arrowMaterial());
    return &arrow;
}

}  // namespace atomscope
