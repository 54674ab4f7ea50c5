"""Nitrogen, phosphorus, sulphur and xenon species.

Force fields know nothing of hypervalent S and Xe, odd-electron NO and NO2,
the long N-N bonds of N2O3 and N2O4 or trigonal HPO3, so those are templates:
VSEPR shapes with the literature bond lengths and angles of literature.py.
The tetrahedral phosphorus acids come from RDKit, whose MMFF94 handles them.
"""
import math

import numpy as np

from . import checks as c
from . import geometry as g
from .literature import LIT
from .model import Model
from .organic import entry, passes
from .rdkit_builder import build


def v(key):
    return LIT[key].value


def template(name, title, source, elements, coords, bonds, charges=None, radicals=None):
    return Model(name, title, source, elements, coords, bonds, charges or {}, radicals or {})


def is_cis(m, a, j, b):
    return g.angle(m.coords[a], m.coords[j], m.coords[b]) < 135


def is_trans(m, a, j, b):
    return not is_cis(m, a, j, b)


def terminal(m, a, b):
    return len(m.neighbours(a)) == 1 or len(m.neighbours(b)) == 1


def bridging(m, a, b):
    return not terminal(m, a, b)


def nitrogen_oxides():
    no = template("NO", "Nitric oxide (NO)", "Diatomic, N-O 1.151 A (lit.); radical on N",
                  ["N", "O"], [[0, 0, 0], [0, 0, v("NO N-O")]], [(0, 1, 2)], radicals={0: 2})

    half = math.radians(v("NO2 O-N-O") / 2)
    r = v("NO2 N-O")
    no2 = template("NO2", "Nitrogen dioxide (NO2)", "VSEPR template, N-O 1.197 A, 134.1 deg (lit.); radical",
                   ["N", "O", "O"], [[0, 0, 0], [r * math.sin(half), 0, r * math.cos(half)],
                                     [-r * math.sin(half), 0, r * math.cos(half)]],
                   [(0, 1, 2), (0, 2, 1)], charges={0: 1, 2: -1}, radicals={0: 2})

    nn, no_ = v("N2O N-N"), v("N2O N-O")
    n2o = template("N2O", "Dinitrogen oxide (N2O)", "Linear template, N-N 1.128, N-O 1.184 A (MW, lit.)",
                   ["N", "N", "O"], [[0, 0, 0], [0, 0, nn], [0, 0, nn + no_]], [(0, 1, 3), (1, 2, 1)],
                   charges={1: 1, 2: -1})

    # O=N-NO2, planar; the nitro O syn to the nitroso O is O4
    n1, n2 = np.zeros(3), np.array([v("N2O3 N-N"), 0, 0])
    dirn = lambda deg: np.array([math.cos(math.radians(deg)), math.sin(math.radians(deg)), 0])
    o3 = n1 + v("N2O3 N=O") * dirn(v("N2O3 O=N-N"))
    o4 = n2 + v("N2O3 N-O syn") * dirn(180 - v("N2O3 N-N-O syn"))
    o5 = n2 + v("N2O3 N-O anti") * dirn(180 + v("N2O3 N-N-O anti"))
    n2o3 = template("N2O3", "Dinitrogen trioxide (N2O3)", "Planar template, N-N 1.864 A (MW, lit.)",
                    ["N", "N", "O", "O", "O"], [n1, n2, o3, o4, o5],
                    [(0, 1, 1), (0, 2, 2), (1, 3, 2), (1, 4, 1)], charges={1: 1, 4: -1})

    h, rno, half = v("N2O4 N-N") / 2, v("N2O4 N-O"), math.radians(v("N2O4 O-N-O") / 2)
    pts = [[-h, 0, 0], [h, 0, 0]]
    for sx in (-1, 1):
        for sy in (1, -1):
            pts.append([sx * (h + rno * math.cos(half)), sy * rno * math.sin(half), 0])
    n2o4 = template("N2O4", "Dinitrogen tetroxide (N2O4)", "Planar D2h template, N-N 1.78 A (ED, lit.)",
                    ["N", "N", "O", "O", "O", "O"], pts,
                    [(0, 1, 1), (0, 2, 2), (0, 3, 1), (1, 4, 1), (1, 5, 2)], charges={0: 1, 1: 1, 3: -1, 4: -1})

    return [
        entry(no, "NO", [c.Bond(0, 1, "NO N-O", 0.005)]),
        entry(no2, "NO2", [c.Bonds("N", "O", None, "NO2 N-O", 0.005), c.Angle(1, 0, 2, "NO2 O-N-O", 0.3)]),
        entry(n2o, "N2O", [c.Bond(0, 1, "N2O N-N", 0.005), c.Bond(1, 2, "N2O N-O", 0.005),
                           c.Linear((0, 1, 2), 0.1)]),
        entry(n2o3, "N2O3", [c.Bond(0, 1, "N2O3 N-N", 0.01), c.Bond(0, 2, "N2O3 N=O", 0.01),
                             c.Bond(1, 3, "N2O3 N-O syn", 0.01), c.Bond(1, 4, "N2O3 N-O anti", 0.01),
                             c.Angle(2, 0, 1, "N2O3 O=N-N", 0.5), c.Angle(0, 1, 3, "N2O3 N-N-O syn", 0.5),
                             c.Angle(0, 1, 4, "N2O3 N-N-O anti", 0.5), c.Planar(tol=0.001)]),
        entry(n2o4, "N2O4", [c.Bond(0, 1, "N2O4 N-N", 0.01), c.Bonds("N", "O", None, "N2O4 N-O", 0.01),
                             c.Angles("O", "N", "O", "N2O4 O-N-O", 0.5), c.Planar(tol=0.001, what="planar (D2h)")]),
        n2o5(),
    ]


