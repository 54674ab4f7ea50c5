#include "viewing/atom_labels.h"

#include <cmath>

#include "content/molecule_model.h"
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

// The offset (pixels) from the centre of `atom`, seen at `centre` with
// radius `radius`, that keeps a mark on it and nearer its centre than any
// other atom's of its model: tried towards the upper right first, then round
// the atom, then ever closer, and the centre itself when nothing else holds.
Vec2 ownOffset(const Camera& cam, const Object& atom, Vec2 centre, float radius) {
    std::vector<Vec2> others;
    if (const Object* model = atom.parent())
        for (const Object* part : model->children())
            if (part != &atom && isAtom(*part) && part->shown())
                if (const auto p = cam.worldToScreen(part->position())) others.push_back(*p - centre);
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

}  // namespace

void AtomLabels::update() {
    if (!cam) return;
    const float dp = screen().dp();
    const Vec3 right = cam->object().rotation() * Vec3(1, 0, 0);
    for (const Pair& p : pairs) {
        if (!p.atom || !p.label) continue;
        const Object& atom = p.atom.get();
        const auto px = atom.shown() ? cam->worldToScreen(atom.position()) : std::nullopt;
        const bool seen = px && !hidden(screen(), atom, *px);
        p.label->setShown(seen);
        if (!seen) continue;
        Vec2 at = *px;
        if (p.charge) {
            const auto edge = cam->worldToScreen(atom.position() + right * (0.5f * atom.lossyScale().x));
            const float radius = edge ? glm::distance(*edge, *px) : 0.0f;
            at += ownOffset(cam.get(), atom, *px, radius);
            p.label->get<Widget>().size = Vec2(kChargeDp) * dp;
        } else {
            p.label->get<Widget>().size = Vec2(kWidthDp, kHeightDp) * dp;
        }
        const Vec3 position(at, 0.0f);
        if (p.label->position() != position) p.label->setPosition(position);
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
    for (std::size_t i = 0; i < molecule.atoms.size() && i < parts.size(); ++i) {
        const int charge = molecule.atoms[i].charge;
        if (charge == 0 || !isAtom(*parts[i])) continue;
        const std::string sign = charge > 0 ? "+" : "\xE2\x88\x92";
        addAtomMark(labels, *parts[i], model.name() + " charge " + std::to_string(i + 1),
                    std::abs(charge) > 1 ? std::to_string(std::abs(charge)) + sign : sign, charge > 0);
    }
}

}  // namespace atomscope
