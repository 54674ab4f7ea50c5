/*
 * Counts the electrons round an atom and turns the count into a VSEPR shape and a line of text
 * that explains it. electronDomains does the counting; atomShape keeps the result for atoms with
 * at least two bonded neighbours, and mainCentralAtom picks one of those for moleculeShapeText.
 * shapeLine then sets the angles measured on the molecule against those of an ideal model and asks
 * whyTheyDiffer for a reason. Nothing is stored between calls, so each one reads the molecule as
 * it stands.
 */
#include "content/electron_domains.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "appdata/messages.h"
#include "appdata/number_text.h"
#include "content/element_properties.h"
#include "content/table_position.h"
#include "content/valence.h"
#include "content/vsepr.h"

namespace atomscope {

namespace {

int atomicNumber(const Molecule& m, int atom) {
    const ElementProperties* e = findElement(m.atoms[static_cast<std::size_t>(atom)].element);
    return e ? e->number : 0;
}

// XeF6 keeps its six fluorines round an octahedron that its lone pair
// distorts; VSEPR's seven domains would call it a pentagonal pyramid.
bool distortedOctahedron(int bonded, int nonBonding) { return bonded == 6 && nonBonding == 1; }

// "104.5°", "90°"; a decimal comma where the language writes one.
std::string degreesText(float angle) {
    // Within 0.05 of a whole number no decimal is written: 90.04 gives "90°", 104.5 gives
    // "104.5°".
    return fixedText(angle, std::abs(angle - std::round(angle)) < 0.05f ? 0 : 1) + "°";
}

// The distinct angles between the bonds of the ideal electron-domain
// geometry (the bonds on the corners they take first), ascending.
std::vector<float> idealAngles(const AtomShape& s) {
    // A model molecule lets bondAngles measure ideal and real angles the same way. Its elements
    // play no part in the shape; only the directions of the corners matter.
    Molecule ideal;
    ideal.atoms.push_back({"C"});
    const std::vector<Vec3> corners = domainDirections(distortedOctahedron(s.bonded, s.nonBonding()) ? 6 : s.domains());
    for (int i = 0; i < s.bonded && i < static_cast<int>(corners.size()); ++i) {
        ideal.atoms.push_back({"H", corners[static_cast<std::size_t>(i)]});
        ideal.bonds.push_back({0, i + 1, 1});
    }
    return bondAngles(ideal, 0);
}

std::string anglesText(const std::vector<float>& angles, const char* between) {
    std::string out;
    for (std::size_t i = 0; i < angles.size(); ++i) out += (i == 0 ? "" : between) + degreesText(angles[i]);
    return out;
}

bool hasMultipleBond(const Molecule& m, int atom) {
    for (const MoleculeBond& b : m.bonds)
        if ((b.from == atom || b.to == atom) && b.order > 1 && b.order != MoleculeBond::kAromatic) return true;
    return false;
}

// Why the measured angles leave the ideal ones, or nothing where they agree
// (within a degree).
std::string whyTheyDiffer(const Molecule& m, const AtomShape& s, const std::vector<float>& measured,
                          const std::vector<float>& ideal) {
    // The first reason that fits wins, so the order of the tests matters. Both lists must be
    // ascending, as front and back are read as smallest and largest. For water, 104.5° against
    // 109.5° is off by 5°, and the smallest angle is more than 1° under the ideal, so its two lone
    // pairs are the reason. With nothing measured, off stays 0 and the function returns before it
    // reads either end.
    float off = 0.0f;  // the largest deviation from the nearest ideal angle
    for (float a : measured) {
        float nearest = ideal.front();
        for (float i : ideal)
            if (std::abs(a - i) < std::abs(a - nearest)) nearest = i;
        off = std::max(off, std::abs(a - nearest));
    }
    if (off <= 1.0f) return {};
    if (distortedOctahedron(s.bonded, s.nonBonding())) return tr("shapes.why.distorted_octahedron");
    if (s.unpairedElectron && s.lonePairs == 0 && measured.back() > ideal.back()) return tr("shapes.why.single_electron");
    // Lone pairs take more room than bonds: the smallest angle closes.
    if (s.lonePairs > 0 && measured.front() < ideal.front() - 1.0f)
        return tr(s.lonePairs <= 3 ? "shapes.why.lone_pairs." + std::to_string(s.lonePairs) : "shapes.why.lone_pairs.many");
    if (hasMultipleBond(m, s.atom)) return tr("shapes.why.multiple_bond");
    return tr("shapes.why.unlike_atoms");
}

}  // namespace

// An atom index out of range throws here; atomShape checks it first.
ElectronDomains electronDomains(const Molecule& m, int atom) {
    const MoleculeAtom& a = m.atoms.at(static_cast<std::size_t>(atom));
    ElectronDomains d;
    // Bond orders in halves: the atom's electrons in its bonds. An aromatic
    // bond counts as its Kekulé structure has it where that is worked out
    // (content/kekule.h), else as 1.5.
    int halves = 0;
    bool aromatic = false;
    for (const MoleculeBond& b : m.bonds)
        if (b.from == atom || b.to == atom) {
            // With a Kekulé structure each aromatic bond counts as single, and the atom's one
            // double bond is added once after the loop. A benzene carbon gets 2 + 2 + 2 halves and
            // then 2 more, which makes 4 bonds; without the structure, 3 + 3 + 2 halves give the
            // same.
            const bool kekule = b.order == MoleculeBond::kAromatic && a.aromaticDouble >= 0;
            halves += kekule ? 2 : b.halfOrders();
            aromatic = aromatic || kekule;
            ++d.neighbours;
        }
    if (aromatic && a.aromaticDouble == 1) halves += 2;
    d.bondOrders = (halves + 1) / 2;
    const std::vector<int> valences = usualValences(a.element, a.charge);
    d.known = !valences.empty();
    if (d.known) {
        // The lowest usual valence that holds the bonds (a radical's one less).
        const int radical = a.radical ? 1 : 0;
        // The highest valence stands if none holds the bonds; missing is then 0 and over() is
        // true. With usual valences 2, 4 and 6 and bond orders of 3, the loop stops at 4 and one
        // bond is missing. This relies on the list being ascending.
        d.valence = valences.back() - radical;
        for (int v : valences)
            if (v - radical >= d.bondOrders) {
                d.valence = v - radical;
                break;
            }
        const int missing = std::max(0, d.valence - d.bondOrders);
        if (!m.hydrogensImplicit) d.open = missing;
        else if (a.element != "H") d.implicitHydrogens = missing;
    } else {
        // No usual valence means nothing can be missing, so no hydrogens or open bonds are added.
        d.valence = d.bondOrders;
    }
    const int electrons = valenceElectrons(a.element);
    // Counted in halves, like the bonds; each hydrogen or open bond still to be placed uses one
    // electron of this atom. Water's oxygen has 2 * 6 - 4 = 8 halves, so 4 electrons and two lone
    // pairs. A methyl radical's carbon has 8 - 6 = 2 halves, which leaves one unpaired electron.
    const int nonBondingHalves = 2 * (electrons - a.charge) - halves - 2 * (d.implicitHydrogens + d.open);
    d.countable = electrons > 0 && nonBondingHalves >= 0;
    if (d.countable) {
        const int left = nonBondingHalves / 2;
        d.lonePairs = left / 2;
        d.unpairedElectron = left % 2 == 1;
    }
    return d;
}

std::optional<AtomShape> atomShape(const Molecule& m, int atom) {
    if (atom < 0 || atom >= static_cast<int>(m.atoms.size())) return std::nullopt;
    const ElectronDomains d = electronDomains(m, atom);
    if (!d.countable || d.bonded() < 2) return std::nullopt;
    AtomShape s;
    s.atom = atom;
    s.bonded = d.bonded();
    s.open = d.open;
    s.lonePairs = d.lonePairs;
    s.unpairedElectron = d.unpairedElectron;
    if (d.nonBonding() > 0 && d.implicitHydrogens == 0) s.lonePairDirections = lonePairDirections(m, atom);
    return s;
}

std::vector<AtomShape> centralAtoms(const Molecule& m) {
    std::vector<AtomShape> out;
    for (int i = 0; i < static_cast<int>(m.atoms.size()); ++i)
        if (auto s = atomShape(m, i)) out.push_back(*s);
    return out;
}

std::optional<AtomShape> mainCentralAtom(const Molecule& m) {
    const std::vector<AtomShape> all = centralAtoms(m);
    if (all.empty()) return std::nullopt;
    // Tuples compare from left to right, and the group is negated so that the lower one wins: at
    // equal bonded counts carbon beats oxygen. On a full tie max_element returns the first atom in
    // file order.
    auto key = [&](const AtomShape& s) {
        const TablePosition p = tablePosition(atomicNumber(m, s.atom));
        return std::make_tuple(s.bonded, -p.group, p.period);
    };
    return *std::max_element(all.begin(), all.end(),
                             [&](const AtomShape& a, const AtomShape& b) { return key(a) < key(b); });
}

std::string shapeName(const AtomShape& s) {
    const int nonBonding = s.nonBonding();
    // The two-number shapeName comes from content/vsepr.h. Where it has no name for the
    // combination, the count of domains is shown instead.
    std::string name = distortedOctahedron(s.bonded, nonBonding) ? tr("shapes.name.distorted_octahedral") : shapeName(s.bonded, nonBonding);
    if (name.empty()) name = trCount("shapes.domains", s.domains());
    return tr("shapes.line.shape", {{"name", name}, {"axe", axeNotation(s.bonded, nonBonding)}});
}

std::string shapeLine(const Molecule& m, const AtomShape& s) {
    std::string text = shapeName(s);
    if (s.unpairedElectron) text = tr("shapes.line.single_electron", {{"shape", text}});
    const std::vector<float> ideal = idealAngles(s);
    const std::string idealText = ideal.empty() ? std::string() : anglesText(ideal, "/");
    // Counted again because AtomShape does not say how many of its bonded atoms are implicit
    // hydrogens.
    const ElectronDomains d = electronDomains(m, s.atom);
    if (d.implicitHydrogens > 0 || s.open > 0) {
        // Bonds without a place: nothing to measure yet.
        if (s.open > 0) text = tr("shapes.line.when_filled", {{"shape", text}});
        return idealText.empty() ? text : tr("shapes.line.ideal", {{"shape", text}, {"ideal", idealText}});
    }
    std::vector<float> measured = bondAngles(m, s.atom);
    // More than four angles shrink to a range: 88, 90, 92, 178 and 180 read "88°–180°". The full
    // list is fetched again below, since two entries could also be just two angles, and so that
    // whyTheyDiffer sees the middle ones too.
    if (measured.size() > 4) measured = {measured.front(), measured.back()};
    const std::string measuredText =
        anglesText(measured, measured.size() == 2 && bondAngles(m, s.atom).size() > 4 ? "–" : ", ");
    if (idealText.empty()) return tr("shapes.line.measured", {{"shape", text}, {"measured", measuredText}});
    const std::string why = whyTheyDiffer(m, s, bondAngles(m, s.atom), ideal);
    if (why.empty())
        return tr("shapes.line.measured_ideal", {{"shape", text}, {"measured", measuredText}, {"ideal", idealText}});
    return tr("shapes.line.measured_ideal_why",
              {{"shape", text}, {"measured", measuredText}, {"ideal", idealText}, {"why", why}});
}

std::string moleculeShapeText(const Molecule& m) {
    if (m.atoms.empty()) return {};
    // Tried before the two-atom case, because two listed atoms can still have a centre once
    // implicit hydrogens or open bonds count.
    if (auto s = mainCentralAtom(m))
        return tr("shapes.line.atom", {{"element", m.atoms[static_cast<std::size_t>(s->atom)].element}, {"line", shapeLine(m, *s)}});
    if (m.atoms.size() == 2) return tr("shapes.line.two_atoms");
    return tr("shapes.line.no_central_atom");
}

}  // namespace atomscope
