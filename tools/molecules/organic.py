"""Hydrocarbons, alcohols, ether, benzene and the sugars: RDKit geometry, literature checks."""
from functools import lru_cache

import numpy as np

from . import checks as c
from .model import Model
from .rdkit_builder import build


def entry(model, formula, checks, charge=0):
    model.checks = c.generic_checks(formula, charge) + checks
    return model


def passes(*checks):
    """Conformer filter: the model passes every given check."""
    return lambda m: not any(ch.run(m) for ch in checks)


def unsaturated(m, a):
    return any(o >= 2 for x, y, o in m.bonds if a in (x, y))


def sp3_pair(m, a, b):
    return not unsaturated(m, a) and not unsaturated(m, b)


def sp2_sp3(m, a, b):
    return unsaturated(m, a) != unsaturated(m, b)


def _ch(ref, tol=0.03, order=1):
    return c.Bonds("C", "H", order, ref, tol)


def alkanes():
    anti = c.Torsion((0, 1, 2, 3), c.lit("linear"), 5.0)
    return [
        entry(build("methane", "Methane", "C"), "CH4",
              [_ch("methane C-H", 0.02), c.Angles("H", "C", "H", "tetrahedral", 1.0)]),
        entry(build("ethane", "Ethane", "CC"), "C2H6",
              [c.Bonds("C", "C", 1, "ethane C-C", 0.03), _ch("ethane C-H"), c.Staggered(0, 1)]),
        entry(build("propane", "Propane", "CCC"), "C3H8",
              [c.Bonds("C", "C", 1, "propane C-C", 0.03), c.Angle(0, 1, 2, "propane C-C-C", 2.5), _ch("sp3 C-H"),
               c.Staggered(0, 1), c.Staggered(1, 2)]),
        entry(build("butane", "Butane (anti)", "CCCC", accept=passes(anti)), "C4H10",
              [c.Bonds("C", "C", 1, "butane C-C", 0.03), anti, _ch("sp3 C-H"), c.Staggered(1, 2)]),
    ]


@lru_cache(maxsize=None)
def propene():
    """Atoms C1 (CH2), C2, C3, H and H on C1, H on C2, three H on C3; the
    Markovnikov scenes use this order."""
    return entry(build("propene", "Propene", "C=CC"), "C3H6",
                 [c.Bond(0, 1, "propene C=C", 0.02), c.Bond(1, 2, "propene C-C", 0.03),
                  c.Angle(0, 1, 2, "propene C=C-C", 2.5), c.Planar([0, 1, 2, 3, 4, 5])])


@lru_cache(maxsize=None)
def methanol():
    """Atoms C, O, three H on C, H on O."""
    return entry(build("methanol", "Methanol", "CO"), "CH4O",
                 [c.Bond(0, 1, "methanol C-O", 0.03), _oh(), c.Angle(0, 1, 5, "methanol C-O-H", 3.0), c.Staggered(0, 1)])


def alkenes():
    s_trans = c.Torsion((0, 1, 2, 3), c.lit("linear"), 1.0)
    return [
        entry(build("ethene", "Ethene", "C=C"), "C2H4",
              [c.Bonds("C", "C", 2, "ethene C=C", 0.02), _ch("ethene C-H"),
               c.Angles("H", "C", "H", "ethene H-C-H", 2.5), c.Planar()]),
        propene(),
        entry(build("propa-1,2-diene", "Propa-1,2-diene (allene)", "C=C=C"), "C3H4",
              [c.Bonds("C", "C", 2, "allene C=C", 0.02), c.Linear((0, 1, 2), 1.0),
               c.Angles("H", "C", "H", "allene H-C-H", 2.5),
               c.Torsion((3, 0, 2, 5), (90.0, "allene D2d: CH2 planes perpendicular"), 3.0, either_sign=True)]),
        entry(build("but-1-ene", "But-1-ene", "C=CCC"), "C4H8",
              [c.Bond(0, 1, "propene C=C", 0.02), c.Bond(1, 2, "C(sp2)-C(sp3)", 0.03),
               c.Bond(2, 3, "butane C-C", 0.03), c.Planar([0, 1, 2, 4, 5, 6])]),
        entry(build("trans-but-2-ene", "trans-But-2-ene", "C/C=C/C"), "C4H8",
              [c.Bond(1, 2, "trans-but-2-ene C=C", 0.02), c.Bonds("C", "C", 1, "trans-but-2-ene C-C", 0.03),
               c.Angle(0, 1, 2, "trans-but-2-ene C=C-C", 2.5),
               c.Torsion((0, 1, 2, 3), c.lit("linear"), 2.0), c.Planar([0, 1, 2, 3])]),
        entry(build("cis-but-2-ene", "cis-But-2-ene", "C/C=C\\C"), "C4H8",
              [c.Bond(1, 2, "cis-but-2-ene C=C", 0.02), c.Bonds("C", "C", 1, "cis-but-2-ene C-C", 0.03),
               c.Angle(0, 1, 2, "cis-but-2-ene C=C-C", 3.0),
               c.Torsion((0, 1, 2, 3), (0.0, "cis: Z double bond"), 2.0), c.Planar([0, 1, 2, 3])]),
        entry(build("buta-1,2-diene", "Buta-1,2-diene", "C=C=CC"), "C4H6",
              [c.Bonds("C", "C", 2, "allene C=C", 0.025), c.Bond(2, 3, "C(sp2)-C(sp3)", 0.03),
               c.Linear((0, 1, 2), 1.5)]),
        entry(build("buta-1,3-diene", "Buta-1,3-diene (s-trans)", "C=CC=C", accept=passes(s_trans)), "C4H6",
              [c.Bonds("C", "C", 2, "butadiene C=C", 0.02), c.Bond(1, 2, "butadiene C-C", 0.03),
               c.Angle(0, 1, 2, "butadiene C=C-C", 2.5), s_trans, c.Planar(tol=0.01)]),
        butatriene(),
    ]


