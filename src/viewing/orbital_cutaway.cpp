/*
 * Cuts the orbital on show open and closes it up again. refresh asks sourceFor what can be cut,
 * sets the controls, mends a model cut earlier and hands the present one to dress, which rebuilds
 * the holder's children. The source stays in cut_, since mending needs its whole surfaces after
 * the choice has moved on.
 */
#include "viewing/orbital_cutaway.h"

#include <tuple>
#include <vector>

#include "content/cutaway.h"
#include "platform/renderer.h"
#include "platform/screen.h"

namespace atomscope {

void OrbitalCutaway::dress(const CutSource& source, std::optional<double> offset) {
    Object& holder = source.holder.get();
    Screen& screen = holder.screen();
    const std::vector<Object*> old = holder.children();
    for (Object* child : old) screen.destroy(*child);
    const double wpb = source.surface.worldPerBohr;
    const CutPlane plane{{0.0, 1.0, 0.0}, offset.value_or(0.0)};
    for (const auto& [mesh, material, name] :
         {std::tuple{source.surface.positive, source.positive, "positive lobes"},
          std::tuple{source.surface.negative, source.negative, "negative lobes"}}) {
        if (mesh->indices.empty()) continue;
        MeshPtr shown = offset ? clipSurface(*mesh, plane, wpb) : mesh;
        if (shown->indices.empty()) continue;
        screen.create(name, &holder).add<MeshRenderer>(shown, material);
    }
    if (!offset) return;
    // The extent is in world units and the plane in bohr: an extent of 6 at 0.5 world units per
    // bohr reaches 12 bohr.
    const double reach = source.surface.extent / wpb;
    const CutFace face = cutFace(source.psi, plane, reach, wpb, fullCutDensity(source.surface.contour),
                                 source.positive->color, source.negative->color);
    screen.create("cut face", &holder).add<MeshRenderer>(face.mesh, source.face);
}

void OrbitalCutaway::refresh() {
    // A call made while this one runs, say by a handler of setOn below, returns here.
    if (busy_) return;
    busy_ = true;
    const OrbitalChoice& choice = picker->choice();
    std::optional<CutSource> source = sourceFor(choice);
    toggle->setEnabled(source.has_value());
    if (!source && toggle->on()) toggle->setOn(false);
    const bool on = toggle->on() && source;
    depth->object().setShown(on);
    note->object().setShown(!on);
    // Mend the model cut before, unless it is the one cut again now.
    if (cut_ && (!on || cut_->holder.getOrNull() != source->holder.getOrNull())) {
        // A holder already gone has nothing to mend.
        if (cut_->holder) dress(*cut_, std::nullopt);
        cut_.reset();
    }
    if (on) {
        const double reach = source->surface.extent / source->surface.worldPerBohr;
        // The slider's −1 to 1 becomes bohr: 0.5 with a reach of 12 puts the plane at y = 6.
        dress(*source, depth->value() * reach);
        cut_ = source;
    }
    busy_ = false;
}

}  // namespace atomscope
