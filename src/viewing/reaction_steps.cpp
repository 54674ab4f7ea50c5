/*
 * Shows a reaction as one position along its steps, and moves between them by blending atoms and
 * bonds. buildMotion prepares one hidden segment per pair of neighbouring steps; start then
 * records the layouts and shows the first step. Playing, gliding and scrubbing all end in showAt,
 * which picks the step or segment to show, poses it and brings caption, counter, buttons and
 * slider into line. The update method advances either play or a glide, never both in one frame,
 * and then lets gestures turn the object. Since a turn would swing side-by-side models around,
 * keepInPlace puts them back before and after the gestures.
 */
#include "viewing/reaction_steps.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtx/quaternion.hpp>

#include "content/element_style.h"
#include "content/molecule_model.h"
#include "appdata/bond_order.h"
#include "appdata/display_settings.h"
#include "appdata/messages.h"
#include "appdata/number_text.h"
#include "platform/engine.h"
#include "platform/renderer.h"
#include "viewing/gestures.h"

namespace atomscope {

namespace {

// speedIndex_ indexes both this table and the texts below, so they must keep the same length and
// order.
constexpr float kSpeeds[] = {1.0f, 0.5f, 0.25f};
const char* const kSpeedTexts[] = {"reactions.speed.1", "reactions.speed.half", "reactions.speed.quarter"};  // 1×, ½×, ¼×

// The sticks of a ball-and-stick bond, as the molecule models draw them.
constexpr float kBondRadius = 0.085f;
constexpr float kDashFill = 0.16f / 0.28f;  // a partial bond's dash over its pitch
constexpr int kDashes = 8;                  // per stick that is dashed at either end

// The models of a step: its children that have atoms of their own (models
// side by side), or else the step itself, whose parts are atoms and bonds
// (and its arrows).
bool hasAtoms(const Object& o) {
    return std::any_of(o.children().begin(), o.children().end(), [](const Object* c) { return isAtom(*c); });
}

// The result is never empty, and its first entry is the step itself exactly when the step is a
// single model. Callers use that to tell the two layouts apart. The order of the children must
// match the order of the molecules in `species`.
std::vector<Object*> modelsOf(Object& step) {
    std::vector<Object*> models;
    for (Object* child : step.children())
        if (hasAtoms(*child)) models.push_back(child);
    if (models.empty()) models.push_back(&step);
    return models;
}

// Places come in child order. Bonds refer to atoms by index, so this order has to agree with the
// molecule's atom list.
std::vector<Vec3> atomPlaces(const Object& model) {
    std::vector<Vec3> out;
    for (const Object* part : model.children())
        if (isAtom(*part)) out.push_back(part->localPosition());
    return out;
}

// How each stick of a bond looks: a partial bond one thin see-through dashed
// stick; single, double and triple bonds one to three solid sticks; an
// aromatic bond a solid stick and a thin dashed one on the ring's side.
struct Sticks {
    // Parallel lists, one entry per stick. An empty Sticks stands for a bond that does not exist
    // in that step.
    std::vector<float> offsets;
    std::vector<float> fills, radii, alphas;
};
Sticks sticksOf(const MoleculeBond& b) {
    if (b.partial) return {{0.0f}, {kDashFill}, {kBondRadius * 0.6f}, {0.55f}};
    // The dashed stick has a positive offset, which pose turns towards the ring's middle.
    if (b.order == 4) return {{0.0f, kBondRadius * 3.2f}, {1.0f, kDashFill}, {kBondRadius, kBondRadius * 0.45f}, {1, 1}};
    // Orders outside 1 to 3 are drawn as the nearest of them. The offsets are centred on the
    // bond's axis: a double bond has radius 0.0612 and sticks at about -0.08 and +0.08, a triple
    // bond has its middle stick at 0.
    const int n = std::clamp(b.order, 1, 3);
    const float radius = n == 1 ? kBondRadius : kBondRadius * 0.72f;
    Sticks s;
    for (int i = 0; i < n; ++i) {
        s.offsets.push_back((static_cast<float>(i) - 0.5f * static_cast<float>(n - 1)) * radius * 2.6f);
        s.fills.push_back(1.0f);
        s.radii.push_back(radius);
        s.alphas.push_back(1.0f);
    }
    return s;
}

// Matches the bond in either direction. The pointer refers into `m.bonds` and is null when the
// atoms are not bonded.
const MoleculeBond* findBond(const Molecule& m, int a, int b) {
    for (const MoleculeBond& bond : m.bonds)
        if ((bond.from == a && bond.to == b) || (bond.from == b && bond.to == a)) return &bond;
    return nullptr;
}

// Eases in and out: 0 and 1 stay put with no speed there, and 0.25 becomes about 0.16, so atoms
// start and stop gently at each step.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float ReactionSteps::speed() const { return kSpeeds[speedIndex_]; }

// Before anything is shown at_ is -1, which counts as step 0. Halfway rounds up: 1.5 gives step 2.
int ReactionSteps::step() const { return std::max(0, static_cast<int>(std::lround(std::max(at_, 0.0f)))); }

// Alpha is rounded to sixteenths so that a fade reuses a few cached materials instead of making
// one per frame. An alpha of 0.55 gives level 9, drawn as 0.5625; at most 17 levels exist per
// element.
MaterialPtr ReactionSteps::material(const std::string& element, float alpha) {
    const int level = static_cast<int>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 16.0f));
    for (const CachedMaterial& m : materials_)
        if (m.element == element && m.alpha == level) return m.material;
    Color c = atomColour(screen(), element);
    const bool seeThrough = level < 16;
    c.a = static_cast<float>(level) / 16.0f;
    const bool safe = engine().runState<DisplaySettings>().colourBlindSafe;
    const std::string name = element + (safe ? kSafePaletteSuffix : "") + (seeThrough ? " fading" : "");
    materials_.push_back({element, level, makeMaterial(name, c, seeThrough)});
    return materials_.back().material;
}

