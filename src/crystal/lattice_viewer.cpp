/*
 * Start and both dropdown handlers end in one refresh, which reads both indices anew and brings
 * views, rotation, texts and legend into line with them.
 */
#include "crystal/lattice_viewer.h"

#include "appdata/start_selection.h"

namespace atomscope {

void LatticeViewer::start() {
    applyStartSelection(engine(), screen());
    show();
}

void LatticeViewer::OnStructureChange() { show(); }
void LatticeViewer::OnViewChange() { show(); }

void LatticeViewer::show() {
    const int chosen = structureDropdown->index();
    // An index outside the list leaves the screen as it was.
    if (chosen < 0 || chosen >= static_cast<int>(structures.size())) return;
    const Structure& s = structures[static_cast<std::size_t>(chosen)];
    Object& view = viewDropdown->index() == 1 ? s.block.get() : s.cell.get();
    Ref<Object>& current = rotation->current;
    // Must come before current is replaced, since the outgoing view's turn is read from it.
    if (current && &current.get() != &view) view.setLocalRotation(current->localRotation());
    for (const Structure& other : structures)
        for (const Ref<Object>& o : {other.cell, other.block}) o->setShown(&o.get() == &view);
    current = view;
    heading->setText(s.heading);
    facts->setText(s.facts);
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        // With 4 swatches and 2 entries, swatches 2 and 3 are hidden; swatchLabels must be at
        // least as long as swatches.
        const bool used = i < s.legend.size();
        swatches[i]->object().setShown(used);
        swatchLabels[i]->object().setShown(used);
        if (!used) continue;
        swatches[i]->background = s.legend[i].colour;
        swatchLabels[i]->setText(s.legend[i].text);
    }
}

}  // namespace atomscope
