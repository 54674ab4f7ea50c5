#include "viewing/molecule_file_viewer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "appdata/display_settings.h"
#include "appdata/messages.h"
#include "appdata/number_text.h"
#include "content/biomolecule_parts.h"
#include "content/cif_files.h"
#include "content/electron_domains.h"
#include "content/lone_pair_model.h"
#include "crystal/cell_outline.h"
#include "navigation/open_parts.h"
#include "viewing/atom_labels.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "viewing/gestures.h"

namespace atomscope {

namespace {

// A crystal's formula unit: the cell's contents divided by the formula
// units the file gives, else by their greatest common divisor.
Molecule formulaUnit(const Molecule& crystal, int& units) {
    std::vector<std::pair<std::string, int>> counts;
    for (const MoleculeAtom& a : crystal.atoms) {
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == a.element; });
        if (it == counts.end()) counts.emplace_back(a.element, 1);
        else ++it->second;
    }
    units = crystal.cell ? crystal.cell->formulaUnits : 0;
    const bool divides = units > 0 && std::all_of(counts.begin(), counts.end(), [&](const auto& c) { return c.second % units == 0; });
    if (!divides) {
        units = 0;
        for (const auto& c : counts) units = std::gcd(units, c.second);
    }
    Molecule unit;
    for (const auto& [element, n] : counts)
        for (int k = 0; k < n / units; ++k) unit.atoms.push_back({element});
    return unit;
}

// The cell's contents and shape: "4 Na, 4 Cl per cell (4 × NaCl) ·
// a = b = c = 5.64 Å, α = β = γ = 90° · F m -3 m".
std::string cellFacts(const Molecule& crystal, const Molecule& unit, int units) {
    const MoleculeCell& c = *crystal.cell;
    std::vector<std::pair<std::string, int>> counts;
    for (const MoleculeAtom& a : crystal.atoms) {
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& k) { return k.first == a.element; });
        if (it == counts.end()) counts.emplace_back(a.element, 1);
        else ++it->second;
    }
    std::string each;
    for (const auto& [element, n] : counts) {
        if (!each.empty()) each += ", ";
        each += integerText(n) + " " + element;
    }
    std::string text = tr("formats.cell.contents", {{"counts", each}, {"units", integerText(units)}, {"formula", formulaText(unit)}});
    // Equal edges or angles are written once: "a = b = c = 5.64 Å".
    const auto equalParts = [](const float (&v)[3], const char* const (&names)[3], const auto& write) {
        const std::string values[3] = {write(v[0]), write(v[1]), write(v[2])};
        std::string out;
        if (values[0] == values[1] && values[1] == values[2])
            return std::string(names[0]) + " = " + names[1] + " = " + names[2] + " = " + values[0];
        for (int k = 0; k < 3; ++k) out += std::string(k ? ", " : "") + names[k] + " = " + values[k];
        return out;
    };
    const char* const axes[3] = {"a", "b", "c"};
    const char* const angles[3] = {"\xCE\xB1", "\xCE\xB2", "\xCE\xB3"};
    const std::string dot = " \xC2\xB7 ";
    text += dot + equalParts(c.lengths, axes, [](float v) { return quantityText(fixedText(v, 2), "\xC3\x85"); }) + ", " +
            equalParts(c.angles, angles, [](float v) { return fixedText(v, v == std::round(v) ? 0 : 1) + "\xC2\xB0"; });
    return text + dot + (!c.spaceGroup.empty() ? c.spaceGroup : tr(c.operationsListed ? "formats.cell.operations_listed" : "formats.cell.no_symmetry"));
}

}  // namespace

void MoleculeFileViewer::start() {
    // The safe palette names its colours by the symbols on the atoms.
    if (symbols && engine().runState<DisplaySettings>().colourBlindSafe) symbols->setOn(true);
    if (OpenParts* parts = OpenParts::find(screen())) openParts_ = *parts;  // once: frames search nothing by name
    const auto& opened = engine().runState<OpenedMoleculeFile>();
    if (!opened.file) {
        if (heading) heading->setText(tr("ui.file.heading"));
        if (formula) formula->setText("");
        // What the student can do here: a phone has no window to drop on.
        if (details)
            details->setText(tr(input().touchSupported() ? "ui.file.tap_open" : "ui.file.drop_here",
                                {{"formats", readableFormats()}}));
        showControls(false, false);
        return;
    }
    const int frame = opened.frame;
    showRecord(opened.record);
    if (hasFrames()) showFrame(frame);
}