void ReactionSteps::start() {
    // Models side by side keep their places on the screen however the step
    // is turned; so do their labels' anchors.
    layouts_.assign(steps.size(), {});
    for (std::size_t k = 0; k < steps.size(); ++k) {
        Object* step = steps[k].getOrNull();
        // A step that is its own single model turns about its own middle and needs no layout.
        if (!step || modelsOf(*step).front() == step) continue;
        for (Object* part : step->children()) layouts_[k].push_back({*part, part->localPosition()});
    }
    if (speedButton) speedButton->text = tr(kSpeedTexts[speedIndex_]);
    // at_ is still -1, so this first call is not skipped as a repeat.
    showAt(0.0f);
}

// Can be called again: the old motion objects are destroyed first. N steps give N - 1 segments,
// and fewer than two steps give none.
void ReactionSteps::buildMotion() {
    for (const Segment& s : segments_)
        if (Object* root = s.root.getOrNull()) screen().destroy(*root);
    segments_.clear();
    for (int k = 0; k + 1 < static_cast<int>(steps.size()); ++k) buildSegment(k);
}

void ReactionSteps::buildSegment(int k) {
    Segment segment;
    Object* fromStep = steps[static_cast<std::size_t>(k)].getOrNull();
    Object* toStep = steps[static_cast<std::size_t>(k) + 1].getOrNull();
    if (!fromStep || !toStep) {
        // An empty segment is still stored, because segments_[k] must belong to steps k and k + 1.
        // showAt then falls back to the nearest step.
        segments_.push_back(std::move(segment));
        return;
    }
    Object& root = screen().create("Motion " + std::to_string(k + 1));
    root.setLocalRotation(toStep->localRotation());
    root.setShown(false);
    segment.root = root;
    const auto fromModels = modelsOf(*fromStep), toModels = modelsOf(*toStep);
    const auto& fromSpecies = species.size() > static_cast<std::size_t>(k) ? species[static_cast<std::size_t>(k)]
                                                                           : std::vector<Molecule>{};
    const auto& toSpecies = species.size() > static_cast<std::size_t>(k) + 1
                                ? species[static_cast<std::size_t>(k) + 1]
                                : std::vector<Molecule>{};
    for (std::size_t j = 0; j < toModels.size() && j < toSpecies.size(); ++j) {
        Object& to = *toModels[j];
        // Its own model in the step before, or the one model all paths start from.
        std::size_t from = fromModels.size() == 1 ? 0 : j;
        // A model of the same name takes precedence over the one at the same index; if several
        // match, the last one wins. With one starting model and two paths, neither path finds a
        // name match on the step itself, so both start from model 0.
        for (std::size_t i = 0; i < fromModels.size(); ++i)
            if (fromModels[i]->name() == to.name() && fromModels[i] != fromStep) from = i;
        // A model without a counterpart or without molecule data is left out of the motion.
        if (from >= fromModels.size() || from >= fromSpecies.size()) continue;
        Object& source = *fromModels[from];
        // A step that is its own model has no place within a group, so its offset is zero; its
        // local position would be its place in the scene.
        const Vec3 fromOffset = &source == fromStep ? Vec3(0.0f) : source.localPosition();
        const Vec3 toOffset = &to == toStep ? Vec3(0.0f) : to.localPosition();
        buildModel(segment, source, fromSpecies[from], to, toSpecies[j], fromOffset, toOffset);
    }
    segments_.push_back(std::move(segment));
}

