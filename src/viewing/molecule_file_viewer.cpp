#include "viewing/molecule_file_viewer.h"

#include <algorithm>
#include <cmath>

#include "appdata/display_settings.h"
#include "content/electron_domains.h"
#include "content/lone_pair_model.h"
#include "viewing/atom_labels.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "viewing/gestures.h"

namespace atomscope {

namespace {

std::string plural(std::size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

void MoleculeFileViewer::start() {
    // The safe palette names its colours by the symbols on the atoms.
    if (symbols && engine().runState<DisplaySettings>().colourBlindSafe) symbols->setOn(true);
    const auto& opened = engine().runState<OpenedMoleculeFile>();
    if (!opened.file) {
        if (heading) heading->setText("Your own molecule");
        if (formula) formula->setText("");
        // What the student can do here: a phone has no window to drop on.
        if (details)
            details->setText(input().touchSupported()
                                 ? "Tap Open\xE2\x80\xA6 to choose a molecule file (MOL, SDF, XYZ or PDB)"
                                 : "Drop a molecule file (MOL, SDF, XYZ or PDB) here, or click Open\xE2\x80\xA6");
        if (previousButton) previousButton->setShown(false);
        if (nextButton) nextButton->setShown(false);
        return;
    }
    showRecord(opened.record);
}

void MoleculeFileViewer::update() {
    // Before a file is open there is nothing to turn or zoom.
    if (!current) return;
    atomscope::handleGestures(GestureForm::Standard, input(), {cam, current, rotationSpeed, zoomSpeed});
    turn_ = current->rotation();
    turned_ = true;
    placeLabels();
    followTaps();
}

void MoleculeFileViewer::followTaps() {
    constexpr float kTapSlopPixels = 12.0f;  // farther than this from the press, the pointer drags
    const Input& in = input();
    if (in.pointerDown() && !engine().pointerOverWidget()) {
        pressing_ = true;
        dragged_ = false;
        pressAt_ = in.pointerPosition();
        pressedAtom_ = -1;
        if (const auto hit = screen().raycast(screen().rayThrough(pressAt_)); hit && current)
            if (const Object* atom = hitAtom(*hit); atom && atom->parent() == current.getOrNull())
                pressedAtom_ = std::min(atomIndex(*atom), static_cast<int>(molecule_.atoms.size()) - 1);
        return;
    }
    if (!pressing_) return;
    if (in.touchCount() > 1 || glm::length(in.pointerPosition() - pressAt_) > kTapSlopPixels) dragged_ = true;
    if (in.pointerHeld()) return;
    pressing_ = false;
    if (dragged_ || pressedAtom_ < 0) return;
    chosen_ = pressedAtom_;
    describeShape();
}

void MoleculeFileViewer::describeShape() {
    if (!shape) return;
    std::string text = molecule_.atoms.empty() ? "" : "Tap an atom to see its shape";
    if (chosen_ >= 0 && chosen_ < static_cast<int>(molecule_.atoms.size())) {
        const MoleculeAtom& a = molecule_.atoms[static_cast<std::size_t>(chosen_)];
        text = "Shape of " + a.element + std::to_string(chosen_ + 1) + chargeText(a.charge) + ": ";
        const ElectronDomains d = electronDomains(molecule_, chosen_);
        if (const auto s = atomShape(molecule_, chosen_)) text += shapeLine(molecule_, *s);
        else text += d.bonded() == 1 ? "one bond, no angle" : d.bonded() == 0 ? "a lone atom" : "no shape that VSEPR describes";
    }
    if (text == shape->text()) return;
    shape->setText(text);
    // A line of another length may take another height under the hint.
    screen().layout();
}

void MoleculeFileViewer::showRecord(int index) {
    auto& opened = engine().runState<OpenedMoleculeFile>();
    if (!opened.file) return;
    const MoleculeFile& file = *opened.file;
    index = std::clamp(index, 0, file.recordCount() - 1);
    try {
        Molecule m = file.record(index);
        molecule_ = std::move(m);
        opened.record = index;
        if (message) message->setText(file.note());
    } catch (const MolfileError& e) {
        // The record on screen stays; the message says why the other did not open.
        if (message) message->setText(e.what());
        return;
    }
    int implicitH = 0;
    for (int i = 0; i < static_cast<int>(molecule_.atoms.size()); ++i) implicitH += implicitHydrogens(molecule_, i);
    if (heading) heading->setText(molecule_.title);
    if (formula) formula->setText(formulaText(molecule_));
    if (details) {
        std::string text = plural(molecule_.atoms.size() + static_cast<std::size_t>(implicitH), "atom");
        if (implicitH > 0) text += " (" + plural(static_cast<std::size_t>(implicitH), "hydrogen") + " not drawn)";
        // Protein files mostly leave their hydrogens out: the formula has none.
        const auto has = [&](const char* element) {
            return std::any_of(molecule_.atoms.begin(), molecule_.atoms.end(),
                               [&](const MoleculeAtom& a) { return a.element == element; });
        };
        if (file.format() == MoleculeFormat::Pdb && has("C") && !has("H")) text += " (hydrogens not in the file)";
        text += " \xC2\xB7 " + plural(molecule_.bonds.size(), "bond");
        if (file.recordCount() > 1)
            text += " \xC2\xB7 record " + std::to_string(index + 1) + " of " + std::to_string(file.recordCount());
        details->setText(text);
    }
    if (previousButton) previousButton->setShown(file.recordCount() > 1);
    if (nextButton) nextButton->setShown(file.recordCount() > 1);
    turned_ = false;
    chosen_ = -1;
    rebuildModel();
    describeShape();
}

void MoleculeFileViewer::rebuildModel() {
    Object* parent = nullptr;
    if (current) {
        parent = current->parent();
        screen().destroy(*current);
    }
    const ModelStyle look = style_ == Style::SpaceFilling ? ModelStyle::spaceFilling()
                            : style_ == Style::Sticks     ? ModelStyle::thinSticks()
                                                          : ModelStyle::ballAndStick();
    Object& model = buildMoleculeModel(screen(), molecule_, "Molecule", parent, look);
    model.setLocalRotation(turned_ ? turn_ : viewingRotation(model));
    current = model;
    rebuildMarks();
    // Frame the whole record: the screen's layout fits the model into the
    // area its widgets leave free.
    if (cam && !turned_) screen().layout();
    rebuildLabels();
}

void MoleculeFileViewer::rebuildMarks() {
    for (std::vector<Ref<Object>>* marks : {&lobes_, &charges_})
        for (Ref<Object>& o : *marks)
            if (Object* alive = o.getOrNull()) screen().destroy(*alive);
    lobes_.clear();
    charges_.clear();
    if (!current || static_cast<int>(molecule_.atoms.size()) > kMaxLabelledAtoms) return;
    lobes_ = addLonePairLobes(screen(), current.get(), molecule_);
    for (const Ref<Object>& lobe : lobes_) lobe->setShown(lonePairs && lonePairs->on());
    if (!chargeMarks_) {
        Object& holder = screen().create("ChargeMarks");
        holder.add<AtomLabels>().cam = cam;
        chargeMarks_ = holder;
    }
    AtomLabels& labels = chargeMarks_->get<AtomLabels>();
    labels.pairs.clear();
    addChargeMarks(labels, molecule_, current.get());
    for (const AtomLabels::Pair& p : labels.pairs) charges_.push_back(p.label);
}

void MoleculeFileViewer::onLonePairs() {
    for (const Ref<Object>& lobe : lobes_)
        if (Object* o = lobe.getOrNull()) o->setShown(lonePairs && lonePairs->on());
}

void MoleculeFileViewer::nextRecord() {
    const auto& opened = engine().runState<OpenedMoleculeFile>();
    if (opened.file && opened.record + 1 < opened.file->recordCount()) showRecord(opened.record + 1);
}

void MoleculeFileViewer::previousRecord() {
    const auto& opened = engine().runState<OpenedMoleculeFile>();
    if (opened.file && opened.record > 0) showRecord(opened.record - 1);
}

void MoleculeFileViewer::setStyle(Style style) {
    // The toggles act as one choice: the shown style's is on, also after a
    // press on the one already on.
    for (std::size_t i = 0; i < styleButtons.size(); ++i)
        if (styleButtons[i]) styleButtons[i]->setOn(i == static_cast<std::size_t>(style));
    if (style == style_ || !engine().runState<OpenedMoleculeFile>().file) {
        style_ = style;
        return;
    }
    style_ = style;
    rebuildModel();
}

void MoleculeFileViewer::onSymbols() {
    if (symbols && symbols->on() && numbers) numbers->setOn(false);
    rebuildLabels();
}

void MoleculeFileViewer::onNumbers() {
    if (numbers && numbers->on() && symbols) symbols->setOn(false);
    rebuildLabels();
}

void MoleculeFileViewer::rebuildLabels() {
    for (auto& l : labels_)
        if (l) screen().destroy(*l);
    labels_.clear();
    const bool bySymbol = symbols && symbols->on(), byNumber = numbers && numbers->on();
    if ((!bySymbol && !byNumber) || !current) return;
    if (static_cast<int>(molecule_.atoms.size()) > kMaxLabelledAtoms) {
        if (message)
            message->setText("Labels are drawn for molecules of up to " + std::to_string(kMaxLabelledAtoms) + " atoms");
        return;
    }
    for (std::size_t i = 0; i < molecule_.atoms.size(); ++i) {
        Object& o = screen().create("atom label");
        auto& l = o.add<Label>(bySymbol ? molecule_.atoms[i].element : std::to_string(i + 1));
        l.size = Vec2(44, 24) * screen().dp();
        l.fontSize = 16;
        l.align = Align::Center;
        l.textColor = {1, 1, 1, 1};
        l.background = {0.05f, 0.07f, 0.10f, 0.55f};
        labels_.push_back(Ref<Object>(o));
    }
    placeLabels();
}

void MoleculeFileViewer::placeLabels() {
    if (labels_.empty() || !current || !cam) return;
    const auto& parts = current->children();
    for (std::size_t i = 0; i < labels_.size() && i < parts.size(); ++i) {
        if (!labels_[i]) continue;
        const auto px = cam->worldToScreen(parts[i]->position());
        labels_[i]->setShown(px.has_value());
        if (px) labels_[i]->setPosition({px->x, px->y, 0});
    }
}

}  // namespace atomscope
