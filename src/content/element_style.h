#pragma once
// How atoms look: the usual CPK colours (as most molecular viewers show them)
// and single-bond covalent radii. The 3D scenes are drawn on a dark
// background, so the darkest colours (bromine's dark red, iodine's purple,
// nitrogen's blue) are lifted in lightness, keeping their hue, until they
// stand out against it.
#include <string_view>

#include "platform/math.h"
#include "platform/screen.h"

namespace atomscope {

struct ElementStyle {
    Color color;
    float covalentRadius;  // ångström
};

// The background every 3D scene is drawn on.
inline constexpr Color kSceneBackground{0.10f, 0.12f, 0.16f, 1.0f};

// Every atom colour has at least this contrast ratio to the background (the
// usual minimum for shapes a reader must make out).
inline constexpr float kAtomContrast = 3.0f;

// The contrast ratio of two colours, from 1 (the same) to 21 (black and
// white), by their relative luminance in sRGB; alpha is ignored.
float contrastRatio(Color a, Color b);

// Elements beyond the common ones take their colour and radius from the
// element table; unknown symbols get a neutral pink and a 1.5 Å radius, so they stand out.
ElementStyle elementStyle(std::string_view symbol);

// A colour for atoms that stays apart from the others under each of the
// three common colour-vision deficiencies (red-, green- and blue-weak):
// a palette of eight colours built for that (Okabe and Ito), one for each
// family of elements that molecules usually mix (N, O, S, P, halogens,
// heavy halogens, noble gases), white hydrogen, grey carbon, and a light
// grey for every other element. Colour alone still names no element: the
// symbols on the atoms do.
Color colourBlindSafeColor(std::string_view symbol);

// What the safe palette's materials add to the element's symbol in their name.
inline constexpr const char* kSafePaletteSuffix = " (colour-blind safe)";

// The colour atoms of an element are drawn in on this screen: the usual one,
// or the safe one while the student's settings ask for it.
Color atomColour(const Screen& screen, std::string_view symbol);

}  // namespace atomscope
