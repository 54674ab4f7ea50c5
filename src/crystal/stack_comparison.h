#pragma once
// hcp and ccp side by side: the "Compare" toggle shows both stackings next
// to each other in place of the screen's own view, turned together by the
// screen's Rotation, and the teaching text says which is which; off again,
// the view that was shown comes back as it was turned.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/widgets.h"
#include "viewing/rotation.h"

namespace atomscope {

class StackComparison : public Component {
public:
    Ref<Object> comparison;          // the turned object: empty, its turn given to each stack
    std::vector<Ref<Object>> stacks; // the two stackings, side by side
    std::vector<Ref<Object>> views;  // the screen's own views, one shown at a time
    Ref<Rotation> rotation;
    Ref<Toggle> toggle;
    Ref<Label> caption;
    std::string text;  // what the caption says while comparing

    void update() override;
    void OnToggle();

private:
    Ref<Object> hidden_;  // the view the comparison stands in for
    std::string captionBefore_;
};

}  // namespace atomscope
