#include "viewing/atom_labels.h"

namespace atomscope {

void AtomLabels::update() {
    if (!cam) return;
    for (const Pair& p : pairs) {
        if (!p.atom || !p.label) continue;
        const auto px = p.atom->shown() ? cam->worldToScreen(p.atom->position()) : std::nullopt;
        p.label->setShown(px.has_value());
        if (px) p.label->setPosition({px->x, px->y, 0});
    }
}

}  // namespace atomscope