// Builds the moving copy from the new step's atoms and lays out, for each bond of either step, the
// sticks with their looks at both ends of the motion. Nothing is placed here; pose does that for a
// given moment.
void ReactionSteps::buildModel(Segment& segment, Object& fromModel, const Molecule& fromMolecule, Object& toModel,
                               const Molecule& toMolecule, Vec3 fromOffset, Vec3 toOffset) {
    std::vector<Vec3> from = atomPlaces(fromModel), to = atomPlaces(toModel);
    // Steps that do not list the same atoms cannot be moved between: the
    // motion then holds the new step still.
    const bool still = from.size() != to.size() || fromMolecule.atoms.size() != toMolecule.atoms.size() ||
                       to.size() != toMolecule.atoms.size();
    // Both ends become the new step, bonds included, so the blend changes nothing.
    if (still) from = to;
    const Molecule& before = still ? toMolecule : fromMolecule;
    Molecule atomsOnly = toMolecule;
    // The bonds are drawn by the sticks below, which can change their look; the model builder must
    // not add fixed ones.
    atomsOnly.bonds.clear();
    MotionModel model;
    Object& root = buildMoleculeModel(screen(), atomsOnly, toModel.name(), segment.root.getOrNull());
    model.root = root;
    for (Object* part : root.children())
        if (isAtom(*part)) model.atoms.emplace_back(*part);
    for (const MoleculeAtom& a : toMolecule.atoms) model.elements.push_back(a.element);
    model.fromOffset = fromOffset;
    model.toOffset = toOffset;

    // Every bond of either step, once.
    std::vector<std::pair<int, int>> pairs, kept;
    for (const Molecule* m : {&before, &toMolecule})
        for (const MoleculeBond& b : m->bonds) {
            // Smaller index first, so 3-1 and 1-3 count as one bond.
            const std::pair<int, int> p{std::min(b.from, b.to), std::max(b.from, b.to)};
            if (std::find(pairs.begin(), pairs.end(), p) == pairs.end()) pairs.push_back(p);
        }
    for (const auto& [a, b] : pairs) {
        const MoleculeBond* was = findBond(before, a, b);
        const MoleculeBond* after = findBond(toMolecule, a, b);
        if (was && after) kept.emplace_back(a, b);
        const Sticks sa = was ? sticksOf(*was) : Sticks{}, sb = after ? sticksOf(*after) : Sticks{};
        // Sticks are paired by index. From double to single, the first slides from offset -0.08 to
        // 0 and thickens, while the second fades out at +0.08.
        const std::size_t n = std::max(sa.offsets.size(), sb.offsets.size());
        for (std::size_t i = 0; i < n; ++i) {
            Stick s{a, b, {}, {}, {}, (was && was->order == 4) || (after && after->order == 4)};
            const bool inA = i < sa.offsets.size(), inB = i < sb.offsets.size();
            if (inA) s.a = {sa.fills[i], sa.radii[i], sa.alphas[i], sa.offsets[i]};
            if (inB) s.b = {sb.fills[i], sb.radii[i], sb.alphas[i], sb.offsets[i]};
            // Breaking: the stick thins and fades where it was. Forming: it
            // appears where it will be, dashed, and thickens.
            if (!inB) s.b = {s.a.fill, 0.0f, 0.0f, s.a.offset};
            if (!inA) s.a = {kDashFill * 0.8f, 0.0f, 0.5f, s.b.offset};
            // A stick solid at both ends needs just two pieces, one half per atom colour. If
            // either end is dashed it gets kDashes pieces for the whole motion, which close up as
            // the fill reaches 1.
            const bool solid = s.a.fill >= 1.0f && s.b.fill >= 1.0f;
            // Named as the step models name it: its atoms in the file's order.
            const MoleculeBond& named = after ? *after : *was;
            // The pair came from one of the two bond lists, so `was` and `after` are not both
            // null. Atom numbers are shown from 1: atoms 0 and 2 give "bond C1-O3".
            const std::string name = "bond " + toMolecule.atoms[static_cast<std::size_t>(named.from)].element +
                                     std::to_string(named.from + 1) + "-" +
                                     toMolecule.atoms[static_cast<std::size_t>(named.to)].element +
                                     std::to_string(named.to + 1);
            for (int d = 0; d < (solid ? 2 : kDashes); ++d) {
                Object& dash = screen().create(name, &root);
                // A starting material; pose replaces it with the right colour and alpha whenever
                // the piece is visible.
                dash.add<MeshRenderer>(Mesh::cylinder(), material(model.elements[static_cast<std::size_t>(a)], 1));
                dash.setShown(false);
                s.dashes.emplace_back(dash);
            }
            model.sticks.push_back(std::move(s));
        }
    }
    model.path = ReactionPath(from, to, kept);
    segment.models.push_back(std::move(model));
}