def butatriene():
    """D2h template: MMFF94 squeezes the cumulene and does not keep it straight."""
    r12, r23 = c.lit("butatriene C1=C2").value, c.lit("butatriene C2=C3").value
    rch, half = c.lit("butatriene C-H").value, np.radians(c.lit("butatriene H-C-H").value / 2)
    x = [-(r23 / 2 + r12), -r23 / 2, r23 / 2, r23 / 2 + r12]
    coords = [[xi, 0, 0] for xi in x]
    for end, sign in ((x[0], -1), (x[3], 1)):
        for side in (1, -1):
            coords.append([end + sign * rch * np.cos(half), side * rch * np.sin(half), 0])
    m = Model("buta-1,2,3-triene", "Buta-1,2,3-triene", "D2h template, C=C 1.318/1.283 A (ED, lit.)",
              ["C"] * 4 + ["H"] * 4, coords,
              [(0, 1, 2), (1, 2, 2), (2, 3, 2), (0, 4, 1), (0, 5, 1), (3, 6, 1), (3, 7, 1)])
    return entry(m, "C4H4", [c.Bond(0, 1, "butatriene C1=C2", 0.01), c.Bond(1, 2, "butatriene C2=C3", 0.01),
                             c.Bonds("C", "H", 1, "butatriene C-H", 0.01),
                             c.Angles("H", "C", "H", "butatriene H-C-H", 0.5),
                             c.Linear((0, 1, 2, 3), 0.1), c.Planar(tol=0.001, what="planar (CH2 planes coplanar)")])


def alkynes():
    return [
        entry(build("ethyne", "Ethyne", "C#C"), "C2H2",
              [c.Bonds("C", "C", 3, "ethyne C#C", 0.02), _ch("ethyne C-H"), c.Linear((2, 0, 1, 3), 0.5)]),
        entry(build("propyne", "Propyne", "C#CC"), "C3H4",
              [c.Bond(0, 1, "propyne C#C", 0.02), c.Bond(1, 2, "propyne C-C", 0.03), c.Linear((3, 0, 1, 2), 0.5)]),
        entry(build("but-1-yne", "But-1-yne", "C#CCC"), "C4H6",
              [c.Bond(0, 1, "propyne C#C", 0.02), c.Bond(1, 2, "propyne C-C", 0.03),
               c.Bond(2, 3, "butane C-C", 0.03), c.Linear((4, 0, 1, 2), 0.5)]),
    ]


def _oh(tol=0.04):
    return c.Bonds("O", "H", 1, "methanol O-H", tol)


def alcohols_and_others():
    chair = c.Chair(range(6))
    tt = [c.Torsion((0, 1, 2, 3), c.lit("linear"), 10.0), c.Torsion((1, 2, 3, 4), c.lit("linear"), 10.0)]
    return [
        methanol(),
        entry(build("ethanol", "Ethanol", "CCO"), "C2H6O",
              [c.Bond(1, 2, "alcohol C-O", 0.03), c.Bond(0, 1, "butane C-C", 0.03), _oh()]),
        entry(build("propan-2-ol", "Propan-2-ol", "CC(O)C"), "C3H8O",
              [c.Bond(1, 2, "alcohol C-O", 0.03), c.Bonds("C", "C", 1, "butane C-C", 0.03), _oh()]),
        entry(build("benzene", "Benzene", "c1ccccc1"), "C6H6",
              [c.Bonds("C", "C", 4, "benzene C-C", 0.01, spread=0.002), c.Bonds("C", "H", 1, "benzene C-H", 0.02),
               c.Angles("C", "C", "C", "hexagon", 0.2), c.Planar(tol=0.005, what="planar (D6h)")]),
        entry(build("cyclohexane", "Cyclohexane (chair)", "C1CCCCC1", accept=passes(chair)), "C6H12",
              [c.Bonds("C", "C", 1, "cyclohexane C-C", 0.03), c.Angles("C", "C", "C", "cyclohexane C-C-C", 2.0),
               chair, c.Torsion((0, 1, 2, 3), "cyclohexane torsion", 6.0, either_sign=True)]),
        entry(build("diethyl-ether", "Diethyl ether", "CCOCC", accept=passes(*tt)), "C4H10O",
              [c.Bonds("C", "O", 1, "ether C-O", 0.03), c.Angle(1, 2, 3, "ether C-O-C", 3.0)] + tt),
    ]


