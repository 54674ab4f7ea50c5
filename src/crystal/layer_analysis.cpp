#include "crystal/layer_analysis.h"

#include <stdexcept>
#include <string>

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
            Layername->setText(layerName(k));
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
    const Vec2 p = input().pointerPosition();
    OnClickMenu->setPosition({p.x + 150.0f, p.y + 50.0f, 0.0f});
}

void LayerAnalysis::setLayerMaterial(int k, const MaterialPtr& material) {
    for (const auto& o : layer(k)) o->get<MeshRenderer>().setMaterial(material);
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
