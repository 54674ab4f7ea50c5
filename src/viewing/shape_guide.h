#pragma once
// Explains the shape of the molecule a viewer shows: the "Shape" label
// follows whichever model is shown, and the "Lone pairs" toggle shows or
// hides the lone-pair lobes of every model.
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
    };
    std::vector<Model> models;
    std::vector<Ref<Object>> lobes;
    Ref<Label> label;
    Ref<Toggle> toggle;  // may be unset: a screen whose models have no lone pairs

    void onToggle();
    void start() override { update(); }
    void update() override;
};

}  // namespace atomscope
