#pragma once
// Geometry that the widget layer draws and the scripted user actions aim at,
// kept in one place so a scripted drag lands where the knob is drawn.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/widgets.h"

namespace atomscope {

// A slider's track runs across its rectangle, inset by the knob's radius so
// the knob stays inside at both ends. Engine pixels.
struct SliderTrack {
    float left = 0.0f, right = 0.0f, y = 0.0f;
    float knobRadius = 0.0f;

    float xOf(const Slider& s) const {
        const float range = s.max() - s.min();
        const float t = range != 0.0f ? std::clamp((s.value() - s.min()) / range, 0.0f, 1.0f) : 0.0f;
        return left + t * (right - left);
    }
    float valueAt(const Slider& s, float x) const {
        const float t = right > left ? std::clamp((x - left) / (right - left), 0.0f, 1.0f) : 0.0f;
        const float v = s.min() + t * (s.max() - s.min());
        return s.wholeNumbers() ? std::round(v) : v;
    }
};

inline SliderTrack sliderTrack(const Rect& r, float dp) {
    const float height = r.max.y - r.min.y;
    const float width = r.max.x - r.min.x;
    const float radius = std::min({0.5f * height, 14.0f * dp, 0.5f * width});
    return {r.min.x + radius, r.max.x - radius, 0.5f * (r.min.y + r.max.y), radius};
}

// Index of the size nearest to `wanted` (the first on a tie); 0 for none.
inline std::size_t nearestSize(const std::vector<float>& sizes, float wanted) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < sizes.size(); ++i)
        if (std::abs(sizes[i] - wanted) < std::abs(sizes[best] - wanted)) best = i;
    return best;
}

}  // namespace atomscope
