#pragma once
// Every element's symbol, atomic number, radii and the customary CPK colour:
// what reading a molecule file needs to know of elements it has never seen.
#include <array>
#include <string_view>

namespace atomscope {

struct ElementProperties {
    std::string_view symbol;
    int number;
    int massNumber;           // of the most common (or longest-lived) isotope
    float covalentRadius;    // ångström, single bond
    float vanDerWaalsRadius;  // ångström
    unsigned cpkColour;       // 0xRRGGBB
};

// The 118 elements in order of atomic number.
const std::array<ElementProperties, 118>& allElements();

// The element with that symbol (exact case, "Cl" not "CL") or atomic number;
// null when there is none.
const ElementProperties* findElement(std::string_view symbol);
const ElementProperties* findElement(int atomicNumber);

// The element a file writes in another case ("CL", "cl" -> Cl); null when none.
const ElementProperties* findElementAnyCase(std::string_view symbol);

}  // namespace atomscope
