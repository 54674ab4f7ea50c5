#pragma once
// The orbital screen: the viewer of the sixteen orbital models, the switch
// between its two widget groups, the pointer marker, and the choice between
// fitted and true sizes.
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/widgets.h"

namespace atomscope {

// Hides and shows the screen's two widget groups. `isInSubUI` tells which
// group was hidden last: set after the main group, clear after the sub-menu.
class UI_update : public Component {
public:
    bool isInSubUI = false;
    std::vector<Ref<Object>> subMolecules;  // the sub-menu group
    std::vector<Ref<Object>> ImportantUI;   // the main group

    void removeSubUI();
    void restoreSubUI();
    void removeImportantUI();
    void restoreImportantUI();
};

class Orbitals : public Component {
public:
    Ref<Object> rotationFollower;  // the pointer marker, shown while the sub-menu is closed
    Ref<UI_update> ui_update;
    Ref<Camera> cam;
    Ref<Object> current;
    float rotationSpeed = 0.0f;
    float zoomSpeed = 0.0f;
    // The field names are fixed: fx2y2 holds 4f(z(x²−y²)), fx2z2 4f(y(x²−z²)),
    // fy2z2 4f(x(z²−y²)) and fz3zr3 4f(5z³−3zr²).
    Ref<Object> s, px, py, pz, dxy, dxz, dyz, dx2y2, dz2, fxyz, fx2y2, fy2z2, fx2z2, fz3zr3;
    Ref<Label> heading;
    Ref<Object> fx3, fy3;  // 4f(5x³−3xr²) and 4f(5y³−3yr²), completing the cubic set

    void choose_S_Orbital();
    void choosePx();
    void choosePy();
    void choosePz();
    void choosDxy();
    void choosDxz();
    void choosDyz();
    void choosDx2y2();
    void choosDz2();
    void choosFxyz();
    void choosFx2y2();
    void choosFx2z2();
    void choosFy2z2();
    void choosFz3zr3();
    // Spelled in full; the names above lack the e of choose by contract.
    void chooseFx3();
    void chooseFy3();
    // Any model: hides `current`, shows `model` as the new current one and
    // writes the heading, as the choose operations do.
    void chooseModel(Ref<Object> model, const std::string& headingText);
    // Hides the current orbital; `current` keeps referring to it.
    void deactivateCurrentModel();

    void start() override;
    void update() override;

private:
    void handleGestures();
    void choose(Ref<Object> Orbitals::*model, const char* orbital);  // the heading names `orbital` ("2p(x)")

    // The screen was opened on its sub-menu (another screen's link to a
    // hybrid) and the student has not closed it since: it is where they
    // arrived, not a menu opened over the screen.
    bool arrivedInSubUI_ = false;
};

// Shows the built orbitals either each enlarged to fill the view (fitted) or
// all at one scale, their true relative sizes, and says on screen which.
class OrbitalSizes : public Component {
public:
    Ref<Button> toggle;  // names the other view
    Ref<Label> note;     // says whether sizes are to scale
    bool toScale = false;

    void toggleToScale();
    // A built orbital's lobes, and the local scale at which they show their
    // true size; they take the current view at once.
    void add(Ref<Object> lobes, float trueScale);
    void start() override { describe(); }

private:
    struct Lobes {
        Ref<Object> object;
        float trueScale;
    };
    void apply(const Lobes& lobes) const;
    // Writes the toggle's and the note's texts for the current view.
    void describe();
    std::vector<Lobes> lobes_;
};

// Keeps its object at the pointer, on the pixel-coordinate widget layer.
class TouchPosFollower : public Component {
public:
    void update() override;
};

}  // namespace atomscope