def n2o5():
    """O2N-O-NO2 with C2 symmetry: each NO2 group turned 30 deg out of the N-O-N plane."""
    r, half = v("N2O5 N-O bridge"), math.radians(v("N2O5 N-O-N") / 2)
    oc = np.zeros(3)
    n1 = np.array([-r * math.sin(half), 0, -r * math.cos(half)])
    # terminal O first in the N-O-N plane, splitting the O-N-O angle evenly about the N-Oc line
    side = (360 - v("N2O5 O-N-O")) / 2
    axis = g.unit(oc - n1)
    perp = np.cross([0, 1, 0], axis)
    group = []
    for sign in (1, -1):
        d = math.cos(math.radians(side)) * axis + sign * math.sin(math.radians(side)) * perp
        group.append(n1 + v("N2O5 N=O") * g.rotation_about(axis, v("N2O5 twist")) @ d)
    c2 = np.diag([-1.0, -1.0, 1.0])
    pts = [oc, n1, c2 @ n1, group[0], group[1], c2 @ group[0], c2 @ group[1]]
    m = template("N2O5", "Dinitrogen pentoxide (N2O5)", "C2 template, N-O(bridge) 1.498 A (ED, lit.)",
                 ["O", "N", "N", "O", "O", "O", "O"], pts,
                 [(0, 1, 1), (0, 2, 1), (1, 3, 2), (1, 4, 1), (2, 5, 2), (2, 6, 1)],
                 charges={1: 1, 2: 1, 4: -1, 6: -1})
    return entry(m, "N2O5", [c.Bonds("N", "O", None, "N2O5 N-O bridge", 0.01, where=bridging),
                             c.Bonds("N", "O", None, "N2O5 N=O", 0.01, where=terminal),
                             c.Angle(1, 0, 2, "N2O5 N-O-N", 0.5),
                             c.Angles("O", "N", "O", "N2O5 O-N-O", 0.5, where=lambda m, a, j, b: a > 2 and b > 2),
                             c.Planar([0, 1, 3, 4], 0.001, "NO2 group planar"), c.Planar([0, 2, 5, 6], 0.001, "NO2 group planar"),
                             c.Torsion((2, 0, 1, 3), "N2O5 twist", 0.5, either_sign=True)])


