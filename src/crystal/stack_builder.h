#pragma once
// Builds a close-packed stack one layer at a time, as the stackings are
// taught: "Build" empties the stack and marks with small dots where the
// first layer will go; each "Add layer" lays the marked layer down and marks
// the next one's sites. Before the third layer both of its possible places
// are marked, over the first layer's atoms (A) or over the hollows the
// second leaves open (C): the choice that makes hcp or ccp. The screen's
// teaching text says what happens at each step and what the stack became.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/widgets.h"

namespace atomscope {

class StackBuilder : public Component {
public:
    std::vector<std::vector<Ref<Object>>> layers;  // the spheres of each layer, bottom first
    std::vector<Ref<Object>> marks;                // per layer: the dots where it will land
    Ref<Object> otherMarks;                        // the third layer's other possible sites
    Ref<Object> packing;                           // the view built on; the buttons show with it
    Ref<Object> buildButton, addButton;            // one or the other is shown
    Ref<Label> caption;                            // the teaching text
    std::string restingText;                       // what it says when no build is under way
    std::vector<std::string> steps;                // before each layer lands, then when all have

    void update() override;
    void startBuilding();
    void addLayer();

    int layersPlaced() const { return placed_; }
    bool building() const { return placed_ >= 0 && placed_ < static_cast<int>(layers.size()); }

private:
    void showMarks();
    void stop();

    int placed_ = -1;  // -1: no build under way
};

}  // namespace atomscope
