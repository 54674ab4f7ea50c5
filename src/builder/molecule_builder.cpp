/*
 * Lets the user build a molecule by tapping atoms, bonds and empty space, and saves it or opens it
 * in a viewer. Taps and buttons edit molecule_ and end in changed(), which centres it, looks it up
 * among known molecules, records it for undo, rebuilds the 3D objects and refreshes the texts.
 * Refused actions skip the recording and go through refuse(), which marks the atom. A message in
 * notice_ takes precedence over the computed feedback, so each action clears or sets it before
 * describe() runs. The history, chosen element and last saved file live in the session, outside
 * this object.
 */
#include "builder/molecule_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <glm/gtx/quaternion.hpp>


#include "appdata/messages.h"
#include "appdata/number_text.h"
#include "content/electron_domains.h"
#include "content/element_names.h"
#include "content/element_properties.h"
#include "content/lone_pair_model.h"
#include "content/element_style.h"
#include "content/fragments.h"
#include "content/molecule_model.h"
#include "content/molecule_names.h"
#include "content/molfile_writer.h"
#include "content/table_position.h"
#include "content/valence.h"
#include "content/vsepr.h"
#include "viewing/atom_labels.h"
#include "platform/engine.h"
#include "platform/renderer.h"
#include "platform/user_files.h"

