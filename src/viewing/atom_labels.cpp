#include "viewing/atom_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "content/molecule_model.h"
#include "platform/renderer.h"
#include "platform/screen.h"
#include "platform/widgets.h"

namespace atomscope {

namespace {

// Whether another atom lies in front of `atom` where it is seen.
bool hidden(const Screen& screen, const Object& atom, Vec2 pixel) {
    const std::optional<Hit> hit = screen.raycast(screen.rayThrough(pixel));
    const Object* first = hit ? hit->object.getOrNull() : nullptr;
    return first && first != &atom && isAtom(*first) && !first->isSameOrDescendantOf(atom);
}

// The offset (pixels) from an atom's centre, seen with radius `radius`,
// that keeps a mark on it and nearer its centre than any of `others` (the
// other atoms' centres, from this one): tried towards the upper right
// first, then round the atom, then ever closer, and the centre itself when
// nothing else holds.
Vec2 ownOffset(const std::vector<Vec2>& others, float radius) {
    for (float length = 0.6f * radius; length >= 0.1f * radius; length *= 0.5f)
        for (int k = 0; k < 8; ++k) {
            const float a = glm::radians(45.0f + 45.0f * static_cast<float>(k % 2 == 0 ? k / 2 : -(k + 1) / 2));
            const Vec2 d = length * Vec2(std::cos(a), std::sin(a));
            bool own = true;
            // Nearer this centre than that one: on this side of the line halfway between.
            for (Vec2 q : others) own = own && glm::dot(d, q) < 0.5f * glm::dot(q, q) - 0.5f * glm::length(q);
            if (own) return d;
        }
    return Vec2(0.0f);
}

// A centre `q` away can hold no offset ownOffset tries for this radius.
float offsetReach(float radius) { return 1.2f * radius + 1.0f; }

void place(const AtomLabels::Pair& p, std::optional<Vec2> at, float dp) {
    p.label->setShown(at.has_value());
    if (!at) return;
    p.label->get<Widget>().size = p.charge ? Vec2(AtomLabels::kChargeDp) * dp : Vec2(AtomLabels::kWidthDp, AtomLabels::kHeightDp) * dp;
    const Vec3 position(*at, 0.0f);
    if (p.label->position() != position) p.label->setPosition(position);
}

// The marks on one batched model's atoms, as marks on atom objects are
// placed: hidden where another sphere of the model stands in front of the
// atom's centre, and kept off the other centres. Every sphere is projected
// once and compared only with the marks in its cell of a coarse grid over
// the screen, so a frame costs the model's atoms, not atoms times marks.
void placeBatchMarks(const Camera& cam, const Object& model, const std::vector<const AtomLabels::Pair*>& pairs, float dp) {
    const auto& spheres = model.get<ImpostorBatch>().spheres;
    const Screen& screen = model.screen();
    const Vec2 size = glm::max(screen.size(), Vec2(1.0f));
    const Mat4 toClip = cam.projection(DepthRange{}) * cam.view() * model.worldMatrix();
    const Mat4& toWorld = model.worldMatrix();
    const float scale = model.lossyScale().x;
    const float focal = 0.5f * size.y * cam.projection(DepthRange{})[1][1];  // pixels per unit at depth 1
    struct Seen {
        Vec2 pixel;
        float radius;  // pixels
    };
    const auto project = [&](const ImpostorBatch::Sphere& s) -> std::optional<Seen> {
        const Vec4 clip = toClip * Vec4(s.centre, 1.0f);
        if (clip.w <= cam.nearClip) return std::nullopt;
        return Seen{(Vec2(clip) / clip.w + 1.0f) * 0.5f * size, focal * s.radius * scale / clip.w};
    };
    struct Mark {
        const AtomLabels::Pair* pair;
        Seen seen;
        Ray ray;      // from the eye through the centre
        float depth;  // along it, to the atom's own surface
        bool hidden = false;
        std::vector<Vec2> others;
    };
    std::vector<Mark> marks;
    const bool shown = model.shown();
    for (const AtomLabels::Pair* p : pairs) {
        const auto index = static_cast<std::size_t>(p->sphere);
        const auto seen = shown && index < spheres.size() ? project(spheres[index]) : std::nullopt;
        if (!seen) {
            place(*p, std::nullopt, dp);
            continue;
        }
        const Ray ray = cam.screenPointToRay(seen->pixel);
        const Vec3 centre = Vec3(toWorld * Vec4(spheres[index].centre, 1.0f));
        const float depth = hitSphere(ray.origin, ray.direction, centre, spheres[index].radius * scale).value_or(0.0f);
        marks.push_back({p, *seen, ray, depth, false, {}});
    }
    if (marks.empty()) return;
    // Cells about twice a mark's reach: a sphere meets few marks in its cell.
    float reaches = 0.0f;
    for (const Mark& m : marks) reaches += offsetReach(m.seen.radius);
    const float cell = std::clamp(2.0f * reaches / static_cast<float>(marks.size()), 8.0f, 64.0f);
    const int columns = static_cast<int>(std::ceil(size.x / cell)), rows = static_cast<int>(std::ceil(size.y / cell));
    const auto cellOf = [cell](float v, int count) {  // off the screen: the edge's cell
        return static_cast<int>(std::clamp(v, 0.0f, cell * static_cast<float>(count) - 1.0f) / cell);
    };
    // Each mark in every cell its reach touches; most cells hold none, which
    // a small map of the cells that do tells at once.
    std::vector<std::vector<std::size_t>> cells(static_cast<std::size_t>(columns * rows));
    std::vector<bool> held(cells.size());
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());  // round every reach
    for (std::size_t k = 0; k < marks.size(); ++k) {
        const Vec2 at = marks[k].seen.pixel;
        const float reach = offsetReach(marks[k].seen.radius);
        low = glm::min(low, at - reach);
        high = glm::max(high, at + reach);
        const int x0 = cellOf(at.x - reach, columns), x1 = cellOf(at.x + reach, columns);
        for (int y = cellOf(at.y - reach, rows), y1 = cellOf(at.y + reach, rows); y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                cells[static_cast<std::size_t>(y * columns + x)].push_back(k);
                held[static_cast<std::size_t>(y * columns + x)] = true;
            }
    }
    for (std::size_t i = 0; i < spheres.size(); ++i) {
        const auto seen = project(spheres[i]);
        if (!seen) continue;
        const Vec2 at = seen->pixel;
        const float cover = 1.1f * seen->radius + 1.0f;  // the sphere's disc on the screen, and a little
        if (at.x + cover < low.x || at.y + cover < low.y || at.x - cover > high.x || at.y - cover > high.y) continue;
        // Beside a mark's atom: an offset must stay nearer its own centre.
        if (const auto own = static_cast<std::size_t>(cellOf(at.y, rows) * columns + cellOf(at.x, columns)); held[own]) {
            for (const std::size_t k : cells[own]) {
                Mark& m = marks[k];
                const Vec2 q = at - m.seen.pixel;
                const float reach = offsetReach(m.seen.radius);
                if (static_cast<std::size_t>(m.pair->sphere) != i && glm::dot(q, q) < reach * reach) m.others.push_back(q);
            }
        }
        // Over a mark's atom, nearer the eye: the mark hides.
        std::optional<Vec3> centre;
        const int x0 = cellOf(at.x - cover, columns), x1 = cellOf(at.x + cover, columns);
        for (int y = cellOf(at.y - cover, rows), y1 = cellOf(at.y + cover, rows); y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const auto c = static_cast<std::size_t>(y * columns + x);
                if (!held[c]) continue;
                for (const std::size_t k : cells[c]) {
                    Mark& m = marks[k];
                    const Vec2 q = at - m.seen.pixel;
                    if (m.hidden || static_cast<std::size_t>(m.pair->sphere) == i || glm::dot(q, q) > cover * cover) continue;
                    if (!centre) centre = Vec3(toWorld * Vec4(spheres[i].centre, 1.0f));
                    const auto t = hitSphere(m.ray.origin, m.ray.direction, *centre, spheres[i].radius * scale);
                    m.hidden = t && *t < m.depth;
                }
            }
    }
    for (const Mark& m : marks) {
        const Vec2 offset = m.pair->charge ? ownOffset(m.others, m.seen.radius) : Vec2(0.0f);
        place(*m.pair, m.hidden ? std::nullopt : std::optional<Vec2>(m.seen.pixel + offset), dp);
    }
}

}  // namespace

