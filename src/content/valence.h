#pragma once
// How many bonds an atom of the main groups makes and how many lone pairs it
// keeps: the octet rule, its expansion for the heavier elements of groups 15
// to 18 (PF5, SF6, IF7, XeF4), and the shift a charge brings (N+ binds like
// C, O- like F).
#include <string_view>
#include <vector>

namespace atomscope {

struct Molecule;

// Outer-shell electrons of the main-group elements that form covalent bonds
// (H, B, C, Si, N, P, As, O, S, Se, Te, the halogens, Xe); 0 for the rest.
int valenceElectrons(std::string_view element);

// The English name of those elements, lower case ("carbon", "sulphur");
// the symbol itself for any other.
std::string_view elementName(std::string_view element);

// The valences an atom of that element and charge shows, lowest first
// ({2, 4, 6} for S); empty for elements without them.
std::vector<int> usualValences(std::string_view element, int charge = 0);

// An atom's bonding as it stands in a molecule.
struct Valence {
    int bondOrders = 0;  // sum of its bonds' orders (an aromatic bond counts 1)
    int neighbours = 0;  // atoms bonded to it
    int valence = 0;     // the lowest usual valence not below bondOrders, else the highest
    int lonePairs = 0;   // electron pairs left on the atom at that valence
    bool known = false;  // whether the element has usual valences at all

    int open() const { return valence > bondOrders ? valence - bondOrders : 0; }
    bool over() const { return known && bondOrders > valence; }
    // Electron domains: bonded atoms, lone pairs and open valences (each a
    // bond still to come).
    int domains() const { return neighbours + lonePairs + open(); }
};
Valence valenceOf(const Molecule& m, int atom);

// The element's highest usual valence at that charge (0 when none).
int maxValence(std::string_view element, int charge = 0);

// The most atoms one atom of the element is bonded to in any known compound,
// bridges and clusters counted (H 2 in diborane, B and C 6 in carboranes, O 6
// at the heart of a polyoxometalate, Xe 8 in XeF8²⁻, metals 12): no reading
// of a file gives an atom more bonds than this.
int maxNeighbours(std::string_view element);

}  // namespace atomscope