namespace atomscope {

namespace {

constexpr Color kStub{0.80f, 0.82f, 0.88f, 1.0f};
constexpr float kBondPickRadius = 0.22f;  // ångström: thicker than the sticks, so a finger finds them
constexpr float kStubLength = 0.38f;

// Atoms are counted from 1 for the reader: index 0 of a carbon gives "C1".
std::string atomName(const Molecule& m, int atom) {
    return m.atoms[static_cast<std::size_t>(atom)].element + std::to_string(atom + 1);
}

// "carbon", "nitrogen with a charge of +1".
std::string described(const MoleculeAtom& a) {
    // The sign is written by hand in front of the absolute value, so that a negative charge gets a
    // true minus sign and not the hyphen of std::to_string: -1 becomes "−1".
    const std::string name = elementInSentence(a.element);
    if (a.charge == 0) return name;
    return tr("ui.builder.charged",
              {{"element", name}, {"charge", std::string(a.charge > 0 ? "+" : "−") + std::to_string(std::abs(a.charge))}});
}

// "carbon forms 4 bonds", "sulphur forms at most 6 bonds".
std::string rule(const MoleculeAtom& a) {
    const int most = maxValence(a.element, a.charge);
    // An element with several usual valences gets the "at most" wording, since its largest valence
    // is then a limit and not the one number it forms.
    const bool several = usualValences(a.element, a.charge).size() > 1;
    return trCount(several ? "ui.builder.rule_most" : "ui.builder.rule", most, {{"element", described(a)}});
}

int openValences(const Molecule& m) {
    int open = 0;
    for (int i = 0; i < static_cast<int>(m.atoms.size()); ++i) open += electronDomains(m, i).open;
    return open;
}

// The most electron domains a centre of that period holds: no compound
// puts more than six round an atom of the third or fourth row (SF6, ClF5,
// BrF5) nor more than seven round one of the fifth (IF7, XeF6), so ClF7,
// BrF7 and XeF8 do not exist; the second row keeps its octet by valence.
int mostDomains(const std::string& element) {
    const ElementProperties* e = findElement(element);
    // An element that is not found counts as period 0 and so falls under the limit of six.
    const int period = e ? tablePosition(e->number).period : 0;
    return period <= 4 ? 6 : 7;
}

// A centre with more domains than its row holds, or -1.
int crowdedCentre(const Molecule& m) {
    for (int i = 0; i < static_cast<int>(m.atoms.size()); ++i)
        if (electronDomains(m, i).domains() > mostDomains(m.atoms[static_cast<std::size_t>(i)].element)) return i;
    return -1;
}

std::string numberWord(int n) {
    // The catalogue has words for 0 to 8; other numbers are written in digits.
    return n >= 0 && n <= 8 ? tr("ui.builder.number." + std::to_string(n)) : integerText(n);
}

// The name typed, as a file of the documents folder: ".mol" added where it is missing.
std::string molFileName(std::string name) {
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    const std::string ext = ".mol";
    if (name.size() < ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) name += ext;
    return name;
}

}  // namespace

// The molecule of the session: as the student left it, when they were here before.
void MoleculeBuilder::start() {
    element_ = session().element;
    const BuildState state = session().history.current();
    molecule_ = state.molecule;
    selected_ = state.selected;
    if (savePanel) savePanel->setShown(false);
    markPalette();
    // Draws the restored molecule. It also records it: on a first visit the empty molecule becomes
    // the first step, so Undo can lead back to it; on a return the molecule equals the current
    // step, and no step is added.
    changed();
}

void MoleculeBuilder::show(const BuildState& state) {
    molecule_ = state.molecule;
    selected_ = state.selected;
    marked_ = -1;
    // The recording inside changed() adds no step after an undo or redo: the history already
    // stands at this molecule, and centring it again shifts it by less than the comparison
    // tolerates.
    changed();
}

void MoleculeBuilder::undo() {
    notice_.clear();
    if (const auto state = session().history.undo()) show(*state);
    else describe();
}

void MoleculeBuilder::redo() {
    notice_.clear();
    if (const auto state = session().history.redo()) show(*state);
    else describe();
}

void MoleculeBuilder::clear() {
    if (molecule_.atoms.empty()) return;
    // An empty state is shown like any other and so recorded as a new step, which lets Undo bring
    // the molecule back. The notice is set afterwards, with a second describe(), because changed()
    // has already written the texts by then.
    show({});
    notice_ = tr("ui.builder.cleared");
    describe();
}

void MoleculeBuilder::update() {
    if (!model) return;
    // Acts on the press alone, and leaves a press on a widget to that widget, so that a button
    // lying over the model does not also edit the molecule behind it.
    if (!input().pointerDown() || engine().pointerOverWidget()) return;
    const std::optional<Hit> hit = screen().raycast(screen().rayThrough(input().pointerPosition()));
    const Object* tapped = hit ? hit->object.getOrNull() : nullptr;
    if (!tapped) return tapEmpty();
    // The index in atomObjects_ is the atom's index in the molecule, and likewise for bonds.
    // Returning straight from the loop matters: the tap rebuilds both lists, so the iteration must
    // not go on. A hit on something in neither list does nothing.
    for (std::size_t i = 0; i < atomObjects_.size(); ++i)
        if (atomObjects_[i].getOrNull() == tapped) return tapAtom(static_cast<int>(i));
    // A bond's capsule or one of its sticks.
    for (std::size_t i = 0; i < bondObjects_.size(); ++i)
        if (const Object* bond = bondObjects_[i].getOrNull(); bond && tapped->isSameOrDescendantOf(*bond))
            return tapBond(static_cast<int>(i));
}

void MoleculeBuilder::chooseElement(std::string symbol) {
    // Choosing the element already chosen clears the choice. With no element chosen, a tap on an
    // atom selects it without adding a neighbour.
    element_ = symbol == element_ ? std::string() : std::move(symbol);
    session().element = element_;
    markPalette();
}

void MoleculeBuilder::chooseFromList() {
    const int i = elementChoice->index();
    if (i < 0 || i >= static_cast<int>(choiceOrder.size())) return;
    // The comparison is needed because chooseElement() toggles: passing it the current element
    // would clear the choice instead of keeping it.
    if (choiceOrder[static_cast<std::size_t>(i)] != element_) chooseElement(choiceOrder[static_cast<std::size_t>(i)]);
}

void MoleculeBuilder::markPalette() {
    for (auto& [key, toggle] : palette)
        if (Toggle* t = toggle.getOrNull()) t->setOn(key == element_);
    if (Dropdown* d = elementChoice.getOrNull()) {
        // With an element that is not in the list, or none, the dropdown keeps the entry it shows.
        const auto at = std::find(choiceOrder.begin(), choiceOrder.end(), element_);
        if (at != choiceOrder.end()) d->setIndex(static_cast<int>(at - choiceOrder.begin()));
    }
}

void MoleculeBuilder::tapEmpty() {
    // Empty space takes an atom only while there is no molecule; later atoms are added by tapping
    // an existing one, so that each new atom starts out bonded.
    if (!molecule_.atoms.empty()) return;
    if (element_.empty()) {
        notice_ = tr("ui.builder.choose_element_here");
        return describe();
    }
    MoleculeAtom a;
    a.element = element_;
    molecule_.atoms.push_back(a);
    selected_ = 0;
    notice_.clear();
    marked_ = -1;
    changed();
}

// Returns the refusal text if `extra` more bond orders would exceed the atom's maximum, and
// nothing if they fit. A carbon with four single bonds and one extra gives 5 against a maximum of
// 4, and the text names that 5.
std::optional<std::string> MoleculeBuilder::overValence(int atom, int extra, const char* what) const {
    const MoleculeAtom& a = molecule_.atoms[static_cast<std::size_t>(atom)];
    const int would = electronDomains(molecule_, atom).bondOrders + extra;
    if (would <= maxValence(a.element, a.charge)) return std::nullopt;
    return tr("ui.builder.refused", {{"what", tr(what)}, {"rule", rule(a)}, {"count", integerText(would)}});
}

void MoleculeBuilder::refuse(int atom, std::string message) {
    notice_ = std::move(message);
    marked_ = atom;
    // The molecule itself has not changed here, so nothing is recorded; the objects are rebuilt
    // only to draw the warning halo round the marked atom.
    rebuildObjects();
    describe();
}

void MoleculeBuilder::tapAtom(int atom) {
    selected_ = atom;
    marked_ = -1;
    notice_.clear();
    if (element_.empty()) return changed();
    // The valence is checked before the size limit, so a full atom in a full molecule gets the
    // refusal about its bonds. Both checks come before addBondedAtom(), which then has room for
    // the atom.
    if (auto refusal = overValence(atom, 1, "ui.builder.what.new_bond")) return refuse(atom, *refusal);
    if (static_cast<int>(molecule_.atoms.size()) >= kMaxAtoms) {
        notice_ = tr("ui.builder.max_atoms", {{"count", integerText(kMaxAtoms)}});
        // The molecule stays the same, but the selection has moved, so the full update runs to
        // show it and to store it with the current step.
        return changed();
    }
    addBondedAtom(molecule_, atom, element_);
    changed();
}

void MoleculeBuilder::tapBond(int bond) {
    MoleculeBond& b = molecule_.bonds[static_cast<std::size_t>(bond)];
    // Cycles 1, 2, 3 and back to 1. The step from triple to single lowers the order and therefore
    // needs no valence check below.
    const int next = b.order % 3 + 1;
    static const char* const kinds[] = {"", "ui.builder.what.single", "ui.builder.what.double",
                                           "ui.builder.what.triple"};
    notice_.clear();
    marked_ = -1;
    // An order that would overload an end is passed over: the cycle goes
    // back to single, and the student learns why.
    if (next > b.order)
        for (int end : {b.from, b.to})
            if (auto refusal = overValence(end, next - b.order, kinds[next])) {
                // A refused single bond stays single and needs no new step. A refused double bond
                // drops to single: in ethene, going from 2 to 3 would give a carbon 5 bond orders,
                // so the bond becomes single, both ends are rearranged, and the change is recorded
                // before the refusal is shown.
                const bool changes = b.order != 1;
                b.order = 1;
                if (changes) {
                    arrangeAround(molecule_, b.from);
                    arrangeAround(molecule_, b.to);
                    changed();
                    *refusal += " " + tr("ui.builder.single_again");
                }
                return refuse(end, *refusal);
            }
    b.order = next;
    // A different bond order can change the geometry at both ends, so each is arranged anew before
    // the result is recorded.
    arrangeAround(molecule_, b.from);
    arrangeAround(molecule_, b.to);
    changed();
}

void MoleculeBuilder::deleteSelected() {
    notice_.clear();
    marked_ = -1;
    if (selected_ < 0 || selected_ >= static_cast<int>(molecule_.atoms.size())) {
        notice_ = tr("ui.builder.select_first");
        return describe();
    }
    const int gone = selected_;
    molecule_.atoms.erase(molecule_.atoms.begin() + gone);
    // The atom's own bonds must go before the others are renumbered. After the deletion of atom 2,
    // a bond 1–3 becomes 1–2; were the order reversed, that bond would look like one to the
    // deleted atom and be removed too.
    std::erase_if(molecule_.bonds, [gone](const MoleculeBond& b) { return b.from == gone || b.to == gone; });
    for (MoleculeBond& b : molecule_.bonds) {
        if (b.from > gone) --b.from;
        if (b.to > gone) --b.to;
    }
    // The old index now belongs to the next atom or to none, so the selection is dropped.
    selected_ = -1;
    changed();
}

void MoleculeBuilder::fillWithHydrogen() {
    notice_.clear();
    marked_ = -1;
    // The count is taken before the loop, so the hydrogens appended during it are not visited
    // themselves. The number of open valences is likewise read once per atom and counted down, one
    // for each hydrogen added.
    const int atoms = static_cast<int>(molecule_.atoms.size());
    for (int i = 0; i < atoms; ++i)
        for (int open = electronDomains(molecule_, i).open; open > 0; --open) {
            if (static_cast<int>(molecule_.atoms.size()) >= kMaxAtoms) {
                notice_ = tr("ui.builder.max_atoms", {{"count", integerText(kMaxAtoms)}});
                // Hydrogens added before the limit was reached stay, and together they form one
                // undo step.
                return changed();
            }
            addBondedAtom(molecule_, i, "H");
        }
    changed();
}

void MoleculeBuilder::tidy() {
    notice_.clear();
    marked_ = -1;
    tidyMolecule(molecule_);
    changed();
}

void MoleculeBuilder::cycleCharge() {
    notice_.clear();
    marked_ = -1;
    if (selected_ < 0) {
        notice_ = tr("ui.builder.select_first");
        return describe();
    }
    int& charge = molecule_.atoms[static_cast<std::size_t>(selected_)].charge;
    // The charge goes 0, +1, -1 and back to 0; any other value also returns to 0. The atom's
    // surroundings are then rearranged, since its charge enters into the valence rules.
    charge = charge == 0 ? 1 : charge == 1 ? -1 : 0;
    arrangeAround(molecule_, selected_);
    changed();
}

void MoleculeBuilder::openSaved() {
    if (session().saved) engine().openFile(*session().saved);
}

void MoleculeBuilder::openInViewer() {
    // Only an exact match has a viewer to go to; a stereoisomer of a known molecule does not
    // count. describe() shows the button under the same conditions, and they are checked again
    // here.
    if (!known_ || known_->likeness != Likeness::Same) return;
    const auto it = viewers.find(known_->file);
    if (it == viewers.end()) return;
    // The selection has to be stored before the screen is loaded, since the new screen picks it up
    // as it starts.
    engine().runState<StartSelection>() = {it->second.screen, it->second.settings};
    engine().loadScreen(it->second.screen);
}

std::string MoleculeBuilder::defaultFileName() const {
    // A built-in model's file name; a compound of the dictionary its first name ("propanone",
    // "2,2-dimethylpropane").
    if (!known_ || known_->likeness != Likeness::Same) return chargedFormula(molecule_);
    return known_->file.empty() ? firstName(known_->title) : known_->file;
}

void MoleculeBuilder::save() {
    marked_ = -1;
    if (molecule_.atoms.empty()) {
        notice_ = tr("ui.builder.nothing_to_save");
        return describe();
    }
    if (!savePanel || !saveName) return writeFile(false);  // no question to ask: a numbered name where taken
    // Proposes a name and puts the panel back to its first question: an earlier round may have
    // ended with the replace and keep-both buttons showing and the save button hidden.
    saveName->setText(defaultFileName());
    if (saveQuestion) saveQuestion->setText(tr("ui.builder.save_as"));
    for (Object* o : {replaceButton.getOrNull(), keepBothButton.getOrNull()})
        if (o) o->setShown(false);
    if (Object* o = saveButton.getOrNull()) o->setShown(true);
    savePanel->setShown(true);
}

bool MoleculeBuilder::saveQuestionOpen() const { return savePanel && savePanel->shown(); }

void MoleculeBuilder::cancelSave() {
    if (savePanel) savePanel->setShown(false);
}

void MoleculeBuilder::confirmSave() {
    if (!saveQuestionOpen() || !saveName) return;
    const std::string typed = saveName->text();
    // A name of nothing but spaces and dots, or an empty one, would be stripped down to a bare
    // ".mol", so it is asked for again and the panel stays open.
    if (typed.find_first_not_of(" .") == std::string::npos) {
        if (saveQuestion) saveQuestion->setText(tr("ui.builder.type_name"));
        return;
    }
    // The test uses the name as it will be written, with its ending, so typing "water" finds an
    // existing "water.mol". The panel then stays open and swaps its save button for replace and
    // keep-both.
    if (userFileExists(molFileName(typed))) {
        if (saveQuestion)
            saveQuestion->setText(tr("ui.builder.file_exists", {{"file", molFileName(typed)}}));
        if (Object* o = saveButton.getOrNull()) o->setShown(false);
        for (Object* o : {replaceButton.getOrNull(), keepBothButton.getOrNull()})
            if (o) o->setShown(true);
        return;
    }
    writeFile(false);
}

void MoleculeBuilder::replaceSaved() {
    if (saveQuestionOpen()) writeFile(true);
}

void MoleculeBuilder::keepBothSaved() {
    if (saveQuestionOpen()) writeFile(false);
}

// Writes the molecule under the name in the field or, without a field, under the default name.
// `replace` says whether an existing file of that name may be overwritten. The title is set on a
// copy, so the molecule being built and its history stay untouched.
void MoleculeBuilder::writeFile(bool replace) {
    cancelSave();
    if (molecule_.atoms.empty()) return;
    const bool named = known_ && known_->likeness == Likeness::Same;
    Molecule out = molecule_;
    out.title = named ? known_->title : chargedFormula(molecule_);
    const std::string text = writeMolfile(out);
    const std::string name = saveName ? molFileName(saveName->text()) : defaultFileName() + ".mol";
    const SavedFile saved = saveUserFile(name, text, replace);
    if (!saved.ok) notice_ = tr("ui.builder.not_saved", {{"reason", saved.message}});
    else {
        // The file name is read back from the path reported by the save, because it can differ
        // from the one asked for when that was taken. The text is kept too, so openSaved() can
        // pass on the file as it was written.
        session().saved = UserFile{std::filesystem::path(saved.path).filename().string(), {}, text};
        notice_ = tr(openValences(molecule_) > 0 ? "ui.builder.saved_open_valences" : "ui.builder.saved", {{"path", saved.path}});
    }
    describe();
}

// The common end of every edit, in a fixed order: centre, check the selection, recognise, record,
// rebuild, describe. The texts come last because they read known_ and ask the history whether undo
// and redo are possible.
void MoleculeBuilder::changed() {
    if (!molecule_.atoms.empty()) {
        // Moves the mean of the atom positions to the origin, all atoms counting alike. Skipped
        // for an empty molecule, where it would divide by zero.
        Vec3 centre(0.0f);
        for (const MoleculeAtom& a : molecule_.atoms) centre += a.position;
        centre /= static_cast<float>(molecule_.atoms.size());
        for (MoleculeAtom& a : molecule_.atoms) a.position -= centre;
    }
    // A selection beyond the last atom is dropped before it is recorded and before it is used as
    // an index below.
    if (selected_ >= static_cast<int>(molecule_.atoms.size())) selected_ = -1;
    known_ = molecule_.atoms.empty() ? std::nullopt : recogniseMolecule(molecule_);
    session().history.record({molecule_, selected_});
    rebuildObjects();
    describe();
    // A small molecule is framed as one of a few atoms, so the first taps
    // do not zoom it in and out.
    float radius = 2.2f;
    for (const MoleculeAtom& a : molecule_.atoms) radius = std::max(radius, glm::length(a.position) + 0.6f);
    // An atom up to 1.6 from the centre stays within the minimum of 2.2; one at 3.0 makes the
    // radius 3.6. The layout is redone only when the radius differs from the last one.
    if (radius != radius_) {
        radius_ = radius;
        screen().layout();
    }
}

// Materials are made once per name and reused in later rebuilds. The name alone is the key, so a
// later call with the same name and another colour still gets the first material.
const MaterialPtr& MoleculeBuilder::material(const std::string& name, Color color, bool transparent) {
    MaterialPtr& m = materials_[name];
    if (!m) m = makeMaterial(name, color, transparent);
    return m;
}

void MoleculeBuilder::rebuildObjects() {
    Object& root = model.get();
    // Off the root at once, so the new parts come first among its children.
    for (Object* child : std::vector<Object*>(root.children())) {
        child->setParent(nullptr);
        screen().destroy(*child);
    }
    atomObjects_.clear();
    bondObjects_.clear();
    const Molecule& m = molecule_;
    // The viewers' own model: atoms first, then one object per bond.
    addMoleculeParts(screen(), m, root);
    // The lists are filled by position among the root's children: with 3 atoms, bond 0 is child 3.
    // This holds because the root was emptied first and the stubs and lobes are added later.
    const auto& parts = root.children();
    for (std::size_t i = 0; i < m.atoms.size(); ++i) atomObjects_.emplace_back(*parts[i]);
    for (std::size_t k = 0; k < m.bonds.size(); ++k) bondObjects_.emplace_back(*parts[m.atoms.size() + k]);
    const auto at = [&m](int i) { return moleculeToWorld(m.atoms[static_cast<std::size_t>(i)].position); };
    for (int i = 0; i < static_cast<int>(m.atoms.size()); ++i) {
        Object& atom = atomObjects_[static_cast<std::size_t>(i)].get();
        const auto halo = [&](const char* name, float scale, Color color) {
            Object& h = screen().create(name, &atom);
            h.setLocalScale(Vec3(scale));
            h.add<MeshRenderer>(Mesh::sphere(), material(name, color, true));
        };
        // The red warning replaces the blue selection halo on an atom that is both. It shows for
        // the atom just refused and for each atom whose bonds exceed its valence, for instance
        // after a change of charge.
        const bool marked = i == marked_ || electronDomains(m, i).over();
        if (i == selected_ && !marked) halo("selection", 1.35f, {0.35f, 0.80f, 1.0f, 0.35f});
        if (marked) halo("warning", 1.55f, {0.95f, 0.15f, 0.15f, 0.50f});
        // Open valences: short grey stubs where the next bonds will go.
        const float r = atomRadius(m.atoms[static_cast<std::size_t>(i)].element);
        for (Vec3 d : openDirections(m, i)) {
            const Vec3 dir = moleculeToWorld(d);
            Object& stub = screen().create("open valence", &root);
            // The stub's centre lies half its length outside the atom's radius, so it starts at
            // the surface. The rotation turns the cylinder's y axis to the open direction and
            // expects a unit vector.
            stub.setLocalPosition(at(i) + dir * (r + kStubLength * 0.5f));
            stub.setLocalRotation(glm::rotation(Vec3(0, 1, 0), dir));
            stub.setLocalScale({0.07f, kStubLength, 0.07f});
            stub.add<MeshRenderer>(Mesh::cylinder(), material("open valence", kStub));
        }
    }
    // A finger finds a bond by a capsule thicker than its sticks, along the bond object's axis.
    for (std::size_t k = 0; k < m.bonds.size(); ++k) {
        const MoleculeBond& b = m.bonds[k];
        // The capsule spans the gap between the two atoms' surfaces, leaving the atoms themselves
        // free to be tapped. Centres 1.5 apart with radii of 0.3 leave 0.9; where little or no gap
        // is left, the length stays at 0.44, twice the capsule's radius.
        const float between = glm::distance(at(b.from), at(b.to)) - atomRadius(m.atoms[static_cast<std::size_t>(b.from)].element) -
                              atomRadius(m.atoms[static_cast<std::size_t>(b.to)].element);
        bondObjects_[k]->add<Collider>(Collider::capsule(kBondPickRadius, std::max(2.0f * kBondPickRadius, between), 1));
    }
    // Charges on the atoms that carry them, as on every model.
    for (Ref<Object>& mark : chargeMarks_)
        if (Object* o = mark.getOrNull()) screen().destroy(*o);
    chargeMarks_.clear();
    // The holder of the labels is made once, as soon as there is a main camera, and kept across
    // rebuilds. The marks are new each time, so they are noted in chargeMarks_ for the next
    // rebuild to destroy.
    if (!chargeLabels_ && screen().mainCamera()) {
        Object& holder = screen().create("ChargeMarks");
        holder.add<AtomLabels>().cam = *screen().mainCamera();
        chargeLabels_ = holder;
    }
    if (chargeLabels_) {
        AtomLabels& labels = chargeLabels_->get<AtomLabels>();
        labels.pairs.clear();
        addChargeMarks(labels, m, root);
        for (const AtomLabels::Pair& p : labels.pairs) chargeMarks_.push_back(p.label);
    }
    lonePairLobes_ = addLonePairLobes(screen(), root, m);
    // New lobes must take over the toggle's state, or each edit would bring hidden ones back.
    for (const Ref<Object>& lobe : lonePairLobes_) lobe->setShown(showLonePairs_);
    screen().markChanged();
}

std::string MoleculeBuilder::shapeText() const {
    if (selected_ < 0) return tr("ui.builder.shape_select");
    const int charge = molecule_.atoms[static_cast<std::size_t>(selected_)].charge;
    const std::string who = atomName(molecule_, selected_) + chargeText(charge);
    const ElectronDomains d = electronDomains(molecule_, selected_);
    const std::optional<AtomShape> s = atomShape(molecule_, selected_);
    // Shape names need at least two bonded atoms, so none and one have texts of their own. The
    // missing shape is tested before the last branch, which reads it.
    const std::string shape = d.bonded() == 0 ? tr("ui.builder.lone_atom")
                              : d.bonded() == 1 ? tr("ui.builder.one_bond")
                              : !s              ? tr("ui.builder.no_shape")
                                                : shapeLine(molecule_, *s);
    return tr("ui.builder.shape_of", {{"atom", who}, {"shape", shape}});
}

void MoleculeBuilder::toggleLonePairs() {
    showLonePairs_ = !showLonePairs_;
    if (Toggle* t = lonePairsToggle.getOrNull()) t->setOn(showLonePairs_);
    // Shows or hides the lobes already there, with no rebuild and no undo step.
    for (const Ref<Object>& lobe : lonePairLobes_)
        if (Object* o = lobe.getOrNull()) o->setShown(showLonePairs_);
    screen().markChanged();
}

// The first case that applies wins: a notice, an empty molecule, an overloaded atom, an exact
// match, a stereoisomer, open valences, a crowded centre, and at last a complete molecule.
// Reordering them would let a mild remark hide a more important one.
std::string MoleculeBuilder::feedbackText() const {
    if (!notice_.empty()) return notice_;
    if (molecule_.atoms.empty())
        return element_.empty() ? tr("ui.builder.start") : tr("ui.builder.place", {{"element", element_}});
    for (int i = 0; i < static_cast<int>(molecule_.atoms.size()); ++i)
        if (const ElectronDomains d = electronDomains(molecule_, i); d.over())
            return tr("ui.builder.too_many", {{"atom", atomName(molecule_, i)},
                                              {"rule", rule(molecule_.atoms[static_cast<std::size_t>(i)])},
                                              {"count", integerText(d.bondOrders)}});
    if (known_ && known_->likeness == Likeness::Same)
        return tr(viewers.contains(known_->file) ? "ui.builder.built_compare" : "ui.builder.built",
                  {{"name", moleculeNameText(*known_)}});
    if (known_)
        return tr("ui.builder.stereoisomer", {{"name", moleculeNameText(*known_)}});
    if (const int open = openValences(molecule_); open > 0)
        return trCount("ui.builder.open_valences", open);
    if (const int crowded = crowdedCentre(molecule_); crowded >= 0) {
        const std::string& element = molecule_.atoms[static_cast<std::size_t>(crowded)].element;
        return tr("ui.builder.crowded", {{"formula", formulaText(molecule_)},
                                         {"element", elementInSentence(element)},
                                         {"most", numberWord(mostDomains(element))},
                                         {"atom", atomName(molecule_, crowded)},
                                         {"count", numberWord(electronDomains(molecule_, crowded).domains())}});
    }
    return tr("ui.builder.complete", {{"formula", formulaText(molecule_)}});
}

// Pieces that no bond joins (what a deleted atom leaves) are named one by
// one: "Fragments: H + H".
std::string MoleculeBuilder::formulaLine() const {
    if (molecule_.atoms.empty()) return tr("ui.builder.formula", {{"formula", "–"}});
    const std::vector<Molecule> pieces = fragmentsOf(molecule_);
    if (pieces.size() < 2) return tr("ui.builder.formula", {{"formula", formulaText(molecule_)}});
    std::string list;
    // The separator goes before each piece but the first, so two hydrogen atoms give "H + H".
    for (std::size_t i = 0; i < pieces.size(); ++i) list += (i ? " + " : "") + formulaText(pieces[i]);
    return tr("ui.builder.fragments", {{"count", integerText(static_cast<long>(pieces.size()))}, {"list", list}});
}

// Refreshes texts and buttons from the present state without altering it, so it can be called
// repeatedly. Each widget is checked first, and a screen without some of them still works.
void MoleculeBuilder::describe() {
    if (Label* l = formula.getOrNull()) l->setText(formulaLine());
    if (Label* l = shape.getOrNull()) l->setText(shapeText());
    if (Label* l = feedback.getOrNull()) l->setText(feedbackText());
    if (Object* o = openSavedButton.getOrNull()) o->setShown(session().saved.has_value());
    if (Button* b = undoButton.getOrNull()) b->setEnabled(session().history.canUndo());
    if (Button* b = redoButton.getOrNull()) b->setEnabled(session().history.canRedo());
    if (Object* o = openInViewerButton.getOrNull())
        o->setShown(known_ && known_->likeness == Likeness::Same && viewers.contains(known_->file));
}

}  // namespace atomscope
