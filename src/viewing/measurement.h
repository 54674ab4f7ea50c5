#pragma once
// Measuring a model the way chemists do: while the toggle is on, a tap on an
// atom (a press and release without a drag) selects it; two selected atoms
// give their distance, three the angle at the middle one, four the dihedral
// about the middle bond. A tap on empty space clears, a drag still turns the
// model. Values come from the atoms' places in their model (ångström).
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/widgets.h"

namespace atomscope {

// The value that selected atoms' positions give, and its text: "C1–O3 1.43 Å",
// "C1–C2–O3 109.5°", "dihedral H4–C1–C2–O3 60.0°". One position gives no value.
struct MeasuredValue {
    double value = 0.0;
    std::string text;
};
MeasuredValue measure(const std::vector<Vec3>& positions, const std::vector<std::string>& names);

class Measurement : public Component {
public:
    Ref<Label> label;   // "Measurement"
    Ref<Toggle> toggle; // "Measure"

    // Bound to the toggle: turning it off clears the selection.
    void onToggle();
    void clear();
    void update() override;
    const std::vector<Ref<Object>>& selected() const { return selected_; }

private:
    void select(Object& atom);
    void show();

    std::vector<Ref<Object>> selected_;
    std::vector<Ref<Object>> marks_;
    bool pressing_ = false;
    bool dragged_ = false;
    Vec2 pressAt_{0.0f};
    Ref<Object> pressedAtom_;
};

}  // namespace atomscope
