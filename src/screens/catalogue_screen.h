#pragma once
// Catalogue screens built from their family's table (viewing/catalogue.h).
// A new family is its table and one line in registerAllScreens:
//   registry.add("MyFamily", [](Screen& s) { buildCatalogueScreen(s, kMyFamily); });
#include "viewing/catalogue.h"

namespace atomscope {

class Screen;

// The viewer frame under the first entry's heading, every entry's model (the
// first shown), the general viewer wired to them, the shape guide where the
// family explains shapes, the family's slider or dropdown, and the layout.
void buildCatalogueScreen(Screen& screen, const CatalogueFamily& family);

}  // namespace atomscope
