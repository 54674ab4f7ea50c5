#pragma once
// What the scene pass draws and in which order: every object shown in the
// hierarchy with a mesh and a material; opaque ones first (creation order),
// then transparent ones farthest first, so blending composes back to front.
#include <algorithm>
#include <vector>

#include "platform/renderer.h"
#include "platform/screen.h"

namespace atomscope {

struct DrawItem {
    MeshPtr mesh;
    Color color;
    bool transparent = false;
    Mat4 world{1.0f};
    float viewDepth = 0.0f;  // distance in front of the camera, of the object's origin
};

inline std::vector<DrawItem> collectDrawItems(const Screen& screen, const Mat4& view) {
    std::vector<DrawItem> items;
    for (const Object* o : screen.objects()) {
        const auto* r = o->find<MeshRenderer>();
        if (!r || !r->mesh() || !r->material() || !o->shown()) continue;
        const Mat4 world = o->worldMatrix();
        // Left-handed view space: +z points away from the camera.
        const float depth = (view * world * Vec4(0.0f, 0.0f, 0.0f, 1.0f)).z;
        items.push_back({r->mesh(), r->material()->color, r->material()->transparent, world, depth});
    }
    const auto firstTransparent =
        std::stable_partition(items.begin(), items.end(), [](const DrawItem& i) { return !i.transparent; });
    std::stable_sort(firstTransparent, items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
    return items;
}

}  // namespace atomscope
