#pragma once
// How many bonds an atom of the main groups makes: the octet rule, its
// expansion for the heavier elements of groups 15 to 18 (PF5, SF6, IF7,
// XeF4), and the shift a charge brings (N+ binds like C, O- like F). The
// electron domains built on it are in content/electron_domains.h.
#include <string_view>
#include <vector>

namespace atomscope {

// Outer-shell electrons of an element of the s and p blocks (He 2, C 4,
// Xe 8); 0 for the d and f blocks and unknown symbols.
int valenceElectrons(std::string_view element);

// The English name of the elements that form covalent bonds by usual
// valences, lower case ("carbon", "sulphur"); the symbol itself for any other.
std::string_view elementName(std::string_view element);

// The valences an atom of that element and charge shows, lowest first
// ({2, 4, 6} for S): for the elements that bond covalently (H, Be, B, C,
// Si, N, P, As, O, S, Se, Te, the halogens, Xe); empty for the rest (metals,
// the other noble gases), whose bonds no rule counts.
std::vector<int> usualValences(std::string_view element, int charge = 0);

// The element's highest usual valence at that charge (0 when none).
int maxValence(std::string_view element, int charge = 0);

// The most atoms one atom of the element is bonded to in any known compound,
// bridges and clusters counted (H 2 in diborane, B and C 6 in carboranes, O 6
// at the heart of a polyoxometalate, Xe 8 in XeF8²⁻, metals 12): no reading
// of a file gives an atom more bonds than this.
int maxNeighbours(std::string_view element);

}  // namespace atomscope