// Places the atoms and pieces of a segment at `t`, from 0 (the old step) to 1 (the new one). The
// caller has already eased `t`; the looks are blended linearly with it.
void ReactionSteps::pose(Segment& segment, float t) {
    for (MotionModel& model : segment.models) {
        if (!model.root) continue;
        const std::vector<Vec3> at = model.path.at(t);
        for (std::size_t i = 0; i < model.atoms.size() && i < at.size(); ++i)
            if (model.atoms[i]) model.atoms[i]->setLocalPosition(at[i]);
        Vec3 ring(0.0f);  // the middle of the aromatic atoms, where aromatic sticks lean
        int ringAtoms = 0;
        for (const Stick& s : model.sticks)
            if (s.aromatic) {
                // Each aromatic stick adds both its ends. In a closed ring all atoms are then
                // counted equally often, so the mean is the ring's centre.
                ring += at[static_cast<std::size_t>(s.from)] + at[static_cast<std::size_t>(s.to)];
                ringAtoms += 2;
            }
        if (ringAtoms) ring /= static_cast<float>(ringAtoms);
        for (Stick& s : model.sticks) {
            const Vec3 p = at[static_cast<std::size_t>(s.from)], q = at[static_cast<std::size_t>(s.to)];
            const float length = glm::distance(p, q);
            // Atoms at the same spot give no direction, and dividing by the length would fail.
            if (length < 1e-4f) continue;
            const Vec3 axis = (q - p) / length;
            const Look look{glm::mix(s.a.fill, s.b.fill, t), glm::mix(s.a.radius, s.b.radius, t),
                            glm::mix(s.a.alpha, s.b.alpha, t), glm::mix(s.a.offset, s.b.offset, t)};
            // Across the bond: towards the ring's middle, or a neighbouring
            // atom, so a double bond lies in the plane of its substituents.
            Vec3 toward = s.aromatic ? ring - p : Vec3(0.0f);
            if (!s.aromatic)
                for (const Stick& o : model.sticks) {
                    // The far atom of the first stick that shares exactly one end with this one,
                    // or -1. For bond 0-1 and another stick 1-4 it is 4; the parallel sticks of
                    // the same bond do not match.
                    const int other = o.from == s.from && o.to != s.to   ? o.to
                                      : o.to == s.from && o.from != s.to ? o.from
                                      : o.from == s.to && o.to != s.from ? o.to
                                      : o.to == s.to && o.from != s.from ? o.from
                                                                         : -1;
                    if (other >= 0) {
                        toward = at[static_cast<std::size_t>(other)] - p;
                        break;
                    }
                }
            // Removes the part along the bond, so the offset moves a stick sideways and not
            // lengthwise. When nothing is left, as in a linear molecule or a lone bond, any
            // perpendicular will do; x replaces y for a nearly vertical bond, whose cross product
            // with y would almost vanish.
            Vec3 across = toward - glm::dot(toward, axis) * axis;
            if (glm::length(across) < 1e-3f)
                across = glm::cross(axis, std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0));
            across = glm::normalize(across);
            const Vec3 a = p + across * look.offset;
            const int n = static_cast<int>(s.dashes.size());
            const float fill = std::clamp(look.fill, 0.05f, 1.0f);
            // Chosen so the last dash ends exactly at the second atom, with no gap after it. Eight
            // dashes with fill 0.5 on a length of 1.5 give a pitch of 0.2: the last runs from 1.4
            // to 1.5. At fill 1 the pieces touch.
            const float pitch = length / (static_cast<float>(n) - (1.0f - fill));
            const bool visible = look.radius > 0.004f && look.alpha > 0.03f;
            const Quat turn = glm::rotation(Vec3(0, 1, 0), axis);
            for (int d = 0; d < n; ++d) {
                Object* dash = s.dashes[static_cast<std::size_t>(d)].getOrNull();
                if (!dash) continue;
                dash->setShown(visible);
                if (!visible) continue;
                const float start = static_cast<float>(d) * pitch, end = start + pitch * fill;
                dash->setLocalPosition(a + axis * (0.5f * (start + end)));
                dash->setLocalRotation(turn);
                dash->setLocalScale({2.0f * look.radius, end - start, 2.0f * look.radius});
                // Each piece takes the colour of the atom its middle is nearer to.
                const bool nearFrom = 0.5f * (start + end) < 0.5f * length;
                dash->get<MeshRenderer>().setMaterial(
                    material(model.elements[static_cast<std::size_t>(nearFrom ? s.from : s.to)], look.alpha));
            }
        }
    }
}