def nitrogen_oxyacids():
    hno3 = template("HNO3", "Nitric acid (HNO3)", "Planar template, Cox & Riveros 1965 (MW)",
                    ["N", "O", "O", "O", "H"],
                    g.zmatrix([(), (0, v("HNO3 N-OH")), (0, v("HNO3 N=O syn"), 1, v("HNO3 HO-N=O syn")),
                               (0, v("HNO3 N=O anti"), 1, v("HNO3 HO-N=O anti"), 2, 180),
                               (1, v("HNO3 O-H"), 0, v("HNO3 N-O-H"), 2, 0)]),
                    [(0, 1, 1), (0, 2, 1), (0, 3, 2), (1, 4, 1)], charges={0: 1, 2: -1})

    hno4 = template("HNO4", "Peroxynitric acid (HNO4)", "Template, O-O 1.42, N-O 1.51 A (MW/ab initio, approx.)",
                    ["N", "O", "O", "O", "O", "H"],
                    g.zmatrix([(), (0, v("HNO4 N-O")), (0, v("HNO4 N=O"), 1, v("HNO4 O-N=O")),
                               (0, v("HNO4 N=O"), 1, v("HNO4 O-N=O"), 2, 180),
                               (1, v("HNO4 O-O"), 0, v("HNO4 O-O-N"), 2, 0),
                               (4, v("HNO4 O-H"), 1, v("HNO4 H-O-O"), 0, v("HNO4 H-O-O-N"))]),
                    [(0, 1, 1), (0, 2, 2), (0, 3, 1), (1, 4, 1), (4, 5, 1)], charges={0: 1, 3: -1})

    def honnoh(form):
        nno = v(f"hyponitrous {form} N=N-O")
        oo_torsion = 180 if form == "trans" else 0
        coords = g.zmatrix([(), (0, v("hyponitrous N=N")), (0, v("hyponitrous N-O"), 1, nno),
                            (1, v("hyponitrous N-O"), 0, nno, 2, oo_torsion),
                            (2, v("hyponitrous O-H"), 0, v("hyponitrous N-O-H"), 1, 180),
                            (3, v("hyponitrous O-H"), 1, v("hyponitrous N-O-H"), 0, 180)])
        m = template(f"{form}-hyponitrous-acid", f"{form}-Hyponitrous acid (HON=NOH)",
                     "Planar template, N=N 1.24, N-O 1.39 A (ab initio, approx.)",
                     ["N", "N", "O", "O", "H", "H"], coords, [(0, 1, 2), (0, 2, 1), (1, 3, 1), (2, 4, 1), (3, 5, 1)])
        return entry(m, "H2N2O2", [c.Bond(0, 1, "hyponitrous N=N", 0.01), c.Bonds("N", "O", 1, "hyponitrous N-O", 0.01),
                                   c.Angles("N", "N", "O", f"hyponitrous {form} N=N-O", 0.5),
                                   c.Torsion((2, 0, 1, 3), (oo_torsion, f"{form} about N=N"), 0.5), c.Planar(tol=0.001)])

    def honO(form):
        tau = 180 if form == "trans" else 0
        coords = g.zmatrix([(), (0, v(f"{form}-HONO N=O")), (0, v(f"{form}-HONO O-N"), 1, v(f"{form}-HONO O-N=O")),
                            (2, v(f"{form}-HONO O-H"), 0, v(f"{form}-HONO H-O-N"), 1, tau)])
        m = template(f"{form}-HNO2", f"{form}-Nitrous acid (HONO)", "Planar template, Cox et al. 1971 (MW)",
                     ["N", "O", "O", "H"], coords, [(0, 1, 2), (0, 2, 1), (2, 3, 1)])
        return entry(m, "HNO2", [c.Bond(0, 1, f"{form}-HONO N=O", 0.005), c.Bond(0, 2, f"{form}-HONO O-N", 0.005),
                                 c.Bond(2, 3, f"{form}-HONO O-H", 0.005), c.Angle(1, 0, 2, f"{form}-HONO O-N=O", 0.3),
                                 c.Angle(0, 2, 3, f"{form}-HONO H-O-N", 0.3),
                                 c.Torsion((1, 0, 2, 3), (tau, f"{form}: H-O-N=O torsion"), 0.5), c.Planar(tol=0.001)])

    return [
        honnoh("trans"), honnoh("cis"),
        entry(hno3, "HNO3", [c.Bond(0, 1, "HNO3 N-OH", 0.005), c.Bond(0, 2, "HNO3 N=O syn", 0.005),
                             c.Bond(0, 3, "HNO3 N=O anti", 0.005), c.Bond(1, 4, "HNO3 O-H", 0.005),
                             c.Angle(0, 1, 4, "HNO3 N-O-H", 0.3), c.Angle(1, 0, 2, "HNO3 HO-N=O syn", 0.3),
                             c.Planar(tol=0.001)]),
        entry(hno4, "HNO4", [c.Bond(1, 4, "HNO4 O-O", 0.01), c.Bond(0, 1, "HNO4 N-O", 0.01),
                             c.Bonds("N", "O", None, "HNO4 N=O", 0.01, where=terminal),
                             c.Angle(0, 1, 4, "HNO4 O-O-N", 0.5), c.Planar([0, 1, 2, 3, 4], 0.001, "N, O skeleton planar"),
                             c.Torsion((0, 1, 4, 5), "HNO4 H-O-O-N", 1.0)]),
        honO("cis"), honO("trans"),
    ]