def pyranose_atoms(m):
    """Ring numbering of a glucopyranose: {"O5", "C1".."C6", "O1".."O4", "O6"} -> atom."""
    def nb(a, element):
        return [n for n in m.neighbours(a) if m.elements[n] == element]
    o5 = next(a for a, e in enumerate(m.elements) if e == "O" and len(nb(a, "C")) == 2)
    c1 = next(x for x in nb(o5, "C") if len(nb(x, "O")) == 2)
    n = {"O5": o5, "C1": c1, "C5": next(x for x in nb(o5, "C") if x != c1)}
    prev = o5
    for k in (2, 3, 4):
        n[f"C{k}"] = next(x for x in nb(n[f"C{k - 1}"], "C") if x != prev and x != n["C5"])
        prev = n[f"C{k - 1}"]
    n["C6"] = next(x for x in nb(n["C5"], "C") if x != n["C4"])
    for k in (1, 2, 3, 4, 6):
        n[f"O{k}"] = next(x for x in nb(n[f"C{k}"], "O") if x != o5)
    return n


def glucose(anomer):
    smiles = {"alpha": "C([C@@H]1[C@H]([C@@H]([C@H]([C@H](O1)O)O)O)O)O",
              "beta": "C([C@@H]1[C@H]([C@@H]([C@H]([C@@H](O1)O)O)O)O)O"}[anomer]
    c1_label = {"alpha": "S", "beta": "R"}[anomer]

    def shape(m):
        n = pyranose_atoms(m)
        ring = [n[k] for k in ("O5", "C1", "C2", "C3", "C4", "C5")]
        equatorial = [(n["C2"], n["O2"]), (n["C3"], n["O3"]), (n["C4"], n["O4"]), (n["C5"], n["C6"])]
        anomeric = [(n["C1"], n["O1"])]
        if anomer == "beta":
            return [c.Chair(ring), c.Axial(ring, equatorial + anomeric, "equatorial")]
        return [c.Chair(ring), c.Axial(ring, equatorial, "equatorial"), c.Axial(ring, anomeric, "axial")]

    m = build(f"{anomer}-D-glucopyranose", f"{anomer.capitalize()}-D-glucopyranose", smiles, conformers=60,
              accept=lambda m: passes(*shape(m))(m), note=", 4C1")
    n = pyranose_atoms(m)
    stereo = c.Stereo({n["C1"]: c1_label, n["C2"]: "R", n["C3"]: "S", n["C4"]: "S", n["C5"]: "R"})
    ring_cc = lambda m, a, b: a != n["C6"] and b != n["C6"]
    return entry(m, "C6H12O6", shape(m) + [stereo, c.Bonds("C", "C", 1, "pyranose C-C", 0.03, where=ring_cc),
                                          c.Bonds("C", "O", 1, "pyranose C-O", 0.04), _oh()])


def biomolecules():
    def chain(name, title, smiles, formula, stereo, carbonyl):
        m = build(name, title, smiles)
        return entry(m, formula, [c.Stereo(stereo), c.Bonds("C", "O", 2, carbonyl, 0.03),
                                  c.Bonds("C", "C", 1, "butane C-C", 0.04), _oh()])
    # atom indices in the stereo maps are SMILES positions of the stereocentres
    return [
        glucose("alpha"),
        glucose("beta"),
        chain("D-glyceraldehyde", "D-Glyceraldehyde", "O=C[C@H](O)CO", "C3H6O3", {2: "R"}, "aldehyde C=O"),
        chain("D-erythrose", "D-Erythrose", "O=C[C@H](O)[C@H](O)CO", "C4H8O4", {2: "R", 4: "R"}, "aldehyde C=O"),
        entry(build("D-gluconic-acid", "D-Gluconic acid", "OC(=O)[C@H](O)[C@@H](O)[C@H](O)[C@H](O)CO"), "C6H12O7",
              [c.Stereo({3: "R", 5: "S", 7: "R", 9: "R"}), c.Bonds("C", "O", 2, "acid C=O", 0.03),
               c.Bond(1, 0, "acid C-OH", 0.03), c.Bonds("C", "C", 1, "butane C-C", 0.04), _oh()]),
        entry(build("dihydroxyacetone", "Dihydroxyacetone", "OCC(=O)CO"), "C3H6O3",
              [c.Bonds("C", "O", 2, "ketone C=O", 0.03), c.Bonds("C", "C", 1, "C(sp2)-C(sp3)", 0.04), _oh()]),
    ]


def models():
    return alkanes() + alkenes() + alkynes() + alcohols_and_others() + biomolecules()
