#pragma once
// The orbital screen: the viewer of the fourteen orbital models, the switch
// between its two widget groups, and the pointer marker.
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
    Ref<Object> s, px, py, pz, dxy, dxz, dyz, dx2y2, dz2, fxyz, fx2y2, fy2z2, fx2z2, fz3zr3;
    Ref<Label> heading;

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
    // Hides the current orbital; `current` keeps referring to it.
    void deactivateCurrentModel();

    void update() override;

private:
    void handleGestures();
    void choose(Ref<Object> Orbitals::*model, const char* headingText);
};

// Keeps its object at the pointer, on the pixel-coordinate widget layer.
class TouchPosFollower : public Component {
public:
    void update() override;
};

}  // namespace atomscope
