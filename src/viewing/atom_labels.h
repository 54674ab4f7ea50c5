#pragma once
// Labels that follow atoms on the screen: an element's symbol over its atom's
// centre, a formal charge ("+", "2−") on the atom that carries it. A label
// shows while its atom is shown, in front of the camera and not hidden
// behind another atom of the scene. A charge sits off the centre, towards
// the upper right, but never nearer another atom's centre on the screen
// than its own, at any turn and size: where a neighbour stands too close in
// every direction, it comes back to its atom's centre.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "content/molecule.h"
#include "platform/camera.h"
#include "platform/component.h"

namespace atomscope {

class AtomLabels : public Component {
public:
    static constexpr float kWidthDp = 34.0f, kHeightDp = 20.0f;
    static constexpr float kChargeDp = 22.0f;  // a charge mark's square
    struct Pair {
        Ref<Object> atom, label;
        bool charge = false;  // placed off the centre, within the atom's own share of the screen
        // An atom of a batched model (an ImpostorBatch), by its index; `atom`
        // is then the model. Seen and placed against the model's spheres.
        int sphere = -1;
    };
    std::vector<Pair> pairs;
    Ref<Camera> cam;

    void start() override { update(); }
    void update() override;

private:
    // What the batched models' marks were placed for: the screen's picture
    // (its count of 3D changes), its size and how many marks.
    std::optional<std::tuple<std::uint64_t, Vec2, std::size_t>> batchedFor_;
};

// A mark on `atom` placed as a charge is ("δ+" on a polar bond's atom):
// an object named `name` showing `text`, warm for positive, cool for negative.
void addAtomMark(AtomLabels& labels, Object& atom, const std::string& name, const std::string& text, bool positive,
                 float fontDp = 18.0f);

// Adds a charge mark for every charged atom of `model` (built from
// `molecule` by buildMoleculeModel: its atoms first among its children, or
// batched): objects named "<model> charge <atom number>". The molecule's
// overall charge is for the caller to show where no atom carries it.
void addChargeMarks(AtomLabels& labels, const Molecule& molecule, Object& model);

}  // namespace atomscope