def hydroxyl(m, p, o):
    return any(m.elements[n] == "H" for n in m.neighbours(o))


def bridge(m, p, o):
    return sum(m.elements[n] == "P" for n in m.neighbours(o)) == 2


def phosphorus_oxyacids():
    common = [c.Bonds("P", "O", 2, "P=O", 0.05), c.Bonds("O", "H", 1, "oxyacid O-H", 0.03),
              c.Angles("O", "P", "O", "tetrahedral", 12.0, reference=False)]
    # MMFF94 makes P-OH 0.02-0.05 A longer than crystal structures show
    p_oh = c.Bonds("P", "O", 1, "P-OH", 0.06, where=hydroxyl)
    p_bridge = c.Bonds("P", "O", 1, "P-O ring/bridge", 0.05, where=bridge)
    pop = c.Angles("P", "O", "P", "P-O-P", 12.0)
    ring = [1, 3, 4, 7, 8, 11]   # P, O, P, O, P, O of the SMILES below
    chair = c.Chair(ring)
    hpo3 = template("HPO3", "Metaphosphoric acid (HPO3, monomer)", "Planar VSEPR template (ab initio HOPO2, approx.)",
                    ["P", "O", "O", "O", "H"],
                    g.zmatrix([(), (0, v("HPO3 P-OH")), (0, v("HPO3 P=O"), 1, (360 - v("HPO3 O=P=O")) / 2),
                               (0, v("HPO3 P=O"), 1, (360 - v("HPO3 O=P=O")) / 2, 2, 180),
                               (1, v("oxyacid O-H"), 0, v("HPO3 P-O-H"), 2, 0)]),
                    [(0, 1, 1), (0, 2, 2), (0, 3, 2), (1, 4, 1)])
    return [
        entry(hypophosphoric(), "H4O6P2", common + [p_oh, c.Bond(1, 4, "P-P hypophosphate", 0.005)]),
        # as in H4P2O7, MMFF94 closes the ring P-O-P angles (to 118 deg); they are held at the crystal value
        entry(build("cyclo-H3P3O9", "Cyclotrimetaphosphoric acid (H3P3O9)", "OP1(=O)OP(=O)(O)OP(=O)(O)O1",
                    conformers=60, accept=passes(chair), note=", chair",
                    constraints=[(ring[k], ring[k + 1], ring[(k + 2) % 6], v("P3O9 ring P-O-P")) for k in (0, 2, 4)]),
              "H3O9P3", common + [p_oh, p_bridge, chair, c.Angles("P", "O", "P", "P3O9 ring P-O-P", 1.0)]),
        entry(hpo3, "HO3P", [c.Bonds("P", "O", 2, "HPO3 P=O", 0.005), c.Bond(0, 1, "HPO3 P-OH", 0.005),
                             c.Angle(2, 0, 3, "HPO3 O=P=O", 0.3), c.Planar(tol=0.001, what="planar (trigonal P)")]),
        entry(build("H3PO4", "Orthophosphoric acid (H3PO4)", "OP(=O)(O)O"), "H3O4P", common + [p_oh]),
        entry(build("H3PO5", "Peroxophosphoric acid (H3PO5)", "OOP(=O)(O)O"), "H3O5P",
              common + [p_oh, c.Bond(0, 1, "O-O peroxide", 0.03)]),
        entry(build("H3PO3", "Phosphorous acid (H3PO3)", "[H]P(=O)(O)O"), "H3O3P",
              common + [p_oh, c.Bonds("P", "H", 1, "P-H", 0.06)]),
        # MMFF94 closes P-O-P to about 117 deg; pyrophosphates show 120-145, so it is held at 130
        entry(build("H4P2O7", "Pyrophosphoric acid (H4P2O7)", "OP(=O)(O)OP(=O)(O)O", constraints=[(1, 4, 5, v("P-O-P"))]),
              "H4O7P2", common + [p_oh, p_bridge, pop]),
        entry(build("H4P2O5", "Pyrophosphorous acid (H4P2O5)", "[H]P(=O)(O)OP(=O)(O)[H]",
                    constraints=[(1, 4, 5, v("P-O-P"))]),
              "H4O5P2", common + [p_oh, p_bridge, pop, c.Bonds("P", "H", 1, "P-H", 0.06)]),
    ]


