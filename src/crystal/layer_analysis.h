#pragma once
// Layer analysis of close-packed crystal models. A tap on a layer makes it
// the current layer, drawn opaque; a layer that stops being current turns
// transparent. Buttons act on the current layer, the click menu follows the
// tap (kept on the screen), and a dropdown switches between two structure
// views, the shown one being handed to the screen's Rotation so its buttons
// turn it.
//
// Every layer object keeps its own colour (its stacking position's, given by
// the material the screen made it with): `opaque` and `transparent` are the
// two roles a layer is drawn in, each object in its own colour times the
// role's colour, with the role's opacity and blending.
//
// One family, two classes: Analyze (three layers, A B A) and CCPAnalyze
// (four layers, A B C A). Their differences are data (LayerFamily).
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "platform/component.h"
#include "platform/mesh.h"
#include "platform/screen.h"
#include "platform/widgets.h"
#include "viewing/rotation.h"

namespace atomscope {

struct LayerFamily {
    int layers;                       // N
    bool indexZeroShowsSimplified;    // which view dropdown index 0 shows
    bool primaryUIWithSimplified;     // whether PrimaryUI goes with the simplified view
};

class LayerAnalysis : public Component {
public:
    std::vector<Ref<Object>> PrimaryUI;  // shown with one view, hidden with the other
    Ref<Object> OnClickMenu;             // the click menu (a widget object): only moved
    // Where the screen keeps the menu when a layer is tapped (the menu's
    // position), clear of the model; unset, the menu goes beside the tap.
    std::optional<Vec2> menuPlace;
    Ref<Dropdown> dropdown;              // chooses the structure view
    Ref<Label> Layername;                // the name of the last layer tapped
    Ref<Object> SimplifiedStructure;
    Ref<Rotation> rotaionScript;
    MaterialPtr transparent;  // role of the layers that are not current
    MaterialPtr opaque;       // role of the current layer

    void start() override;
    void update() override;

    void opaqueCurrentLayer();
    void transparentCurrentLayer();
    void hideLayer();
    void showLayer();
    void showAllLayers();
    void showSimplifiedStructure();
    void OnDropdownChanged();
    void CancelMenuButton();

    int currentLayerNumber() const { return currentLayer; }

protected:
    static constexpr int LAYER0 = 0;
    static constexpr int LAYER1 = 1;
    static constexpr int LAYER2 = 2;

    explicit LayerAnalysis(const LayerFamily& family) : family_(family) {}
    // The array of layer k (0 to N-1).
    virtual std::vector<Ref<Object>>& layer(int k) = 0;
    virtual Ref<Object>& secondView() = 0;
    void showSecondView();

private:
    void setLayerMaterial(int k, const MaterialPtr& role);
    const MaterialPtr& dressed(const Object& o, const MaterialPtr& role);
    void setLayerShown(int k, bool shown);
    void showView(bool simplified);
    void placeMenu(Vec2 pointer);

    const LayerFamily& family_;
    std::optional<Hit> hit;
    Ray ray;
    int currentLayer = 0;
    // Each own colour in each role, shared by the objects of that colour, and
    // the own colour each of those materials was made from.
    std::map<std::pair<std::array<float, 3>, MaterialPtr>, MaterialPtr> dressed_;
    std::map<const Material*, Color> ownColour_;
};

class Analyze : public LayerAnalysis {
public:
    Analyze();
    std::vector<Ref<Object>> layer0, layer1, layer2;
    Ref<Object> DetailedStructure;
    void showDetailedStructure() { showSecondView(); }

protected:
    std::vector<Ref<Object>>& layer(int k) override;
    Ref<Object>& secondView() override { return DetailedStructure; }
};

class CCPAnalyze : public LayerAnalysis {
public:
    CCPAnalyze();
    std::vector<Ref<Object>> layer0, layer1, layer2, layer3;
    Ref<Object> LayeredStructure;
    void showLayeredStructure() { showSecondView(); }

protected:
    static constexpr int LAYER3 = 3;
    std::vector<Ref<Object>>& layer(int k) override;
    Ref<Object>& secondView() override { return LayeredStructure; }
};

}  // namespace atomscope