// Swaps the visible object and makes it the one gestures turn. The same object again is left
// alone.
void ReactionSteps::show(Object& object) {
    Object* shown = current.getOrNull();
    if (shown == &object) return;
    if (shown) {
        object.setRotation(shown->rotation());  // the view keeps its turn
        shown->setShown(false);
    }
    object.setShown(true);
    current = object;
}

// The one place where the position changes what is seen. At 1.25 it shows segment 1 posed at
// smooth(0.25), while caption and counter follow step 1, displayed as 2.
void ReactionSteps::showAt(float position) {
    if (steps.empty()) return;
    const float last = static_cast<float>(steps.size() - 1);
    // A position that is not finite counts as 0.
    position = std::clamp(std::isfinite(position) ? position : 0.0f, 0.0f, last);
    // A repeat costs nothing; a caller that needs a refresh at the same position must reset at_
    // first, as glideTo does.
    if (position == at_) return;
    // Set before the calls below, since step() and keepInPlace read it.
    at_ = position;
    const float whole = std::round(position);
    // Within the tolerance the step itself is shown, not a segment posed at its end.
    const bool onStep = std::abs(position - whole) < 1e-4f;
    const auto k = static_cast<std::size_t>(onStep ? whole : std::floor(position));
    Object* segment = onStep || k >= segments_.size() ? nullptr : segments_[k].root.getOrNull();
    if (segment) {
        show(*segment);
        pose(segments_[k], smooth(position - static_cast<float>(k)));
    } else if (Object* step = steps[onStep ? k : static_cast<std::size_t>(whole)].getOrNull()) {
        show(*step);
    }
    keepInPlace();

    const int nearest = step();
    if (static_cast<std::size_t>(nearest) < captions.size() && caption)
        caption->setText(captions[static_cast<std::size_t>(nearest)]);
    if (stepCounter) stepCounter->setText(tr("reactions.step_counter", {{"step", integerText(nearest + 1)}, {"count", integerText(static_cast<long>(steps.size()))}}));
    // During a glide the buttons look at where it is going, so next is already disabled on the way
    // to the last step.
    const float heading = glideRate_ > 0.0f ? target_ : position;
    if (previousButton) previousButton->setEnabled(heading > 0.0f);
    if (nextButton) nextButton->setEnabled(heading < last);
    setSliderQuietly(position);
}

