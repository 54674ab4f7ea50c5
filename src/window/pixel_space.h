#pragma once
// The window's coordinate spaces. Engine pixels are drawable pixels with the
// origin bottom-left, y up (what widgets and cameras use). SDL reports the
// mouse in window coordinates: origin top-left, y down, and on high-DPI
// screens fewer window units than pixels. Touches come normalised to 0..1 of
// the window, origin top-left. The widget layer (ImGui) works in drawable
// pixels with the origin top-left.
#include <algorithm>
#include <cmath>

#include "platform/math.h"

namespace atomscope {

struct PixelSpace {
    Vec2 drawable{1.0f};  // pixels
    Vec2 window{1.0f};    // SDL window coordinates

    Vec2 pixelsPerUnit() const { return drawable / glm::max(window, Vec2(1.0f)); }

    Vec2 fromWindow(Vec2 p) const {
        const Vec2 s = pixelsPerUnit();
        return {p.x * s.x, drawable.y - p.y * s.y};
    }
    Vec2 toWindow(Vec2 pixel) const {
        const Vec2 s = pixelsPerUnit();
        return {pixel.x / s.x, (drawable.y - pixel.y) / s.y};
    }
    Vec2 fromTouch(Vec2 normalised) const {
        return {normalised.x * drawable.x, (1.0f - normalised.y) * drawable.y};
    }
    Vec2 toTouch(Vec2 pixel) const {
        const Vec2 size = glm::max(drawable, Vec2(1.0f));
        return {pixel.x / size.x, 1.0f - pixel.y / size.y};
    }
    // Flips y between engine pixels and the widget layer; its own inverse.
    Vec2 flip(Vec2 p) const { return {p.x, drawable.y - p.y}; }

    // Pixels per dp where the user chose none: the display's density (a
    // high-density screen has more pixels than window units) times how much
    // larger than 1280 x 720 units the window is, so text read across a
    // room on a 1920 x 1080 projector is half as large again; 0.5 to 4.
    float defaultInterfaceScale() const {
        const Vec2 size = glm::max(window, Vec2(1.0f));
        const float larger = std::max(1.0f, std::min(size.x / 1280.0f, size.y / 720.0f));
        return std::clamp(pixelsPerUnit().y * larger, 0.5f, 4.0f);
    }
};

}  // namespace atomscope
