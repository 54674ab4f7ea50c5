#include <algorithm>
#include <map>

#include "navigation/navigators.h"
#include "navigation/screen_names.h"
#include "periodic/element_details.h"
#include "periodic/element_search.h"
#include "periodic/element_trends.h"
#include "screens/all_screens.h"
#include "screens/run_state.h"
#include "screens/ui.h"

namespace atomscope {

namespace {

// Where element Z stands: period row 0-6 and group column 0-17, the
// lanthanides and actinides in rows 8 and 9 (row 7 stays as a gap).
Vec2 gridPlace(int z) {
    struct Period {
        int first, last, row;
    };
    if (z >= 57 && z <= 71) return {static_cast<float>(z - 57 + 2), 8};
    if (z >= 89 && z <= 103) return {static_cast<float>(z - 89 + 2), 9};
    if (z == 1) return {0, 0};
    if (z == 2) return {17, 0};
    const Period periods[] = {{3, 10, 1}, {11, 18, 2}, {19, 36, 3}, {37, 54, 4}, {55, 86, 5}, {87, 118, 6}};
    for (const Period& p : periods) {
        if (z < p.first || z > p.last) continue;
        const int offset = z - p.first;
        if (p.last - p.first == 7) return {static_cast<float>(offset < 2 ? offset : offset + 10), static_cast<float>(p.row)};
        if (p.first <= 37 && p.first >= 19) return {static_cast<float>(offset), static_cast<float>(p.row)};
        // Periods 6 and 7: s-block, then (after the f-block row) group 3 onwards.
        if (offset < 2) return {static_cast<float>(offset), static_cast<float>(p.row)};
        return {static_cast<float>(offset - 14), static_cast<float>(p.row)};
    }
    return {0, 0};
}

std::string untabbed(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '\t') out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

struct Category {
    const char* name;
    Color color;
};

const Category kCategories[] = {
    {"Alkali Metal", {0.96f, 0.55f, 0.45f, 1}},     {"Alkaline Earth Metal", {0.98f, 0.76f, 0.45f, 1}},
    {"Transition Metal", {0.96f, 0.86f, 0.55f, 1}}, {"Metal", {0.70f, 0.80f, 0.75f, 1}},
    {"Metalloid", {0.66f, 0.85f, 0.62f, 1}},        {"Nonmetal", {0.55f, 0.82f, 0.92f, 1}},
    {"Halogen", {0.62f, 0.72f, 0.98f, 1}},          {"Noble Gas", {0.78f, 0.66f, 0.95f, 1}},
    {"Lanthanide", {0.96f, 0.68f, 0.80f, 1}},       {"Actinide", {0.90f, 0.60f, 0.70f, 1}},
    {"Transactinide", {0.82f, 0.78f, 0.78f, 1}},    {"Unknown properties", {0.86f, 0.86f, 0.86f, 1}},
};

Color categoryColor(const std::string& category) {
    for (const Category& c : kCategories)
        if (category == c.name) return c.color;
    return kCategories[std::size(kCategories) - 1].color;
}

std::vector<std::string> trendOptions() {
    std::vector<std::string> options;
    for (const TrendInfo& t : allTrends()) options.emplace_back(t.option);
    return options;
}

// The colour bar of the trends, under the grid: the scale from the lowest
// value to the highest, and grey for no data. Hidden while the categories
// colour the cells.
void trendLegend(Screen& screen, PeriodicTrends& trends, Vec2 topLeft, float width) {
    Object& legend = ui::group(screen, "TrendLegend");
    constexpr int kSteps = 24;
    const float barWidth = std::min(width * 0.6f, 520.0f), step = barWidth / kSteps;
    const Vec2 start = topLeft + Vec2(90, -12);
    for (int i = 0; i < kSteps; ++i) {
        Object& swatch = ui::panel(screen, "TrendBar", {{0.5f, 0.5f}, start + Vec2(step * (static_cast<float>(i) + 0.5f), 0),
                                                        {step + 0.5f, 18}, Vec2(0.5f)}, &legend);
        swatch.get<Panel>().background = trendColor(static_cast<float>(i) / (kSteps - 1));
        swatch.get<Panel>().rounding = 0;
    }
    auto end = [&](const char* name, Vec2 at, Align align) {
        Object& o = ui::label(screen, name, "", {{0.5f, 0.5f}, at, {86, 24}, Vec2(align == Align::Right ? 1.0f : 0.0f, 0.5f)},
                              &legend);
        o.get<Label>().fontSize = 16;
        o.get<Label>().align = align;
        return Ref<Label>(o.get<Label>());
    };
    trends.lowest = end("TrendLowest", start + Vec2(-6, 0), Align::Right);
    trends.highest = end("TrendHighest", start + Vec2(barWidth + 6, 0), Align::Left);
    Object& none = ui::panel(screen, "TrendNoData", {{0.5f, 0.5f}, start + Vec2(barWidth + 110, 0), {18, 18}, Vec2(0.5f)}, &legend);
    none.get<Panel>().background = kNoValueColor;
    none.get<Panel>().rounding = 4;
    Object& text = ui::label(screen, "TrendNoDataText", "no data",
                             {{0.5f, 0.5f}, start + Vec2(barWidth + 124, 0), {90, 24}, Vec2(0.0f, 0.5f)}, &legend);
    text.get<Label>().fontSize = 16;
    legend.setShown(false);
    trends.trendLegend = legend;
}

}  // namespace

// The periodic table: 118 element buttons in the standard layout, coloured by
// category, and the details panel that slides up when one is tapped.
void buildPeriodicTable(Screen& screen) {
    ui::camera(screen, {0, 0, -10}, 60, {0.09f, 0.13f, 0.21f, 1});
    Ref<ManuNavigator> navigator = ui::backButton(screen, screens::kMainMenu);
    screen.create("BackKey").add<BackButtonAndroid>().backScene = screens::kMainMenu;
    Object& title = ui::heading(screen, "Periodic table of the elements");
    title.get<Label>().fontSize = 30;

    Ref<ElementDatabase> database = screen.create("Database").add<ElementDatabase>();
    Object& detailsObject = screen.create("Details");
    Ref<OpenElementDetails> details = detailsObject.add<OpenElementDetails>();
    details->database = database;
    Ref<ElementLinks> links = detailsObject.add<ElementLinks>();
    auto& trends = screen.create("Trends").add<PeriodicTrends>();
    trends.database = database;

    // Cells sized to fit 18 columns and 10 rows in the screen.
    const Vec2 size = screen.size();
    // Cells sized so that 18 columns, 10 rows and the legend fit the screen;
    // the legend takes as many columns as the grid's width holds.
    const float widest = (size.x - 40.0f) / 18.0f;
    int columns = 6;
    float cell = widest;
    for (int pass = 0; pass < 2; ++pass) {
        const int legendRows = (static_cast<int>(std::size(kCategories)) + columns - 1) / columns;
        cell = std::clamp(std::min(widest, (size.y - 110.0f - 24.0f * static_cast<float>(legendRows)) / 9.8f), 26.0f, 72.0f);
        columns = std::clamp(static_cast<int>(18.0f * cell / 160.0f), 2, 6);
    }
    const Vec2 gap{3.0f, 3.0f};
    const Vec2 origin{-9.0f * cell, size.y / 2 - 78.0f};  // top-left of the grid, from the centre
    for (int row = 0; row < 118; ++row) {
        const std::string symbol = untabbed(database->ElementsOtherData.at(row, 1));
        const Vec2 place = gridPlace(row + 1);
        const Vec2 at = origin + Vec2(place.x * cell + cell / 2, -(place.y * cell + cell / 2) + (place.y >= 8 ? cell * 0.4f : 0));
        // Small cells (a phone) show the symbol alone.
        const std::string caption = cell < 40 ? symbol : database->ElementsBasicData.at(row, 1) + "\n" + symbol;
        Object& b = ui::button(screen, symbol, caption, ui::center(at, Vec2(cell) - gap),
                               {bind(details, &OpenElementDetails::openDetails, row), bind(links, &ElementLinks::showFor, row)});
        auto& button = b.get<Button>();
        button.background = categoryColor(untabbed(database->ElementsOtherData.at(row, 3)));
        button.textColor = ui::kInk;
        button.fontSize = cell < 54 ? 14 : 18;
        trends.cells.emplace_back(button);
        trends.categoryColors.push_back(button.background);
    }
    // Legend under the f-block rows, in as many columns as fit.
    const float legendWidth = 18.0f * cell / static_cast<float>(columns);
    const float legendY = origin.y - 10.0f * cell - 12.0f;
    Object& categoryLegend = ui::group(screen, "CategoryLegend");
    for (std::size_t i = 0; i < std::size(kCategories); ++i) {
        const float x = origin.x + static_cast<float>(i % static_cast<std::size_t>(columns)) * legendWidth;
        const float y = legendY - static_cast<float>(i / static_cast<std::size_t>(columns)) * 24.0f;
        Object& swatch = ui::panel(screen, std::string("Legend ") + kCategories[i].name,
                                   {{0.5f, 0.5f}, {x + 10, y}, {18, 18}, Vec2(0.5f)}, &categoryLegend);
        swatch.get<Panel>().background = kCategories[i].color;
        swatch.get<Panel>().rounding = 4;
        Object& text = ui::label(screen, std::string("Legend text ") + kCategories[i].name, kCategories[i].name,
                                 {{0.5f, 0.5f}, {x + 24, y}, {legendWidth - 28, 24}, Vec2(0.0f, 0.5f)}, &categoryLegend);
        text.get<Label>().fontSize = 16;
    }
    trendLegend(screen, trends, origin + Vec2(0, -10.0f * cell - 12.0f), 18.0f * cell);
    trends.categoryLegend = categoryLegend;

    // What colours the cells, and the way to an element by its name.
    Object& trend = ui::dropdown(screen, "TrendDropdown", ui::topRight({-16, -16}, {300, 48}), trendOptions());
    trends.dropdown = trend.get<Dropdown>();
    trend.get<Dropdown>().fontSize = 18;
    trend.get<Dropdown>().onValueChanged = {bind(Ref<PeriodicTrends>(trends), &PeriodicTrends::OnTrendChange)};
    auto& search = screen.create("Search").add<ElementSearch>();
    search.database = database;
    search.cells = trends.cells;
    Object& field = ui::textField(screen, "ElementSearch", "Find: name, symbol or number", ui::topLeft({268, -16}, {300, 48}));
    field.get<TextField>().fontSize = 18;
    search.field = field.get<TextField>();
    field.get<TextField>().onSubmit = {bind(Ref<ElementSearch>(search), &ElementSearch::OnSubmit)};
    Object& message = ui::label(screen, "ElementSearchMessage", "", ui::topLeft({268, -68}, {420, 28}));
    message.get<Label>().fontSize = 17;
    message.get<Label>().textColor = {1.0f, 0.78f, 0.45f, 1};
    search.message = message.get<Label>();

    // The details panel, parked below the screen until an element is tapped.
    const Vec2 panelSize{std::min(size.x - 40.0f, 980.0f), std::min(size.y - 90.0f, 470.0f)};
    const Vec3 up{0, 20, 0}, down{0, -panelSize.y - 40.0f, 0};
    Object& panel = ui::panel(screen, "DetailsPanel", {{0.5f, 0.0f}, Vec2(down), panelSize, Vec2(0.5f, 0.0f)});
    panel.get<Panel>().background = {0.97f, 0.98f, 1.0f, 1.0f};
    auto& animation = panel.add<AnimationPlayer>();
    animation.states["Panel Up Animation"] = {up, 0.35f};
    animation.states["Panel Down Animation"] = {down, 0.3f};
    details->PanelAnimation = animation;

    const Vec2 topLeft{-panelSize.x / 2 + 28, panelSize.y - 30};
    auto text = [&](const char* name, const char* caption, Vec2 offset, float width, float fontSize) -> Ref<Label> {
        Object& o = ui::label(screen, name, caption, {{0.5f, 0.0f}, topLeft + offset, {width, fontSize + 10}, Vec2(0, 0.5f)}, &panel);
        auto& l = o.get<Label>();
        l.fontSize = fontSize;
        l.textColor = ui::kInk;
        return l;
    };
    details->symbol = text("symbol", "", {0, -16}, 140, 54);
    details->ElementName = text("ElementName", "", {150, -16}, 400, 34);
    const float column = panelSize.x / 2 - 14;
    const std::pair<Ref<Label> OpenElementDetails::*, const char*> left[] = {
        {&OpenElementDetails::AtomicNum, "AtomicNum"},
        {&OpenElementDetails::AtomicMass, "AtomicMass"},
        {&OpenElementDetails::AtomicWeight, "AtomicWeight"},
        {&OpenElementDetails::EC, "EC"},
        {&OpenElementDetails::OxidationStates, "OxidationStates"},
        {&OpenElementDetails::AtomicRad, "AtomicRad"},
        {&OpenElementDetails::CovalentRad, "CovalentRad"},
        {&OpenElementDetails::VanDerWaalRad, "VanDerWaalRad"},
        {&OpenElementDetails::Phase, "Phase"},
    };
    const std::pair<Ref<Label> OpenElementDetails::*, const char*> right[] = {
        {&OpenElementDetails::Electronegativity, "Electronegativity"},
        {&OpenElementDetails::FirstIonization, "FirstIonization"},
        {&OpenElementDetails::Density, "Density"},
        {&OpenElementDetails::MeltingPoint, "MeltingPoint"},
        {&OpenElementDetails::BoilingPoint, "BoilingPoint"},
        {&OpenElementDetails::SpecificHeat, "SpecificHeat"},
        {&OpenElementDetails::NumberOfIsotopes, "NumberOfIsotopes"},
        {&OpenElementDetails::Discoverer, "Discoverer"},
        {&OpenElementDetails::Year, "Year"},
    };
    const float lineHeight = std::min(36.0f, (panelSize.y - 110.0f) / 9.0f);
    OpenElementDetails& fields = *details;
    for (int i = 0; i < 9; ++i) {
        fields.*(left[i].first) = text(left[i].second, "", {0, -80 - lineHeight * static_cast<float>(i)}, column, 19);
        fields.*(right[i].first) = text(right[i].second, "", {column, -80 - lineHeight * static_cast<float>(i)}, column, 19);
    }
    fields.PanelDown();  // every label starts with its caption; the panel stays parked
    // Where the element leads: its orbitals, its crystal.
    Object& orbitals = ui::button(screen, "See its orbitals", "See its orbitals",
                                  {{0.5f, 0.0f}, {panelSize.x / 2 - 300, 30}, {190, 44}, Vec2(0.5f)},
                                  {[links, &engine = screen.engine()] {
                                       engine.runState<OrbitalRequest>().subshell = links->subshell();
                                   },
                                   bind(navigator, &ManuNavigator::MENU_ACTION_GotoPage, std::string(screens::kOrbitals))},
                                  &panel);
    Object& crystal = ui::button(screen, "See its crystal", "See its crystal",
                                 {{0.5f, 0.0f}, {panelSize.x / 2 - 100, 30}, {190, 44}, Vec2(0.5f)},
                                 {[links, navigator] {
                                     navigator->MENU_ACTION_GotoPage(links->packing() == ClosePacking::Hexagonal
                                                                         ? screens::kHcpStructure
                                                                         : screens::kCcpStructure);
                                 }},
                                 &panel);
    for (Object* link : {&orbitals, &crystal}) {
        link->get<Button>().fontSize = 18;
        link->setShown(false);
    }
    links->orbitalsButton = orbitals;
    links->crystalButton = crystal;
    ui::button(screen, "ClosePanelButton", "Close", {{0.5f, 0.0f}, {panelSize.x / 2 - 90, panelSize.y - 40}, {140, 50}, Vec2(0.5f)},
               {bind(details, &OpenElementDetails::PanelDown)}, &panel);
}

}  // namespace atomscope
