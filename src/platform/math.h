#pragma once
// Value types of the platform. World space is left-handed: x right, y up,
// z away from the viewer. Pixels have their origin at the bottom-left corner.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace atomscope {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // stored w, x, y, z; identity is Quat(1, 0, 0, 0)
using Mat4 = glm::mat4;

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f};
};

// A rectangle of the screen in pixels (origin bottom-left).
struct Rect {
    Vec2 min{0.0f}, max{0.0f};
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
};

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

}  // namespace atomscope
