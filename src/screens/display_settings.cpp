#include "screens/display_settings.h"

#include <map>
#include <string>

#include "content/element_properties.h"
#include "content/element_style.h"
#include "content/molecule_model.h"
#include "platform/renderer.h"
#include "platform/widgets.h"
#include "viewing/atom_labels.h"

namespace atomscope {

namespace {

MaterialPtr safeMaterial(const std::string& element) {
    static std::map<std::string, MaterialPtr> cache;
    auto& m = cache[element];
    if (!m) m = makeMaterial(element + kSafePaletteSuffix, colourBlindSafeColor(element));
    return m;
}

}  // namespace

void applyDisplaySettings(Screen& screen, const DisplaySettings& settings) {
    if (!settings.colourBlindSafe) return;
    std::vector<Object*> atoms;
    for (Object* o : screen.objects()) {
        // Parts of molecule models carry their element's material, named by its symbol.
        // Models built in the safe palette already carry it.
        auto* r = o->find<MeshRenderer>();
        if (!r || !r->material()) continue;
        const std::string& name = r->material()->name;
        const bool safe = name.ends_with(kSafePaletteSuffix);
        const std::string element = safe ? name.substr(0, name.size() - std::string_view(kSafePaletteSuffix).size()) : name;
        if (!findElement(element)) continue;
        if (!safe) r->setMaterial(safeMaterial(element));
        if (isAtom(*o)) atoms.push_back(o);
    }
    if (atoms.empty() || static_cast<int>(atoms.size()) > kMaxSymbolLabels || !screen.mainCamera()) return;
    auto& labels = screen.create("AtomSymbols").add<AtomLabels>();
    labels.cam = *screen.mainCamera();
    for (Object* atom : atoms) {
        Object& o = screen.create("atom symbol");
        const std::string name = atom->get<MeshRenderer>().material()->name;
        auto& l = o.add<Label>(name.substr(0, name.find(' ')));
        l.fontSize = 13;
        l.align = Align::Center;
        l.textColor = {1, 1, 1, 1};
        l.background = {0.05f, 0.07f, 0.10f, 0.55f};
        labels.pairs.push_back({*atom, o});
    }
}

}  // namespace atomscope
