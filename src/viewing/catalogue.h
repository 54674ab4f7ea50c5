#pragma once
// The pattern every catalogue viewer shares: one table per class of
// (model field, heading, selector value), and one implementation of the
// choose, slider and dropdown operations driven by it. A class's named choose
// operations are entry points into its table (chooseMethane is row 0 of the
// alkane table).
#include <array>
#include <span>
#include <string>

#include "navigation/back_key.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/number_text.h"
#include "platform/screen.h"
#include "platform/start_selection.h"
#include "platform/widgets.h"
#include "viewing/gestures.h"

namespace atomscope {

template <class Viewer>
struct CatalogueRow {
    Ref<Object> Viewer::*model;
    const char* heading;
};

// What a selector value or index calls: the operation of a row.
template <class Viewer>
struct SelectorEntry {
    float value;  // slider value, or dropdown index
    void (Viewer::*choose)();
};

// Per-frame behaviour of a viewer class.
struct ViewerTraits {
    GestureForm form = GestureForm::Standard;
    const char* backTarget = nullptr;  // none: the screen's back-key component acts
};

template <class Viewer>
class Catalogue : public Component {
public:
    // Opened for a model, the viewer starts on it.
    void start() override { applyStartSelection(engine(), screen()); }

    void update() override {
        Viewer& v = self();
        if constexpr (requires { v.Marqueue(); }) v.Marqueue();
        handleGestures();
        if (Viewer::kTraits.backTarget) backKeyCheck(engine(), Viewer::kTraits.backTarget);
    }

protected:
    // Hide the current model, make the row's model current and show it, then
    // write its heading. An unset reference stops at its first use.
    void chooseRow(int row) {
        Viewer& v = self();
        const CatalogueRow<Viewer>& r = Viewer::kRows[static_cast<std::size_t>(row)];
        v.current->setShown(false);
        v.current = v.*(r.model);
        v.current->setShown(true);
        v.heading->setText(r.heading);
    }

    // Calls the operation of every entry whose value equals the slider's
    // value exactly, reading it anew for each entry, in ascending order.
    void chooseBySlider(std::span<const SelectorEntry<Viewer>> entries) {
        Viewer& v = self();
        for (const auto& e : entries)
            if (v.slider->value() == e.value) (v.*(e.choose))();
    }

    void chooseByIndex(int index, std::span<const SelectorEntry<Viewer>> entries) {
        Viewer& v = self();
        for (const auto& e : entries)
            if (static_cast<float>(index) == e.value) {
                (v.*(e.choose))();
                return;
            }
    }

    // The "SliderValue" label shows the slider's present value.
    void showSliderValue(float value) { screen().findShown("SliderValue").template get<Label>().setText(floatText(value)); }

    void handleGestures() {
        Viewer& v = self();
        atomscope::handleGestures(Viewer::kTraits.form, input(), {v.cam, v.current, v.rotationSpeed, v.zoomSpeed});
    }

private:
    Viewer& self() { return static_cast<Viewer&>(*this); }
};

}  // namespace atomscope
