#include "viewing/orbitals_viewer.h"

#include "navigation/back_key.h"
#include "navigation/screen_names.h"
#include "platform/engine.h"
#include "viewing/gestures.h"

namespace atomscope {

namespace {
void showAll(const std::vector<Ref<Object>>& group, bool shown) {
    for (const auto& o : group) o->setShown(shown);
}
}  // namespace

void UI_update::removeSubUI() {
    isInSubUI = false;
    showAll(subMolecules, false);
}
void UI_update::restoreSubUI() { showAll(subMolecules, true); }
void UI_update::removeImportantUI() {
    isInSubUI = true;
    showAll(ImportantUI, false);
}
void UI_update::restoreImportantUI() { showAll(ImportantUI, true); }

void Orbitals::choose(Ref<Object> Orbitals::*model, const char* headingText) {
    current->setShown(false);
    current = this->*model;
    current->setShown(true);
    heading->setText(headingText);
}

void Orbitals::choose_S_Orbital() { choose(&Orbitals::s, "s orbital"); }
void Orbitals::choosePx() { choose(&Orbitals::px, "P(x) orbital"); }
void Orbitals::choosePy() { choose(&Orbitals::py, "P(y) orbital"); }
void Orbitals::choosePz() { choose(&Orbitals::pz, "P(z) orbital"); }
void Orbitals::choosDxy() { choose(&Orbitals::dxy, "d(xy) orbital"); }
void Orbitals::choosDxz() { choose(&Orbitals::dxz, "d(xz) orbital"); }
void Orbitals::choosDyz() { choose(&Orbitals::dyz, "d(yz) orbital"); }
void Orbitals::choosDx2y2() { choose(&Orbitals::dx2y2, "d(x^2-y^2) orbital"); }
void Orbitals::choosDz2() { choose(&Orbitals::dz2, "d(z^2) orbital"); }
void Orbitals::choosFxyz() { choose(&Orbitals::fxyz, "4f(xyz) orbital"); }
void Orbitals::choosFx2y2() { choose(&Orbitals::fx2y2, "4f(z(x^2-y^2)) orbital"); }
void Orbitals::choosFx2z2() { choose(&Orbitals::fx2z2, "4f(y(x^2-z^2)) orbital"); }
void Orbitals::choosFy2z2() { choose(&Orbitals::fy2z2, "4f(x(z^2-y^2)) orbital"); }
void Orbitals::choosFz3zr3() { choose(&Orbitals::fz3zr3, "4f(5z^3--3zr^3) orbital"); }

void Orbitals::deactivateCurrentModel() { current->setShown(false); }

void Orbitals::handleGestures() {
    atomscope::handleGestures(GestureForm::Standard, input(), {cam, current, rotationSpeed, zoomSpeed});
}

void Orbitals::update() {
    rotationFollower->setShown(!ui_update->isInSubUI);
    handleGestures();
    backKeyCheck(engine(), ui_update->isInSubUI ? screens::kModelsMenu : screens::kOrbitals);
}

void TouchPosFollower::update() {
    const Vec2 p = input().pointerPosition();
    object().setPosition({p.x, p.y, 0.0f});
}

}  // namespace atomscope
