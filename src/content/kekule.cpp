#include "content/kekule.h"

#include <cstddef>
#include <vector>

#include "content/valence.h"

namespace atomscope {

namespace {

// Search steps allowed for one aromatic system before it is left at 1.5 a bond.
constexpr long kMaxSearchSteps = 200000;
// Larger systems (a graphite sheet) are not searched: the search recurses once an atom pair.
constexpr std::size_t kMaxSystemAtoms = 2000;

struct Search {
    const std::vector<std::vector<int>>& next;  // candidate neighbours over aromatic bonds
    const std::vector<bool>& optional;          // may stay out of the double bonds (pyrrole's N)
    const std::vector<int>& order;              // the system's atoms, breadth first
    std::vector<int> partner, best;
    int bestLeftOut = 1 << 30;
    long steps = 0;

    // Pairs the atoms from order[at] on; `leftOut` optional atoms so far without a double bond.
    void run(std::size_t at, int leftOut) {
        if (++steps > kMaxSearchSteps || leftOut >= bestLeftOut) return;
        while (at < order.size() && partner[static_cast<std::size_t>(order[at])] >= 0) ++at;
        if (at == order.size()) {
            bestLeftOut = leftOut;
            best = partner;
            return;
        }
        const int a = order[at];
        for (int b : next[static_cast<std::size_t>(a)]) {
            if (partner[static_cast<std::size_t>(b)] >= 0) continue;
            partner[static_cast<std::size_t>(a)] = b;
            partner[static_cast<std::size_t>(b)] = a;
            run(at + 1, leftOut);
            partner[static_cast<std::size_t>(a)] = partner[static_cast<std::size_t>(b)] = -1;
            if (bestLeftOut == 0) return;
        }
        if (optional[static_cast<std::size_t>(a)]) {
            partner[static_cast<std::size_t>(a)] = a;  // stays single-bonded
            run(at + 1, leftOut + 1);
            partner[static_cast<std::size_t>(a)] = -1;
        }
    }
};

}  // namespace

void kekulise(Molecule& m) {
    const std::size_t n = m.atoms.size();
    std::vector<int> aromatic(n, 0), other(n, 0), neighbours(n, 0);
    for (const MoleculeBond& b : m.bonds) {
        const auto f = static_cast<std::size_t>(b.from), t = static_cast<std::size_t>(b.to);
        ++neighbours[f];
        ++neighbours[t];
        if (b.order == MoleculeBond::kAromatic) ++aromatic[f], ++aromatic[t];
        else other[f] += b.order, other[t] += b.order;
    }
    // An aromatic atom can take a double bond where its lowest usual valence
    // that holds its bonds as single ones leaves room for one more.
    std::vector<bool> candidate(n, false), optional(n, false);
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (aromatic[i] == 0) continue;
        any = true;
        MoleculeAtom& a = m.atoms[i];
        a.aromaticDouble = 0;
        const int used = aromatic[i] + other[i];
        int room = 0;
        for (int v : usualValences(a.element, a.charge))
            if (v - (a.radical ? 1 : 0) >= used) {
                room = v - (a.radical ? 1 : 0) - used;
                break;
            }
        candidate[i] = room > 0;
        optional[i] = room == 1 && a.charge == 0 && aromatic[i] == 2 && neighbours[i] == 2 &&
                      (a.element == "N" || a.element == "P" || a.element == "As");
    }
    if (!any) return;
    std::vector<std::vector<int>> next(n);
    for (const MoleculeBond& b : m.bonds)
        if (b.order == MoleculeBond::kAromatic && candidate[static_cast<std::size_t>(b.from)] &&
            candidate[static_cast<std::size_t>(b.to)]) {
            next[static_cast<std::size_t>(b.from)].push_back(b.to);
            next[static_cast<std::size_t>(b.to)].push_back(b.from);
        }
    std::vector<bool> seen(n, false);
    for (std::size_t s = 0; s < n; ++s) {
        if (!candidate[s] || seen[s]) continue;
        std::vector<int> order{static_cast<int>(s)};
        seen[s] = true;
        for (std::size_t k = 0; k < order.size(); ++k)
            for (int b : next[static_cast<std::size_t>(order[k])])
                if (!seen[static_cast<std::size_t>(b)]) {
                    seen[static_cast<std::size_t>(b)] = true;
                    order.push_back(b);
                }
        Search search{next, optional, order, std::vector<int>(n, -1), {}};
        if (order.size() <= kMaxSystemAtoms) search.run(0, 0);
        const bool found = !search.best.empty() && search.steps <= kMaxSearchSteps;
        for (int a : order) {
            const int p = found ? search.best[static_cast<std::size_t>(a)] : -1;
            m.atoms[static_cast<std::size_t>(a)].aromaticDouble = !found ? -1 : p != a ? 1 : 0;
        }
    }
}

}  // namespace atomscope