bool MoleculeFileViewer::hasRecords() const {
    const auto& opened = engine().runState<OpenedMoleculeFile>();
    return opened.file && opened.file->recordCount() > 1;
}

bool MoleculeFileViewer::hasFrames() const {
    const auto& opened = engine().runState<OpenedMoleculeFile>();
    return opened.file && opened.file->frameCount() > 1;
}

void MoleculeFileViewer::update() {
    // Before a file is open there is nothing to turn or zoom.
    if (!current) return;
    if (playing_) {
        untilNextFrame_ -= engine().deltaTime();
        if (untilNextFrame_ <= 0.0f) {
            untilNextFrame_ = std::max(untilNextFrame_ + 1.0f / kFramesPerSecond, 0.0f);
            const auto& opened = engine().runState<OpenedMoleculeFile>();
            showFrame((opened.frame + 1) % std::max(1, opened.file->frameCount()));  // round again after the last
        } else {
            screen().markChanged(false);  // playing keeps the loop awake between two frames
        }
    }
    // A panel open over the model (the file browser, whose rows the wheel
    // scrolls) takes the pointer and the wheel for itself.
    if (!openParts_ || !openParts_->anyOpen())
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
            pressedAtom_ = std::min(hitAtomIndex(*hit, current.get()), static_cast<int>(molecule_.atoms.size()) - 1);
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
    std::string text = molecule_.atoms.empty() ? "" : tr("files.viewer.tap_atom");
    if (chosen_ >= 0 && chosen_ < static_cast<int>(molecule_.atoms.size())) {
        const MoleculeAtom& a = molecule_.atoms[static_cast<std::size_t>(chosen_)];
        const ElectronDomains d = electronDomains(molecule_, chosen_);
        const auto s = atomShape(molecule_, chosen_);
        text = tr("ui.builder.shape_of",
                  {{"atom", a.element + integerText(chosen_ + 1) + chargeText(a.charge)},
                   {"shape", s                  ? shapeLine(molecule_, *s)
                             : d.bonded() == 1 ? tr("ui.builder.one_bond")
                             : d.bonded() == 0 ? tr("ui.builder.lone_atom")
                                               : tr("files.viewer.no_vsepr_shape")}});
    }
    if (text == shape->text()) return;
    shape->setText(text);
    // A line of another length may take another height under the hint.
    screen().layout();
}

void MoleculeFileViewer::say(const std::string& text) {
    if (!message || text == message->text()) return;
    message->setText(text);
    screen().layout();
}

