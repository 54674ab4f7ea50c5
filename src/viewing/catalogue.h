#pragma once
// Catalogue viewers: one model of a family shown at a time, switched by a
// slider or a dropdown, the model's name in the heading. A family is one
// table (CatalogueFamily); one implementation of the choose, slider and
// dropdown operations reads it. A new family is a table and a screen entry
// (buildCatalogueScreen) with the general viewer, MoleculeCatalogue; the
// named viewer classes of catalogues.h put names on the rows of theirs
// (chooseMethane is row 0 of the alkane table).
#include <span>
#include <string>
#include <vector>

#include "appdata/messages.h"
#include "navigation/back_key.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "appdata/number_text.h"
#include "platform/screen.h"
#include "appdata/start_selection.h"
#include "platform/widgets.h"
#include "viewing/gestures.h"

namespace atomscope {

// One model of a family.
struct CatalogueEntry {
    const char* file;     // assets/molecules/<file>.mol
    const char* object;   // the model object's name
    const char* heading;  // the id of the text written into the heading when the model is chosen
    // What chooses it: the slider's value (the number of carbon or oxygen
    // atoms), or its index in the dropdown.
    float value;
    // The id of its text in a dropdown: the family's dropdown, or on a slider
    // screen the variant dropdown among the models of one slider value (its
    // variant group, in table order).
    const char* option = nullptr;
};

struct CatalogueFamily {
    std::span<const CatalogueEntry> entries;  // the first is shown at the start
    const char* backTarget;                   // where the back button (and the back key) leads
    bool viewerChecksBackKey = false;         // the viewer's per-frame step makes the check, not the screen
    GestureForm form = GestureForm::Standard;
    // A slider screen (from the first entry's value to the last's) has its
    // caption (a message id); a dropdown screen has none.
    const char* sliderCaption = nullptr;
    bool explainShapes = false;  // the "Shape" line and the lone pairs

    bool slider() const { return sliderCaption != nullptr; }
    // The rows of one slider value's variant group, in table order.
    std::vector<int> variants(float value) const {
        std::vector<int> rows;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].value == value && entries[i].option) rows.push_back(static_cast<int>(i));
        return rows;
    }
};

template <class Viewer>
class Catalogue : public Component {
public:
    const CatalogueFamily& family() const { return *family_; }

    // The model object of a row (the named field of the row in a named class).
    Ref<Object>& model(int row) {
        if constexpr (requires { Viewer::kFields; })
            return self().*(Viewer::kFields.at(static_cast<std::size_t>(row)));
        else
            return self().models.at(static_cast<std::size_t>(row));
    }

    // Opened for a model, the viewer starts on it.
    void start() override { applyStartSelection(engine(), screen()); }

    void update() override {
        Viewer& v = self();
        if constexpr (requires { v.Marqueue(); }) v.Marqueue();
        handleGestures();
        if (family().viewerChecksBackKey) backKeyCheck(engine(), family().backTarget);
    }

protected:
    explicit Catalogue(const CatalogueFamily& family) : family_(&family) {}

    // Hide the current model, make the row's model current and show it, then
    // write its heading. An unset reference stops at its first use.
    void chooseRow(int row) {
        Viewer& v = self();
        v.current->setShown(false);
        v.current = model(row);
        v.current->setShown(true);
        v.heading->setText(tr(family().entries[static_cast<std::size_t>(row)].heading));
    }

    // Chooses the row of every value that equals the slider's value exactly,
    // reading it anew for each, in the table's (ascending) order.
    void chooseBySlider() {
        Viewer& v = self();
        float last = 0.0f;
        for (std::size_t i = 0; i < family().entries.size(); ++i) {
            const float value = family().entries[i].value;
            if (i > 0 && value == last) continue;  // a variant group starts at its first row
            last = value;
            if (v.slider->value() == value) chooseRow(static_cast<int>(i));
        }
    }

    // The row a dropdown index chooses; -1 for an index that is none.
    int rowOfIndex(int index) const {
        for (std::size_t i = 0; i < family().entries.size(); ++i)
            if (family().entries[i].value == static_cast<float>(index)) return static_cast<int>(i);
        return -1;
    }
    // The row of entry `index` of a slider value's variant dropdown; -1 for none.
    int rowOfVariant(float value, int index) const {
        const std::vector<int> rows = family().variants(value);
        return index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(index)] : -1;
    }
    void chooseByIndex(int index) {
        if (const int row = rowOfIndex(index); row >= 0) chooseRow(row);
    }

    // The "SliderValue" label shows the slider's present value.
    void showSliderValue(float value) { screen().findShown("SliderValue").template get<Label>().setText(floatText(value)); }

    void handleGestures() {
        Viewer& v = self();
        atomscope::handleGestures(family().form, input(), {v.cam, v.current, v.rotationSpeed, v.zoomSpeed});
    }

private:
    Viewer& self() { return static_cast<Viewer&>(*this); }
    const CatalogueFamily* family_;
};

// The viewer of a family without a class of its own: its models by row.
class MoleculeCatalogue : public Catalogue<MoleculeCatalogue> {
public:
    explicit MoleculeCatalogue(const CatalogueFamily& family) : Catalogue(family) {}
    Ref<Camera> cam;
    Ref<Slider> slider;
    Ref<Dropdown> dropdown;
    Ref<Object> current;
    float rotationSpeed = 0, zoomSpeed = 0;
    std::vector<Ref<Object>> models;  // by row of the family's table
    Ref<Label> heading;

    void onSliderChange() {
        chooseBySlider();
        showSliderValue(slider->value());
    }
    void OnDropdownChange() { chooseByIndex(dropdown->index()); }
};

}  // namespace atomscope
