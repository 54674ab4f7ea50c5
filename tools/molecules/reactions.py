"""Reaction species and the reaction scenes built from them.

Every step of one reaction lists the same atoms in the same order, so the app
can move each atom from one step to the next. Species are written as SMILES
with a map number on every atom (hydrogens too): the map is the atom's place
in the scene. Each step is laid out against the previous one: the carbon
skeleton is superposed, equivalent hydrogens are matched to their nearest
former positions, and the partner (HBr, Br-, Mg, OH-) stands apart, 2.2-4.5 A
off, where it is about to react.
"""
import itertools
import math

import numpy as np

from . import checks as c
from . import geometry as g
from .literature import LIT
from .model import Model
from .organic import entry, methanol, passes, propene
from .rdkit_builder import build


def v(key):
    return LIT[key].value


# -- species ---------------------------------------------------------------

SECONDARY = "[C:1]([H:4])([H:5])([H:10])[C+:2]([H:6])[C:3]([H:7])([H:8])[H:9]"
PRIMARY = "[C+:1]([H:4])([H:5])[C:2]([H:6])([H:10])[C:3]([H:7])([H:8])[H:9]"
BROMO_2 = "[C:1]([H:4])([H:5])([H:10])[C:2]([H:6])([Br:11])[C:3]([H:7])([H:8])[H:9]"
BROMO_1 = "[C:1]([H:4])([H:5])([Br:11])[C:2]([H:6])([H:10])[C:3]([H:7])([H:8])[H:9]"


def atom(name, title, element, charge=0):
    m = Model(name, title, "Single atom", [element], [[0, 0, 0]], [], {0: charge} if charge else {})
    return entry(m, element, [], charge)


def diatomic(name, title, source, elements, r, charge=None):
    m = Model(name, title, source, elements, [[0, 0, 0], [r, 0, 0]], [(0, 1, 1)], charge or {})
    return m


def methyl(r_ch, hch, axis_sign):
    """Three C3v methyl hydrogens about the x axis, azimuths 0/120/240 from +y,
    leaning towards axis_sign * x."""
    beta = math.asin(math.sqrt((1 - math.cos(math.radians(hch))) / 1.5))
    return [np.array([axis_sign * r_ch * math.cos(beta),
                      r_ch * math.sin(beta) * math.cos(math.radians(120 * k)),
                      r_ch * math.sin(beta) * math.sin(math.radians(120 * k))]) for k in range(3)]


def bromomethane():
    pts = [np.zeros(3)] + methyl(v("bromomethane C-H"), v("bromomethane H-C-H"), -1) + [[v("bromomethane C-Br"), 0, 0]]
    m = Model("bromomethane", "Bromomethane (CH3Br)", "C3v template, C-Br 1.934 A, H-C-H 111.2 deg (MW, lit.)",
              ["C", "H", "H", "H", "Br"], pts, [(0, 1, 1), (0, 2, 1), (0, 3, 1), (0, 4, 1)])
    return entry(m, "CH3Br", [c.Bond(0, 4, "bromomethane C-Br", 0.005), c.Bonds("C", "H", 1, "bromomethane C-H", 0.005),
                              c.Angles("H", "C", "H", "bromomethane H-C-H", 0.2)])


def methylmagnesium_bromide():
    r_mg = v("CH3MgBr C-Mg")
    pts = [np.zeros(3)] + methyl(v("CH3MgBr C-H"), v("CH3MgBr H-C-H"), -1) \
        + [[r_mg + v("CH3MgBr Mg-Br"), 0, 0], [r_mg, 0, 0]]
    m = Model("methylmagnesium-bromide", "Methylmagnesium bromide (CH3MgBr)",
              "Linear C-Mg-Br template, C-Mg 2.10, Mg-Br 2.43 A (computed, approx.)",
              ["C", "H", "H", "H", "Br", "Mg"], pts, [(0, 1, 1), (0, 2, 1), (0, 3, 1), (0, 5, 1), (5, 4, 1)])
    return entry(m, "CH3BrMg", [c.Bond(0, 5, "CH3MgBr C-Mg", 0.005), c.Bond(5, 4, "CH3MgBr Mg-Br", 0.005),
                                c.Linear((0, 5, 4), 0.1)])


HO_TILT = 105.0   # H-O...C angle of the approaching and bound hydroxide


def hydroxyl_h(o, towards_c):
    """Position of the hydroxide H: off the O...C line by HO_TILT, at azimuth 60 deg."""
    side = np.array([0, math.cos(math.radians(60)), math.sin(math.radians(60))])
    d = math.cos(math.radians(HO_TILT)) * g.unit(towards_c) + math.sin(math.radians(HO_TILT)) * side
    return np.asarray(o, float) + v("hydroxide O-H") * d


