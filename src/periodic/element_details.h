#pragma once
// The element details panel: an element button's openDetails fills the
// panel's labels from the element database and raises the panel; PanelDown
// lowers it and puts every label back to its caption.
#include "periodic/element_database.h"
#include "platform/animation.h"
#include "platform/component.h"
#include "platform/widgets.h"

namespace atomscope {

class OpenElementDetails : public Component {
public:
    Ref<AnimationPlayer> PanelAnimation;
    Ref<ElementDatabase> database;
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

}  // namespace atomscope