def hypophosphoric():
    """MMFF94 stretches P-P to 2.43 A and holding it bends the PO3 groups, so the two
    rigid (HO)2P=O halves of the MMFF94 structure are moved together to the crystal P-P."""
    m = build("H4P2O6", "Hypophosphoric acid (H4P2O6)", "OP(=O)(O)P(=O)(O)O")
    m.coords = g.with_bond_length(m.coords, m.bonds, 1, 4, v("P-P hypophosphate"))
    m.source = m.source.split(", lowest")[0] + ", P-P set to 2.17 A (X-ray)"
    return m


def s8():
    """Crown of D4d symmetry: two squares of four S, 45 deg apart, above and below."""
    d, theta = v("S8 S-S"), math.radians(v("S8 S-S-S"))
    r = d * math.sqrt(1 - math.cos(theta))
    h = math.sqrt(d * d - 2 * r * r * (1 - math.cos(math.pi / 4))) / 2
    pts = [[r * math.cos(k * math.pi / 4), r * math.sin(k * math.pi / 4), h if k % 2 == 0 else -h] for k in range(8)]
    m = template("S8", "Cyclo-octasulphur (S8)", "D4d crown template, S-S 2.05 A, 108 deg (X-ray, lit.)",
                 ["S"] * 8, pts, [(k, (k + 1) % 8, 1) for k in range(8)])
    return entry(m, "S8", [c.Bonds("S", "S", 1, "S8 S-S", 0.005, spread=0.001), c.Angles("S", "S", "S", "S8 S-S-S", 0.3),
                           c.Torsion((0, 1, 2, 3), "S8 torsion", 1.5, either_sign=True),
                           c.Planar([0, 2, 4, 6], 0.001, "upper square planar"),
                           c.Planar([1, 3, 5, 7], 0.001, "lower square planar")])


