#pragma once
// The choice of what the orbital screen shows: any hydrogen orbital up to
// n = 4, picked by its shell (n), its subshell letter and its member, or a
// hybrid of the second shell, alone or as the full set around the atom.
// Every choice has a stable key ("3px", "4fz(x2-y2)", "sp3", "sp3-set") by
// which it is read and set from outside the screen.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/orbitals.h"
#include "platform/component.h"
#include "platform/widgets.h"
#include "viewing/orbitals_viewer.h"

namespace atomscope {

struct OrbitalChoice {
    Orbital orbital{1, Shape::S};
    std::optional<Hybridisation> hybrid;  // shown instead of the orbital
    bool fullSet = false;                 // the hybrid's whole set around the atom
    bool operator==(const OrbitalChoice&) const = default;
};

std::string choiceKey(const OrbitalChoice& choice);
std::optional<OrbitalChoice> choiceFromKey(std::string_view key);
// The heading: "3p(x) orbital", "sp³ hybrid", "Four sp³ hybrids".
std::string choiceHeading(const OrbitalChoice& choice);
// What a hybrid set shows: "Four sp³ hybrids, 109.5° apart"; empty for orbitals.
std::string hybridCaption(const OrbitalChoice& choice);

class OrbitalPicker : public Component {
public:
    Ref<Orbitals> viewer;
    // The screen's widget groups: the orbital menu is the main group, the
    // hybrid menu the sub-menu; the picker shows a hybrid while the sub-menu
    // is open and the last orbital otherwise, however the menu changed.
    Ref<UI_update> groups;
    // The model object of a choice (built the first time it is asked for).
    std::function<Ref<Object>(const OrbitalChoice&)> modelFor;

    std::vector<Ref<Toggle>> shellButtons;     // n = 1 to 4
    std::vector<Ref<Toggle>> subshellButtons;  // s, p, d, f
    std::vector<Ref<Toggle>> memberButtons;    // the subshell's members; the rest hidden
    Ref<Toggle> fSetButton;                    // on: the general 4f set; shown for f only
    std::vector<Ref<Toggle>> hybridButtons;    // sp, sp², sp³
    Ref<Toggle> fullSetButton;
    Ref<Toggle> hybridMenuButton;  // on while the hybrid menu is open
    Ref<Label> hybridNote;
    // Run after every change of what is shown.
    std::vector<Action> onChosen;

    const OrbitalChoice& choice() const { return choice_; }
    std::string key() const { return choiceKey(choice_); }
    // Shows the choice of the key; false, and nothing changes, for a key
    // that names no orbital or hybrid here.
    bool select(std::string_view key);

    // A shell that has no such subshell keeps the nearest one it has.
    void chooseShell(int n);
    void chooseSubshell(int l);
    void chooseMember(int index);
    void toggleFSet();
    void chooseHybrid(int kind);  // 0 sp, 1 sp², 2 sp³
    void toggleFullSet();
    // Opens the hybrid menu (showing the last hybrid) or closes it (the last orbital).
    void toggleHybridMenu();
    bool generalFSet() const { return generalF_; }

    void start() override;
    void update() override;

private:
    void show(const OrbitalChoice& next);
    void describe();

    OrbitalChoice choice_;
    Orbital lastOrbital_{1, Shape::S};
    OrbitalChoice lastHybrid_{{2, Shape::S}, Hybridisation::Sp3, false};
    bool generalF_ = false;
};

}  // namespace atomscope