void AtomLabels::update() {
    if (!cam) return;
    const float dp = screen().dp();
    const Vec3 right = cam->object().rotation() * Vec3(1, 0, 0);
    std::vector<const Pair*> batched;
    for (const Pair& p : pairs) {
        if (!p.atom || !p.label) continue;
        if (p.sphere >= 0) {
            batched.push_back(&p);
            continue;
        }
        const Object& atom = p.atom.get();
        const auto px = atom.shown() ? cam->worldToScreen(atom.position()) : std::nullopt;
        if (!px || hidden(screen(), atom, *px)) {
            place(p, std::nullopt, dp);
            continue;
        }
        Vec2 at = *px;
        if (p.charge) {
            const auto edge = cam->worldToScreen(atom.position() + right * (0.5f * atom.lossyScale().x));
            const float radius = edge ? glm::distance(*edge, *px) : 0.0f;
            std::vector<Vec2> others;
            if (const Object* model = atom.parent())
                for (const Object* part : model->children())
                    if (part != &atom && isAtom(*part) && part->shown())
                        if (const auto q = cam->worldToScreen(part->position())) others.push_back(*q - *px);
            at += ownOffset(others, radius);
        }
        place(p, at, dp);
    }
    // A batched model's marks move only with its picture.
    const auto key = std::make_tuple(screen().sceneChangeCount(), screen().size(), batched.size());
    if (batched.empty() || key == batchedFor_) return;
    batchedFor_ = key;
    // A model's marks together, however the pairs were added.
    while (!batched.empty()) {
        const Object* model = &batched.front()->atom.get();
        const auto split = std::stable_partition(batched.begin(), batched.end(), [&](const Pair* p) { return &p->atom.get() == model; });
        placeBatchMarks(cam.get(), *model, {batched.begin(), split}, dp);
        batched.erase(batched.begin(), split);
    }
}