def sulphur():
    so, half = v("SO2 S=O"), math.radians(v("SO2 O-S-O") / 2)
    so2 = template("SO2", "Sulphur dioxide (SO2)", "VSEPR template, S=O 1.431 A, 119.5 deg (MW, lit.)",
                   ["S", "O", "O"], [[0, 0, 0], [so * math.sin(half), 0, -so * math.cos(half)],
                                     [-so * math.sin(half), 0, -so * math.cos(half)]], [(0, 1, 2), (0, 2, 2)])
    r3 = v("SO3 S=O")
    so3 = template("SO3", "Sulphur trioxide (SO3)", "D3h template, S=O 1.42 A (lit.)", ["S", "O", "O", "O"],
                   [[0, 0, 0]] + [g.polar(r3, 90, 120 * k) for k in range(3)], [(0, k, 2) for k in (1, 2, 3)])
    s2cl2 = template("S2Cl2", "Disulphur dichloride (S2Cl2)", "C2 template, S-S 1.95 A, Cl-S-S-Cl 84.8 deg (lit.)",
                     ["S", "S", "Cl", "Cl"],
                     g.zmatrix([(), (0, v("S2Cl2 S-S")), (0, v("S2Cl2 S-Cl"), 1, v("S2Cl2 Cl-S-S")),
                                (1, v("S2Cl2 S-Cl"), 0, v("S2Cl2 Cl-S-S"), 2, v("S2Cl2 torsion"))]),
                     [(0, 1, 1), (0, 2, 1), (1, 3, 1)])
    sf, half = v("SF2 S-F"), math.radians(v("SF2 F-S-F") / 2)
    sf2 = template("SF2", "Sulphur difluoride (SF2)", "VSEPR template, S-F 1.589 A, 98 deg (MW, lit.)",
                   ["S", "F", "F"], [[0, 0, 0], [sf * math.sin(half), 0, -sf * math.cos(half)],
                                     [-sf * math.sin(half), 0, -sf * math.cos(half)]], [(0, 1, 1), (0, 2, 1)])
    # seesaw: lone pair along +x; axial F lean away from it, equatorial F open to 101.6 deg about -x
    tilt = (180 - v("SF4 F-S-F ax")) / 2
    eq = v("SF4 F-S-F eq") / 2
    sf4 = template("SF4", "Sulphur tetrafluoride (SF4)", "Seesaw template, Tolles & Gwinn 1962 (MW)",
                   ["S", "F", "F", "F", "F"],
                   [[0, 0, 0], g.polar(v("SF4 S-F ax"), tilt, 180), g.polar(v("SF4 S-F ax"), 180 - tilt, 180),
                    g.polar(v("SF4 S-F eq"), 90, 180 - eq), g.polar(v("SF4 S-F eq"), 90, 180 + eq)],
                   [(0, k, 1) for k in (1, 2, 3, 4)])
    r6 = v("SF6 S-F")
    sf6 = template("SF6", "Sulphur hexafluoride (SF6)", "Octahedral template, S-F 1.561 A (ED, lit.)",
                   ["S"] + ["F"] * 6, [[0, 0, 0]] + octahedron(r6), [(0, k, 1) for k in range(1, 7)])
    return [
        s8(),
        entry(so2, "O2S", [c.Bonds("S", "O", 2, "SO2 S=O", 0.005), c.Angle(1, 0, 2, "SO2 O-S-O", 0.3)]),
        entry(so3, "O3S", [c.Bonds("S", "O", 2, "SO3 S=O", 0.005), c.Angles("O", "S", "O", "hexagon", 0.3),
                           c.Planar(tol=0.001, what="planar (D3h)")]),
        entry(s2cl2, "Cl2S2", [c.Bond(0, 1, "S2Cl2 S-S", 0.005), c.Bonds("S", "Cl", 1, "S2Cl2 S-Cl", 0.005),
                               c.Angle(2, 0, 1, "S2Cl2 Cl-S-S", 0.3), c.Torsion((2, 0, 1, 3), "S2Cl2 torsion", 0.5)]),
        entry(sf2, "F2S", [c.Bonds("S", "F", 1, "SF2 S-F", 0.005), c.Angle(1, 0, 2, "SF2 F-S-F", 0.3)]),
        entry(sf4, "F4S", [c.Bond(0, 1, "SF4 S-F ax", 0.005), c.Bond(0, 2, "SF4 S-F ax", 0.005),
                           c.Bond(0, 3, "SF4 S-F eq", 0.005), c.Bond(0, 4, "SF4 S-F eq", 0.005),
                           c.Angle(1, 0, 2, "SF4 F-S-F ax", 0.3), c.Angle(3, 0, 4, "SF4 F-S-F eq", 0.3)]),
        entry(sf6, "F6S", [c.Bonds("S", "F", 1, "SF6 S-F", 0.005),
                           c.Angles("F", "S", "F", "octahedral", 0.1, where=is_cis),
                           c.Angles("F", "S", "F", "linear", 0.1, where=is_trans)]),
    ]


def octahedron(r):
    return [[r, 0, 0], [-r, 0, 0], [0, r, 0], [0, -r, 0], [0, 0, r], [0, 0, -r]]


