#pragma once
// The common lattices, one at a time: a dropdown picks the structure, a
// second its view (the unit cell with its atoms cut at the cell's faces, or
// a block of cells with the contacts between neighbours drawn); the heading,
// the legend and the facts follow. The shown view goes to the screen's
// Rotation, whose buttons and drags turn it; a view shown in place of
// another takes over its turn, so the student keeps the angle they chose.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/widgets.h"
#include "viewing/rotation.h"

namespace atomscope {

class LatticeViewer : public Component {
public:
    struct LegendEntry {
        Color colour;
        std::string text;
    };
    struct Structure {
        Ref<Object> cell, block;  // the two views
        std::string heading, facts;
        std::vector<LegendEntry> legend;
    };
    std::vector<Structure> structures;
    Ref<Dropdown> structureDropdown;  // index: the structure
    Ref<Dropdown> viewDropdown;       // 0 the unit cell, 1 the block of cells
    Ref<Label> heading, facts;
    std::vector<Ref<Panel>> swatches;        // as many as the largest legend
    std::vector<Ref<Label>> swatchLabels;
    Ref<Rotation> rotation;

    void start() override;
    void OnStructureChange();
    void OnViewChange();

private:
    void show();
};

}  // namespace atomscope
