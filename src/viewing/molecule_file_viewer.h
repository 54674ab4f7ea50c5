#pragma once
// The viewer of a molecule file of the user's ("MyMolecule"): the current
// record of the file as a model in one of three styles, its title, formula
// and counts, an SDF file's records stepped through, scrubbed on a slider or
// reached by their number, an XYZ file's frames and a PDB file's models
// played as an animation (paused, or scrubbed on a slider), and labels on the
// atoms (element symbols or atom numbers), formal charges on their atoms,
// the lone pairs on a toggle and the shape of a tapped atom. A crystal (a
// CIF file) shows as a block of its unit cells, as many as chosen, with the
// cells' edges and the contacts between atoms. Turned and zoomed as every
// viewer.
#include <memory>
#include <string>
#include <vector>

#include "content/molecule_files.h"
#include "content/molecule_model.h"
#include "navigation/open_parts.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/widgets.h"

namespace atomscope {

// The file the user opened last; it lives for the whole run, so that the
// screen shows it again when the user comes back.
struct OpenedMoleculeFile {
    std::shared_ptr<const MoleculeFile> file;
    int record = 0;
    int frame = 0;
};

class MoleculeFileViewer : public Component {
public:
    enum class Style { BallAndStick, SpaceFilling, Sticks };
    // Atom labels and lone pairs are drawn for molecules up to this size; for
    // larger ones their toggles are off and greyed, and the message says why
    // (their models have an object an atom to put them on). Charges are
    // marked on models of any size, for up to this many charged atoms.
    static constexpr int kMaxLabelledAtoms = 300;
    static_assert(kMaxLabelledAtoms <= kMaxAtomObjects);

    Ref<Camera> cam;
    Ref<Object> current;  // the model shown, rebuilt on every change
    float rotationSpeed = 0.0f;
    float zoomSpeed = 0.0f;
    Ref<Label> heading, formula, details, message;
    Ref<Object> previousButton, nextButton;
    Ref<Slider> recordSlider;    // 1 to the number of records
    Ref<TextField> recordField;  // a record's number, typed
    Ref<Slider> frameSlider;     // 1 to the number of frames
    Ref<Button> playButton;      // "Play" / "Pause"
    Ref<Label> frameCounter;     // "frame 3 of 50", "model 2 of 20"
    // Frames shown a second while playing.
    static constexpr float kFramesPerSecond = 10.0f;
    Ref<Dropdown> cellsDropdown;  // a crystal's cells along each edge: entry + 1
    Ref<Toggle> symbols, numbers;
    Ref<Toggle> lonePairs;  // draws the lone pairs where the electron-domain model puts them
    Ref<Label> shape;       // the shape of the atom last tapped
    std::vector<Ref<Toggle>> styleButtons;  // in the order of Style; the shown one is on

    // Shows the run's opened file (or says how to open one).
    void start() override;
    void update() override;

    void onCellsChange();
    void nextRecord();
    void previousRecord();
    void scrubRecords();  // the record slider moved
    void goToRecord();    // a number was typed into the record field
    void play();          // play the frames, or pause while they play
    void scrubFrames();   // the frame slider moved
    bool hasRecords() const;  // more than one record to step through
    bool hasFrames() const;   // more than one frame to play
    bool playing() const { return playing_; }
    bool isCrystal() const { return crystal_.cell.has_value(); }
    void showBallAndStick() { setStyle(Style::BallAndStick); }
    void showSpaceFilling() { setStyle(Style::SpaceFilling); }
    void showSticks() { setStyle(Style::Sticks); }
    // Bound to the two label toggles: at most one of them is on.
    void onSymbols();
    void onNumbers();
    void onLonePairs();

    Style style() const { return style_; }

private:
    void setStyle(Style style);
    void showRecord(int index);
    void showFrame(int index);
    void showFrameCounter();
    // What the message line says of the record shown: the file's note, a
    // flat drawing, labels that a molecule this big does without.
    std::string recordNotes(const MoleculeFile& file) const;
    int chargedAtoms() const;  // of the record shown
    // The label and lone-pair toggles: usable, or off and greyed.
    void allowLabels(bool allowed);
    // The rows of records and of frames, shown only where there is more than one.
    void showControls(bool records, bool frames);
    void setQuietly(Slider* slider, float value);
    void rebuildModel();
    void rebuildLabels();
    void placeLabels();
    void rebuildMarks();
    // A press and release on an atom without a drag chooses it for the shape line.
    void followTaps();
    void describeShape();
    // The message line under the facts; the screen is laid out anew for a
    // text of another length, which may take more or fewer lines.
    void say(const std::string& text);

    Molecule molecule_;  // what is shown: the record, or a crystal's block of cells
    Molecule crystal_;   // a crystal's cell contents (no cell: not a crystal)
    int cells_ = 1;
    Quat turn_{1.0f, 0.0f, 0.0f, 0.0f};
    bool turned_ = false;
    Style style_ = Style::BallAndStick;
    std::vector<Ref<Object>> labels_;
    std::vector<Ref<Object>> lobes_, charges_;
    Ref<Object> chargeMarks_;  // the AtomLabels that keep the charges on their atoms
    int chosen_ = -1;          // the atom of the shape line
    bool pressing_ = false, dragged_ = false;
    Vec2 pressAt_{0.0f};
    int pressedAtom_ = -1;
    Ref<OpenParts> openParts_;  // the screen's panels over the model
    bool playing_ = false;
    float untilNextFrame_ = 0.0f;  // seconds, while playing
    bool settingSlider_ = false;
};

}  // namespace atomscope
