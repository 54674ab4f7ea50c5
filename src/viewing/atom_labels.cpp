/*
 * Moves labels onto their atoms' screen positions, hiding a label when its atom is hidden or has
 * no position on the screen.
 */
#include "viewing/atom_labels.h"

#include "platform/screen.h"
#include "platform/widgets.h"

namespace atomscope {

void AtomLabels::update() {
    // Without a camera the labels stay as they were.
    if (!cam) return;
    const Vec2 size = Vec2(kWidthDp, kHeightDp) * screen().dp();
    for (const Pair& p : pairs) {
        if (!p.atom || !p.label) continue;
        const auto px = p.atom->shown() ? cam->worldToScreen(p.atom->position()) : std::nullopt;
        p.label->setShown(px.has_value());
        if (!px) continue;
        p.label->get<Widget>().size = size;
        p.label->setPosition({px->x, px->y, 0});
    }
}

}  // namespace atomscope