def sn2_transition_state():
    o = np.array([-v("sn2 TS O...C"), 0, 0])
    pts = [np.zeros(3)] + methyl(v("sn2 TS C-H"), 120.0, 0) + [[v("sn2 TS C...Br"), 0, 0], o, hydroxyl_h(o, [1, 0, 0])]
    m = Model("sn2-transition-state", "SN2 transition state [HO...CH3...Br]-",
              "Schematic TS: O...C 2.20, C...Br 2.30 A partial bonds as single; C- formal",
              ["C", "H", "H", "H", "Br", "O", "H"], pts,
              [(0, 1, 1), (0, 2, 1), (0, 3, 1), (0, 4, 1), (0, 5, 1), (5, 6, 1)], {0: -1})
    m.valence_exempt = {0}    # five-coordinate carbon: two half bonds written as single
    return entry(m, "CH4BrO", [c.Bond(0, 5, "sn2 TS O...C", 0.005), c.Bond(0, 4, "sn2 TS C...Br", 0.005),
                               c.Linear((5, 0, 4), 0.1), c.Planar([1, 2, 3], 0.001, "three H in a plane"),
                               c.Planar([0, 1, 2, 3], 0.001, "trigonal carbon (H3C planar)")], -1)


def species():
    """All reaction species by file stem."""
    flat = lambda m, x: c.Planar([x] + m.neighbours(x), 0.01, "C+ planar (sp2)")
    gauche = ((10, 0, 1, 2), (65.0, "gauche Br-C-C-C"), 15.0, True)
    sec = build("propan-2-ylium", "Propan-2-ylium (isopropyl cation)", SECONDARY, planar=[1])
    prim = build("propan-1-ylium", "Propan-1-ylium (propyl cation)", PRIMARY, planar=[0])
    out = [
        entry(diatomic("HBr", "Hydrogen bromide (HBr)", "Diatomic, H-Br 1.4145 A (lit.)", ["H", "Br"], v("HBr")),
              "BrH", [c.Bond(0, 1, "HBr", 0.001)]),
        entry(sec, "C3H7", [flat(sec, 1), c.Bonds("C", "C", 1, "carbocation C+-C", 0.05),
                            c.Angle(0, 1, 2, (120.0, "sp2 centre"), 6.0, reference=False)], 1),
        entry(prim, "C3H7", [flat(prim, 0), c.Bond(0, 1, "carbocation C+-C", 0.05)], 1),
        # gauche, a conformer as low as anti: its C-Br bond lies along the empty p orbital
        # of the propyl cation it forms from, so the scene's Br- comes straight in
        entry(build("1-bromopropane", "1-Bromopropane", BROMO_1, accept=passes(c.Torsion(*gauche)),
                    note=", gauche"), "C3H7Br",
              [c.Bond(0, 10, "bromoalkane C-Br", 0.04), c.Bonds("C", "C", 1, "butane C-C", 0.03), c.Torsion(*gauche)]),
        entry(build("2-bromopropane", "2-Bromopropane", BROMO_2), "C3H7Br",
              [c.Bond(1, 10, "bromoalkane C-Br", 0.04), c.Bonds("C", "C", 1, "butane C-C", 0.03)]),
        atom("bromide", "Bromide ion (Br-)", "Br", -1),
        bromomethane(),
        atom("Mg", "Magnesium atom (Mg)", "Mg"),
        methylmagnesium_bromide(),
        entry(diatomic("hydroxide", "Hydroxide ion (OH-)", "Diatomic, O-H 0.964 A (lit.)", ["O", "H"],
                       v("hydroxide O-H"), {0: -1}), "HO", [c.Bond(0, 1, "hydroxide O-H", 0.001)], -1),
        sn2_transition_state(),
    ]
    return {m.name: m for m in out}


# -- scenes ----------------------------------------------------------------

class Part:
    """A species placed in a scene: its atoms go to scene places `slots`."""

    def __init__(self, model, slots, coords=None):
        self.model, self.slots = model, list(slots)
        self.coords = np.array(model.coords if coords is None else coords, dtype=float)

    def moved(self, rotation=np.eye(3), shift=np.zeros(3)):
        return Part(self.model, self.slots, self.coords @ np.asarray(rotation).T + shift)

    def at(self, slot):
        return self.coords[self.slots.index(slot)]


def superpose(part, previous, slots):
    """Part turned and moved so its atoms at `slots` lie on those of the previous step."""
    R, t = g.kabsch([part.at(s) for s in slots], [previous[s] for s in slots])
    return part.moved(R, t)


def mirrored_if(part, slots, wrong_side):
    """Reflect the part through the plane of `slots` if wrong_side(part) holds.

    Only for achiral species, whose mirror image is the same molecule."""
    if not wrong_side(part):
        return part
    pts = np.array([part.at(s) for s in slots])
    centre = pts.mean(axis=0)
    _, n = g.plane_deviation(pts)
    mirror = np.eye(3) - 2 * np.outer(n, n)
    return part.moved(mirror, centre - mirror @ centre)


def match_hydrogens(part, previous):
    """Relabel hydrogens on one atom so each lands nearest its place in the previous step."""
    m, coords = part.model, part.coords.copy()
    for heavy in range(len(m.elements)):
        hs = [k for k in m.neighbours(heavy) if m.elements[k] == "H" and part.slots[k] in previous]
        if len(hs) < 2:
            continue
        best = min(itertools.permutations(hs),
                   key=lambda p: sum(float(np.sum((part.coords[src] - previous[part.slots[dst]]) ** 2))
                                     for src, dst in zip(p, hs)))
        for src, dst in zip(best, hs):
            coords[dst] = part.coords[src]
    return Part(m, part.slots, coords)