def xef6():
    """C3v: the lone pair caps the face around +z, the three F beside it pushed out and down.

    The measured distortion is dynamic (the lone pair moves between faces), so
    the amount is illustrative; the mean Xe-F is the ED value.
    """
    long_r, short_r = 1.93, 1.85          # mean 1.890, as measured
    long_theta, short_theta = 62.0, 128.0  # octahedral: 54.7 and 125.3 from the lone-pair axis
    pts = [[0, 0, 0]] + [g.polar(long_r, long_theta, 120 * k) for k in range(3)] \
        + [g.polar(short_r, short_theta, 120 * k + 60) for k in range(3)]
    m = template("XeF6", "Xenon hexafluoride (XeF6)", "C3v template: lone pair caps a face; mean Xe-F 1.890 A (ED)",
                 ["Xe"] + ["F"] * 6, pts, [(0, k, 1) for k in range(1, 7)])
    mean = lambda m: float(np.mean([g.distance(m.coords[0], m.coords[k]) for k in range(1, 7)]))

    class MeanXeF(c.Check):
        reference = False

        def describe(self):
            return "mean Xe-F = 1.890 +- 0.005 A (Bartell & Gavin 1968, ED); F-Xe-F near the lone pair opened past 90"

        def run(self, m):
            out = [] if abs(mean(m) - v("XeF6 Xe-F mean")) <= 0.005 else [f"mean Xe-F {mean(m):.4f} A"]
            if not g.angle(m.coords[1], m.coords[0], m.coords[2]) > 95:
                out.append("F-Xe-F beside the lone pair not opened: not the C3v distortion")
            return out
    return entry(m, "F6Xe", [MeanXeF(), c.Bonds("Xe", "F", 1, "XeF6 Xe-F mean", 0.05)])


