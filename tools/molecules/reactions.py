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
    return list(sp.values()) + markovnikov(sp) + grignard(sp) + sn2(sp)