def assemble(name, title, source, parts):
    n = sum(len(p.slots) for p in parts)
    elements, coords = [None] * n, [None] * n
    bonds, charges, radicals = [], {}, {}
    for p in parts:
        for k, slot in enumerate(p.slots):
            elements[slot], coords[slot] = p.model.elements[k], p.coords[k]
        bonds += [(p.slots[a], p.slots[b], o) for a, b, o in p.model.bonds]
        charges.update({p.slots[a]: q for a, q in p.model.charges.items()})
        radicals.update({p.slots[a]: r for a, r in p.model.radicals.items()})
    scene = Model(name, title, source, elements, np.array(coords), sorted(bonds), charges, radicals)
    scene.valence_exempt = {p.slots[a] for p in parts for a in p.model.valence_exempt}
    scene.parts = parts
    return scene


def positions(scene):
    return {k: scene.coords[k] for k in range(len(scene.elements))}


class SpeciesApart(c.Check):
    """Separate species neither touch (>= 2.2 A) nor drift off (each within 4.5 A of another)."""

    def describe(self):
        return "species of the scene at least 2.2 A apart and each within 4.5 A of another"

    def run(self, m):
        comps, seen = [], set()
        for s in range(len(m.elements)):
            if s in seen:
                continue
            comp, todo = {s}, [s]
            while todo:
                for n in m.neighbours(todo.pop()):
                    if n not in comp:
                        comp.add(n)
                        todo.append(n)
            seen |= comp
            comps.append(sorted(comp))
        out = []
        for a, b in itertools.combinations(comps, 2):
            d = min(g.distance(m.coords[i], m.coords[j]) for i in a for j in b)
            if d < 2.2:
                out.append(f"species with atoms {a[0] + 1} and {b[0] + 1} only {d:.2f} A apart")
        for a in comps if len(comps) > 1 else []:
            d = min(g.distance(m.coords[i], m.coords[j]) for b in comps if b is not a for i in a for j in b)
            if d > 4.5:
                out.append(f"species with atom {a[0] + 1} stands {d:.2f} A off the others")
        return out


class SameAtoms(c.Check):
    """The step lists the same elements in the same order as the reaction's first step."""

    def __init__(self, first):
        self.first = first

    def describe(self):
        return f"same atom order as {self.first.name}"

    def run(self, m):
        return [] if m.elements == self.first.elements else [f"atom order differs from {self.first.name}"]


class MatchesSpecies(c.Check):
    """Each species of the scene has the shape of its own file: all its interatomic
    distances agree within 0.002 A (a rigid move, mirror or relabelling of equal H)."""

    def __init__(self, parts):
        self.parts = parts

    def describe(self):
        return "each species keeps the geometry of its own file (" + ", ".join(p.model.name for p in self.parts) + ")"

    def run(self, m):
        out = []
        for p in self.parts:
            own = sorted(g.distance(a, b) for a, b in itertools.combinations(p.model.coords, 2))
            here = sorted(g.distance(m.coords[a], m.coords[b]) for a, b in itertools.combinations(p.slots, 2))
            if own and max(abs(x - y) for x, y in zip(own, here)) > 0.002:
                out.append(f"{p.model.name} is distorted in the scene")
        return out


class Umbrella(c.Check):
    """Which way the methyl hydrogens lean along the C-Br axis: -1 away from Br
    (before the attack), +1 towards it (inverted), 0 flat (transition state)."""

    def __init__(self, sign):
        self.sign = sign

    def describe(self):
        return {-1: "CH3 umbrella opens away from Br", 1: "CH3 umbrella inverted (opens towards Br)",
                0: "CH3 flat"}[self.sign]

    def run(self, m):
        axis = g.unit(m.coords[4] - m.coords[0])
        lean = [float((m.coords[h] - m.coords[0]) @ axis) for h in (1, 2, 3)]
        ok = all(abs(x) < 0.01 for x in lean) if self.sign == 0 else all(x * self.sign > 0.2 for x in lean)
        return [] if ok else [f"methyl H lean {', '.join(f'{x:.2f}' for x in lean)} A along C-Br: not {self.describe()}"]


def scene_entry(scene, formula, charge, first=None, extra=()):
    scene.checks = c.generic_checks(formula, charge, connected=False) + \
        [SpeciesApart(), MatchesSpecies(scene.parts), SameAtoms(first or scene)] + list(extra)
    return scene


