#pragma once
// The orbital screen's cutaway: a toggle that cuts the shown orbital open
// with a plane through the nucleus, fixed in the orbital (the chemistry xz
// plane, which faces the viewer at the start), and a slider that moves the
// plane through it. The face shows psi by its phase colours and |psi|² by
// brightness, so radial nodes show as dark rings and angular nodes as dark
// lines. A hybrid set is not cut.
#include <functional>
#include <optional>

#include "content/orbitals.h"
#include "platform/component.h"
#include "platform/widgets.h"
#include "viewing/orbital_picker.h"

namespace atomscope {

// What a shown model is cut from: the object holding its two phase
// renderers, its surfaces and its wavefunction, and the materials.
struct CutSource {
    Ref<Object> holder;
    OrbitalSurface surface;
    Wavefunction psi;
    MaterialPtr positive, negative, face;
};

class OrbitalCutaway : public Component {
public:
    Ref<OrbitalPicker> picker;
    Ref<Toggle> toggle;  // "Cut open"
    Ref<Slider> depth;   // where the plane lies, −1 to 1 of the surface's reach
    Ref<Label> note;     // hidden while the slider shows
    // The source of a choice; none for what cannot be cut.
    std::function<std::optional<CutSource>(const OrbitalChoice&)> sourceFor;

    // Cuts (or mends) the shown orbital as the toggle and the slider say.
    void refresh();

private:
    // Replaces the holder's renderers: whole surfaces, or cut ones with the face.
    static void dress(const CutSource& source, std::optional<double> offset);
    std::optional<CutSource> cut_;  // the model cut now
    bool busy_ = false;
};

}  // namespace atomscope
