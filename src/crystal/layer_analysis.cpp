#include "crystal/layer_analysis.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "appdata/messages.h"
#include "appdata/number_text.h"
#include "navigation/back_key.h"
#include "navigation/screen_names.h"
#include "platform/engine.h"
#include "platform/renderer.h"

namespace atomscope {

namespace {

constexpr LayerFamily kHexagonal{3, false, false};
constexpr LayerFamily kCubic{4, true, true};

std::string layerName(int k) { return "layer " + std::to_string(k); }

}  // namespace

void LayerAnalysis::start() {
    currentLayer = LAYER0;
    opaqueCurrentLayer();
}

void LayerAnalysis::update() {
    if (backKeyCheck(engine(), screens::kModelsMenu)) return;
    if (!input().pointerDown()) return;
    ray = screen().rayThrough(input().pointerPosition());
    hit = screen().raycast(ray);
    if (!hit) return;
    if (engine().pointerOverWidget()) return;

    const int previous = currentLayer;
    const std::string& name = hit->object->name();
    for (int k = 0; k < family_.layers; ++k)
        if (name == layerName(k)) {
            currentLayer = k;
            Layername->setText(tr("crystals.packing.layer", {{"number", integerText(k)}}));
        }
    const int now = currentLayer;
    if (now == previous) {
        // The current layer tapped again, or no layer at all: none is current.
        if (previous >= 0) setLayerMaterial(previous, transparent);
        currentLayer = -1;
    } else {
        if (previous >= 0) setLayerMaterial(previous, transparent);
        setLayerMaterial(now, opaque);
    }
    placeMenu(input().pointerPosition());
}

// Where the screen keeps it, or else beside the pointer: the middle of the
// menu's left edge 150 px right of and 50 px above it. Where that leaves the screen (a narrow phone), the menu
// goes as far to the left of the pointer, and then is kept inside the screen.
void LayerAnalysis::placeMenu(Vec2 pointer) {
    if (menuPlace) {
        OnClickMenu->setPosition({menuPlace->x, menuPlace->y, 0.0f});
        return;
    }
    Vec3 at(pointer.x + 150.0f, pointer.y + 50.0f, 0.0f);
    OnClickMenu->setPosition(at);
    const Widget* menu = OnClickMenu->find<Widget>();
    if (!menu) return;
    const Rect box = menu->rect();
    const Vec2 lo = box.min - Vec2(at), hi = box.max - Vec2(at);  // the menu about its position
    const Vec2 size = screen().size();
    if (at.x + hi.x > size.x) at.x = pointer.x - 150.0f - (hi.x + lo.x);
    for (int axis = 0; axis < 2; ++axis)
        at[axis] = std::max(std::min(at[axis], size[axis] - hi[axis]), -lo[axis]);
    OnClickMenu->setPosition(at);
}

// An object's own colour is that of the material the screen gave it; a
// material of this component's own making stands for the colour it was made from.
const MaterialPtr& LayerAnalysis::dressed(const Object& o, const MaterialPtr& role) {
    if (!role) throw MissingReference();
    const Material* now = o.get<MeshRenderer>().material().get();
    const auto made = ownColour_.find(now);
    const Color own = made != ownColour_.end() ? made->second : now ? now->color : Color{};
    MaterialPtr& m = dressed_[{{own.r, own.g, own.b}, role}];
    if (!m) {
        const Color c{own.r * role->color.r, own.g * role->color.g, own.b * role->color.b, role->color.a};
        m = makeMaterial(role->name, c, role->transparent);
        ownColour_[m.get()] = own;
    }
    return m;
}

void LayerAnalysis::setLayerMaterial(int k, const MaterialPtr& role) {
    for (const auto& o : layer(k)) o->get<MeshRenderer>().setMaterial(dressed(*o, role));
}

void LayerAnalysis::setLayerShown(int k, bool shown) {
    for (const auto& o : layer(k)) o->setShown(shown);
}

void LayerAnalysis::opaqueCurrentLayer() {
    if (currentLayer >= 0) setLayerMaterial(currentLayer, opaque);
}

void LayerAnalysis::transparentCurrentLayer() {
    if (currentLayer >= 0) setLayerMaterial(currentLayer, transparent);
}

void LayerAnalysis::hideLayer() {
    if (currentLayer >= 0) setLayerShown(currentLayer, false);
}

void LayerAnalysis::showLayer() {
    if (currentLayer >= 0) setLayerShown(currentLayer, true);
}

void LayerAnalysis::showAllLayers() {
    for (int k = 0; k < family_.layers; ++k) setLayerShown(k, true);
}

void LayerAnalysis::showView(bool simplified) {
    const bool primaryShown = simplified == family_.primaryUIWithSimplified;
    for (const auto& o : PrimaryUI) o->setShown(primaryShown);
    rotaionScript->current = simplified ? SimplifiedStructure : secondView();
    SimplifiedStructure->setShown(simplified);
    secondView()->setShown(!simplified);
}

void LayerAnalysis::showSimplifiedStructure() { showView(true); }
void LayerAnalysis::showSecondView() { showView(false); }

void LayerAnalysis::OnDropdownChanged() {
    const bool indexZero = dropdown->index() == 0;
    showView(indexZero == family_.indexZeroShowsSimplified);
}

void LayerAnalysis::CancelMenuButton() { OnClickMenu->setPosition({-1000.0f, -1000.0f, 0.0f}); }

Analyze::Analyze() : LayerAnalysis(kHexagonal) {}

std::vector<Ref<Object>>& Analyze::layer(int k) {
    switch (k) {
        case LAYER0: return layer0;
        case LAYER1: return layer1;
        case LAYER2: return layer2;
        default: throw std::out_of_range("no such layer");
    }
}

CCPAnalyze::CCPAnalyze() : LayerAnalysis(kCubic) {}

std::vector<Ref<Object>>& CCPAnalyze::layer(int k) {
    switch (k) {
        case LAYER0: return layer0;
        case LAYER1: return layer1;
        case LAYER2: return layer2;
        case LAYER3: return layer3;
        default: throw std::out_of_range("no such layer");
    }
}

}  // namespace atomscope