def markovnikov(sp):
    first_step = "RDKit ETKDG+MMFF94 species (seed 42), laid out apart"
    # propene in the xy plane, C1=C2 along +x, C1 at the origin
    p = propene().coords
    rows = g.frame(p[1] - p[0], p[2] - p[0])
    alkene = Part(propene(), range(9), (p - p[0]) @ rows.T)
    # H-Br stands over the double bond, H first, nearer C1 (Markovnikov: H adds to CH2)
    h = np.array([0.35 * alkene.coords[1][0], 0, 2.3])
    hbr = Part(sp["HBr"], [9, 10], [h, h + [0, 0, v("HBr")]])
    step1 = assemble("markovnikov-1-reactants", "Markovnikov addition 1: propene + HBr", first_step, [alkene, hbr])

    def path(cation, c_plus, product, names, titles):
        """Carbocation + Br- and the bromoalkane of one path; Br- waits 3 A from C+
        on the axis of its empty p orbital, on the face where the C-Br bond forms."""
        prev = positions(step1)
        ion = superpose(Part(cation, range(10)), prev, [0, 1, 2])
        ion = mirrored_if(ion, [0, 1, 2], lambda q: q.at(9)[2] < 0)   # the new C-H where H came from
        ion = match_hydrogens(ion, prev)
        ion_at = {s: ion.at(s) for s in ion.slots}
        made = superpose(Part(product, range(11)), ion_at, [0, 1, 2])
        made = mirrored_if(made, [0, 1, 2], lambda q: q.at(10)[2] < 0)  # Br on the face it came from
        made = match_hydrogens(made, ion_at)
        centre = ion.at(c_plus)
        _, p_axis = g.plane_deviation([centre] + [ion.at(k) for k in cation.neighbours(c_plus)])
        bond = made.at(10) - made.at(c_plus)
        p_axis = p_axis if p_axis @ bond > 0 else -p_axis
        bromide = Part(sp["bromide"], [10], [centre + 3.0 * p_axis])
        return (assemble(names[0], titles[0], "Species from RDKit ETKDG+MMFF94 (seed 42); Br- 3 A from C+",
                         [ion, bromide]),
                assemble(names[1], titles[1], "RDKit ETKDG+MMFF94 (seed 42), placed as in the step before", [made]))

    sec, major = path(sp["propan-2-ylium"], 1, sp["2-bromopropane"],
                      ("markovnikov-2-secondary-carbocation", "markovnikov-3-major-product"),
                      ("Markovnikov addition 2: propan-2-ylium + Br- (major)",
                       "Markovnikov addition 3: 2-bromopropane (major)"))
    prim, minor = path(sp["propan-1-ylium"], 0, sp["1-bromopropane"],
                       ("markovnikov-2-primary-carbocation", "markovnikov-3-minor-product"),
                       ("Markovnikov addition 2: propan-1-ylium + Br- (minor)",
                        "Markovnikov addition 3: 1-bromopropane (minor)"))
    # H of HBr over the C=C bond, nearer the CH2 end
    attack = [c.Angle(9, 0, 1, (90.0, "HBr over the pi bond"), 25.0, reference=False)]
    return [scene_entry(step1, "C3H7Br", 0, step1, attack)] + \
        [scene_entry(s, "C3H7Br", 0, step1) for s in (sec, prim, major, minor)]


def grignard(sp):
    ch3br = Part(sp["bromomethane"], range(5))
    # Mg waits beside the C-Br bond, between two hydrogens
    mid = ch3br.at(4) / 2
    mg = Part(sp["Mg"], [5], [mid + 3.0 * np.array([0, math.cos(math.radians(60)), math.sin(math.radians(60))])])
    step1 = assemble("grignard-1-reactants", "Grignard reagent 1: bromomethane + Mg",
                     "C3v template CH3Br (MW, lit.) and Mg atom, laid out apart", [ch3br, mg])
    step2 = assemble("grignard-2-product", "Grignard reagent 2: methylmagnesium bromide",
                     "Mg inserted into C-Br: C-Mg 2.10, Mg-Br 2.43 A (computed, approx.)",
                     [Part(sp["methylmagnesium-bromide"], range(6))])
    return [scene_entry(step1, "CH3BrMg", 0), scene_entry(step2, "CH3BrMg", 0, step1)]


def sn2(sp):
    ch3br = Part(sp["bromomethane"], range(5))
    o = np.array([-3.0, 0, 0])
    hydroxide = Part(sp["hydroxide"], [5, 6], [o, hydroxyl_h(o, [1, 0, 0])])
    step1 = assemble("sn2-1-reactants", "SN2 substitution 1: HO- + bromomethane",
                     "HO- on the C-Br axis opposite Br (backside attack); CH3Br template", [ch3br, hydroxide])
    step2 = assemble("sn2-2-transition-state", "SN2 substitution 2: transition state",
                     "Schematic TS: O...C 2.20, C...Br 2.30 A partial bonds as single; C- formal",
                     [Part(sp["sn2-transition-state"], range(7))])
    # methanol: C at the origin, O along -x, O-H towards the same side as before; umbrella now opens to +x
    q = methanol().coords          # atoms C, O, H, H, H, H(O)
    rows = g.frame(q[1] - q[0], q[5] - q[1])
    target = g.frame([-1, 0, 0], hydroxyl_h([0, 0, 0], [1, 0, 0]))
    part = Part(methanol(), [0, 5, 1, 2, 3, 6], (q - q[0]) @ rows.T @ target)
    part = match_hydrogens(part, positions(step2))
    br = Part(sp["bromide"], [4], [[3.3, 0, 0]])
    step3 = assemble("sn2-3-products", "SN2 substitution 3: methanol + Br-",
                     "Methanol RDKit ETKDG+MMFF94 (seed 42), CH3 inverted; Br- leaving", [part, br])
    backside = c.Linear((5, 0, 4), 0.5)
    return [scene_entry(step, "CH4BrO", -1, step1, [backside, Umbrella(lean)])
            for step, lean in ((step1, -1), (step2, 0), (step3, 1))]


