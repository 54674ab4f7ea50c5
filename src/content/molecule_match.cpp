#include "content/molecule_match.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "content/embedded_molecules.h"
#include "content/molecule_dictionary.h"

namespace atomscope {

namespace {

// A molecule with every hydrogen as an atom of its own and a neighbour list.
struct Graph {
    std::vector<std::string> element;
    std::vector<int> charge;
    std::vector<Vec3> position;
    std::vector<bool> positioned;  // implicit hydrogens have no position
    std::vector<std::vector<std::pair<int, int>>> next;  // (atom, order)
    std::size_t bonds = 0;
    std::vector<int> label;  // refined atom classes, comparable between two graphs
};

Graph explicitGraph(const Molecule& m) {
    Graph g;
    const auto add = [&g](const std::string& e, int q, Vec3 p, bool known) {
        g.element.push_back(e);
        g.charge.push_back(q);
        g.position.push_back(p);
        g.positioned.push_back(known);
        g.next.emplace_back();
        return static_cast<int>(g.element.size()) - 1;
    };
    for (const MoleculeAtom& a : m.atoms) add(a.element, a.charge, a.position, true);
    const auto bond = [&g](int a, int b, int order) {
        g.next[static_cast<std::size_t>(a)].push_back({b, order});
        g.next[static_cast<std::size_t>(b)].push_back({a, order});
        ++g.bonds;
    };
    for (const MoleculeBond& b : m.bonds) bond(b.from, b.to, b.order);
    for (int i = 0; i < static_cast<int>(m.atoms.size()); ++i)
        for (int h = implicitHydrogens(m, i); h > 0; --h) bond(i, add("H", 0, Vec3(0.0f), false), 1);
    return g;
}

// Atom classes refined by their neighbourhoods a few rounds, numbered alike
// in both graphs, so that atoms of different classes never correspond.
void refineLabels(Graph& a, Graph& b) {
    std::map<std::string, int> names;
    const auto number = [&names](const std::string& s) { return names.emplace(s, static_cast<int>(names.size())).first->second; };
    for (Graph* g : {&a, &b}) {
        g->label.clear();
        for (std::size_t i = 0; i < g->element.size(); ++i)
            g->label.push_back(number(g->element[i] + "/" + std::to_string(g->charge[i]) + "/" +
                                      std::to_string(g->next[i].size())));
    }
    for (int round = 0; round < 4; ++round) {
        std::vector<int> newA, newB;
        for (Graph* g : {&a, &b}) {
            std::vector<int>& out = g == &a ? newA : newB;
            for (std::size_t i = 0; i < g->element.size(); ++i) {
                std::vector<std::pair<int, int>> around;
                for (auto [n, order] : g->next[i]) around.push_back({g->label[static_cast<std::size_t>(n)], order});
                std::sort(around.begin(), around.end());
                std::string s = std::to_string(g->label[i]) + ":";
                for (auto [l, o] : around) s += std::to_string(l) + "." + std::to_string(o) + ",";
                out.push_back(number(s));
            }
        }
        a.label = std::move(newA);
        b.label = std::move(newB);
    }
}

int orderIn(const Graph& g, int x, int y) {
    for (auto [n, order] : g.next[static_cast<std::size_t>(x)])
        if (n == y) return order;
    return 0;
}

// The handedness at a centre of four bonds and the side at a double bond,
// read in `g` for atoms named through `map` (identity for the first graph):
// +1, -1, or 0 when flat or unknown.
int sign(float v) { return v > 0.15f ? 1 : v < -0.15f ? -1 : 0; }

Vec3 unitBetween(const Graph& g, int from, int to) {
    const Vec3 d = g.position[static_cast<std::size_t>(to)] - g.position[static_cast<std::size_t>(from)];
    return glm::length(d) < 1e-5f ? Vec3(0.0f) : glm::normalize(d);
}

bool allPositioned(const Graph& g, std::initializer_list<int> atoms) {
    return std::all_of(atoms.begin(), atoms.end(), [&](int x) { return g.positioned[static_cast<std::size_t>(x)]; });
}

int handedness(const Graph& g, int centre, int p, int q, int r) {
    if (!allPositioned(g, {centre, p, q, r})) return 0;
    return sign(glm::dot(unitBetween(g, centre, p), glm::cross(unitBetween(g, centre, q), unitBetween(g, centre, r))));
}

int side(const Graph& g, int u, int v, int a, int b) {
    if (!allPositioned(g, {u, v, a, b})) return 0;
    const Vec3 axis = unitBetween(g, u, v);
    Vec3 pa = g.position[static_cast<std::size_t>(a)] - g.position[static_cast<std::size_t>(u)];
    Vec3 pb = g.position[static_cast<std::size_t>(b)] - g.position[static_cast<std::size_t>(v)];
    pa -= glm::dot(pa, axis) * axis;
    pb -= glm::dot(pb, axis) * axis;
    if (glm::length(pa) < 1e-4f || glm::length(pb) < 1e-4f) return 0;
    return sign(glm::dot(glm::normalize(pa), glm::normalize(pb)));
}

// Whether a full correspondence of `a`'s atoms to `b`'s keeps the
// arrangement in space wherever both molecules define it.
bool sameInSpace(const Graph& a, const Graph& b, const std::vector<int>& map) {
    const auto to = [&map](int x) { return map[static_cast<std::size_t>(x)]; };
    for (std::size_t c = 0; c < a.element.size(); ++c) {
        const auto& n = a.next[c];
        const int centre = static_cast<int>(c);
        if (n.size() == 4) {
            const int ha = handedness(a, centre, n[0].first, n[1].first, n[2].first);
            const int hb = handedness(b, to(centre), to(n[0].first), to(n[1].first), to(n[2].first));
            if (ha != 0 && hb != 0 && ha != hb) return false;
        }
        for (auto [v, order] : n) {
            if (order != 2 || v < centre) continue;
            const auto& m = a.next[static_cast<std::size_t>(v)];
            const auto other = [](const std::vector<std::pair<int, int>>& around, int not_) {
                for (auto [x, o] : around)
                    if (x != not_) return x;
                return -1;
            };
            const int p = other(n, v), q = other(m, centre);
            if (p < 0 || q < 0) continue;
            const int sa = side(a, centre, v, p, q);
            const int sb = side(b, to(centre), to(v), to(p), to(q));
            if (sa != 0 && sb != 0 && sa != sb) return false;
        }
    }
    return true;
}

class Matcher {
public:
    Matcher(const Graph& a, const Graph& b) : a_(a), b_(b), map_(a.element.size(), -1), used_(b.element.size(), false) {
        // Each atom after the first of its fragment has a neighbour before it.
        std::vector<bool> seen(a.element.size(), false);
        for (std::size_t s = 0; s < a.element.size(); ++s) {
            if (seen[s]) continue;
            seen[s] = true;
            order_.push_back(static_cast<int>(s));
            for (std::size_t i = order_.size() - 1; i < order_.size(); ++i)
                for (auto [n, o] : a.next[static_cast<std::size_t>(order_[i])])
                    if (!seen[static_cast<std::size_t>(n)]) {
                        seen[static_cast<std::size_t>(n)] = true;
                        order_.push_back(n);
                    }
        }
    }

