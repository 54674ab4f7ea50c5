#include "viewing/measurement.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "appdata/messages.h"
#include "appdata/number_text.h"
#include "content/molecule_model.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/renderer.h"

namespace atomscope {

namespace {

// Farther than this from the press, the pointer drags rather than taps.
constexpr float kTapSlopPixels = 12.0f;

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? "\xE2\x80\x93" : "") + names[i];  // en dash
    return out;
}

const MaterialPtr& markMaterial() {
    static const MaterialPtr m = makeMaterial("measure", {1.0f, 0.85f, 0.2f, 0.45f}, true);
    return m;
}

}  // namespace

MeasuredValue measure(const std::vector<Vec3>& p, const std::vector<std::string>& names) {
    using glm::dvec3;
    auto at = [&](std::size_t i) { return dvec3(p[i]); };
    MeasuredValue out;
    if (p.size() == 2) {
        out.value = glm::length(at(1) - at(0));
        out.text = joined(names) + "  " + quantityText(fixedText(out.value, 2), "\xC3\x85");
    } else if (p.size() == 3) {
        const dvec3 a = glm::normalize(at(0) - at(1)), b = glm::normalize(at(2) - at(1));
        out.value = glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0, 1.0)));
        out.text = joined(names) + "  " + fixedText(out.value, 1) + "\xC2\xB0";
    } else if (p.size() == 4) {
        // The angle between the planes (1,2,3) and (2,3,4), signed by the
        // usual convention (positive clockwise looking from 2 to 3).
        const dvec3 b1 = at(1) - at(0), b2 = at(2) - at(1), b3 = at(3) - at(2);
        const dvec3 n1 = glm::cross(b1, b2), n2 = glm::cross(b2, b3);
        const dvec3 m1 = glm::cross(n1, glm::normalize(b2));
        out.value = glm::degrees(std::atan2(glm::dot(m1, n2), glm::dot(n1, n2)));
        out.text = tr("ui.measure.dihedral", {{"atoms", joined(names)}, {"angle", fixedText(out.value, 1) + "\xC2\xB0"}});
    }
    return out;
}

void Measurement::onToggle() {
    clear();
}

void Measurement::clear() {
    selected_.clear();
    for (auto& m : marks_)
        if (m) screen().destroy(*m);
    marks_.clear();
    show();
}

void Measurement::update() {
    if (!toggle || !toggle->on()) {
        pressing_ = false;
        return;
    }
    const Input& in = input();
    if (in.pointerDown() && !engine().pointerOverWidget()) {
        pressing_ = true;
        dragged_ = false;
        pressAt_ = in.pointerPosition();
        pressedAtom_.reset();
        if (const auto hit = screen().raycast(screen().rayThrough(pressAt_)))
            if (Object* atom = hitAtom(*hit)) pressedAtom_ = *atom;
        return;
    }
    if (!pressing_) return;
    if (in.touchCount() > 1 || glm::length(in.pointerPosition() - pressAt_) > kTapSlopPixels) dragged_ = true;
    if (in.pointerHeld()) return;
    // Released: a tap selects the atom it pressed, or clears on empty space.
    pressing_ = false;
    if (dragged_) return;
    if (pressedAtom_) select(*pressedAtom_);
    else clear();
}

void Measurement::select(Object& atom) {
    for (const auto& s : selected_)
        if (s.getOrNull() == &atom) return;  // a second tap on a selected atom changes nothing
    if (selected_.size() == 4 || (!selected_.empty() && selected_.front()->parent() != atom.parent())) clear();
    selected_.push_back(Ref<Object>(atom));
    // A translucent shell marks the atom; sticks join the chain of selected atoms.
    Object& shell = screen().create("measure mark", &atom);
    shell.setLocalScale(Vec3(1.35f));
    shell.add<MeshRenderer>(Mesh::sphere(), markMaterial());
    marks_.push_back(Ref<Object>(shell));
    if (selected_.size() > 1) {
        Object& model = *atom.parent();
        const Vec3 a = selected_[selected_.size() - 2]->localPosition(), b = atom.localPosition();
        Object& line = screen().create("measure line", &model);
        line.setLocalPosition((a + b) * 0.5f);
        line.setLocalRotation(glm::rotation(Vec3(0, 1, 0), glm::normalize(b - a)));
        line.setLocalScale({0.06f, glm::length(b - a), 0.06f});
        line.add<MeshRenderer>(Mesh::cylinder(), markMaterial());
        marks_.push_back(Ref<Object>(line));
    }
    show();
}

void Measurement::show() {
    if (!label) return;
    std::vector<Vec3> positions;
    std::vector<std::string> names;
    for (const auto& s : selected_) {
        if (!s) continue;
        positions.push_back(s->localPosition());
        names.push_back(s->name());
    }
    const bool on = toggle && toggle->on();
    const std::string text = positions.size() >= 2 ? measure(positions, names).text
                             : !on                 ? ""
                             : positions.empty()   ? tr("ui.measure.hint")
                                                   : tr("ui.measure.another", {{"atom", names.front()}});
    if (label->text() == text) return;
    label->setText(text);
    // The line is as high as its text wraps to: a longer or shorter text may take another height.
    screen().layout();
}

}  // namespace atomscope