def models():
    sp = species()
    return list(sp.values()) + markovnikov(sp) + grignard(sp) + sn2(sp) + \
        sn1() + e2() + bromination() + nitration() + cyanohydrin()


# -- five more mechanisms --------------------------------------------------
# Each species is built on its own (RDKit ETKDG+MMFF94, or a template where
# MMFF94 has no parameters) and placed against the step before, as above.
# Intermediates keep the geometry of their own minimised species; the steps
# between are the app's motion, not stored structures.

def mapped(name, title, smiles, planar=(), accept=None):
    """An RDKit species whose SMILES numbers every atom 1..n (its own order)."""
    return build(name, title, smiles, planar=planar, accept=accept)


def oriented(model, slots, at, along, side, origin, direction, toward):
    """The species placed with atom `at` on `origin`, the way to atom `along`
    pointing along `direction`, and atom `side` towards `toward` (indices of the species)."""
    p = np.asarray(model.coords, float)
    rows = g.frame(p[along] - p[at], p[side] - p[at])
    return Part(model, slots, (p - p[at]) @ rows.T @ g.frame(direction, toward) + np.asarray(origin, float))


def fitted(model, slots, previous, anchors, wrong_side=None, mirror=None):
    """The species laid on the previous step's places of its `anchors` (scene
    slots), mirrored through the plane of `mirror` slots if wrong_side holds
    (achiral species, or a racemate's either hand), hydrogens matched."""
    part = superpose(Part(model, slots), previous, anchors)
    if wrong_side is not None:
        part = mirrored_if(part, mirror or anchors, wrong_side)
    return match_hydrogens(part, previous)


def single(sp_name, element, slot, at, charge):
    m = Model(sp_name, sp_name, "Single atom", [element], [[0, 0, 0]], [], {0: charge} if charge else {})
    m.valence_exempt = {0} if element == "H" else set()   # a bare proton
    return Part(m, [slot], [at])


def along_line(model, slots, origin, direction):
    """A linear species placed from its first atom at `origin` along `direction`."""
    p = np.asarray(model.coords, float)
    axis = g.unit(p[-1] - p[0])
    return Part(model, slots, [np.asarray(origin, float) + ((q - p[0]) @ axis) * g.unit(direction) for q in p])


def hydroxide_at(slots, o, away):
    """Hydroxide with O at `o`, its H bent 105 deg off the way `away` points back along."""
    side = g.unit(np.cross(away, [0.3, 0.5, 0.8]))
    d = math.cos(math.radians(HO_TILT)) * -g.unit(away) + math.sin(math.radians(HO_TILT)) * side
    return Part(species()["hydroxide"], slots, [o, np.asarray(o) + v("hydroxide O-H") * d])


def water_model():
    return mapped("water", "Water", "[O:1]([H:2])[H:3]")


def steps_of(prefix, formula, charge, specs):
    """Scenes from (suffix, title, source, parts) in order, each checked
    against the first step's atom order; extra checks per scene."""
    scenes, first = [], None
    for suffix, title, source, parts, extra in specs:
        scene = assemble(f"{prefix}-{suffix}", title, source, parts)
        first = first or scene
        scenes.append(scene_entry(scene, formula, charge, first, extra))
    return scenes


