"""The classic VSEPR set: one small molecule or ion for each shape a teacher
shows (linear to octahedral, with and without lone pairs). Each is a template
on its symmetry with the gas-phase bond lengths and angles of literature.py
(the ammonium ion's N-H from its crystal): VSEPR explains these shapes, so no
force field should move them.
"""
import math

from . import checks as c
from . import geometry as g
from .literature import LIT
from .model import Model
from .organic import entry


def v(key):
    return LIT[key].value


def star(name, title, source, centre, ligands, charges=None):
    """A centre at the origin and ligands (element, distance, polar angle from +z, azimuth, order)."""
    elements = [centre] + [e for e, *_ in ligands]
    coords = [[0, 0, 0]] + [g.polar(r, theta, phi) for _, r, theta, phi, _ in ligands]
    bonds = [(0, i + 1, order) for i, (*_, order) in enumerate(ligands)]
    return Model(name, title, source, elements, coords, bonds, charges or {})


def bent(angle):
    """The polar angle of two bonds `angle` apart, symmetric about +z."""
    return angle / 2


def pyramid(angle):
    """The polar angle from -z of three bonds `angle` apart round the z axis."""
    return math.degrees(math.asin(math.sqrt((1 - math.cos(math.radians(angle))) / 1.5)))


def models():
    becl2 = star("BeCl2", "Beryllium chloride (BeCl2)", "Linear template, Be-Cl 1.791 A (ED, lit.)", "Be",
                 [("Cl", v("BeCl2 Be-Cl"), 0, 0, 1), ("Cl", v("BeCl2 Be-Cl"), 180, 0, 1)])
    co2 = star("CO2", "Carbon dioxide (CO2)", "Linear template, C=O 1.160 A (IR, lit.)", "C",
               [("O", v("CO2 C=O"), 0, 0, 2), ("O", v("CO2 C=O"), 180, 0, 2)])
    bf3 = star("BF3", "Boron trifluoride (BF3)", "Trigonal planar template, B-F 1.307 A (ED, lit.)", "B",
               [("F", v("BF3 B-F"), 90, phi, 1) for phi in (0, 120, 240)])
    half = bent(v("O3 O-O-O"))
    o3 = star("O3", "Ozone (O3)", "Bent template, O-O 1.272 A, 116.8 deg (MW, lit.)", "O",
              [("O", v("O3 O-O"), half, 0, 2), ("O", v("O3 O-O"), half, 180, 1)], charges={0: 1, 2: -1})
    nh3_polar = 180 - pyramid(v("NH3 H-N-H"))
    nh3 = star("NH3", "Ammonia (NH3)", "Pyramidal template, N-H 1.012 A, 106.7 deg (lit.)", "N",
               [("H", v("NH3 N-H"), nh3_polar, phi, 1) for phi in (0, 120, 240)])
    half = bent(v("H2O H-O-H"))
    h2o = star("H2O", "Water (H2O)", "Bent template, O-H 0.958 A, 104.5 deg (lit.)", "O",
               [("H", v("H2O O-H"), half, phi, 1) for phi in (0, 180)])
    half = bent(v("H2S H-S-H"))
    h2s = star("H2S", "Hydrogen sulphide (H2S)", "Bent template, S-H 1.336 A, 92.1 deg (MW, lit.)", "S",
               [("H", v("H2S S-H"), half, phi, 1) for phi in (0, 180)])
    pcl5 = star("PCl5", "Phosphorus pentachloride (PCl5)", "Trigonal bipyramidal template, McClelland et al. 1983 (ED)",
                "P", [("Cl", v("PCl5 P-Cl ax"), 0, 0, 1), ("Cl", v("PCl5 P-Cl ax"), 180, 0, 1)] +
                [("Cl", v("PCl5 P-Cl eq"), 90, phi, 1) for phi in (0, 120, 240)])
    # The axial fluorines lean towards the equatorial one, away from the lone pairs.
    lean = 90 - v("ClF3 F-Cl-F")
    clf3 = star("ClF3", "Chlorine trifluoride (ClF3)", "T-shaped template, Smith 1953 (MW)", "Cl",
                [("F", v("ClF3 Cl-F ax"), lean, 0, 1), ("F", v("ClF3 Cl-F ax"), 180 - lean, 0, 1),
                 ("F", v("ClF3 Cl-F eq"), 90, 0, 1)])
    brf5 = star("BrF5", "Bromine pentafluoride (BrF5)", "Square pyramidal template, Robiette et al. 1974", "Br",
                [("F", v("BrF5 Br-F ax"), 0, 0, 1)] +
                [("F", v("BrF5 Br-F basal"), v("BrF5 F-Br-F"), phi, 1) for phi in (0, 90, 180, 270)])
    hcn = star("HCN", "Hydrogen cyanide (HCN)", "Linear template, C-H 1.064, C-N 1.156 A (IR, lit.)", "C",
               [("H", v("HCN C-H"), 180, 0, 1), ("N", v("HCN C-N"), 0, 0, 3)])
    hch = 180 - v("CH2O H-C-H") / 2
    ch2o = star("CH2O", "Formaldehyde (CH2O)", "Planar template, C=O 1.205 A, H-C-H 116.5 deg (MW, lit.)", "C",
                [("O", v("CH2O C=O"), 0, 0, 2), ("H", v("CH2O C-H"), hch, 0, 1), ("H", v("CH2O C-H"), hch, 180, 1)])
    h2o2 = Model("H2O2", "Hydrogen peroxide (H2O2)", "Template, O-O 1.475 A, H-O-O-H 111.5 deg (IR, lit.)",
                 ["O", "O", "H", "H"],
                 g.zmatrix([(), (0, v("H2O2 O-O")), (0, v("H2O2 O-H"), 1, v("H2O2 O-O-H")),
                            (1, v("H2O2 O-H"), 0, v("H2O2 O-O-H"), 2, v("H2O2 H-O-O-H"))]),
                 [(0, 1, 1), (0, 2, 1), (1, 3, 1)])
    tetra = math.degrees(math.acos(-1 / 3))
    nh4 = star("ammonium", "Ammonium ion (NH4+)", "Tetrahedral template, N-H 1.03 A (NH4Cl, neutron)", "N",
               [("H", v("NH4+ N-H"), 0, 0, 1)] + [("H", v("NH4+ N-H"), tetra, phi, 1) for phi in (0, 120, 240)],
               charges={0: 1})
    h3o_polar = 180 - pyramid(v("H3O+ H-O-H"))
    h3o = star("oxonium", "Oxonium ion (H3O+)", "Pyramidal template, O-H 0.976 A, 111.3 deg (IR, lit.)", "O",
               [("H", v("H3O+ O-H"), h3o_polar, phi, 1) for phi in (0, 120, 240)], charges={0: 1})
    return [
        entry(becl2, "BeCl2", [c.Bonds("Be", "Cl", 1, "BeCl2 Be-Cl", 0.005), c.Linear((1, 0, 2), 0.1)]),
        entry(co2, "CO2", [c.Bonds("C", "O", 2, "CO2 C=O", 0.005), c.Linear((1, 0, 2), 0.1)]),
        entry(bf3, "BF3", [c.Bonds("B", "F", 1, "BF3 B-F", 0.005), c.Angles("F", "B", "F", "trigonal", 0.3),
                           c.Planar(tol=0.001)]),
        entry(o3, "O3", [c.Bond(0, 1, "O3 O-O", 0.005), c.Bond(0, 2, "O3 O-O", 0.005),
                         c.Angle(1, 0, 2, "O3 O-O-O", 0.3)]),
        entry(nh3, "H3N", [c.Bonds("N", "H", 1, "NH3 N-H", 0.005), c.Angles("H", "N", "H", "NH3 H-N-H", 0.3)]),
        entry(h2o, "H2O", [c.Bonds("O", "H", 1, "H2O O-H", 0.005), c.Angle(1, 0, 2, "H2O H-O-H", 0.3)]),
        entry(h2s, "H2S", [c.Bonds("S", "H", 1, "H2S S-H", 0.005), c.Angle(1, 0, 2, "H2S H-S-H", 0.3)]),
        entry(pcl5, "Cl5P", [c.Bond(0, 1, "PCl5 P-Cl ax", 0.005), c.Bond(0, 2, "PCl5 P-Cl ax", 0.005),
                             c.Bond(0, 3, "PCl5 P-Cl eq", 0.005), c.Linear((1, 0, 2), 0.1),
                             c.Angle(3, 0, 4, "trigonal", 0.3), c.Angle(1, 0, 3, "octahedral", 0.3)]),
        entry(clf3, "ClF3", [c.Bond(0, 1, "ClF3 Cl-F ax", 0.005), c.Bond(0, 3, "ClF3 Cl-F eq", 0.005),
                             c.Angle(1, 0, 3, "ClF3 F-Cl-F", 0.3), c.Angle(2, 0, 3, "ClF3 F-Cl-F", 0.3),
                             c.Planar(tol=0.001)]),
        entry(brf5, "BrF5", [c.Bond(0, 1, "BrF5 Br-F ax", 0.005), c.Bond(0, 2, "BrF5 Br-F basal", 0.005),
                             c.Angle(1, 0, 2, "BrF5 F-Br-F", 0.3), c.Angle(1, 0, 4, "BrF5 F-Br-F", 0.3)]),
        entry(hcn, "CHN", [c.Bond(0, 1, "HCN C-H", 0.005), c.Bond(0, 2, "HCN C-N", 0.005), c.Linear((1, 0, 2), 0.1)]),
        entry(ch2o, "CH2O", [c.Bond(0, 1, "CH2O C=O", 0.005), c.Bonds("C", "H", 1, "CH2O C-H", 0.005),
                             c.Angle(2, 0, 3, "CH2O H-C-H", 0.3), c.Planar(tol=0.001)]),
        entry(h2o2, "H2O2", [c.Bond(0, 1, "H2O2 O-O", 0.005), c.Bonds("O", "H", 1, "H2O2 O-H", 0.005),
                             c.Angle(1, 0, 2, "H2O2 O-O-H", 0.3), c.Angle(0, 1, 3, "H2O2 O-O-H", 0.3),
                             c.Torsion((2, 0, 1, 3), "H2O2 H-O-O-H", 0.5, either_sign=True)]),
        entry(nh4, "H4N", [c.Bonds("N", "H", 1, "NH4+ N-H", 0.005), c.Angles("H", "N", "H", "tetrahedral", 0.3)],
              charge=1),
        entry(h3o, "H3O", [c.Bonds("O", "H", 1, "H3O+ O-H", 0.005), c.Angles("H", "O", "H", "H3O+ H-O-H", 0.3)],
              charge=1),
    ]
