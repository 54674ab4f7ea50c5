#pragma once
// What every molecule viewer screen has: a camera that frames its models,
// the back button and back key, the heading, the models (one shown), and the
// viewer component wired to them.
#include <string>
#include <vector>

#include "content/molecule.h"
#include "content/molecule_model.h"
#include "navigation/navigators.h"
#include "screens/ui.h"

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

// Puts the camera on -z far enough that a model of `radius` fills about two
// thirds of the screen's height.
void frameModels(Object& camera, float radius);

// The camera, back button, back key and heading of a viewer screen. The back
// key comes from the button's navigator; `backKeyComponent` adds the
// screen's own back-key component as well, for viewers that make no check.
Object& viewerFrame(Screen& screen, const std::string& heading, const std::string& backTarget, bool backKeyComponent);

// The "Measure" toggle, the "Measurement" label and the measuring component.
void measureTool(Screen& screen);

// Builds the models into the viewer's fields, all hidden but the first,
// which becomes current; frames them all with one camera distance.
template <class Viewer>
Viewer& modelViewer(Screen& screen, Object& camera, const std::vector<ModelFile<Viewer>>& models) {
    Viewer& viewer = screen.create("Viewer").add<Viewer>();
    float radius = 1.0f;
    for (const auto& m : models) {
        Object& model = buildMoleculeModel(screen, m.file, m.name);
        radius = std::max(radius, modelRadius(model));
        model.setShown(&m == &models.front());
        model.setLocalRotation(viewingRotation(model));
        viewer.*(m.field) = model;
    }
    frameModels(camera, radius);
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
// The four arrow buttons of a Rotation, at the bottom-right corner.
void rotationArrows(Screen& screen, Rotation& rotation);

// A slider for whole numbers from `min` to `max` at the bottom of the screen,
// with its caption and the "SliderValue" label showing its value.
Object& catalogueSlider(Screen& screen, const char* caption, int min, int max, int value);

// The catalogue's dropdown ("Dropdown" unless named otherwise).
Object& catalogueDropdown(Screen& screen, std::vector<std::string> options, const char* name = "Dropdown",
                          Object* parent = nullptr);

}  // namespace atomscope
