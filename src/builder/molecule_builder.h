#pragma once
// The molecule builder that teaches: the student picks an element and taps.
// A tap on empty space in an empty scene places the first atom; a tap on an
// atom bonds a new atom of the chosen element to it, where VSEPR puts it;
// a tap on a bond steps its order single -> double -> triple -> single.
// With no element chosen, a tap selects an atom. A bond that would give an
// atom more than its element's valence is refused, the atom marked and the
// rule named; an atom that a charge leaves over its valence stays marked.
// The screen's viewer turns and zooms the molecule. The labels follow every change: the Hill formula, the shape of
// the selected atom (VSEPR name, AXE notation, bond angles) and feedback:
// open valences, refusals, and the built-in molecule the graph matches.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "builder/build_history.h"
#include "content/molecule.h"
#include "content/molecule_match.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/mesh.h"
#include "appdata/start_selection.h"
#include "platform/widgets.h"

namespace atomscope {

// The screen that shows a built-in molecule, and the widget values that
// select it there.
struct ViewerPlace {
    std::string screen;
    std::vector<StartSelection::Setting> settings;
};

class MoleculeBuilder : public Component {
public:
    // More would not fit a screen, nor teach anything more.
    static constexpr int kMaxAtoms = 100;

    Ref<Object> model;  // the molecule's root; drags turn it
    Ref<Label> formula, shape, feedback;
    Ref<Object> openInViewerButton;  // shown when the molecule has a viewer
    Ref<Object> openSavedButton;     // shown once a file is saved
    Ref<Toggle> lonePairsToggle;     // on while the lone pairs are drawn
    Ref<Button> undoButton, redoButton;  // greyed where there is no step to take
    // Save's question: the file's name (the molecule's name to begin with),
    // and, when a file of that name is there, whether to replace it.
    Ref<Object> savePanel;
    Ref<TextField> saveName;
    Ref<Label> saveQuestion;
    Ref<Object> saveButton, replaceButton, keepBothButton;
    // Element symbol -> its toggle, on while chosen; "" for the one that
    // chooses no element (taps select).
    std::map<std::string, Ref<Toggle>> palette;
    // The palette as one dropdown, on screens too small for its keys: its
    // entries choose the elements of `choiceOrder` ("" for none), and it
    // follows the keys.
    Ref<Dropdown> elementChoice;
    std::vector<std::string> choiceOrder;
    std::map<std::string, ViewerPlace> viewers;  // embedded file -> its viewer

    // The element dropdown's event: its entry becomes the chosen element.
    void chooseFromList();

    void start() override;
    void update() override;

    // Choosing the element that is chosen already chooses none: taps select.
    void chooseElement(std::string symbol);
    void deleteSelected();
    void fillWithHydrogen();
    void tidy();
    // The selected atom's charge: 0 -> +1 -> -1 -> 0.
    void cycleCharge();
    // Draws the lone pairs where the electron-domain model puts them, or hides them.
    void toggleLonePairs();
    void openInViewer();
    // Every change to the molecule is a step that Undo takes back and Redo
    // takes again; Clear empties the scene as one such step.
    void undo();
    void redo();
    void clear();
    // Asks for the file's name; confirmSave saves under it, unless a file of
    // that name is there: then replaceSaved replaces it, keepBothSaved saves
    // beside it under a numbered name, cancelSave forgets the question.
    void save();
    void confirmSave();
    void replaceSaved();
    void keepBothSaved();
    void cancelSave();
    bool saveQuestionOpen() const;
    // Hands the saved file to the app, which opens it as the user's own.
    void openSaved();

    // The radius (ångström) of the sphere about the molecule's centre that
    // holds its atoms; the screen frames it. A change of it lays the screen
    // out anew.
    float modelRadius() const { return radius_; }

private:
    void tapAtom(int atom);
    void tapBond(int bond);
    void tapEmpty();
    // The refusal when `atom` would carry `extra` more bond orders, or none.
    std::optional<std::string> overValence(int atom, int extra, const char* what) const;  // what: a message id
    void refuse(int atom, std::string message);
    // After every change: centre the atoms, rebuild their objects, recognise, describe.
    void changed();
    void rebuildObjects();
    void describe();
    std::string shapeText() const;
    std::string feedbackText() const;
    void markPalette();
    const MaterialPtr& material(const std::string& name, Color color, bool transparent = false);
    BuilderSession& session() const { return engine().runState<BuilderSession>(); }
    void show(const BuildState& state);
    std::string defaultFileName() const;
    void writeFile(bool replace);
    std::string formulaLine() const;

    Molecule molecule_;
    std::string element_ = "C";
    int selected_ = -1;
    std::string notice_;  // a refusal or the result of the last action, until the next change
    int marked_ = -1;     // the atom the refusal is about
    std::optional<KnownMolecule> known_;
    std::vector<Ref<Object>> atomObjects_, bondObjects_, lonePairLobes_, chargeMarks_;
    Ref<Object> chargeLabels_;  // the AtomLabels that keep the charges on their atoms
    bool showLonePairs_ = false;
    std::map<std::string, MaterialPtr> materials_;
    float radius_ = 0.0f;
};

}  // namespace atomscope
