#pragma once
// Finding an element by what a student types: its name in the student's
// language or in English (either grid's spelling, British or American:
// "aluminium", "Sulfur", "sulphur"), with or without the marks on its letters
// ("hidrogeno", "Molybdän"), its symbol in any case, its atomic number, or
// the start of one element's names only.
// A match opens the element as a tap on its cell would.
#include <optional>
#include <string_view>
#include <vector>

#include "content/close_packing.h"
#include "content/crystal_structures.h"
#include "periodic/element_database.h"
#include "platform/component.h"
#include "platform/widgets.h"

namespace atomscope {

// The row (atomic number - 1) of the element, or none.
std::optional<int> findElementRow(const ElementDatabase& database, std::string_view query);

class ElementSearch : public Component {
public:
    Ref<ElementDatabase> database;
    Ref<TextField> field;
    Ref<Label> message;              // says when nothing matches
    std::vector<Ref<Button>> cells;  // one per element, in order of atomic number

    void OnSubmit();
};

// What the details panel offers besides the data: the element's orbitals
// (the subshell its outermost electrons fill) and its crystal, where its
// common solid is one of the close packings or of the other lattices shown.
class ElementLinks : public Component {
public:
    Ref<Object> orbitalsButton, crystalButton;
    int row = -1;  // the element shown, none before the first

    // Shows the buttons that apply to this element.
    void showFor(int row);
    // 's', 'p', 'd' or 'f'; 0 before an element is shown.
    char subshell() const;
    ClosePacking packing() const;
    // The lattice of the element's common solid beside the close packings
    // (iron: body-centred cubic, carbon: diamond), or nullptr.
    const CrystalStructure* lattice() const;
};

}  // namespace atomscope
