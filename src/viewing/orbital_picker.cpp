/*
 * Turns button presses and text keys into one choice of orbital or hybrid and has the viewer show
 * its model. The choose and toggle methods build the next choice from the last orbital or the last
 * hybrid and pass it to show, which stores it, redraws the buttons through describe and then runs
 * onChosen. The open menu group and choice_ must agree: select switches the groups itself, and
 * update follows a group changed elsewhere.
 */
#include "viewing/orbital_picker.h"

#include <algorithm>

#include "appdata/messages.h"

namespace atomscope {

namespace {

constexpr const char* kSetSuffix = "-set";

int indexOf(const std::vector<Shape>& shapes, Shape shape) {
    const auto it = std::find(shapes.begin(), shapes.end(), shape);
    return it == shapes.end() ? -1 : static_cast<int>(it - shapes.begin());
}

}  // namespace

std::string choiceKey(const OrbitalChoice& c) {
    if (!c.hybrid) return orbitalKey(c.orbital);
    return std::string(hybridKey(*c.hybrid)) + (c.fullSet ? kSetSuffix : "");
}

// Hybrid keys are found by building each choice and comparing its choiceKey, so reading and
// writing cannot drift apart. The 2s orbital in it is only a filler, the same one lastHybrid_
// starts with, which keeps equal hybrids equal under ==.
std::optional<OrbitalChoice> choiceFromKey(std::string_view key) {
    for (Hybridisation kind : kAllHybridisations)
        for (bool set : {false, true}) {
            OrbitalChoice c{{2, Shape::S}, kind, set};
            if (choiceKey(c) == key) return c;
        }
    if (const auto orbital = orbitalFromKey(key)) return OrbitalChoice{*orbital, std::nullopt, false};
    return std::nullopt;
}

std::string choiceHeading(const OrbitalChoice& c) {
    if (!c.hybrid) return tr("orbitals.orbital", {{"orbital", orbitalTitle(c.orbital)}});
    // The count picks the message, so that each number can have its own wording: a full sp³ set
    // reads "orbitals.hybrids.4".
    if (c.fullSet) return tr("orbitals.hybrids." + std::to_string(hybridCount(*c.hybrid)), {{"hybrid", hybridTitle(*c.hybrid)}});
    return tr("orbitals.hybrid", {{"hybrid", hybridTitle(*c.hybrid)}});
}

std::string hybridCaption(const OrbitalChoice& c) {
    if (!c.hybrid) return {};
    const std::string id = std::string(c.fullSet ? "orbitals.hybrids.caption." : "orbitals.hybrid.caption.") +
                           std::to_string(hybridCount(*c.hybrid));
    return tr(id, {{"hybrid", hybridTitle(*c.hybrid)}, {"angle", hybridAngleText(*c.hybrid)}});
}

// The groups are switched before show; otherwise the next update would see the old menu open and
// put the other kind of choice back.
bool OrbitalPicker::select(std::string_view key) {
    const auto c = choiceFromKey(key);
    if (!c) return false;
    if (c->hybrid) {
        groups->removeImportantUI();
        groups->restoreSubUI();
    } else {
        // An f orbital of one set only opens that set's menu.
        const Orbital& o = c->orbital;
        if (o.l() == 3 && indexOf(subshellShapes(3, generalF_), o.shape) < 0) generalF_ = !generalF_;
        groups->removeSubUI();
        groups->restoreImportantUI();
    }
    show(*c);
    return true;
}

void OrbitalPicker::chooseShell(int n) {
    if (n < 1 || n > 4) return;
    Orbital next = lastOrbital_;
    next.n = n;
    // A shell n has subshells l = 0 to n − 1. Going from 4f to n = 2 finds l = 3 too high and
    // takes the first 2p member.
    if (next.l() >= n) next.shape = subshellShapes(n - 1, generalF_).front();
    show({next, std::nullopt, false});
}

void OrbitalPicker::chooseSubshell(int l) {
    // Pressing the subshell already chosen returns here, which keeps its member instead of jumping
    // to the first.
    if (l < 0 || l >= lastOrbital_.n || l == lastOrbital_.l()) return;
    show({{lastOrbital_.n, subshellShapes(l, generalF_).front()}, std::nullopt, false});
}

void OrbitalPicker::chooseMember(int index) {
    // The same list in the same order as describe lays out on the member buttons, so a button's
    // position is its index.
    const std::vector<Shape> shapes = subshellShapes(lastOrbital_.l(), generalF_);
    if (index < 0 || index >= static_cast<int>(shapes.size())) return;
    show({{lastOrbital_.n, shapes[static_cast<std::size_t>(index)]}, std::nullopt, false});
}

void OrbitalPicker::toggleFSet() {
    generalF_ = !generalF_;
    Orbital next = lastOrbital_;
    const std::vector<Shape> shapes = subshellShapes(3, generalF_);
    // A shape found in both f sets stays chosen; one missing from the new set gives way to that
    // set's first.
    if (next.l() == 3 && indexOf(shapes, next.shape) < 0) next.shape = shapes.front();
    show({next, std::nullopt, false});
}

void OrbitalPicker::chooseHybrid(int kind) {
    if (kind < 0 || kind > 2) return;
    OrbitalChoice next = lastHybrid_;
    next.hybrid = kAllHybridisations[kind];
    show(next);
}

void OrbitalPicker::toggleFullSet() {
    OrbitalChoice next = lastHybrid_;
    next.fullSet = !next.fullSet;
    show(next);
}

void OrbitalPicker::toggleHybridMenu() {
    // Goes through select rather than show, so that the menu groups change along with the choice.
    select(choice_.hybrid ? orbitalKey(lastOrbital_) : choiceKey(lastHybrid_));
}

void OrbitalPicker::show(const OrbitalChoice& next) {
    viewer->chooseModel(modelFor(next), choiceHeading(next));
    // Stored before describe and the onChosen actions, which may read the new choice. Only the
    // matching last choice is replaced, so the other menu keeps its own.
    choice_ = next;
    if (next.hybrid) lastHybrid_ = next;
    else lastOrbital_ = next.orbital;
    describe();
    for (const Action& a : onChosen) runGuarded(a);
}

void OrbitalPicker::describe() {
    const Orbital o = lastOrbital_;
    for (std::size_t i = 0; i < shellButtons.size(); ++i) shellButtons[i]->setOn(static_cast<int>(i) + 1 == o.n);
    for (std::size_t i = 0; i < subshellButtons.size(); ++i) {
        subshellButtons[i]->setOn(static_cast<int>(i) == o.l());
        // With n = 2 only s and p (l = 0 and 1) can be pressed.
        subshellButtons[i]->setEnabled(static_cast<int>(i) < o.n);
    }
    // An s subshell has a single member, so the empty list hides the whole row.
    const std::vector<Shape> shapes = o.l() > 0 ? subshellShapes(o.l(), generalF_) : std::vector<Shape>{};
    for (std::size_t i = 0; i < memberButtons.size(); ++i) {
        Toggle& b = memberButtons[i].get();
        const bool offered = i < shapes.size();
        b.object().setShown(offered);
        if (!offered) continue;
        b.text = shapeTitle(shapes[i]);
        b.setOn(shapes[i] == o.shape);
    }
    fSetButton->object().setShown(o.l() == 3);
    fSetButton->setOn(generalF_);
    for (std::size_t i = 0; i < hybridButtons.size(); ++i)
        hybridButtons[i]->setOn(lastHybrid_.hybrid == kAllHybridisations[i]);
    fullSetButton->setOn(lastHybrid_.fullSet);
    hybridMenuButton->setOn(choice_.hybrid.has_value());
    hybridNote->setText(hybridCaption(lastHybrid_));
}

void OrbitalPicker::start() { describe(); }

// Shows the last choice of whichever menu is open; that makes the two sides agree again, so the
// next frame does nothing. A hybrid chosen while the orbital menu is open would be undone here.
void OrbitalPicker::update() {
    // The back key or a menu button may open or close the hybrid menu.
    if (groups->isInSubUI != choice_.hybrid.has_value())
        show(groups->isInSubUI ? lastHybrid_ : OrbitalChoice{lastOrbital_, std::nullopt, false});
}

}  // namespace atomscope