    Likeness run() {
        search(0);
        return result_;
    }

private:
    // Molecules of a few dozen atoms need far fewer steps; a search that
    // runs away says "different" rather than hang.
    static constexpr long kMaxSteps = 200000;

    bool search(std::size_t depth) {
        if (++steps_ > kMaxSteps) return true;
        if (depth == order_.size()) {
            result_ = sameInSpace(a_, b_, map_) ? Likeness::Same : Likeness::Stereoisomer;
            return result_ == Likeness::Same;
        }
        const int x = order_[depth];
        for (std::size_t y = 0; y < b_.element.size(); ++y) {
            if (used_[y] || b_.label[y] != a_.label[static_cast<std::size_t>(x)]) continue;
            bool fits = true;
            for (auto [n, order] : a_.next[static_cast<std::size_t>(x)]) {
                const int mapped = map_[static_cast<std::size_t>(n)];
                if (mapped >= 0 && orderIn(b_, static_cast<int>(y), mapped) != order) fits = false;
            }
            if (!fits) continue;
            map_[static_cast<std::size_t>(x)] = static_cast<int>(y);
            used_[y] = true;
            if (search(depth + 1)) return true;
            map_[static_cast<std::size_t>(x)] = -1;
            used_[y] = false;
        }
        return false;
    }

    const Graph& a_;
    const Graph& b_;
    std::vector<int> order_;
    std::vector<int> map_;
    std::vector<bool> used_;
    long steps_ = 0;
    Likeness result_ = Likeness::Different;
};

Likeness compareGraphs(Graph a, Graph b) {
    if (a.element.size() != b.element.size() || a.bonds != b.bonds) return Likeness::Different;
    refineLabels(a, b);
    std::vector<int> la = a.label, lb = b.label;
    std::sort(la.begin(), la.end());
    std::sort(lb.begin(), lb.end());
    if (la != lb) return Likeness::Different;
    return Matcher(a, b).run();
}

}  // namespace

Likeness compareMolecules(const Molecule& a, const Molecule& b) { return compareGraphs(explicitGraph(a), explicitGraph(b)); }

std::optional<KnownMolecule> recogniseMolecule(const Molecule& m) {
    struct Reference {
        std::string file, title, formula;
        Graph graph;
    };
    static const std::vector<Reference> references = [] {
        std::vector<Reference> out;
        for (const auto& [name, text] : embeddedMolecules()) {
            try {
                const Molecule ref = parseMolfile(text, name + ".mol");
                out.push_back({name, ref.title, chargedFormula(ref), explicitGraph(ref)});
            } catch (const MolfileError&) {
                // A broken file is reported where it is shown; it names nothing here.
            }
        }
        return out;
    }();
    // The dictionary's compounds after them, by name alone: no file, no geometry.
    static const std::vector<Reference> named = [] {
        std::vector<Reference> out;
        for (const NamedMolecule& n : moleculeDictionary())
            out.push_back({"", n.name, chargedFormula(n.molecule), explicitGraph(n.molecule)});
        return out;
    }();
    const std::string formula = chargedFormula(m);
    const Graph graph = explicitGraph(m);
    std::optional<KnownMolecule> isomer;
    for (const Reference& r : references) {
        if (r.formula != formula) continue;
        const Likeness l = compareGraphs(graph, r.graph);
        if (l == Likeness::Same) return KnownMolecule{r.file, r.title, l};
        if (l == Likeness::Stereoisomer && !isomer) isomer = KnownMolecule{r.file, r.title, l};
    }
    if (isomer) return isomer;
    for (const Reference& r : named)
        if (r.formula == formula && compareGraphs(graph, r.graph) != Likeness::Different)
            return KnownMolecule{r.file, r.title, Likeness::Same};
    return std::nullopt;
}

}  // namespace atomscope
