/*
 * Draws one chart of radial distributions and writes the caption under it. Each redraw reads the
 * picker's choice and the comparison dropdown, turns them into a list of (n, l) pairs, sizes the
 * axes to fit them all, and then refills the chart's curves, marks and ticks from nothing. The
 * shown subshells come first in that list and the comparison last; colours and caption both rely
 * on this order. Radii are in bohr throughout and become ångströms just for the caption.
 */
#include "viewing/radial_plot.h"

#include <algorithm>
#include <cmath>

#include "appdata/messages.h"
#include "appdata/number_text.h"
#include "content/orbitals.h"

namespace atomscope {

namespace {

constexpr double kAngstromPerBohr = 0.529177;
constexpr int kPoints = 240;
constexpr Color kShown{0.98f, 0.62f, 0.30f, 1.0f};
constexpr Color kSecond{0.45f, 0.78f, 0.98f, 1.0f};
constexpr Color kThird{0.55f, 0.88f, 0.55f, 1.0f};
constexpr Color kNode{0.80f, 0.82f, 0.88f, 1.0f};

std::string subshellName(int n, int l) { return std::to_string(n) + kSubshellLetters[l]; }

// Where the distribution has all but fallen away: four standard deviations of
// r past its mean.
double reach(int n, int l) {
    // Mean of r and of r squared for a hydrogen orbital, in closed form. For 2p: mean 5, square
    // 30, deviation √5, so the reach is about 13.9 bohr.
    const double ll = l * (l + 1.0), mean = (3.0 * n * n - ll) / 2;
    const double square = n * n * (5.0 * n * n + 1 - 3 * ll) / 2;
    return mean + 4 * std::sqrt(square - mean * mean);
}

Chart::Curve curve(int n, int l, double rMax, Color color) {
    Chart::Curve c{subshellName(n, l), color, {}};
    // Both ends are included, so a curve has kPoints + 1 points.
    for (int i = 0; i <= kPoints; ++i) {
        const double r = rMax * i / kPoints;
        c.points.emplace_back(static_cast<float>(r), static_cast<float>(radialDistribution(n, l, r)));
    }
    return c;
}

std::string number(double v) { return fixedText(v, v < 10 ? 2 : 1); }

}  // namespace

// Wraps one translated sentence in another: the radius text becomes the "text" argument of the
// node message, so a language can order the parts freely. 2p gives "4.00" bohr and "2.12" ångström
// with no node; several subshells are joined by "; ".
std::string radialCaption(const std::vector<std::pair<int, int>>& subshells) {
    std::string caption;
    for (const auto& [n, l] : subshells) {
        const double most = mostProbableRadius(n, l);
        std::string text = tr("orbitals.plot.most_probable", {{"subshell", subshellName(n, l)},
                                                              {"radius", number(most)},
                                                              {"angstrom", number(most * kAngstromPerBohr)}});
        const std::vector<double> nodes = radialNodes(n, l);
        std::string at;
        for (std::size_t k = 0; k < nodes.size(); ++k) at += (k ? ", " : "") + number(nodes[k]);
        if (nodes.empty()) text = tr("orbitals.plot.no_node", {{"text", text}});
        else text = tr(nodes.size() == 1 ? "orbitals.plot.node" : "orbitals.plot.nodes", {{"text", text}, {"nodes", at}});
        caption += (caption.empty() ? "" : "; ") + text;
    }
    return caption;
}

const std::vector<std::pair<int, int>>& comparableSubshells() {
    // Built on the first call and kept, so the returned reference stays valid. The order is 1s,
    // 2s, 2p, 3s and so on up to 4f.
    static const std::vector<std::pair<int, int>> all = [] {
        std::vector<std::pair<int, int>> list;
        for (int n = 1; n <= 4; ++n)
            for (int l = 0; l < n; ++l) list.emplace_back(n, l);
        return list;
    }();
    return all;
}

void RadialPlot::redraw() {
    const OrbitalChoice& choice = picker->choice();
    // The subshells drawn: the shown one (2s and 2p for a hybrid), then the comparison.
    std::vector<std::pair<int, int>> drawn;
    if (choice.hybrid) drawn = {{2, 0}, {2, 1}};
    else drawn = {{choice.orbital.n, choice.orbital.l()}};
    // Entry 0 of the dropdown is "none" and gives -1; entry 3 gives 2, which is 2p.
    const int pick = compare->index() - 1;
    if (pick >= 0 && pick < static_cast<int>(comparableSubshells().size())) {
        const auto second = comparableSubshells()[static_cast<std::size_t>(pick)];
        // A comparison already on show is not drawn twice. At most three subshells result, as many
        // as there are colours below.
        if (std::find(drawn.begin(), drawn.end(), second) == drawn.end()) drawn.push_back(second);
    }
    double rMax = 0, peak = 0;
    for (const auto& [n, l] : drawn) {
        rMax = std::max(rMax, reach(n, l));
        peak = std::max(peak, radialDistribution(n, l, mostProbableRadius(n, l)));
    }
    // Ticks at 1, 2, 5 or 10 bohr steps, four to eight of them.
    double step = 1;
    for (double s : {1.0, 2.0, 5.0, 10.0, 20.0})
        if (rMax / s <= 8) {
            step = s;
            break;
        }
    // Rounded up to a whole step so the axis ends on a tick: 2p's 13.9 with step 2 becomes 14.
    rMax = std::ceil(rMax / step) * step;

    Chart& c = chart.get();
    c.curves.clear();
    c.marks.clear();
    c.xTicks.clear();
    c.xRange = {0.0f, static_cast<float>(rMax)};
    c.yRange = {0.0f, static_cast<float>(peak * 1.12)};
    for (double x = 0; x <= rMax + 1e-9; x += step) c.xTicks.push_back(static_cast<float>(x));
    c.xTitle = tr("orbitals.plot.x_title", {{"bohr", fixedText(0.529, 3)}});
    c.yTitle = "r\xC2\xB2R\xC2\xB2";
    // The shown subshells first (both of a hybrid), the comparison last.
    const std::size_t shownCount = choice.hybrid ? 2 : 1;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const auto [n, l] = drawn[i];
        const Color colors[] = {kShown, kSecond, kThird};
        c.curves.push_back(curve(n, l, rMax, colors[i]));
        const double most = mostProbableRadius(n, l);
        c.marks.push_back({static_cast<float>(most), c.curves.back().color, number(most), false});
        for (double node : radialNodes(n, l)) c.marks.push_back({static_cast<float>(node), kNode, "", true});
    }
    // The caption leaves the comparison out.
    const auto shown = std::vector<std::pair<int, int>>(drawn.begin(), drawn.begin() + std::min(shownCount, drawn.size()));
    caption->setText(radialCaption(shown));
}

}  // namespace atomscope
