#include "viewing/orbitals_viewer.h"

#include "appdata/messages.h"
#include "navigation/back_key.h"
#include "navigation/open_parts.h"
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

void Orbitals::chooseModel(Ref<Object> model, const std::string& headingText) {
    current->setShown(false);
    current = model;
    current->setShown(true);
    heading->setText(headingText);
}

void Orbitals::choose(Ref<Object> Orbitals::*model, const char* orbital) {
    chooseModel(this->*model, tr("orbitals.orbital", {{"orbital", orbital}}));
}

// Headings as a textbook writes them: the shell, superscript powers, the
// minus sign.
void Orbitals::choose_S_Orbital() { choose(&Orbitals::s, "1s"); }
void Orbitals::choosePx() { choose(&Orbitals::px, "2p(x)"); }
void Orbitals::choosePy() { choose(&Orbitals::py, "2p(y)"); }
void Orbitals::choosePz() { choose(&Orbitals::pz, "2p(z)"); }
void Orbitals::choosDxy() { choose(&Orbitals::dxy, "3d(xy)"); }
void Orbitals::choosDxz() { choose(&Orbitals::dxz, "3d(xz)"); }
void Orbitals::choosDyz() { choose(&Orbitals::dyz, "3d(yz)"); }
void Orbitals::choosDx2y2() { choose(&Orbitals::dx2y2, "3d(x²−y²)"); }
void Orbitals::choosDz2() { choose(&Orbitals::dz2, "3d(z²)"); }
void Orbitals::choosFxyz() { choose(&Orbitals::fxyz, "4f(xyz)"); }
void Orbitals::choosFx2y2() { choose(&Orbitals::fx2y2, "4f(z(x²−y²))"); }
void Orbitals::choosFx2z2() { choose(&Orbitals::fx2z2, "4f(y(x²−z²))"); }
void Orbitals::choosFy2z2() { choose(&Orbitals::fy2z2, "4f(x(z²−y²))"); }
void Orbitals::choosFz3zr3() { choose(&Orbitals::fz3zr3, "4f(5z³−3zr²)"); }
void Orbitals::chooseFx3() { choose(&Orbitals::fx3, "4f(5x³−3xr²)"); }
void Orbitals::chooseFy3() { choose(&Orbitals::fy3, "4f(5y³−3yr²)"); }

void Orbitals::deactivateCurrentModel() { current->setShown(false); }

void Orbitals::handleGestures() {
    atomscope::handleGestures(GestureForm::Standard, input(), {cam, current, rotationSpeed, zoomSpeed});
}

// The back key closes a sub-menu the student opened before it leaves the
// screen; one the screen was opened on is the screen itself, and back goes
// straight to where the student came from.
void Orbitals::start() {
    arrivedInSubUI_ = ui_update && ui_update->isInSubUI;
    OpenParts::of(screen()).add(
        [self = Ref<Orbitals>(*this)] { return self && self->ui_update && self->ui_update->isInSubUI && !self->arrivedInSubUI_; },
        [groups = ui_update] {
            groups->removeSubUI();
            groups->restoreImportantUI();
        });
}

void Orbitals::update() {
    rotationFollower->setShown(!ui_update->isInSubUI);
    if (!ui_update->isInSubUI) arrivedInSubUI_ = false;
    handleGestures();
    backKeyCheck(engine(), screens::kModelsMenu);
}

void OrbitalSizes::apply(const Lobes& lobes) const { lobes.object->setLocalScale(Vec3(toScale ? lobes.trueScale : 1.0f)); }

void OrbitalSizes::add(Ref<Object> lobes, float trueScale) {
    lobes_.push_back({lobes, trueScale});
    apply(lobes_.back());
}

void OrbitalSizes::describe() {
    toggle->text = tr(toScale ? "orbitals.enlarge_to_fit" : "orbitals.show_to_scale");
    note->setText(tr(toScale ? "orbitals.note.to_scale" : "orbitals.note.not_to_scale"));
}

void OrbitalSizes::toggleToScale() {
    toScale = !toScale;
    for (const Lobes& lobes : lobes_) apply(lobes);
    describe();
}

void TouchPosFollower::update() {
    const Vec2 p = input().pointerPosition();
    object().setPosition({p.x, p.y, 0.0f});
}

}  // namespace atomscope
