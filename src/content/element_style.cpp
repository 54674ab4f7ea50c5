#include "content/element_style.h"

#include <array>

#include "content/element_properties.h"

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

}  // namespace

ElementStyle elementStyle(std::string_view symbol) {
    for (const Entry& e : kElements)
        if (e.symbol == symbol) return {rgb(e.color), e.radius};
    if (const ElementProperties* e = findElement(symbol)) return {rgb(e->cpkColour), e->covalentRadius};
    return {rgb(0xFF1493), 1.5f};
}

}  // namespace atomscope
