#include "content/valence.h"

#include <algorithm>
#include <string>

#include "content/molecule.h"

namespace atomscope {

namespace {

struct MainGroupElement {
    std::string_view symbol, name;
    int valenceElectrons;
};

constexpr MainGroupElement kMainGroup[] = {
    {"H", "hydrogen", 1},   {"B", "boron", 3},       {"C", "carbon", 4},      {"Si", "silicon", 4},
    {"N", "nitrogen", 5},   {"P", "phosphorus", 5},  {"As", "arsenic", 5},    {"O", "oxygen", 6},
    {"S", "sulphur", 6},    {"Se", "selenium", 6},   {"Te", "tellurium", 6},  {"F", "fluorine", 7},
    {"Cl", "chlorine", 7},  {"Br", "bromine", 7},    {"I", "iodine", 7},      {"Xe", "xenon", 8},
};

const MainGroupElement* mainGroup(std::string_view symbol) {
    for (const MainGroupElement& e : kMainGroup)
        if (e.symbol == symbol) return &e;
    return nullptr;
}

}  // namespace

int valenceElectrons(std::string_view element) {
    const MainGroupElement* e = mainGroup(element);
    return e ? e->valenceElectrons : 0;
}

std::string_view elementName(std::string_view element) {
    const MainGroupElement* e = mainGroup(element);
    return e ? e->name : element;
}

std::vector<int> usualValences(std::string_view element, int charge) {
    const int electrons = valenceElectrons(element);
    if (electrons == 0) return {};
    // A charge moves the atom along its row.
    const int shifted = electrons - charge;
    if (shifted < 0 || shifted > 8) return {};
    if (element == "H") return shifted == 1 ? std::vector<int>{1} : std::vector<int>{0};
    std::vector<int> out{shifted <= 4 ? shifted : 8 - shifted};
    // The second row keeps its octet; heavier atoms use d-like room to pair
    // up more electrons, two at a time.
    const bool expands = element != "B" && element != "C" && element != "N" && element != "O" && element != "F";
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

Valence valenceOf(const Molecule& m, int atom) {
    const MoleculeAtom& a = m.atoms.at(static_cast<std::size_t>(atom));
    Valence v;
    for (const MoleculeBond& b : m.bonds)
        if (b.from == atom || b.to == atom) {
            v.bondOrders += b.order == 4 ? 1 : b.order;
            ++v.neighbours;
        }
    const std::vector<int> valences = usualValences(a.element, a.charge);
    v.known = !valences.empty();
    if (!v.known) {
        v.valence = v.bondOrders;
        return v;
    }
    const auto fits = std::find_if(valences.begin(), valences.end(), [&](int n) { return n >= v.bondOrders; });
    v.valence = fits == valences.end() ? valences.back() : *fits;
    const int electrons = valenceElectrons(a.element) - a.charge;
    v.lonePairs = std::max(0, (electrons - std::max(v.valence, v.bondOrders)) / 2);
    return v;
}

}  // namespace atomscope