void ReactionSteps::setSliderQuietly(float value) {
    Slider* s = slider.getOrNull();
    if (!s) return;
    // While the flag is set scrub returns at once; otherwise a slider change made here could stop
    // the very play or glide that caused it.
    settingSlider_ = true;
    s->setValue(value);
    settingSlider_ = false;
}

void ReactionSteps::keepInPlace() {
    Object* shown = current.getOrNull();
    if (!shown) return;
    // Positions are local to the turned object, so the turn is undone in advance. With a quarter
    // turn about z, offset (1, 0, 0) is stored as (0, -1, 0), which the turn brings back to (1, 0,
    // 0). Dividing by the scale keeps the distance likewise.
    const Quat unturn = glm::inverse(shown->rotation());
    auto place = [&](Object* part, Vec3 offset) {
        if (!part) return;
        const Vec3 at = unturn * (offset / shown->lossyScale());
        // Written only when it differs, so nothing changes at rest.
        if (glm::distance(at, part->localPosition()) > 1e-6f) part->setLocalPosition(at);
    };
    for (std::size_t k = 0; k < segments_.size(); ++k) {
        if (segments_[k].root.getOrNull() != shown) continue;
        // The same easing as the pose, so models move between their places in time with their
        // atoms.
        const float t = smooth(std::clamp(at_ - static_cast<float>(k), 0.0f, 1.0f));
        for (const MotionModel& m : segments_[k].models) place(m.root.getOrNull(), glm::mix(m.fromOffset, m.toOffset, t));
        return;
    }
    for (std::size_t k = 0; k < steps.size() && k < layouts_.size(); ++k)
        if (steps[k].getOrNull() == shown)
            for (const Placed& p : layouts_[k]) place(p.part.getOrNull(), p.offset);
}

// Play and glide advance by frame time, so their pace does not depend on the frame rate. Half
// speed doubles both the travel and the rests: 6 and 3 seconds with the default settings.
void ReactionSteps::update() {
    const float dt = engine().deltaTime();
    const float last = static_cast<float>(std::max<std::size_t>(steps.size(), 1) - 1);
    if (playing_) {
        if (resting_ > 0.0f) {
            resting_ -= dt;
        } else {
            const float before = at_;
            float next = at_ + dt * speed() / std::max(stepSeconds, 1e-3f);
            // The next whole step ahead. The tolerance makes 1.99995 count as step 2, so the one
            // ahead is 3.
            const float stepAhead = std::floor(before + 1e-4f) + 1.0f;
            if (next >= stepAhead) {  // arrived on a step: rest there a moment
                // Any overshoot of a long frame is dropped, so no step is jumped over.
                next = stepAhead;
                resting_ = restSeconds / speed();
            }
            if (next >= last) {
                next = last;
                playing_ = false;
                if (playButton) playButton->text = tr("reactions.play");
            }
            showAt(next);
        }
    } else if (glideRate_ > 0.0f) {
        const float move = dt * glideRate_ * speed();
        // Lands exactly on the target once it is within one frame's move, instead of swinging
        // around it.
        const float next = std::abs(target_ - at_) <= move ? target_ : at_ + (target_ > at_ ? move : -move);
        // Cleared before showAt, which then sets the buttons by the position reached.
        if (next == target_) glideRate_ = 0.0f;
        showAt(next);
    }
    keepInPlace();  // also after a turn from elsewhere (the view reset)
    handleGestures(GestureForm::OneFinger, input(), {cam, current, rotationSpeed, zoomSpeed});
    // The gestures may just have turned the object; without this the models would be out of place
    // for a frame.
    keepInPlace();
}