def xenon():
    r2, r4, r_o4 = v("XeF2 Xe-F"), v("XeF4 Xe-F"), v("XeO4 Xe-O")
    xef2 = template("XeF2", "Xenon difluoride (XeF2)", "Linear template, Xe-F 1.977 A (IR, lit.)",
                    ["Xe", "F", "F"], [[0, 0, 0], [0, 0, r2], [0, 0, -r2]], [(0, 1, 1), (0, 2, 1)])
    xef4 = template("XeF4", "Xenon tetrafluoride (XeF4)", "Square planar template, Xe-F 1.953 A (neutron, lit.)",
                    ["Xe"] + ["F"] * 4, [[0, 0, 0]] + octahedron(r4)[:4], [(0, k, 1) for k in range(1, 5)])
    t = r_o4 / math.sqrt(3)
    xeo4 = template("XeO4", "Xenon tetroxide (XeO4)", "Tetrahedral template, Xe-O 1.736 A (ED, lit.)",
                    ["Xe"] + ["O"] * 4, [[0, 0, 0], [t, t, t], [t, -t, -t], [-t, t, -t], [-t, -t, t]],
                    [(0, k, 2) for k in range(1, 5)])
    # T shape: O and both lone pairs equatorial, F axial leaning towards O
    lean = (180 - v("XeOF2 F-Xe-F")) / 2
    xeof2 = template("XeOF2", "Xenon oxide difluoride (XeOF2)", "T-shaped template, Xe=O 1.77, Xe-F 2.01 A (computed)",
                     ["Xe", "O", "F", "F"],
                     [[0, 0, 0], [v("XeOF2 Xe=O"), 0, 0], g.polar(v("XeOF2 Xe-F"), lean, 0),
                      g.polar(v("XeOF2 Xe-F"), 180 - lean, 0)], [(0, 1, 2), (0, 2, 1), (0, 3, 1)])
    ofa = v("XeOF4 O=Xe-F")
    xeof4 = template("XeOF4", "Xenon oxide tetrafluoride (XeOF4)", "Square pyramid template, Martins & Wilson 1968 (MW)",
                     ["Xe", "O"] + ["F"] * 4,
                     [[0, 0, 0], [0, 0, v("XeOF4 Xe=O")]] + [g.polar(v("XeOF4 Xe-F"), ofa, 90 * k) for k in range(4)],
                     [(0, 1, 2)] + [(0, k, 1) for k in range(2, 6)])
    # seesaw: lone pair along +x, O equatorial, F axial leaning towards the O
    tilt, half = (180 - v("XeO2F2 F-Xe-F")) / 2, v("XeO2F2 O=Xe=O") / 2
    xeo2f2 = template("XeO2F2", "Xenon dioxide difluoride (XeO2F2)", "Seesaw template, O equatorial (MW, lit.)",
                      ["Xe", "O", "O", "F", "F"],
                      [[0, 0, 0], g.polar(v("XeO2F2 Xe=O"), 90, 180 - half), g.polar(v("XeO2F2 Xe=O"), 90, 180 + half),
                       g.polar(v("XeO2F2 Xe-F"), tilt, 180), g.polar(v("XeO2F2 Xe-F"), 180 - tilt, 180)],
                      [(0, 1, 2), (0, 2, 2), (0, 3, 1), (0, 4, 1)])
    o, f = v("XeO2F4 Xe=O"), v("XeO2F4 Xe-F")
    xeo2f4 = template("XeO2F4", "Xenon dioxide tetrafluoride (XeO2F4)", "Octahedral template, O trans (VSEPR; estimated)",
                      ["Xe", "O", "O", "F", "F", "F", "F"],
                      [[0, 0, 0], [0, 0, o], [0, 0, -o]] + octahedron(f)[:4],
                      [(0, 1, 2), (0, 2, 2)] + [(0, k, 1) for k in range(3, 7)])
    o, f = v("XeO3F2 Xe=O"), v("XeO3F2 Xe-F")
    xeo3f2 = template("XeO3F2", "Xenon trioxide difluoride (XeO3F2)", "D3h template, F axial, O equatorial (estimated)",
                      ["Xe", "O", "O", "O", "F", "F"],
                      [[0, 0, 0]] + [g.polar(o, 90, 120 * k) for k in range(3)] + [[0, 0, f], [0, 0, -f]],
                      [(0, 1, 2), (0, 2, 2), (0, 3, 2), (0, 4, 1), (0, 5, 1)])
    return [
        entry(xef2, "F2Xe", [c.Bonds("Xe", "F", 1, "XeF2 Xe-F", 0.005), c.Linear((1, 0, 2), 0.1)]),
        entry(xef4, "F4Xe", [c.Bonds("Xe", "F", 1, "XeF4 Xe-F", 0.005),
                             c.Angles("F", "Xe", "F", (90.0, "D4h symmetry"), 0.1, where=is_cis),
                             c.Angles("F", "Xe", "F", "linear", 0.1, where=is_trans, reference=False),
                             c.Planar(tol=0.001, what="square planar")]),
        xef6(),
        entry(xeo4, "O4Xe", [c.Bonds("Xe", "O", 2, "XeO4 Xe-O", 0.005), c.Angles("O", "Xe", "O", "tetrahedral", 0.1)]),
        entry(xeof2, "F2OXe", [c.Bond(0, 1, "XeOF2 Xe=O", 0.01), c.Bonds("Xe", "F", 1, "XeOF2 Xe-F", 0.01),
                               c.Angle(2, 0, 3, "XeOF2 F-Xe-F", 0.5), c.Planar(tol=0.001, what="planar T shape")]),
        entry(xeof4, "F4OXe", [c.Bond(0, 1, "XeOF4 Xe=O", 0.005), c.Bonds("Xe", "F", 1, "XeOF4 Xe-F", 0.005),
                               c.Angles("O", "Xe", "F", "XeOF4 O=Xe-F", 0.3), c.Planar([2, 3, 4, 5], 0.001, "F4 square planar")]),
        entry(xeo2f2, "F2O2Xe", [c.Bonds("Xe", "O", 2, "XeO2F2 Xe=O", 0.005), c.Bonds("Xe", "F", 1, "XeO2F2 Xe-F", 0.005),
                                 c.Angle(1, 0, 2, "XeO2F2 O=Xe=O", 0.3), c.Angle(3, 0, 4, "XeO2F2 F-Xe-F", 0.3)]),
        entry(xeo2f4, "F4O2Xe", [c.Bonds("Xe", "O", 2, "XeO2F4 Xe=O", 0.01), c.Bonds("Xe", "F", 1, "XeO2F4 Xe-F", 0.01),
                                 c.Linear((1, 0, 2), 0.1), c.Angles("F", "Xe", "F", "octahedral", 0.1, where=is_cis)]),
        entry(xeo3f2, "F2O3Xe", [c.Bonds("Xe", "O", 2, "XeO3F2 Xe=O", 0.01), c.Bonds("Xe", "F", 1, "XeO3F2 Xe-F", 0.01),
                                 c.Linear((4, 0, 5), 0.1), c.Angles("O", "Xe", "O", "hexagon", 0.1),
                                 c.Angles("O", "Xe", "F", "octahedral", 0.1)]),
    ]


def models():
    return nitrogen_oxides() + nitrogen_oxyacids() + phosphorus_oxyacids() + sulphur() + xenon()