def sn1():
    """2-Bromo-2-methylpropane and two waters: C-Br ionises (slow), water adds
    to the planar cation, a second water takes H+ from the oxonium ion."""
    tbu = "[C:1]([C:2]([H:5])([H:6])[H:7])([C:3]([H:8])([H:9])[H:10])([C:4]([H:11])([H:12])[H:13])"
    bromide_ = mapped("2-bromo-2-methylpropane", "2-Bromo-2-methylpropane", tbu + "[Br:14]")
    cation = mapped("2-methylpropan-2-ylium", "tert-Butyl cation", tbu.replace("[C:1]", "[C+:1]"), planar=[0])
    oxonium = mapped("tert-butyloxonium", "tert-Butyloxonium ion", tbu + "[O+:14]([H:15])[H:16]")
    alcohol = mapped("2-methylpropan-2-ol", "2-Methylpropan-2-ol", tbu + "[O:14][H:15]")
    hydronium = mapped("oxonium", "Oxonium ion", "[O+:1]([H:2])([H:3])[H:4]")
    water = water_model()
    heavy = [0, 1, 2, 3]
    # C1 at the origin, C-Br along +x; the first water waits on the far side, the second beside it
    rx = oriented(bromide_, range(14), 0, 13, 1, [0, 0, 0], [1, 0, 0], [0, 1, 0])
    wa = oriented(water, [14, 15, 16], 0, 1, 2, [-4.0, 0, 0], [-1, 0.35, 0], [0, 0, 1])
    wb = oriented(water, [17, 18, 19], 0, 1, 2, [-4.6, 2.9, 0.4], [-0.5, 1, 0], [0, 0, 1])
    step1 = assemble("sn1-1", "", "", [rx, wa, wb])
    prev = positions(step1)
    ion = fitted(cation, range(13), prev, heavy)
    br = single("bromide", "Br", 13, [3.4, 0, 0], -1)
    step2 = assemble("sn1-2", "", "", [ion, br, wa, wb])
    prev = positions(step2)
    # water's O bonds on the -x face of the flat cation
    ox = oriented(oxonium, list(range(13)) + [14, 15, 16], 0, 13, 1, [0, 0, 0], [-1, 0, 0],
                  prev[1] - prev[0])
    ox = match_hydrogens(ox, prev)
    at = positions(assemble("sn1-3", "", "", [ox, br, wb]))
    # the second water turns one lone pair to the H it will take, 2.3 A off
    h = at[16]
    o_b = h + 2.3 * g.unit(h - at[14])
    wb3 = oriented(water, [17, 18, 19], 0, 1, 2, o_b, [0.2, 1, 0.3], [0, 0, 1])
    step3 = assemble("sn1-3", "", "", [ox, br, wb3])
    prev = positions(step3)
    alc = oriented(alcohol, list(range(13)) + [14, 15], 0, 13, 1, [0, 0, 0], prev[14] - prev[0], prev[1] - prev[0])
    alc = match_hydrogens(alc, prev)
    h3o = oriented(hydronium, [17, 16, 18, 19], 0, 1, 2, prev[17], prev[14] - prev[17], prev[18] - prev[17])
    h3o = match_hydrogens(h3o, prev)
    src = "RDKit ETKDG+MMFF94 species (seed 42)"
    flat = c.Planar([0, 1, 2, 3], 0.02, "C+ planar (sp2)")
    return steps_of("sn1", "C4H13BrO2", 0, [
        ("1-reactants", "SN1 1: 2-bromo-2-methylpropane + water", src + ", laid out apart", [rx, wa, wb], []),
        ("2-carbocation", "SN1 2: tert-butyl cation + Br- + water", src + "; C+ held flat", [ion, br, wa, wb], [flat]),
        ("3-oxonium", "SN1 3: protonated alcohol + Br- + water", src + "; placed as before", [ox, br, wb3], []),
        ("4-products", "SN1 4: 2-methylpropan-2-ol + H3O+ + Br-", src + "; placed as before", [alc, h3o, br], []),
    ])


def e2():
    """2-Bromopropane and hydroxide in one concerted step: OH- takes the H
    anti-periplanar to Br, the C=C forms, Br- leaves."""
    anti = ((3, 0, 1, 7), c.lit("linear"), 3.0)
    sub = mapped("2-bromopropane", "2-Bromopropane",
                 "[C:1]([H:4])([H:5])([H:6])[C:2]([H:7])([Br:8])[C:3]([H:9])([H:10])[H:11]")
    p = sub.coords
    # relabel the C1 hydrogens so H4 is the one anti to Br
    hs = [3, 4, 5]
    best = min(hs, key=lambda k: abs(abs(g.dihedral(p[k], p[0], p[1], p[7])) - 180.0))
    order = [best] + [k for k in hs if k != best]
    coords = p.copy()
    for dst, src in zip(hs, order):
        coords[dst] = p[src]
    rx = Part(sub, range(11), coords)
    rx = Part(sub, range(11), rx.coords - rx.coords[0])
    h4, c1 = rx.at(3), rx.at(0)
    axis = g.unit(h4 - c1)
    o = h4 + 2.3 * axis
    hydroxide = hydroxide_at([11, 12], o, axis)
    step1 = assemble("e2-1", "", "", [rx, hydroxide])
    prev = positions(step1)
    alkene = mapped("propene", "Propene",
                    "[C:1]([H:4])([H:5])=[C:2]([H:6])[C:3]([H:7])([H:8])[H:9]")
    ene = fitted(alkene, [0, 1, 2, 4, 5, 6, 8, 9, 10], prev, [0, 1, 2], lambda q: q.at(6) @ np.cross(
        prev[1] - prev[0], prev[2] - prev[1]) * (prev[6] @ np.cross(prev[1] - prev[0], prev[2] - prev[1])) < 0)
    wat = oriented(water_model(), [11, 12, 3], 0, 2, 1, prev[11] + 0.4 * axis, prev[3] - prev[11],
                   prev[12] - prev[11])
    br = single("bromide", "Br", 7, ene.at(1) + 3.2 * g.unit(prev[7] - prev[1]), -1)
    src = "RDKit ETKDG+MMFF94 species (seed 42)"
    return steps_of("e2", "C3H8BrO", -1, [
        ("1-reactants", "E2 1: 2-bromopropane + OH-, H and Br anti-periplanar",
         src + "; HO- on the line of the C-H bond anti to Br", [rx, hydroxide],
         [c.Torsion(*anti), c.Linear((0, 3, 11), 0.5)]),
        ("2-products", "E2 2: propene + water + Br-", src + "; placed as before", [ene, wat, br], []),
    ])


