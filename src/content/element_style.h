#pragma once
// How atoms look: the usual CPK colours (as most molecular viewers show them)
// and single-bond covalent radii.
#include <string_view>

#include "platform/math.h"

namespace atomscope {

struct ElementStyle {
    Color color;
    float covalentRadius;  // ångström
};

// Elements beyond the common ones take their colour and radius from the
// element table; unknown symbols get a neutral pink and a 1.5 Å radius, so they stand out.
ElementStyle elementStyle(std::string_view symbol);

}  // namespace atomscope
