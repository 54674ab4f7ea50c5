#include "content/valence.h"

#include <algorithm>
#include <string>

#include "content/element_properties.h"
#include "content/table_position.h"

namespace atomscope {

namespace {

struct CovalentElement {
    std::string_view symbol, name;
};

constexpr CovalentElement kCovalent[] = {
    {"H", "hydrogen"},    {"Be", "beryllium"}, {"B", "boron"},      {"C", "carbon"},   {"Si", "silicon"},
    {"N", "nitrogen"},    {"P", "phosphorus"}, {"As", "arsenic"},   {"O", "oxygen"},   {"S", "sulphur"},
    {"Se", "selenium"},   {"Te", "tellurium"}, {"F", "fluorine"},   {"Cl", "chlorine"}, {"Br", "bromine"},
    {"I", "iodine"},      {"Xe", "xenon"},
};

const CovalentElement* covalent(std::string_view symbol) {
    for (const CovalentElement& e : kCovalent)
        if (e.symbol == symbol) return &e;
    return nullptr;
}

}  // namespace

int valenceElectrons(std::string_view element) {
    const ElementProperties* e = findElement(element);
    return e ? mainGroupValenceElectrons(e->number) : 0;
}

std::string_view elementName(std::string_view element) {
    const CovalentElement* e = covalent(element);
    return e ? e->name : element;
}

std::vector<int> usualValences(std::string_view element, int charge) {
    if (!covalent(element)) return {};
    const int electrons = valenceElectrons(element);
    // A charge moves the atom along its row.
    const int shifted = electrons - charge;
    if (shifted < 0 || shifted > 8) return {};
    if (element == "H") return shifted == 1 ? std::vector<int>{1} : std::vector<int>{0};
    std::vector<int> out{shifted <= 4 ? shifted : 8 - shifted};
    // The second row keeps its octet; heavier atoms use d-like room to pair
    // up more electrons, two at a time.
    const bool expands = element != "Be" && element != "B" && element != "C" && element != "N" && element != "O" &&
                         element != "F";
    if (expands && shifted > 4)
        while (out.back() + 2 <= shifted) out.push_back(out.back() + 2);
    return out;
}

int maxValence(std::string_view element, int charge) {
    const std::vector<int> v = usualValences(element, charge);
    return v.empty() ? 0 : v.back();
}

int maxNeighbours(std::string_view element) {
    struct Cap {
        std::string_view symbol;
        int most;
    };
    static constexpr Cap kCaps[] = {
        {"H", 2},  {"He", 0}, {"Ne", 0}, {"Ar", 0}, {"Kr", 2},  {"Xe", 8}, {"Rn", 6}, {"Be", 4}, {"B", 6},
        {"C", 6},  {"N", 6},  {"O", 6},  {"F", 2},  {"Cl", 4},  {"Br", 5}, {"I", 7},  {"At", 7}, {"Si", 6},
        {"P", 6},  {"S", 6},  {"Se", 6}, {"Te", 6}, {"As", 6},  {"Sb", 6}, {"Ge", 6},
    };
    for (const Cap& c : kCaps)
        if (c.symbol == element) return c.most;
    return 12;  // metals: the neighbours of a close-packed atom
}

}  // namespace atomscope
