#pragma once
// The periodic table coloured by a property: the trend dropdown picks the
// property, each element's cell takes the colour of its value along one
// colour scale (dark for the lowest, bright for the highest, the same for
// every property and safe for colour-blind eyes), grey where the value is
// unknown. The first option keeps the categories' colours.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "periodic/element_database.h"
#include "platform/component.h"
#include "platform/widgets.h"

namespace atomscope {

enum class Trend { Category, Electronegativity, AtomicRadius, IonisationEnergy, MeltingPoint, Density };

struct TrendInfo {
    Trend trend;
    const char* option;  // the message id of the dropdown's text
    const char* unit;    // of the legend's numbers, "" for none
};
// In the dropdown's order.
const std::array<TrendInfo, 6>& allTrends();

// The element's value of a property from the database's texts (density in
// g/cm³, gases' g/L converted); none where the database has no number or
// only a prediction.
std::optional<float> trendValue(const ElementDatabase& database, Trend trend, int row);

// A trend's value as a cell shows it, in the language's form: three
// significant digits, whole numbers from 1000 on, "<0.01" for the gases'
// densities in g/cm³.
std::string cellNumber(float value);

// The colour at a fraction (0..1) of the scale.
Color trendColor(float fraction);
inline constexpr Color kNoValueColor{0.46f, 0.48f, 0.52f, 1.0f};

class PeriodicTrends : public Component {
public:
    Ref<ElementDatabase> database;
    Ref<Dropdown> dropdown;
    std::vector<Ref<Button>> cells;      // one per element, in order of atomic number
    std::vector<Color> categoryColors;   // the cells' colours by category, in the same order
    Ref<Object> categoryLegend, trendLegend;
    Ref<Label> lowest, highest;          // the colour bar's ends
    // One per cell: the trend's value under the symbol, empty by category.
    std::vector<Ref<Label>> values;
    // The student folded the legend away: neither of its parts shows.
    bool legendFolded = false;

    void OnTrendChange();
    // A trend is chosen: the cells show their values.
    bool showsValues() const;
};

}  // namespace atomscope
