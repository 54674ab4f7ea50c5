#pragma once
// Explains the shape of the molecule a viewer shows: the "Shape" label
// follows whichever model is shown, the link beside it leads to the hybrid
// orbitals of its central atom (where it has a set of them), and the "Lone
// pairs" toggle shows or hides the lone-pair lobes of every model.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/widgets.h"

namespace atomscope {

class ShapeGuide : public Component {
public:
    struct Model {
        Ref<Object> model;
        std::string shape;  // the label's text while this model is shown
        std::string hybrids{};  // the Orbitals screen's key of its hybrid set ("sp3-set"); empty for none
        std::string linkText{};
    };
    std::vector<Model> models;
    std::vector<Ref<Object>> lobes;
    Ref<Label> label;
    Ref<Button> link;    // shown while the shown model has hybrids
    Ref<Toggle> toggle;  // may be unset: a screen whose models have no lone pairs

    // The hybrid set of the model shown now; empty for none.
    const std::string& shownHybrids() const;

    void onToggle();
    void start() override { update(); }
    void update() override;
};

}  // namespace atomscope
