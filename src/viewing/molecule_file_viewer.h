#pragma once
// The viewer of a molecule file of the user's ("MyMolecule"): the current
// record of the file as a model in one of three styles, its title, formula
// and counts, stepping through an SDF file's records, and labels on the
// atoms (element symbols or atom numbers). Turned and zoomed as every viewer.
#include <memory>
#include <string>
#include <vector>

#include "content/molecule_files.h"
#include "content/molecule_model.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/widgets.h"

namespace atomscope {

// The file the user opened last; it lives for the whole run, so that the
// screen shows it again when the user comes back.
struct OpenedMoleculeFile {
    std::shared_ptr<const MoleculeFile> file;
    int record = 0;
};

class MoleculeFileViewer : public Component {
public:
    enum class Style { BallAndStick, SpaceFilling, Sticks };
    // Atom labels are drawn for molecules up to this size.
    static constexpr int kMaxLabelledAtoms = 300;

    Ref<Camera> cam;
    Ref<Object> current;  // the model shown, rebuilt on every change
    float rotationSpeed = 0.0f;
    float zoomSpeed = 0.0f;
    Ref<Label> heading, formula, details, message;
    Ref<Object> previousButton, nextButton;
    Ref<Toggle> symbols, numbers;
    std::vector<Ref<Toggle>> styleButtons;  // in the order of Style; the shown one is on

    // Shows the run's opened file (or says how to open one).
    void start() override;
    void update() override;

    void nextRecord();
    void previousRecord();
    void showBallAndStick() { setStyle(Style::BallAndStick); }
    void showSpaceFilling() { setStyle(Style::SpaceFilling); }
    void showSticks() { setStyle(Style::Sticks); }
    // Bound to the two label toggles: at most one of them is on.
    void onSymbols();
    void onNumbers();

    Style style() const { return style_; }

private:
    void setStyle(Style style);
    void showRecord(int index);
    void rebuildModel();
    void rebuildLabels();
    void placeLabels();

    Molecule molecule_;
    Quat turn_{1.0f, 0.0f, 0.0f, 0.0f};
    bool turned_ = false;
    Style style_ = Style::BallAndStick;
    std::vector<Ref<Object>> labels_;
};

}  // namespace atomscope
