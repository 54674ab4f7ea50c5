#include "content/element_style.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "content/element_properties.h"
#include "appdata/display_settings.h"
#include "platform/engine.h"

namespace atomscope {

namespace {

constexpr Color rgb(unsigned hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

struct Entry {
    std::string_view symbol;
    unsigned color;
    float radius;  // Cordero et al. 2008 covalent radii (C sp3)
};

constexpr std::array kElements{
    Entry{"H", 0xFFFFFF, 0.31f},  Entry{"He", 0xD9FFFF, 0.28f}, Entry{"Li", 0xCC80FF, 1.28f},
    Entry{"B", 0xFFB5B5, 0.84f},  Entry{"C", 0x909090, 0.76f},  Entry{"N", 0x3050F8, 0.71f},
    Entry{"O", 0xFF0D0D, 0.66f},  Entry{"F", 0x90E050, 0.57f},  Entry{"Na", 0xAB5CF2, 1.66f},
    Entry{"Mg", 0x8AFF00, 1.41f}, Entry{"Al", 0xBFA6A6, 1.21f}, Entry{"Si", 0xF0C8A0, 1.11f},
    Entry{"P", 0xFF8000, 1.07f},  Entry{"S", 0xFFFF30, 1.05f},  Entry{"Cl", 0x1FF01F, 1.02f},
    Entry{"K", 0x8F40D4, 2.03f},  Entry{"Ca", 0x3DFF00, 1.76f}, Entry{"Fe", 0xE06633, 1.32f},
    Entry{"Cu", 0xC88033, 1.32f}, Entry{"Zn", 0x7D80B0, 1.22f}, Entry{"Br", 0xA62929, 1.20f},
    Entry{"I", 0x940094, 1.39f},  Entry{"Xe", 0x429EB0, 1.40f},
};

float relativeLuminance(Color c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

struct Hsl {
    float h, s, l;  // hue in turns (0..1), saturation and lightness 0..1
};

Hsl toHsl(Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    const float l = (hi + lo) * 0.5f, d = hi - lo;
    if (d <= 0.0f) return {0.0f, 0.0f, l};
    const float s = d / (1.0f - std::abs(2.0f * l - 1.0f));
    float h = hi == c.r ? std::fmod((c.g - c.b) / d + 6.0f, 6.0f) : hi == c.g ? (c.b - c.r) / d + 2.0f : (c.r - c.g) / d + 4.0f;
    return {h / 6.0f, s, l};
}

Color fromHsl(Hsl x, float alpha) {
    const float chroma = (1.0f - std::abs(2.0f * x.l - 1.0f)) * x.s;
    auto channel = [&](float n) {
        const float k = std::fmod(n + x.h * 12.0f, 12.0f);
        return x.l - chroma * 0.5f * std::clamp(std::min(k - 3.0f, 9.0f - k), -1.0f, 1.0f);
    };
    return {channel(0.0f), channel(8.0f), channel(4.0f), alpha};
}

// The colour itself where it stands out against the background; else the
// least lighter colour of the same hue and saturation that does.
Color onBackground(Color c) {
    if (contrastRatio(c, kSceneBackground) >= kAtomContrast) return c;
    const Hsl hsl = toHsl(c);
    float lo = hsl.l, hi = 1.0f;
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) * 0.5f;
        if (contrastRatio(fromHsl({hsl.h, hsl.s, mid}, c.a), kSceneBackground) >= kAtomContrast) hi = mid;
        else lo = mid;
    }
    return fromHsl({hsl.h, hsl.s, hi}, c.a);
}

}  // namespace

float contrastRatio(Color a, Color b) {
    const float la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

ElementStyle elementStyle(std::string_view symbol) {
    for (const Entry& e : kElements)
        if (e.symbol == symbol) return {onBackground(rgb(e.color)), e.radius};
    if (const ElementProperties* e = findElement(symbol)) return {onBackground(rgb(e->cpkColour)), e->covalentRadius};
    return {onBackground(rgb(0xFF1493)), 1.5f};
}

Color colourBlindSafeColor(std::string_view symbol) {
    constexpr std::pair<std::string_view, unsigned> kSafe[] = {
        {"H", 0xFFFFFF},  {"C", 0x8C8C8C},  {"N", 0x0072B2},  {"O", 0xD55E00},  {"S", 0xF0E442},  {"P", 0xE69F00},
        {"F", 0x009E73},  {"Cl", 0x009E73}, {"Br", 0xCC79A7}, {"I", 0xCC79A7},  {"He", 0x56B4E9}, {"Ne", 0x56B4E9},
        {"Ar", 0x56B4E9}, {"Kr", 0x56B4E9}, {"Xe", 0x56B4E9}, {"Rn", 0x56B4E9},
    };
    for (const auto& [s, hex] : kSafe)
        if (s == symbol) return rgb(hex);
    return rgb(0xC9C0B0);
}

Color atomColour(const Screen& screen, std::string_view symbol) {
    return screen.engine().runState<DisplaySettings>().colourBlindSafe ? colourBlindSafeColor(symbol)
                                                                       : elementStyle(symbol).color;
}

}  // namespace atomscope
