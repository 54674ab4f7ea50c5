#pragma once
// The element details panel: an element button's openDetails fills the
// panel's value labels from the element database and raises the panel;
// PanelDown lowers it and empties them. Each value stands in a column beside
// its caption (a label of its own, which the screen makes from detailsRows()),
// as a student reads it in the chosen language: tabs taken out, "—" for what
// is unknown, numbers and notes as the language writes them, and the most
// abundant isotope with its mass number ("⁷⁹Br (mass number 79)").
#include <span>
#include <string>

#include "periodic/element_database.h"
#include "platform/animation.h"
#include "platform/component.h"
#include "platform/widgets.h"

namespace atomscope {

class OpenElementDetails : public Component {
public:
    Ref<AnimationPlayer> PanelAnimation;
    Ref<ElementDatabase> database;
    // `AtomicMass` shows the mass number of the most abundant isotope and
    // `NumberOfIsotopes` the number of stable ones (the names are kept).
    Ref<Label> ElementName, AtomicNum, AtomicMass, AtomicWeight, EC, OxidationStates, AtomicRad, CovalentRad,
        VanDerWaalRad, symbol, MeltingPoint, BoilingPoint, SpecificHeat, Phase, Electronegativity, FirstIonization,
        Density, NumberOfIsotopes, Discoverer, Year;

    // Row of the grids: 0 is hydrogen, 117 oganesson. Outside that range the
    // first grid read fails after the panel started rising, and no label
    // changes.
    void openDetails(int atomicNumber);
    void PanelDown();
    // The row of the element the panel shows, -1 while it is down.
    int shownRow() const { return shownRow_; }

private:
    int shownRow_ = -1;
};

// One line of the panel: the object name of its value label, the label's
// field and the message id of the caption shown beside it.
struct DetailsRow {
    const char* name;
    Ref<Label> OpenElementDetails::*value;
    const char* caption;
};
// The panel's lines in the order they are shown.
std::span<const DetailsRow> detailsRows();

// What unknown values show.
inline constexpr const char* kUnknownValue = "—";

}  // namespace atomscope
