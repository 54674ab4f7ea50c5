#pragma once
// What every molecule viewer screen has: a camera that frames its models,
// the back button and back key, the heading, the models (one shown), and the
// viewer component wired to them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/molecule.h"
#include "content/molecule_model.h"
#include "navigation/navigators.h"
#include "screens/ui.h"
#include "viewing/atom_labels.h"

namespace atomscope {

inline constexpr float kViewerFieldOfView = 45.0f;
inline constexpr float kViewerRotationSpeed = 0.05f;  // radians per pointer-axis unit
inline constexpr float kViewerZoomSpeed = 1.0f;       // the model's size follows the fingers' distance

template <class Viewer>
struct ModelFile {
    Ref<Object> Viewer::*field;
    const char* file;  // assets/molecules/<file>.mol
    const char* name;  // the model object's name
};

// Frames a model of `radius` around `centre` into `area` (pixels): the view's
// centre goes to the area's middle and the camera back along -z until the
// model's sphere, seen at `fieldOfView`, fills nine tenths of the area's
// smaller side; so the model stays inside the area however it is turned.
void frameModels(Object& camera, float radius, const Rect& area, float fieldOfView = kViewerFieldOfView,
                 Vec3 centre = Vec3(0.0f));

// The layout of a viewer screen: the header, the screen's controls (placed
// by `controls`, which takes their band off the frame's free area), and the
// model framed into what is left.
void viewerLayout(Screen& screen, Object& camera, float radius, std::function<void(ui::Frame&)> controls = {});
// The same with a stack of controls below the model, or beside it on wide
// low screens (in a column `sideWidthDp` wide).
void viewerLayout(Screen& screen, Object& camera, float radius, ui::Stack controls, float sideWidthDp = 320.0f);

// The camera, back button, back key and heading of a viewer screen. The back
// key comes from the button's navigator; `backKeyComponent` adds the
// screen's own back-key component as well, for viewers that make no check.
Object& viewerFrame(Screen& screen, const std::string& heading, const std::string& backTarget, bool backKeyComponent);

// The "Measure" toggle, the "Measurement" label and the measuring component.
void measureTool(Screen& screen);

// The screen's "ChargeMarks": the marks that stand on atoms (viewing/atom_labels.h).
AtomLabels& chargeMarkLabels(Screen& screen, const Object& camera);
// Marks the formal charges of `model` (built from `molecule`) on the atoms
// that carry them.
void chargeMarks(Screen& screen, const Object& camera, const Molecule& molecule, Object& model);

// Builds the models into the viewer's fields, all hidden but the first,
// which becomes current; tells the radius that frames them all.
template <class Viewer>
Viewer& modelViewer(Screen& screen, const Object& camera, const std::vector<ModelFile<Viewer>>& models,
                    float& radius) {
    Viewer& viewer = screen.create("Viewer").add<Viewer>();
    radius = 1.0f;
    for (const auto& m : models) {
        const Molecule molecule = loadMolecule(m.file);
        Object& model = buildMoleculeModel(screen, molecule, m.name);
        chargeMarks(screen, camera, molecule, model);
        radius = std::max(radius, modelRadius(model));
        model.setShown(&m == &models.front());
        model.setLocalRotation(viewingRotation(model));
        viewer.*(m.field) = model;
    }
    viewer.cam = camera.get<Camera>();
    viewer.current = viewer.*(models.front().field);
    viewer.rotationSpeed = kViewerRotationSpeed;
    viewer.zoomSpeed = kViewerZoomSpeed;
    measureTool(screen);
    return viewer;
}

// The "Shape" label naming the shown model's shape, and where a model has
// lone pairs, the "Lone pairs" toggle drawing them.
struct ShapeModel {
    Object& model;
    Molecule molecule;
};
void shapeGuide(Screen& screen, const std::vector<ShapeModel>& models);

template <class Viewer>
void shapeGuide(Screen& screen, const Viewer& viewer, const std::vector<ModelFile<Viewer>>& models) {
    std::vector<ShapeModel> list;
    for (const auto& m : models) list.push_back({*(viewer.*(m.field)), loadMolecule(m.file)});
    shapeGuide(screen, list);
}

class Rotation;
// The four arrow buttons of a Rotation, in the order up, left, right, down.
std::vector<Object*> rotationArrows(Screen& screen, Rotation& rotation);
// A Rotation on the screen's camera whose arrows turn 15° a press, while a
// drag turns and a pinch or the wheel zooms as on every viewer.
Rotation& arrowViewer(Screen& screen, Object& camera);
// Their row (left, up, down, right) in a stack of controls.
void arrowsRow(ui::Stack& stack, const std::vector<Object*>& arrows);
// Two stacks of controls beside the model on landscape screens (`left` from
// the top of a column `leftDp` wide, `right` at the foot of one `rightDp`
// wide), one after the other below it otherwise. Returns the left column
// (nothing on upright screens).
std::optional<Rect> besideOrBelow(ui::Frame& f, const ui::Stack& left, const ui::Stack& right, float leftDp, float rightDp);

// A screen's facts (a long wrapped label) folded behind the "FactsToggle":
// folded at first where showing them would leave the model less than a
// third of the screen across (a phone at a large text size), or would not
// fit beside it; open elsewhere. Pressing any of `openers` (buttons whose
// steps the facts tell) opens them.
class FactsFold {
public:
    FactsFold(Screen& screen, Object& facts, const std::vector<Object*>& openers);
    Object& toggle() const { return *toggle_; }
    // In the layout pass: whether the facts show, decided the first time
    // by laying the screen out on a copy of `f` with them (`placeOpen`
    // returns false where they do not fit), and shown or hidden by it.
    bool open(const ui::Frame& f, const std::function<bool(ui::Frame&)>& placeOpen) const;

private:
    Object* toggle_;
    Object* facts_;
    std::shared_ptr<std::optional<bool>> open_;
};

// A slider for whole numbers from `min` to `max`, with its caption and the
// "SliderValue" label showing its value; `rows` adds them to a stack.
struct CatalogueSlider {
    Object* caption;
    Object* slider;
    Object* value;
    void rows(ui::Stack& stack) const;
};
CatalogueSlider catalogueSlider(Screen& screen, const char* caption, int min, int max, int value);

// The catalogue's dropdown ("Dropdown" unless named otherwise).
Object& catalogueDropdown(Screen& screen, std::vector<std::string> options, const char* name = "Dropdown",
                          Object* parent = nullptr);

}  // namespace atomscope