def bromination():
    """Br2 adds to ethene: the pi bond attacks Br2 giving a bridged bromonium
    ion and Br-, which opens it from the far face: anti addition."""
    alkene = mapped("ethene", "Ethene", "[C:1]([H:3])([H:4])=[C:2]([H:5])[H:6]")
    ene = oriented(alkene, range(6), 0, 1, 2, [-0.665, 0, 0], [1, 0, 0], [0, 1, 0])
    ene = Part(alkene, range(6), ene.coords - ene.coords[:2].mean(axis=0))
    br7 = np.array([0, 0, 2.6])
    br8 = br7 + v("Br2") * g.unit([-0.3, 0.75, 0.6])
    br2 = Part(diatomic("Br2", "Bromine", "Diatomic", ["Br", "Br"], v("Br2")), [6, 7], [br7, br8])
    step1 = assemble("bromination-1", "", "", [ene, br2])
    # the bromonium ion: C2v template, MMFF94 has no parameters for a bridging Br+
    half, r_cbr, r_ch = v("bromonium C-C") / 2, v("bromonium C-Br"), v("ethene C-H")
    top = math.sqrt(r_cbr ** 2 - half ** 2)
    pts = [[-half, 0, 0], [half, 0, 0]]
    for sx in (-1, 1):
        for sy in (1, -1):
            pts.append(np.array([sx * half, 0, 0]) + r_ch * g.unit([sx * 0.55, sy * 0.80, -0.30]))
    pts.append([0, 0, top])
    ring = Model("bromonium", "Bromonium ion", "C2v template", ["C", "C", "H", "H", "H", "H", "Br"], pts,
                 [(0, 1, 1), (0, 2, 1), (0, 3, 1), (1, 4, 1), (1, 5, 1), (0, 6, 1), (1, 6, 1)], {6: 1})
    ion = Part(ring, [0, 1, 2, 3, 4, 5, 6])
    bromide_at = np.array([-1.8, 3.4, -2.0])
    step2 = assemble("bromination-2", "", "", [ion, single("bromide", "Br", 7, bromide_at, -1)])
    prev = positions(step2)
    dibromo = mapped("1,2-dibromoethane", "1,2-Dibromoethane",
                     "[C:1]([H:3])([H:4])([Br:8])[C:2]([H:5])([H:6])[Br:7]",
                     accept=passes(c.Torsion((7, 0, 1, 6), c.lit("linear"), 5.0)))
    target = dict(prev)
    target[7] = prev[0] + 1.95 * g.unit(prev[0] - prev[6])    # Br- comes in on C1 opposite the bridge
    made = match_hydrogens(superpose(Part(dibromo, range(8)), target, [0, 1, 6, 7]), prev)
    anti = c.Torsion((7, 0, 1, 6), c.lit("linear"), 5.0)
    src = "ethene and 1,2-dibromoethane RDKit ETKDG+MMFF94 (seed 42)"
    return steps_of("bromination", "C2H4Br2", 0, [
        ("1-reactants", "Bromine addition 1: ethene + Br2", src + "; Br2 over the pi bond", [ene, br2], []),
        ("2-bromonium", "Bromine addition 2: bromonium ion + Br-",
         "C2v template bromonium ion (computed, approx.); Br- aside", [ion, single("bromide", "Br", 7, bromide_at, -1)],
         []),
        ("3-product", "Bromine addition 3: 1,2-dibromoethane (anti)", src + "; anti conformer", [made], [anti]),
    ])