void MoleculeFileViewer::showRecord(int index) {
    auto& opened = engine().runState<OpenedMoleculeFile>();
    if (!opened.file) return;
    const MoleculeFile& file = *opened.file;
    index = std::clamp(index, 0, file.recordCount() - 1);
    try {
        Molecule m = file.record(index);
        crystal_ = m.cell ? m : Molecule{};
        molecule_ = m.cell ? crystalBlock(m, crystalCellsAllowed(m, cells_)) : std::move(m);
        opened.record = index;
    } catch (const MolfileError& e) {
        // The record on screen stays; the message says why the other did not open.
        say(e.message.text());
        setQuietly(recordSlider.getOrNull(), static_cast<float>(opened.record + 1));
        if (recordField) recordField->setText(std::to_string(opened.record + 1));
        return;
    }
    int implicitH = 0;
    for (int i = 0; i < static_cast<int>(molecule_.atoms.size()); ++i) implicitH += implicitHydrogens(molecule_, i);
    if (heading) heading->setText(molecule_.title);
    // A protein's formula line is the polymer's; its waters, ions and ligands head the details.
    const FormulaParts parts = formulaParts(molecule_);
    if (formula) formula->setText(parts.formula);
    if (cellsDropdown) cellsDropdown->object().setShown(crystal_.cell.has_value());
    if (crystal_.cell) {
        int units = 0;
        const Molecule unit = formulaUnit(crystal_, units);
        if (formula) formula->setText(formulaText(unit));
        if (details)
            details->setText(cellFacts(crystal_, unit, units));
    } else if (details) {
        std::string text = parts.others.empty() ? "" : parts.others + " \xC2\xB7 ";
        text += trCount("files.viewer.atoms", static_cast<long>(molecule_.atoms.size()) + implicitH);
        if (implicitH > 0) text.append(" ").append(trCount("files.viewer.hydrogens_not_drawn", implicitH));
        // Protein files mostly leave their hydrogens out: the formula has none.
        const auto has = [&](const char* element) {
            return std::any_of(molecule_.atoms.begin(), molecule_.atoms.end(),
                               [&](const MoleculeAtom& a) { return a.element == element; });
        };
        if ((file.format() == MoleculeFormat::Pdb || file.format() == MoleculeFormat::Mmcif) && has("C") && !has("H"))
            text.append(" ").append(tr("files.viewer.no_hydrogens"));
        text.append(" \xC2\xB7 ").append(trCount("files.viewer.bonds", static_cast<long>(molecule_.bonds.size())));
        if (file.recordCount() > 1)
            text.append(" \xC2\xB7 ").append(tr("files.viewer.record_of", {{"index", integerText(index + 1)}, {"count", integerText(file.recordCount())}}));
        details->setText(text);
    }
    say(recordNotes(file));
    allowLabels(static_cast<int>(molecule_.atoms.size()) <= kMaxLabelledAtoms);
    showControls(file.recordCount() > 1, file.frameCount() > 1);
    setQuietly(recordSlider.getOrNull(), static_cast<float>(index + 1));
    if (recordField) recordField->setText(std::to_string(index + 1));
    opened.frame = 0;
    if (file.frameCount() > 1) showFrameCounter();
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
    if (molecule_.cell) {
        // The edges of every cell, placed as the model places its atoms:
        // in the world's frame about the atoms' centroid.
        Vec3 centroid(0.0f);
        for (const MoleculeAtom& a : molecule_.atoms) centroid += moleculeToWorld(a.position);
        centroid /= static_cast<float>(molecule_.atoms.size());
        const MoleculeCell& c = *molecule_.cell;
        const MaterialPtr edge = cellEdgeMaterial();
        for (int i = 0; i < cells_; ++i)
            for (int j = 0; j < cells_; ++j)
                for (int k = 0; k < cells_; ++k) {
                    const Vec3 corner = static_cast<float>(i) * c.a + static_cast<float>(j) * c.b + static_cast<float>(k) * c.c;
                    addCellEdges(screen(), model, moleculeToWorld(corner) - centroid, moleculeToWorld(c.a),
                                 moleculeToWorld(c.b), moleculeToWorld(c.c), edge);
                }
    }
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
    if (!current) return;
    if (!chargeMarks_) {
        Object& holder = screen().create("ChargeMarks");
        holder.add<AtomLabels>().cam = cam;
        chargeMarks_ = holder;
    }
    AtomLabels& labels = chargeMarks_->get<AtomLabels>();
    labels.pairs.clear();
    // A crystal's atoms have contacts, not the bonds that lone pairs sit
    // between, and a mark on every ion of a block would hide the lattice:
    // its formula says the charges.
    if (molecule_.cell) return;
    if (static_cast<int>(molecule_.atoms.size()) <= kMaxLabelledAtoms) {
        lobes_ = addLonePairLobes(screen(), current.get(), molecule_);
        for (const Ref<Object>& lobe : lobes_) lobe->setShown(lonePairs && lonePairs->on());
    }
    // On every atom that carries one, or on none: a few marks would pass for all.
    if (chargedAtoms() <= kMaxLabelledAtoms) addChargeMarks(labels, molecule_, current.get());
    for (const AtomLabels::Pair& p : labels.pairs) charges_.push_back(p.label);
}

void MoleculeFileViewer::onLonePairs() {
    for (const Ref<Object>& lobe : lobes_)
        if (Object* o = lobe.getOrNull()) o->setShown(lonePairs && lonePairs->on());
}

void MoleculeFileViewer::onCellsChange() {
    if (!cellsDropdown) return;
    const int wanted = cellsDropdown->index() + 1;
    cells_ = crystalCellsAllowed(crystal_, wanted);
    const auto& opened = engine().runState<OpenedMoleculeFile>();
    if (opened.file && crystal_.cell) showRecord(opened.record);
    if (cells_ < wanted) {
        cellsDropdown->setIndex(cells_ - 1);
        say(tr("formats.cell.too_many", {{"count", integerText(kMaxAtoms)}}));
    }
}

std::string MoleculeFileViewer::recordNotes(const MoleculeFile& file) const {
    std::string text = file.note();
    const auto add = [&text](const std::string& line) { text += (text.empty() ? "" : "\n") + line; };
    // A molfile drawn in the plane (every z 0) is a drawing, not a shape in space.
    const bool mdl = file.format() == MoleculeFormat::Mdl;
    if (mdl && molecule_.atoms.size() >= 3 &&
        std::all_of(molecule_.atoms.begin(), molecule_.atoms.end(), [](const MoleculeAtom& a) { return a.position.z == 0.0f; }))
        add(tr("files.viewer.flat_drawing"));
    const int atoms = static_cast<int>(molecule_.atoms.size());
    if (atoms > kMaxLabelledAtoms)
        add(tr("files.viewer.too_many_for_labels",
               {{"most", integerText(kMaxLabelledAtoms)}, {"count", integerText(atoms)}}));
    if (const int charged = chargedAtoms(); charged > kMaxLabelledAtoms && !molecule_.cell)
        add(tr("files.viewer.too_many_charges", {{"most", integerText(kMaxLabelledAtoms)}, {"count", integerText(charged)}}));
    return text;
}

