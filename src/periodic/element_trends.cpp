#include "periodic/element_trends.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "appdata/number_text.h"
#include "periodic/element_texts.h"
#include "platform/screen.h"

namespace atomscope {

namespace {

// A perceptually even scale from dark violet through teal to yellow; its
// lightness grows all the way, so the order of values reads in grey as well.
constexpr Color kScale[] = {
    {0.267f, 0.005f, 0.329f, 1}, {0.278f, 0.176f, 0.482f, 1}, {0.231f, 0.322f, 0.545f, 1},
    {0.173f, 0.447f, 0.557f, 1}, {0.129f, 0.569f, 0.549f, 1}, {0.157f, 0.682f, 0.502f, 1},
    {0.369f, 0.788f, 0.384f, 1}, {0.678f, 0.863f, 0.188f, 1}, {0.992f, 0.906f, 0.145f, 1},
};

// The first number in a cell ("\t13.5984 eV\t", "53 pm"), if any.
std::optional<float> leadingNumber(const std::string& cell) {
    const char* s = cell.c_str();
    while (*s == '\t' || *s == ' ') ++s;
    char* end = nullptr;
    const float v = std::strtof(s, &end);
    if (end == s || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Legend numbers: tiny ones (the gases' densities) in plain decimals too.
std::string legendNumber(float v) {
    if (v <= 0.0f || v >= 0.01f) return floatText(v);
    const int decimals = std::min(9, 2 - static_cast<int>(std::floor(std::log10(v))));  // three digits
    std::string s = fixedText(v, decimals);
    while (s.back() == '0') s.pop_back();
    return s;
}

float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// A value measured at 1 atm, the only kind a trend compares: a cell with a
// note ("575 K (predicted)", "4600 K at 10.8 MPa (triple point)") holds an
// estimate or a value under other conditions.
std::optional<float> measured(const std::string& cell) {
    if (cell.find('(') != std::string::npos) return std::nullopt;
    return leadingNumber(cell);
}

}  // namespace

const std::array<TrendInfo, 6>& allTrends() {
    static const std::array<TrendInfo, 6> trends{{
        {Trend::Category, "elements.trend.category", ""},
        {Trend::Electronegativity, "elements.details.electronegativity", ""},
        {Trend::AtomicRadius, "elements.trend.atomic_radius", "pm"},
        {Trend::IonisationEnergy, "elements.details.first_ionisation_energy", "eV"},
        {Trend::MeltingPoint, "elements.details.melting_point", "K"},
        {Trend::Density, "elements.details.density", "g/cm\xC2\xB3"},
    }};
    return trends;
}

std::optional<float> trendValue(const ElementDatabase& db, Trend trend, int row) {
    switch (trend) {
        case Trend::Category: return std::nullopt;
        case Trend::Electronegativity: return measured(db.ElementsOtherData.at(row, 4));
        case Trend::AtomicRadius: return measured(db.ElementsBasicData.at(row, 6));
        case Trend::IonisationEnergy: return measured(db.ElementsOtherData.at(row, 5));
        case Trend::MeltingPoint: return measured(db.ElementsOtherData.at(row, 7));
        case Trend::Density: {
            // Predicted densities of the superheavy elements (up to 29 g/cm³)
            // would squeeze every measured one into the scale's dark end.
            const std::string& cell = db.ElementsOtherData.at(row, 6);
            const auto v = measured(cell);
            if (v && cell.find("g/L") != std::string::npos) return *v / 1000.0f;
            return v;
        }
    }
    return std::nullopt;
}

Color trendColor(float fraction) {
    const float f = std::clamp(std::isfinite(fraction) ? fraction : 0.0f, 0.0f, 1.0f) * (std::size(kScale) - 1);
    const auto i = std::min(static_cast<std::size_t>(f), std::size(kScale) - 2);
    const float t = f - static_cast<float>(i);
    const Color a = kScale[i], b = kScale[i + 1];
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

std::string cellNumber(float v) {
    if (!std::isfinite(v)) return "";
    if (v > 0.0f && v < 0.01f) return "<" + fixedText(0.01, 2);
    char buf[32];
    std::snprintf(buf, sizeof buf, v >= 1000.0f ? "%.0f" : "%.3g", static_cast<double>(v));
    return localNumbers(buf);
}

bool PeriodicTrends::showsValues() const {
    return dropdown && dropdown->index() > 0 && dropdown->index() < static_cast<int>(allTrends().size());
}

void PeriodicTrends::OnTrendChange() {
    const int index = dropdown->index();
    if (index < 0 || index >= static_cast<int>(allTrends().size())) return;
    const TrendInfo& info = allTrends()[static_cast<std::size_t>(index)];
    const bool byCategory = info.trend == Trend::Category;
    categoryLegend->setShown(byCategory && !legendFolded);
    trendLegend->setShown(!byCategory && !legendFolded);
    std::vector<std::optional<float>> numbers(cells.size());
    float low = INFINITY, high = -INFINITY;
    for (std::size_t row = 0; row < cells.size() && !byCategory; ++row) {
        numbers[row] = trendValue(*database, info.trend, static_cast<int>(row));
        if (!numbers[row]) continue;
        low = std::min(low, *numbers[row]);
        high = std::max(high, *numbers[row]);
    }
    for (std::size_t row = 0; row < cells.size(); ++row) {
        Button& cell = *cells[row];
        if (byCategory) cell.background = row < categoryColors.size() ? categoryColors[row] : kNoValueColor;
        else if (!numbers[row]) cell.background = kNoValueColor;
        else cell.background = trendColor(high > low ? (*numbers[row] - low) / (high - low) : 0.5f);
        // Dark ink on light cells, light ink on dark ones.
        cell.textColor = luminance(cell.background) > 0.5f ? Color{0.12f, 0.14f, 0.18f, 1} : Color{1, 1, 1, 1};
        if (row < values.size() && values[row]) {
            values[row]->setText(numbers[row] ? cellNumber(*numbers[row]) : "");
            values[row]->textColor = cell.textColor;
        }
    }
    if (!byCategory && low <= high) {
        auto withUnit = [&info](float v) { return *info.unit ? quantityText(legendNumber(v), info.unit) : legendNumber(v); };
        lowest->setText(withUnit(low));
        highest->setText(withUnit(high));
    }
    screen().markChanged();  // the cells' colours are fields, not setters
    screen().layout();       // the cells make room for their values
}

}  // namespace atomscope
