#pragma once
// What the scene pass draws and in which order: every object shown in the
// hierarchy with a mesh and a material; opaque ones first (creation order),
// then transparent ones farthest first, so blending composes back to front;
// impostor batches with the opaque ones; and how deep they reach, for the
// view's near and far planes.
//
// Items are drawn in batches, one instanced draw each: spheres and sticks
// (cylinders) as ray-cast impostors, other meshes as their triangles. Opaque
// items make one batch per way of drawing (per mesh, and mirrored or not);
// transparent ones make a batch of each run of neighbours in the farthest-
// first order that are drawn the same way, so every instance still blends
// over the ones behind it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

#include "platform/renderer.h"
#include "platform/screen.h"

namespace atomscope {

struct DrawItem {
    const MeshPtr* mesh = nullptr;  // the renderer's, alive while the screen is not changed
    Color color;
    bool transparent = false;
    Mat4 world{1.0f};
    float viewDepth = 0.0f;  // distance in front of the camera, of the object's origin
};

// An impostor batch to draw, and where its object stands.
struct BatchDraw {
    const ImpostorBatch* batch = nullptr;
    Mat4 world{1.0f};
};

// How far along the line of sight what is drawn reaches: the nearest and
// farthest depths of the items' bounds (nearest > farthest when nothing is).
struct DepthSpan {
    float nearest = std::numeric_limits<float>::max();
    float farthest = std::numeric_limits<float>::lowest();
};

// A mesh's bounds in its own space: a box, as centre and half size.
struct MeshBounds {
    Vec3 centre{0.0f};
    Vec3 half{0.5f};  // the built-in unit shapes
};

inline MeshBounds boundsOf(const Mesh& mesh) {
    if (mesh.shape != Mesh::Shape::Custom || mesh.positions.empty()) return {};
    Vec3 lo = mesh.positions.front(), hi = lo;
    for (const Vec3& p : mesh.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Fills `items` and `batches` (kept from frame to frame, so their memory is
// reused) and tells the depths they span.
inline DepthSpan collectDrawItems(const Screen& screen, const Mat4& view, std::vector<DrawItem>& items,
                                  std::vector<BatchDraw>* batches = nullptr) {
    items.clear();
    if (batches) batches->clear();
    DepthSpan span;
    // The depth of a point is the dot product with the view's third row.
    const Vec4 depthRow(view[0][2], view[1][2], view[2][2], view[3][2]);
    // Objects come in creation order, so siblings mostly follow one another:
    // their parent's placement and shown state are worked out once for all,
    // and so are the bounds of a mesh that many share.
    const Object* parent = nullptr;
    Mat4 parentWorld(1.0f);
    bool parentShown = true;
    const Mesh* boundsMesh = nullptr;
    MeshBounds bounds;
    // The box's reach along the line of sight, a quarter larger (the proxies
    // drawn for sticks near the eye reach that far).
    auto spanBox = [&](const Mat4& world, const MeshBounds& box) {
        const float centre = glm::dot(depthRow, world * Vec4(box.centre, 1.0f));
        float reach = 0.0f;
        for (int i = 0; i < 3; ++i) reach += std::abs(glm::dot(depthRow, world[i])) * box.half[i];
        reach *= 1.25f;
        span.nearest = std::min(span.nearest, centre - reach);
        span.farthest = std::max(span.farthest, centre + reach);
    };
    screen.forEachObject([&](const Object& o) {
        const auto* r = o.find<MeshRenderer>();
        const auto* batch = o.find<ImpostorBatch>();
        if (batch && (!batch->spheres.empty() || !batch->sticks.empty()) && o.shown()) {
            const Mat4 world = o.worldMatrix();
            spanBox(world, {batch->boundsCentre, batch->boundsHalf});
            if (batches) batches->push_back({batch, world});
        }
        if (!r || !r->mesh() || !r->material() || !o.shownSelf()) return;
        if (o.parent() != parent || !parent) {
            parent = o.parent();
            parentWorld = parent ? parent->worldMatrix() : Mat4(1.0f);
            parentShown = !parent || parent->shown();
        }
        if (!parentShown) return;
        const Mat4 world = parentWorld * o.localMatrix();
        // Left-handed view space: +z points away from the camera.
        const float depth = glm::dot(depthRow, world[3]);
        if (r->mesh().get() != boundsMesh) {
            boundsMesh = r->mesh().get();
            bounds = boundsOf(*boundsMesh);
        }
        spanBox(world, bounds);
        items.push_back({&r->mesh(), r->material()->color, r->material()->transparent, world, depth});
    });
    const auto firstTransparent =
        std::stable_partition(items.begin(), items.end(), [](const DrawItem& i) { return !i.transparent; });
    std::stable_sort(firstTransparent, items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
    return span;
}

inline std::vector<DrawItem> collectDrawItems(const Screen& screen, const Mat4& view) {
    std::vector<DrawItem> items;
    collectDrawItems(screen, view, items);
    return items;
}

// Bond: the sticks of an impostor batch, in two colours.
enum class DrawKind { Sphere, Stick, Mesh, Bond };

inline DrawKind drawKindOf(const Mesh& mesh) {
    switch (mesh.shape) {
        case Mesh::Shape::Sphere: return DrawKind::Sphere;
        case Mesh::Shape::Cylinder: return DrawKind::Stick;
        default: return DrawKind::Mesh;
    }
}

// A mirroring placement turns a mesh's triangles round.
inline bool mirrors(const Mat4& world) { return glm::determinant(glm::mat3(world)) < 0.0f; }

struct DrawBatch {
    DrawKind kind = DrawKind::Mesh;
    const Mesh* mesh = nullptr;  // the mesh of a Mesh batch
    bool mirrored = false;
    bool transparent = false;
    std::size_t first = 0, count = 0;  // a range of DrawBatches::order
};

struct DrawBatches {
    std::vector<std::size_t> order;  // indices of items, batch after batch
    std::vector<DrawBatch> batches;
};

// A frame that draws meshes of its own (an orbital's lobes) draws a handful
// of spheres or sticks beside them (its nucleus and axes) as their triangles
// too: an impostor program of their own would cost a software renderer
// about a megabyte for those few. More of a kind, as a model has, stay
// impostors.
constexpr std::size_t kFewImpostors = 8;

// `items` as collectDrawItems orders them; `out` is kept from frame to frame.
inline void batchDrawItems(const std::vector<DrawItem>& items, DrawBatches& out) {
    out.order.clear();
    out.batches.clear();
    out.order.reserve(items.size());
    std::size_t spheres = 0, sticks = 0;
    bool ownMeshes = false;
    for (const DrawItem& item : items) {
        const Mesh& mesh = **item.mesh;
        spheres += mesh.shape == Mesh::Shape::Sphere;
        sticks += mesh.shape == Mesh::Shape::Cylinder;
        ownMeshes = ownMeshes || mesh.shape == Mesh::Shape::Custom;
    }
    const bool sphereTriangles = ownMeshes && spheres <= kFewImpostors;
    const bool stickTriangles = ownMeshes && sticks <= kFewImpostors;
    auto keyOf = [&](const DrawItem& item) {
        const Mesh& mesh = **item.mesh;
        DrawKind kind = drawKindOf(mesh);
        if ((kind == DrawKind::Sphere && sphereTriangles) || (kind == DrawKind::Stick && stickTriangles))
            kind = DrawKind::Mesh;
        const bool triangles = kind == DrawKind::Mesh;
        return std::tuple(kind, triangles ? &mesh : nullptr, triangles && mirrors(item.world));
    };
    using Key = decltype(keyOf(items.front()));
    auto open = [&](const Key& key, bool transparent) {
        out.batches.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), transparent, out.order.size(), 0});
    };

    // Opaque items: a counting sort by key, keeping creation order within each.
    std::map<Key, std::size_t> counts;  // ordered by key: the same batches every frame
    std::size_t opaque = 0;
    for (; opaque < items.size() && !items[opaque].transparent; ++opaque) ++counts[keyOf(items[opaque])];
    std::map<Key, std::size_t> next;  // where each batch's next item goes
    std::size_t offset = 0;
    for (const auto& [key, count] : counts) {
        next[key] = offset;
        open(key, false);
        out.batches.back().first = offset;
        out.batches.back().count = count;
        offset += count;
    }
    out.order.resize(opaque);
    for (std::size_t i = 0; i < opaque; ++i) out.order[next[keyOf(items[i])]++] = i;
    for (std::size_t i = opaque; i < items.size(); ++i) {
        const Key key = keyOf(items[i]);
        const DrawBatch* last = out.batches.empty() ? nullptr : &out.batches.back();
        if (!last || !last->transparent || Key(last->kind, last->mesh, last->mirrored) != key) open(key, true);
        out.order.push_back(i);
        ++out.batches.back().count;
    }
}

inline DrawBatches batchDrawItems(const std::vector<DrawItem>& items) {
    DrawBatches out;
    batchDrawItems(items, out);
    return out;
}

}  // namespace atomscope