int MoleculeFileViewer::chargedAtoms() const {
    return static_cast<int>(std::count_if(molecule_.atoms.begin(), molecule_.atoms.end(), [](const MoleculeAtom& a) { return a.charge != 0; }));
}

void MoleculeFileViewer::allowLabels(bool allowed) {
    // Off and greyed where they would draw nothing, so none looks on.
    for (Toggle* t : {symbols.getOrNull(), numbers.getOrNull(), lonePairs.getOrNull()}) {
        if (!t) continue;
        if (!allowed) t->setOn(false);
        t->setEnabled(allowed);
    }
}

void MoleculeFileViewer::showControls(bool records, bool frames) {
    const auto objectOf = [](auto& ref) { return ref ? &ref->object() : nullptr; };
    for (Object* o : {previousButton.getOrNull(), nextButton.getOrNull(), objectOf(recordSlider), objectOf(recordField)})
        if (o) o->setShown(records);
    for (Object* o : {objectOf(frameSlider), objectOf(playButton), objectOf(frameCounter)})
        if (o) o->setShown(frames);
}

void MoleculeFileViewer::showFrame(int index) {
    auto& opened = engine().runState<OpenedMoleculeFile>();
    if (!opened.file || opened.file->frameCount() <= 1) return;
    index = std::clamp(index, 0, opened.file->frameCount() - 1);
    opened.file->poseFrame(molecule_, index);
    opened.frame = index;
    showFrameCounter();
    rebuildModel();
    if (!playing_ && chosen_ >= 0) describeShape();  // the angles of this frame
}

void MoleculeFileViewer::showFrameCounter() {
    const auto& opened = engine().runState<OpenedMoleculeFile>();
    if (!opened.file) return;
    setQuietly(frameSlider.getOrNull(), static_cast<float>(opened.frame + 1));
    if (frameCounter)
        frameCounter->setText(tr(opened.file->format() == MoleculeFormat::Pdb ? "files.frames.model_of" : "files.frames.frame_of",
                                 {{"index", std::to_string(opened.frame + 1)},
                                  {"count", std::to_string(opened.file->frameCount())}}));
}

void MoleculeFileViewer::setQuietly(Slider* slider, float value) {
    if (!slider) return;
    settingSlider_ = true;
    slider->setValue(value);
    settingSlider_ = false;
}

void MoleculeFileViewer::play() {
    playing_ = !playing_ && hasFrames();
    untilNextFrame_ = 1.0f / kFramesPerSecond;
    if (playButton) playButton->text = tr(playing_ ? "files.frames.pause" : "files.frames.play");
    if (!playing_ && chosen_ >= 0) describeShape();
}

void MoleculeFileViewer::scrubFrames() {
    if (settingSlider_ || !frameSlider) return;
    playing_ = false;
    if (playButton) playButton->text = tr("files.frames.play");
    showFrame(static_cast<int>(std::lround(frameSlider->value())) - 1);
}

void MoleculeFileViewer::scrubRecords() {
    if (settingSlider_ || !recordSlider) return;
    showRecord(static_cast<int>(std::lround(recordSlider->value())) - 1);
}

void MoleculeFileViewer::goToRecord() {
    const auto& opened = engine().runState<OpenedMoleculeFile>();
    if (!opened.file || !recordField) return;
    const std::string& typed = recordField->text();
    const int count = opened.file->recordCount();
    int number = 0;
    const char* begin = typed.data() + typed.find_first_not_of(' ') % (typed.size() + 1);
    const char* end = typed.data() + typed.size();
    while (end > begin && end[-1] == ' ') --end;
    const auto [stop, error] = std::from_chars(begin, end, number);
    if (begin == end || error != std::errc() || stop != end || number < 1 || number > count) {
        say(tr("files.records.type_number", {{"count", integerText(count)}}));
        recordField->setText(std::to_string(opened.record + 1));
        return;
    }
    showRecord(number - 1);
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
    if (static_cast<int>(molecule_.atoms.size()) > kMaxLabelledAtoms) return;  // the toggles are off then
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
