#pragma once
#include "periodic/string_grid.h"
#include "platform/component.h"

namespace atomscope {

// Reference data of the 118 elements as two grids of fixed texts, row r
// holding the element of atomic number r + 1. Both are built in full when the
// component is created and never change; the element details panel reads
// single cells. Missing values and the tabs around values are texts of their
// own, kept as the panel shows them.
class ElementDatabase : public Component {
public:
    ElementDatabase();

    // 118 x 9: name, atomic number, mass number, atomic weight, electron
    // configuration, oxidation states, atomic, covalent and van der Waals radius.
    const StringGrid ElementsBasicData;
    // 118 x 13: name, symbol, phase, category, electronegativity, first
    // ionisation energy, density, melting and boiling point, number of
    // isotopes, discoverer, year of discovery, specific heat.
    const StringGrid ElementsOtherData;
};

}  // namespace atomscope
