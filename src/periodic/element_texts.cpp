#include "periodic/element_texts.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "appdata/messages.h"
#include "appdata/number_text.h"

namespace atomscope {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// The units after a number in the database, longest first where one begins another.
constexpr std::array<std::string_view, 8> kUnits{"J/(g\xC2\xB7K)", "g/cm\xC2\xB3", "g/L", "MPa", "atm", "eV", "pm", "K"};

// The unit of the database that `rest` begins with, as a whole word.
std::string_view unitAt(std::string_view rest) {
    for (std::string_view unit : kUnits) {
        if (!rest.starts_with(unit)) continue;
        const std::string_view after = rest.substr(unit.size());
        if (after.empty() || !std::isalnum(static_cast<unsigned char>(after[0]))) return unit;
    }
    return {};
}

bool takeSuffix(std::string_view& text, std::string_view suffix) {
    if (!text.ends_with(suffix)) return false;
    text.remove_suffix(suffix.size());
    return true;
}

bool takePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::string phaseText(std::string_view phase) {
    for (const char* known : {"solid", "liquid", "gas", "unknown"})
        if (phase == known) return tr("elements.phase." + std::string(known));
    return {};
}

}  // namespace

std::string localNumbers(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // A number starts at a digit that does not continue a word ("sp3", "2s").
        const bool starts = digit(text[i]) && (i == 0 || !std::isalpha(static_cast<unsigned char>(text[i - 1])));
        if (!starts) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && digit(text[end])) ++end;
        std::string number(text.substr(i, end - i));
        if (end + 1 < text.size() && text[end] == '.' && digit(text[end + 1])) {
            const std::size_t fraction = end + 1;
            end = fraction;
            while (end < text.size() && digit(text[end])) ++end;
            const std::string written(text.substr(i, end - i));
            number = fixedText(std::strtod(written.c_str(), nullptr), static_cast<int>(end - fraction));
        }
        i = end;
        if (i + 1 < text.size() && text[i] == ' ')
            if (const std::string_view unit = unitAt(text.substr(i + 1)); !unit.empty()) {
                out += quantityText(number, unit);
                i += 1 + unit.size();
                continue;
            }
        out += number;
    }
    return out;
}

std::string localValue(std::string_view value) {
    std::string_view v = value;
    if (takeSuffix(v, " (predicted)")) return tr("elements.value.predicted", {{"value", localValue(v)}});
    if (takeSuffix(v, " (longest-lived isotope)"))
        return tr("elements.value.longest_lived", {{"mass", localNumbers(v)}});
    if (takeSuffix(v, " (synthetic)"))
        if (const std::string phase = phaseText(v); !phase.empty()) return tr("elements.phase.synthetic", {{"phase", phase}});
    if (const std::string phase = phaseText(v); !phase.empty()) return phase;
    if (takeSuffix(v, " (triple point)")) return tr("elements.value.triple_point", {{"value", localValue(v)}});
    if (takePrefix(v, "no solid at 1 atm (") && takeSuffix(v, ")"))
        return tr("elements.value.no_solid", {{"value", localValue(v)}});
    if (takePrefix(v, "sublimes at ")) return tr("elements.value.sublimes", {{"temperature", localNumbers(v)}});
    if (takePrefix(v, "common ")) {
        const auto also = v.find("; also ");
        if (also == std::string_view::npos) return tr("elements.value.oxidation_common", {{"common", localNumbers(v)}});
        return tr("elements.value.oxidation_common_also",
                  {{"common", localNumbers(v.substr(0, also))}, {"also", localNumbers(v.substr(also + 7))}});
    }
    if (takePrefix(v, "high spin ")) {
        const auto low = v.find(", low spin ");
        if (low != std::string_view::npos)
            return tr("elements.value.spin", {{"high", localNumbers(v.substr(0, low))}, {"low", localNumbers(v.substr(low + 11))}});
    }
    v = value;
    if (const auto at = v.find(" at "); at != std::string_view::npos && !v.empty() && digit(v[0]))
        return tr("elements.value.at_pressure",
                  {{"temperature", localNumbers(v.substr(0, at))}, {"pressure", localNumbers(v.substr(at + 4))}});
    return localNumbers(value);
}

std::string localDiscoverer(std::string_view discoverer) {
    if (discoverer == "Geoffroy the Younger") return tr("elements.discoverer.geoffroy");
    if (discoverer == "GSI, Darmstadt, West Germany") return tr("elements.discoverer.gsi");
    if (const auto end = discoverer.find(", and "); end != std::string_view::npos)
        return tr("elements.discoverer.list_end",
                  {{"list", discoverer.substr(0, end)}, {"last", discoverer.substr(end + 6)}});
    if (const auto pair = discoverer.find(" and "); pair != std::string_view::npos)
        return tr("elements.discoverer.pair", {{"first", discoverer.substr(0, pair)}, {"second", discoverer.substr(pair + 5)}});
    return std::string(discoverer);
}

std::string categoryText(std::string_view category) {
    std::string key;
    for (char c : category) key += (c == ' ' || c == '-') ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static constexpr std::array<std::string_view, 11> kKnown{
        "alkali_metal", "alkaline_earth_metal", "transition_metal", "post_transition_metal", "metalloid", "nonmetal",
        "halogen",      "noble_gas",            "lanthanide",       "actinide",              "transactinide"};
    for (std::string_view known : kKnown)
        if (key == known) return tr("elements.category." + key);
    return tr("elements.category.unknown");
}

}  // namespace atomscope
