#pragma once
// The radial distribution beside the orbital: r²R(r)², the probability of
// finding the electron at a distance r from the nucleus per bohr, against r
// in bohr, with the most probable radius and the radial nodes marked, and a
// second subshell laid over it for comparison. A hybrid shows its 2s and 2p.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/widgets.h"
#include "viewing/orbital_picker.h"

namespace atomscope {

// The subshells the comparison offers, in the dropdown's order after "none".
const std::vector<std::pair<int, int>>& comparableSubshells();

// What the plot's caption says of these subshells: each one's most probable
// radius and its radial nodes, in the current language.
std::string radialCaption(const std::vector<std::pair<int, int>>& subshells);

class RadialPlot : public Component {
public:
    Ref<OrbitalPicker> picker;
    Ref<Chart> chart;
    Ref<Label> caption;    // the shown subshell's most probable radius and nodes
    Ref<Dropdown> compare;  // "Compare: none", then comparableSubshells()

    // Draws the plot for what the picker shows and the comparison chosen.
    void redraw();
    void start() override { redraw(); }
};

}  // namespace atomscope
