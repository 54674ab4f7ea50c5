// The two close-packed crystal screens. The layered packing (dropdown entry
// 0, with the layer controls) and the unit cell (entry 1) are the two
// structure views; the arrow buttons turn whichever is shown.
#include <cmath>
#include <tuple>

#include <glm/gtx/quaternion.hpp>

#include "content/cut_sphere.h"
#include "content/lattice.h"
#include "crystal/layer_analysis.h"
#include "appdata/messages.h"
#include "appdata/number_text.h"
#include "crystal/stack_builder.h"
#include "crystal/stack_comparison.h"
#include "navigation/open_parts.h"
#include "navigation/screen_names.h"
#include "platform/renderer.h"
#include "screens/all_screens.h"
#include "screens/viewer_screen.h"
#include "viewing/view_turn.h"

namespace atomscope {

namespace {

constexpr float kRadius = 0.5f;

Color siteColor(char site) {
    switch (site) {
        case 'A': return {0.90f, 0.36f, 0.32f, 1};
        case 'B': return {0.30f, 0.55f, 0.92f, 1};
        default: return {0.36f, 0.78f, 0.42f, 1};
    }
}

const MaterialPtr& siteMaterial(char site) {
    static const MaterialPtr a = makeMaterial("layer A", siteColor('A'));
    static const MaterialPtr b = makeMaterial("layer B", siteColor('B'));
    static const MaterialPtr c = makeMaterial("layer C", siteColor('C'));
    return site == 'A' ? a : site == 'B' ? b : c;
}

// The two roles of the layers (see LayerAnalysis): each layer keeps its
// stacking colour; the current one solid, the others see-through.
constexpr float kSeeThrough = 0.3f;

// A stacking colour in the see-through role, as the layers that are not
// current start.
const MaterialPtr& seeThroughSiteMaterial(char site) {
    auto make = [](char k) {
        Color c = siteColor(k);
        c.a = kSeeThrough;
        return makeMaterial("transparent", c, true);
    };
    static const MaterialPtr a = make('A'), b = make('B'), c = make('C');
    return site == 'A' ? a : site == 'B' ? b : c;
}

// Spheres of the layered packing; sphere of layer k named "layer k". Layer 0
// starts as the current one; the others start see-through.
Object& packing(Screen& screen, const std::string& sequence, std::vector<std::vector<Ref<Object>>*> layers) {
    Object& root = screen.create("Packing");
    for (const LatticeSphere& s : closePackedStack(sequence, kRadius, 2)) {
        Object& sphere = screen.create("layer " + std::to_string(s.layer), &root);
        sphere.setLocalPosition(s.position);
        sphere.setLocalScale(Vec3(2 * kRadius));
        sphere.add<MeshRenderer>(Mesh::sphere(), s.layer == 0 ? siteMaterial(s.site) : seeThroughSiteMaterial(s.site));
        sphere.add<Collider>(Collider::sphere());
        layers[static_cast<std::size_t>(s.layer)]->emplace_back(sphere);
    }
    return root;
}

// Small dots where the spheres of layer `k` of the stack will land, each in
// its site's colour; no hit shape, so taps go to the layers.
Object& landingMarks(Screen& screen, Object& parent, const std::string& sequence, int k, const std::string& name) {
    Object& group = screen.create(name, &parent);
    for (const LatticeSphere& s : closePackedStack(sequence, kRadius, 2)) {
        if (s.layer != k) continue;
        Object& dot = screen.create("landing mark", &group);
        dot.setLocalPosition(s.position);
        dot.setLocalScale(Vec3(0.5f * kRadius));
        dot.add<MeshRenderer>(Mesh::sphere(), siteMaterial(s.site));
    }
    group.setShown(false);
    return group;
}

// hcp at the left and ccp at the right, every layer solid in its place's
// colour, small enough together to fit where one stack fits. Each stack is
// an object of its own, turned about its own centre as the comparison's
// (empty) turning object is turned, so the two stay side by side.
std::vector<Ref<Object>> comparedStacks(Screen& screen) {
    std::vector<Ref<Object>> stacks;
    for (const auto& [sequence, x] : {std::pair{"ABA", -1.65f}, std::pair{"ABCA", 1.65f}}) {
        Object& stack = screen.create(std::string("Compared ") + sequence);
        stack.setLocalPosition({x, 0, 0});
        stack.setLocalScale(Vec3(0.55f));
        for (const LatticeSphere& s : closePackedStack(sequence, kRadius, 2)) {
            Object& sphere = screen.create("compared sphere", &stack);
            sphere.setLocalPosition(s.position);
            sphere.setLocalScale(Vec3(2 * kRadius));
            sphere.add<MeshRenderer>(Mesh::sphere(), siteMaterial(s.site));
        }
        stack.setShown(false);
        stacks.emplace_back(stack);
    }
    return stacks;
}

// The holes between the two lowest layers, each marked by the largest
// sphere it holds (0.225 r in a tetrahedral hole, 0.414 r in an octahedral one).
constexpr Color kTetrahedralHole{0.98f, 0.84f, 0.25f, 1};
constexpr Color kOctahedralHole{0.93f, 0.45f, 0.85f, 1};
Object& holeMarks(Screen& screen, Object& parent, const std::string& sequence) {
    Object& group = screen.create("Holes", &parent);
    const MaterialPtr tetrahedral = makeMaterial("tetrahedral hole", kTetrahedralHole);
    const MaterialPtr octahedral = makeMaterial("octahedral hole", kOctahedralHole);
    for (const LatticeHole& h : closePackedHoles(sequence, kRadius, 2, 0)) {
        Object& mark = screen.create(h.octahedral ? "octahedral hole" : "tetrahedral hole", &group);
        mark.setLocalPosition(h.position);
        mark.setLocalScale(Vec3(2 * kRadius * (h.octahedral ? 0.414f : 0.225f)));
        mark.add<MeshRenderer>(Mesh::sphere(), h.octahedral ? octahedral : tetrahedral);
    }
    group.setShown(false);
    return group;
}

// The unit cell: each atom cut where the cell's faces cut it, so the
// shares that make up the count show.
Object& unitCell(Screen& screen, const UnitCell& cell) {
    Object& root = screen.create("UnitCell");
    Vec3 centre(0.0f);
    for (const auto& [a, b] : cell.edges) centre += (a + b) * 0.5f;
    centre /= static_cast<float>(std::max<std::size_t>(1, cell.edges.size()));
    for (std::size_t i = 0; i < cell.spheres.size(); ++i) {
        const LatticeSphere& s = cell.spheres[i];
        Object& atom = screen.create(std::string("cell atom ") + s.site, &root);
        atom.setLocalPosition(s.position - centre);
        atom.setLocalScale(Vec3(2 * kRadius));
        atom.add<MeshRenderer>(cutSphere(cell.keep[i]), siteMaterial(s.site));
    }
    const MaterialPtr edgeMaterial = makeMaterial("cell edge", {0.85f, 0.87f, 0.90f, 1});
    for (const auto& [a, b] : cell.edges) {
        const Vec3 d = b - a;
        Object& edge = screen.create("cell edge", &root);
        edge.setLocalPosition((a + b) * 0.5f - centre);
        edge.setLocalRotation(glm::rotation(Vec3(0, 1, 0), glm::normalize(d)));
        edge.setLocalScale({0.04f, glm::length(d), 0.04f});
        edge.add<MeshRenderer>(Mesh::cylinder(), edgeMaterial);
    }
    return root;
}

// The packing's texts are the catalogue's <texts>.heading, .stacking (what a
// teacher reads), .cell (the unit cell's name) and the building steps.
struct CrystalText {
    const char* texts;       // "crystals.hcp"
    const char* sequence;    // stacking of the layered view
    const char* other;       // the other stacking, whose third layer is the road not taken
    std::vector<std::string> buildSteps;  // before each layer lands, then when all have
};

// Everything both crystal screens share; `analysis` is the screen's
// Analyze or CCPAnalyze, `second` its second structure view field.
template <class A>
void crystal(Screen& screen, const CrystalText& text, const UnitCell& cell, bool packingIsSimplified) {
    const std::string texts = text.texts;
    Object& camera = viewerFrame(screen, tr(texts + ".heading"), screens::kModelsMenu, false);
    screen.findAny("Hint")->get<Label>().setText(tr("crystals.packing.hint"));
    Rotation& rotation = arrowViewer(screen, camera);
    const std::vector<Object*> arrows = rotationArrows(screen, rotation);

    A& analysis = screen.create("Analysis").add<A>();
    std::vector<std::vector<Ref<Object>>*> layers{&analysis.layer0, &analysis.layer1, &analysis.layer2};
    if constexpr (requires { analysis.layer3; }) layers.push_back(&analysis.layer3);
    Object& layered = packing(screen, text.sequence, layers);
    Object& cellView = unitCell(screen, cell);
    cellView.setLocalScale(Vec3(1.8f));  // the cell is small beside the packing: shown enlarged
    // Seen from well above the layers, so the A, B and C places show.
    for (Object* view : {&layered, &cellView}) view->setLocalRotation(ViewTurn::fromSide(30.0f, 30.0f));
    cellView.setShown(false);
    rotation.current = layered;
    ViewTurn& turn = screen.create("ViewTurn").add<ViewTurn>();
    turn.rotation = rotation;
    turn.top = ViewTurn::fromAbove(30.0f);
    turn.side = ViewTurn::fromSide(8.0f, 30.0f);
    StackComparison& comparison = screen.create("StackComparison").add<StackComparison>();
    comparison.comparison = screen.create("Comparison");
    comparison.comparison->setShown(false);
    comparison.stacks = comparedStacks(screen);
    comparison.views = {layered, cellView};
    comparison.rotation = rotation;
    comparison.text = tr("crystals.packing.comparison");
    Object& compare = ui::toggle(screen, "CompareToggle", tr("crystals.packing.compare"), {bind(Ref<StackComparison>(comparison), &StackComparison::OnToggle)});
    comparison.toggle = compare.get<Toggle>();
    Object& topView = ui::button(screen, "TopViewButton", tr("crystals.packing.top_view"), ui::byLayout, {bind(Ref<ViewTurn>(turn), &ViewTurn::showTopView)});
    Object& sideView = ui::button(screen, "SideViewButton", tr("crystals.packing.side_view"), ui::byLayout, {bind(Ref<ViewTurn>(turn), &ViewTurn::showSideView)});

    analysis.SimplifiedStructure = packingIsSimplified ? layered : cellView;
    if constexpr (requires { analysis.DetailedStructure; }) analysis.DetailedStructure = layered;
    else analysis.LayeredStructure = cellView;
    analysis.rotaionScript = rotation;
    analysis.opaque = makeMaterial("opaque", {1, 1, 1, 1});
    analysis.transparent = makeMaterial("transparent", {1, 1, 1, kSeeThrough}, true);

    // Building the stack layer by layer.
    StackBuilder& builder = screen.create("StackBuilder").add<StackBuilder>();
    const std::string sequence = text.sequence;
    for (int k = 0; k < static_cast<int>(sequence.size()); ++k) {
        builder.layers.push_back(*layers[static_cast<std::size_t>(k)]);
        builder.marks.push_back(landingMarks(screen, layered, sequence, k, "Landing marks " + std::to_string(k)));
    }
    builder.otherMarks = landingMarks(screen, layered, text.other, 2, "Other landing marks");
    builder.packing = layered;
    builder.steps = text.buildSteps;
    Object& build = ui::button(screen, "BuildButton", tr("crystals.packing.build"), ui::byLayout, {bind(Ref<StackBuilder>(builder), &StackBuilder::startBuilding)});
    Object& addLayer = ui::button(screen, "AddLayerButton", tr("crystals.packing.add_layer"), ui::byLayout, {bind(Ref<StackBuilder>(builder), &StackBuilder::addLayer)});
    addLayer.setShown(false);
    builder.buildButton = build;
    builder.addButton = addLayer;
    Object& holes = holeMarks(screen, layered, sequence);
    Object& holesToggle = ui::toggle(screen, "HolesToggle", tr("crystals.packing.holes"), {});
    holesToggle.get<Toggle>().onValueChanged.push_back([toggle = Ref<Toggle>(holesToggle.get<Toggle>()), shown = Ref<Object>(holes)] {
        shown->setShown(toggle->on());
    });

    // The view dropdown; the layered packing first.
    Object& dropdown = ui::dropdown(screen, "Dropdown", ui::byLayout,
                                   {tr("crystals.packing.view.layered"), tr("crystals.packing.view.unit_cell")});
    analysis.dropdown = dropdown.get<Dropdown>();
    dropdown.get<Dropdown>().onValueChanged.push_back(bind(Ref<A>(analysis), &A::OnDropdownChanged));

    // Layer controls, shown with the layered packing only.
    Object& layername = ui::label(screen, "Layername", tr("crystals.packing.tap_layer"), ui::byLayout);
    layername.get<Label>().fontSize = 20;
    layername.get<Label>().textColor = {0.98f, 0.80f, 0.30f, 1};
    analysis.Layername = layername.get<Label>();
    Object& showAll = ui::button(screen, "ShowAllButton", tr("crystals.packing.show_all_layers"), ui::byLayout,
                                 {bind(Ref<A>(analysis), &A::showAllLayers)});
    Object& legend = ui::group(screen, "LayerLegend");
    std::vector<ui::Item> entries;  // swatch and text of every layer
    for (std::size_t k = 0; k < std::char_traits<char>::length(text.sequence); ++k) {
        const char site = text.sequence[k];
        Object& swatch = ui::panel(screen, "Legend swatch " + std::to_string(k), ui::byLayout, &legend);
        swatch.get<Panel>().background = siteColor(site);
        swatch.get<Panel>().rounding = 8;
        Object& entry = ui::label(screen, "Legend text " + std::to_string(k),
                                  std::to_string(k) + ": " + site, ui::byLayout, &legend);
        entry.get<Label>().fontSize = 14;
        entries.push_back({&swatch, 16, 16});
        entries.push_back({&entry});
    }
    Object& key = ui::label(screen, "Legend materials",
                            tr("crystals.packing.legend"),
                            ui::byLayout, &legend);
    key.get<Label>().fontSize = 13;
    key.get<Label>().textColor = {0.70f, 0.78f, 0.88f, 1};
    key.get<Label>().wrap = true;
    analysis.PrimaryUI = {layername, showAll, legend, holesToggle};

    // What a teacher expects beside the model.
    const std::string facts =
        tr("crystals.packing.facts",
           {{"stacking", tr(texts + ".stacking")},
            {"fraction", floatText(static_cast<float>(std::round(packingFraction(cell) * 1000.0) / 10.0))},
            {"cell", tr(texts + ".cell")},
            {"atoms", atomCount(cell)}});
    Object& info = ui::label(screen, "Facts", facts, ui::byLayout);
    info.get<Label>().wrap = true;
    info.get<Label>().fontSize = 14;
    builder.caption = info.get<Label>();
    comparison.caption = info.get<Label>();
    builder.restingText = facts;
    std::vector<std::string> infoTexts = text.buildSteps;
    infoTexts.push_back(facts);
    infoTexts.push_back(comparison.text);

    // The click menu, parked off the screen until a layer is tapped, then
    // shown over the controls, never over the crystal: a sheet along the
    // bottom edge on upright screens, over the left column on wide ones.
    Object& menu = ui::panel(screen, "ClickMenu", ui::byLayout);
    menu.setPosition({-1000, -1000, 0});
    auto& menuPanel = menu.get<Panel>();
    menuPanel.pivot = {0, 0.5f};
    menuPanel.keepOnScreen = true;
    menuPanel.background = ui::kPanel;
    analysis.OnClickMenu = menu;
    // Open while any of it lies on the screen: the back key closes it first.
    OpenParts::of(screen).add(
        [menu = Ref<Object>(menu), &screen] {
            if (!menu || !menu->shown()) return false;
            const Rect r = menu->get<Panel>().rect();
            return r.max.x > 0 && r.max.y > 0 && r.min.x < screen.size().x && r.min.y < screen.size().y;
        },
        [analysis = Ref<A>(analysis)] { analysis->CancelMenuButton(); });
    // Each button's object is named by its English word ("HideButton").
    const std::tuple<const char*, const char*, void (A::*)()> items[] = {
        {"Opaque", "crystals.packing.menu.opaque", &A::opaqueCurrentLayer},
        {"Transparent", "crystals.packing.menu.transparent", &A::transparentCurrentLayer},
        {"Hide", "crystals.packing.menu.hide", &A::hideLayer},
        {"Show", "crystals.packing.menu.show", &A::showLayer},
        {"Show all", "crystals.packing.menu.show_all", &A::showAllLayers},
        {"Close", "crystals.packing.menu.close", &A::CancelMenuButton},
    };
    std::vector<Object*> menuItems;
    for (const auto& [name, text, operation] : items)
        menuItems.push_back(&ui::button(screen, std::string(name) + "Button", tr(text), ui::byLayout,
                                        {bind(Ref<A>(analysis), operation)}, &menu));

    // The facts and the teaching text fold away on small screens; Build and
    // Compare open them, since they tell their steps there.
    const FactsFold fold(screen, info, {&build, &compare});
    Object& factsToggle = fold.toggle();

    // Beside the model on landscape screens (the view controls and legend at
    // the left, the facts and arrows at the right), below it otherwise.
    // Upright, "Facts" ends the row of arrows; in the narrower column of a
    // landscape screen it takes a row of its own.
    ui::Stack view, more, folded, sideMore, sideFolded, sideBare, viewArrows;
    view.row({{&dropdown}, {&layername, 110}}).row({{&showAll}, {&holesToggle, 110}}).row(std::move(entries), 24);
    view.text(key, 3);
    more.flow({{&topView}, {&sideView}, {&build, 0, 0, &addLayer}, {&compare}});
    folded = more;
    more.text(info, 10, infoTexts);
    sideMore = more;
    sideFolded = folded;
    for (ui::Stack* s : {&sideMore, &sideFolded}) {
        s->row({{&factsToggle}});
        arrowsRow(*s, arrows);
    }
    // Where the open facts leave the arrows no room at the right (the view
    // buttons in two rows), the arrows go under the view controls at the left.
    sideBare = more;
    sideBare.row({{&factsToggle}});
    viewArrows = view;
    arrowsRow(viewArrows, arrows);
    const float arrow = ui::kTouch + 8.0f;
    for (ui::Stack* s : {&more, &folded})
        s->row({{arrows[1], arrow}, {arrows[0], arrow}, {arrows[3], arrow}, {arrows[2], arrow}, {&factsToggle}});
    viewerLayout(screen, camera, 3.2f, [view, more, folded, sideMore, sideFolded, sideBare, viewArrows, fold, &menu, menuItems,
                                        analysis = Ref<A>(analysis)](ui::Frame& f) {
        const float pad = f.px(6.0f), row = f.px(48.0f), gap = f.px(4.0f);
        const bool wide = f.size.x > f.size.y;
        const int columns = wide ? 2 : 3, rows = static_cast<int>(menuItems.size()) / columns;
        const float sheetHeight = 2.0f * pad + row * static_cast<float>(rows) + gap * static_cast<float>(rows - 1);
        const ui::Stack& open = wide ? sideMore : more;
        // Beside the crystal, the column must hold the facts whole.
        const bool shown = fold.open(f, [&](ui::Frame& g) {
            besideOrBelow(g, view, open, 280.0f, 260.0f);
            return !wide || open.height(f, f.px(260.0f)) <= f.free.height();
        });
        const bool arrowsLeft = wide && shown && sideMore.height(f, f.px(260.0f)) > f.free.height() &&
                                viewArrows.height(f, f.px(280.0f)) <= f.free.height();
        const std::optional<Rect> left = arrowsLeft ? besideOrBelow(f, viewArrows, sideBare, 280.0f, 260.0f)
                                                    : besideOrBelow(f, view, shown ? open : wide ? sideFolded : folded, 280.0f, 260.0f);
        const Rect sheet = left ? Rect{left->min, {left->max.x, left->min.y + sheetHeight}}
                                : Rect{{0.0f, 0.0f}, {f.size.x, sheetHeight}};
        auto& panel = menu.get<Panel>();
        panel.size = sheet.size();
        analysis->menuPlace = sheet.min + panel.pivot * panel.size;
        // The menu's buttons in a grid, placed where the menu is now.
        const Vec2 min = Vec2(menu.position()) - panel.pivot * panel.size;
        const auto cells = ui::grid(ui::inset({min, min + panel.size}, pad), static_cast<int>(menuItems.size()), columns, gap);
        for (std::size_t i = 0; i < menuItems.size(); ++i) ui::place(*menuItems[i], cells[i]);
    });
}

// What the teaching text says while the stack is built: before each layer
// lands, and once all have; the first two steps are the same in both packings.
std::vector<std::string> buildSteps(const std::string& texts, int layers) {
    std::vector<std::string> steps{tr("crystals.packing.build.1"), tr("crystals.packing.build.2")};
    for (int k = 3; k <= layers; ++k) steps.push_back(tr(texts + ".build." + std::to_string(k)));
    steps.push_back(tr(texts + ".build.done"));
    return steps;
}

}  // namespace

void buildHcpStructure(Screen& screen) {
    crystal<Analyze>(screen, {"crystals.hcp", "ABA", "ABC", buildSteps("crystals.hcp", 3)}, hcpUnitCell(kRadius), false);
}

void buildCcpStructure(Screen& screen) {
    crystal<CCPAnalyze>(screen, {"crystals.ccp", "ABCA", "ABAB", buildSteps("crystals.ccp", 4)}, fccUnitCell(kRadius), true);
}

}  // namespace atomscope