// Ends play and sets a rate that covers the distance in morphSeconds at full speed, however far it
// is: from 1.25 to 2 in 0.8 seconds is about 0.94 steps per second. The lower limits avoid a zero
// rate and a division by zero.
void ReactionSteps::glideTo(float target) {
    const float last = static_cast<float>(std::max<std::size_t>(steps.size(), 1) - 1);
    target_ = std::clamp(target, 0.0f, last);
    playing_ = false;
    resting_ = 0.0f;
    if (playButton) playButton->text = tr("reactions.play");
    glideRate_ = std::max(std::abs(target_ - at_), 1e-3f) / std::max(morphSeconds, 1e-3f);
    if (target_ == at_) glideRate_ = 0.0f;
    const float shown = at_;
    at_ = -1.0f;  // the buttons follow the new heading at once
    showAt(shown);
}

void ReactionSteps::nextStep() {
    // Counting from the target lets quick presses add up: pressed again while gliding to 2, it
    // heads for 3. At rest on 1.4, next goes to 2 and previous to 1.
    const float from = glideRate_ > 0.0f ? target_ : at_;
    glideTo(std::floor(from + 1e-4f) + 1.0f);
}

void ReactionSteps::previousStep() {
    const float from = glideRate_ > 0.0f ? target_ : at_;
    glideTo(std::ceil(from - 1e-4f) - 1.0f);
}

void ReactionSteps::play() {
    const float last = static_cast<float>(std::max<std::size_t>(steps.size(), 1) - 1);
    if (playing_) {
        playing_ = false;
    } else {
        // A leftover glide would mislead the buttons during play and carry on after a pause.
        glideRate_ = 0.0f;
        if (at_ >= last) showAt(0.0f);  // from the start again
        // With a single step there is nothing to play.
        playing_ = last > 0.0f;
        resting_ = 0.0f;
    }
    if (playButton) playButton->text = tr(playing_ ? "reactions.pause" : "reactions.play");
}

// The student's hand on the slider overrides play and glide, and the position follows it without
// easing over time.
void ReactionSteps::scrub() {
    if (settingSlider_) return;
    Slider* s = slider.getOrNull();
    if (!s) return;
    playing_ = false;
    glideRate_ = 0.0f;
    if (playButton) playButton->text = tr("reactions.play");
    showAt(s->value());
}

void ReactionSteps::showArrows() {
    // Without a toggle the arrows are shown. Only the steps' own models are searched, not the
    // motion models.
    const bool on = !arrowsToggle || arrowsToggle->on();
    for (const auto& step : steps)
        if (Object* s = step.getOrNull())
            for (Object* model : modelsOf(*s))
                for (Object* part : model->children())
                    if (part->name() == "arrow") part->setShown(on);
}

void ReactionSteps::changeSpeed() {
    // Goes round 0, 1, 2 and back to 0. The position is untouched, so play or a glide continues
    // from where it is at the new pace.
    speedIndex_ = (speedIndex_ + 1) % static_cast<int>(std::size(kSpeeds));
    if (speedButton) speedButton->text = tr(kSpeedTexts[speedIndex_]);
}

}  // namespace atomscope