void addAtomMark(AtomLabels& labels, Object& atom, const std::string& name, const std::string& text, bool positive,
                 float fontDp) {
    Object& mark = atom.screen().create(name);
    auto& label = mark.add<Label>(text);
    label.fontSize = fontDp;
    label.align = Align::Center;
    label.textColor = positive ? Color{1.0f, 0.85f, 0.3f, 1} : Color{0.55f, 0.8f, 1.0f, 1};
    label.background = {0.05f, 0.07f, 0.10f, 0.6f};
    labels.pairs.push_back({atom, mark, true});
}

void addChargeMarks(AtomLabels& labels, const Molecule& molecule, Object& model) {
    const auto& parts = model.children();
    const auto* batch = model.find<ImpostorBatch>();
    for (std::size_t i = 0; i < molecule.atoms.size(); ++i) {
        const int charge = molecule.atoms[i].charge;
        if (charge == 0) continue;
        const bool batched = batch && i < batch->spheres.size();
        if (!batched && (i >= parts.size() || !isAtom(*parts[i]))) continue;
        const std::string sign = charge > 0 ? "+" : "\xE2\x88\x92";
        addAtomMark(labels, batched ? model : *parts[i], model.name() + " charge " + std::to_string(i + 1),
                    std::abs(charge) > 1 ? std::to_string(std::abs(charge)) + sign : sign, charge > 0);
        if (batched) labels.pairs.back().sphere = static_cast<int>(i);
    }
}

}  // namespace atomscope