def nitration():
    """NO2+ attacks benzene: the arenium ion (sigma complex), then loss of H+."""
    arom = "[c:1]1([H:7])[c:2]([H:8])[c:3]([H:9])[c:4]([H:10])[c:5]([H:11])[c:6]1[H:12]"
    ring = mapped("benzene", "Benzene", arom)
    nitronium = mapped("nitronium", "Nitronium ion", "[O:2]=[N+:1]=[O:3]")
    arenium = mapped("arenium", "Arenium ion",
                     "[C:1]1([H:7])([N+:13]([O-:14])=[O:15])[C:2]([H:8])=[C:3]([H:9])[C+:4]([H:10])[C:5]([H:11])=[C:6]1[H:12]",
                     planar=[3])
    nitro = mapped("nitrobenzene", "Nitrobenzene",
                   "[c:1]1([N+:7]([O-:8])=[O:9])[c:2]([H:10])[c:3]([H:11])[c:4]([H:12])[c:5]([H:13])[c:6]1[H:14]")
    bz = oriented(ring, range(12), 0, 6, 1, [0, 0, 0], [1, 0, 0], [0, 1, 0])
    centre = bz.coords[:6].mean(axis=0)
    bz = Part(ring, range(12), bz.coords - centre)
    c1 = bz.at(0)
    n = c1 + np.array([0, 0, 2.7])
    tangent = g.unit(np.cross([0, 0, 1], c1))
    r_no = g.distance(nitronium.coords[0], nitronium.coords[1])
    no2 = Part(nitronium, [12, 13, 14], [n, n + r_no * tangent, n - r_no * tangent])
    step1 = assemble("nitration-1", "", "", [bz, no2])
    prev = positions(step1)
    up = lambda q: q.at(12)[2] < 0
    sigma = fitted(arenium, range(15), prev, list(range(6)), up, list(range(6)))
    prev2 = positions(assemble("nitration-2", "", "", [sigma]))
    prod = fitted(nitro, list(range(6)) + [12, 13, 14] + list(range(7, 12)), prev2, list(range(6)))
    proton = single("proton", "H", 6, prev2[6] + 2.2 * g.unit(prev2[6] - prev2[0]), 1)
    src = "RDKit ETKDG+MMFF94 species (seed 42)"
    return steps_of("nitration", "C6H6NO2", 1, [
        ("1-reactants", "Nitration 1: benzene + NO2+", src + "; NO2+ over C1", [bz, no2], []),
        ("2-arenium", "Nitration 2: arenium ion (sigma complex)", src + "; C+ held flat", [sigma],
         [c.Planar([0, 1, 2, 3, 4, 5], 0.2, "ring nearly flat")]),
        ("3-products", "Nitration 3: nitrobenzene + H+", src + "; H+ leaving (to HSO4-)", [prod, proton],
         [c.Planar(list(range(6)) + [12, 13, 14], 0.05, "nitro group in the ring plane")]),
    ])


def cyanohydrin():
    """CN- adds to the C=O of ethanal; the alkoxide takes H+ from HCN."""
    ald = mapped("ethanal", "Ethanal", "[C:1]([H:4])([H:5])([H:6])[C:2](=[O:3])[H:7]")
    alk = mapped("alkoxide", "1-Cyanoethoxide",
                 "[C:1]([H:4])([H:5])([H:6])[C:2]([H:7])([O-:3])[C:8]#[N:9]")
    prod = mapped("2-hydroxypropanenitrile", "2-Hydroxypropanenitrile",
                  "[C:1]([H:4])([H:5])([H:6])[C:2]([H:7])([O:3][H:10])[C:8]#[N:9]")
    hcn = mapped("HCN", "Hydrogen cyanide", "[H:1][C:2]#[N:3]")
    a = oriented(ald, range(7), 1, 2, 0, [0, 0, 0], [1, 0, 0], [-0.5, 1, 0])
    co = g.unit(a.at(2) - a.at(1))
    normal = np.array([0, 0, 1.0])
    attack = math.cos(math.radians(107)) * co + math.sin(math.radians(107)) * normal   # Burgi-Dunitz
    c8 = a.at(1) + 2.8 * attack
    cyanide = Model("cyanide", "Cyanide ion", "Diatomic", ["C", "N"], [[0, 0, 0], [v("cyanide C-N"), 0, 0]],
                    [(0, 1, 3)], {0: -1})
    cn = along_line(cyanide, [7, 8], c8, attack)
    # HCN points its H at the O, in the carbonyl plane, away from the methyl
    o = a.at(2)
    out = g.unit([0.5, -0.87, 0])
    h10 = o + 2.3 * out
    hc = along_line(hcn, [9, 10, 11], h10, out)
    step1 = assemble("cyanohydrin-1", "", "", [a, cn, hc])
    prev = positions(step1)
    # the new C-C bond along the line of attack, O where it was; the methyl
    # keeps its side (mirroring picks that hand of the racemate)
    ion = oriented(alk, range(9), 1, 7, 2, prev[1], attack, prev[2] - prev[1])
    old_methyl = prev[0] - prev[1]
    ion = mirrored_if(ion, [1, 7, 2], lambda q: (q.at(0) - q.at(1)) @ old_methyl < (q.at(6) - q.at(1)) @ old_methyl)
    ion = match_hydrogens(ion, prev)
    step2 = assemble("cyanohydrin-2", "", "", [ion, hc])
    prev = positions(step2)
    made = oriented(prod, range(10), 1, 7, 2, prev[1], prev[7] - prev[1], prev[2] - prev[1])
    old_methyl = prev[0] - prev[1]
    made = mirrored_if(made, [1, 7, 2], lambda q: (q.at(0) - q.at(1)) @ old_methyl < (q.at(6) - q.at(1)) @ old_methyl)
    made = match_hydrogens(made, prev)
    cyan = along_line(cyanide, [10, 11], prev[10], prev[11] - prev[10])
    src = "RDKit ETKDG+MMFF94 species (seed 42)"
    return steps_of("cyanohydrin", "C4H5N2O", -1, [
        ("1-reactants", "Cyanide addition 1: ethanal + CN- + HCN", src + "; CN- at 107 deg to C=O", [a, cn, hc], []),
        ("2-alkoxide", "Cyanide addition 2: alkoxide ion + HCN", src + "; placed as before", [ion, hc], []),
        ("3-product", "Cyanide addition 3: 2-hydroxypropanenitrile + CN-", src + "; placed as before",
         [made, cyan], []),
    ])
