"""Checks a model must pass before it is written.

A check returns a list of failure messages (empty when it passes). Checks that
compare against a literature value also yield rows for the reference table the
app's tests read: (kind, 0-based atoms, value, tolerance, source).
"""
import itertools

import numpy as np
from rdkit import Chem
from rdkit.Chem import rdCIPLabeler

from . import geometry as g
from .literature import LIT, Lit
from .model import to_molfile

# Single-bond covalent radii, Cordero et al. 2008; used only for sanity bounds.
COVALENT_RADIUS = {"H": 0.31, "Be": 0.96, "B": 0.84, "C": 0.76, "N": 0.71, "O": 0.66, "F": 0.57, "Mg": 1.41, "P": 1.07,
                   "S": 1.05, "Cl": 1.02, "Br": 1.20, "Xe": 1.40}
ATOMIC_NUMBER = {"H": 1, "Be": 4, "B": 5, "C": 6, "N": 7, "O": 8, "F": 9, "Mg": 12, "P": 15, "S": 16, "Cl": 17,
                 "Br": 35, "Xe": 54}
# Bond-order sums a neutral, closed-shell atom may have.
NEUTRAL_VALENCES = {"H": {1}, "Be": {2}, "B": {3}, "C": {4}, "N": {3}, "O": {2}, "F": {1}, "Cl": {1, 3, 5, 7},
                    "Br": {1, 3, 5, 7},
                    "P": {3, 5}, "S": {2, 4, 6}, "Xe": {0, 2, 4, 6, 8}, "Mg": {0, 2}}


def lit(ref):
    """A literature value by key, or an exact (value, reason) such as a symmetry angle."""
    return LIT[ref] if isinstance(ref, str) else Lit(*ref)


def _name(m, atoms):
    return "-".join(f"{m.elements[a]}{a + 1}" for a in atoms)


class Check:
    reference = False

    def run(self, m):
        raise NotImplementedError

    def rows(self, m):
        return []

    def listed(self):
        """Whether the compared value goes into the reference table: measured ones only."""
        return self.reference and self.lit.measured


class Bond(Check):
    """A bond between two given atoms, its length within tol of the literature value."""

    def __init__(self, i, j, ref, tol, reference=True):
        self.i, self.j, self.lit, self.tol, self.reference = i, j, lit(ref), tol, reference

    def describe(self):
        return f"bond {self.i + 1}-{self.j + 1} = {self.lit.value} +- {self.tol} A ({self.lit.source})"

    def run(self, m):
        if m.bond_order(self.i, self.j) is None:
            return [f"no bond {_name(m, (self.i, self.j))}"]
        d = g.distance(m.coords[self.i], m.coords[self.j])
        if abs(d - self.lit.value) > self.tol:
            return [f"bond {_name(m, (self.i, self.j))} is {d:.4f} A, literature {self.lit.value} +- {self.tol}"]
        return []

    def rows(self, m):
        return [("bond", (self.i, self.j), self.lit.value, self.tol, self.lit.source)] if self.listed() else []


class Angle(Check):
    """The angle i-j-k (j the vertex) within tol of the literature value."""

    def __init__(self, i, j, k, ref, tol, reference=True):
        self.atoms, self.lit, self.tol, self.reference = (i, j, k), lit(ref), tol, reference

    def describe(self):
        return f"angle {'-'.join(str(a + 1) for a in self.atoms)} = {self.lit.value} +- {self.tol} deg ({self.lit.source})"

    def run(self, m):
        i, j, k = self.atoms
        a = g.angle(m.coords[i], m.coords[j], m.coords[k])
        if abs(a - self.lit.value) > self.tol:
            return [f"angle {_name(m, self.atoms)} is {a:.2f} deg, literature {self.lit.value} +- {self.tol}"]
        return []

    def rows(self, m):
        return [("angle", self.atoms, self.lit.value, self.tol, self.lit.source)] if self.listed() else []


def _matches(m, e1, e2, order):
    found = []
    for a, b, o in m.bonds:
        if order is not None and o != order:
            continue
        if (m.elements[a], m.elements[b]) == (e1, e2):
            found.append((a, b))
        elif (m.elements[a], m.elements[b]) == (e2, e1):
            found.append((b, a))
    return found


class Bonds(Check):
    """Every e1-e2 bond of the given order (any order if None) within tol of one value.

    Optionally restricted to bonds whose atoms pass `where(m, a, b)`. The first
    match goes into the reference table.
    """

    def __init__(self, e1, e2, order, ref, tol, reference=True, where=None, label=None, spread=None):
        self.e, self.order, self.lit, self.tol, self.reference = (e1, e2), order, lit(ref), tol, reference
        self.where, self.label, self.spread = where, label, spread

    def _found(self, m):
        found = _matches(m, *self.e, self.order)
        return [p for p in found if self.where is None or self.where(m, *p)]

    def describe(self):
        sym = {None: "~", 1: "-", 2: "=", 3: "#", 4: ":"}[self.order]
        what = f" ({self.label})" if self.label else ""
        equal = f", all equal within {self.spread} A" if self.spread is not None else ""
        return f"every {self.e[0]}{sym}{self.e[1]}{what} = {self.lit.value} +- {self.tol} A{equal} ({self.lit.source})"

    def run(self, m):
        found = self._found(m)
        if not found:
            return [f"expected at least one bond: {self.describe()}"]
        out = []
        lengths = [g.distance(m.coords[a], m.coords[b]) for a, b in found]
        for (a, b), d in zip(found, lengths):
            if abs(d - self.lit.value) > self.tol:
                out.append(f"bond {_name(m, (a, b))} is {d:.4f} A, literature {self.lit.value} +- {self.tol}")
        if self.spread is not None and max(lengths) - min(lengths) > self.spread:
            out.append(f"{self.e[0]}-{self.e[1]} bonds differ by {max(lengths) - min(lengths):.4f} A")
        return out

    def rows(self, m):
        found = self._found(m)
        return [("bond", found[0], self.lit.value, self.tol, self.lit.source)] if self.listed() and found else []


class Angles(Check):
    """Every angle e1-centre-e2 between bonded neighbours within tol of one value."""

    def __init__(self, e1, centre, e2, ref, tol, reference=True, where=None):
        self.e, self.lit, self.tol, self.reference, self.where = (e1, centre, e2), lit(ref), tol, reference, where

    def _found(self, m):
        out = []
        for j, e in enumerate(m.elements):
            if e != self.e[1]:
                continue
            for i, k in itertools.combinations(sorted(m.neighbours(j)), 2):
                for a, b in ((i, k), (k, i)):
                    if (m.elements[a], m.elements[b]) == (self.e[0], self.e[2]):
                        if self.where is None or self.where(m, a, j, b):
                            out.append((a, j, b))
                        break
        return out

    def describe(self):
        return f"every {'-'.join(self.e)} angle = {self.lit.value} +- {self.tol} deg ({self.lit.source})"

    def run(self, m):
        found = self._found(m)
        if not found:
            return [f"expected at least one angle: {self.describe()}"]
        out = []
        for a, j, b in found:
            x = g.angle(m.coords[a], m.coords[j], m.coords[b])
            if abs(x - self.lit.value) > self.tol:
                out.append(f"angle {_name(m, (a, j, b))} is {x:.2f} deg, literature {self.lit.value} +- {self.tol}")
        return out

    def rows(self, m):
        found = self._found(m)
        return [("angle", found[0], self.lit.value, self.tol, self.lit.source)] if self.listed() and found else []


class Torsion(Check):
    """The torsion i-j-k-l within tol of value; with either_sign also of -value."""

    def __init__(self, atoms, ref, tol, either_sign=False):
        self.atoms, self.lit, self.tol, self.either = tuple(atoms), lit(ref), tol, either_sign

    def describe(self):
        sign = "+-" if self.either else ""
        return f"torsion {'-'.join(str(a + 1) for a in self.atoms)} = {sign}{self.lit.value} +- {self.tol} deg ({self.lit.source})"

    def run(self, m):
        t = g.dihedral(*(m.coords[a] for a in self.atoms))
        targets = [self.lit.value, -self.lit.value] if self.either else [self.lit.value]
        off = min(abs((t - v + 180) % 360 - 180) for v in targets)
        if off > self.tol:
            return [f"torsion {_name(m, self.atoms)} is {t:.2f} deg, expected {self.describe()}"]
        return []


class Staggered(Check):
    """Every torsion about the bond i-j between end atoms is 60 or 180 within tol."""

    def __init__(self, i, j, tol=12.0):
        self.i, self.j, self.tol = i, j, tol

    def describe(self):
        return f"staggered about {self.i + 1}-{self.j + 1} (torsions 60/180 within {self.tol} deg)"

    def run(self, m):
        out = []
        for a in m.neighbours(self.i):
            for d in m.neighbours(self.j):
                if a == self.j or d == self.i:
                    continue
                t = abs(g.dihedral(m.coords[a], m.coords[self.i], m.coords[self.j], m.coords[d]))
                if abs((t % 120) - 60) > self.tol:
                    out.append(f"torsion {_name(m, (a, self.i, self.j, d))} is {t:.1f} deg, not staggered")
        return out


class Planar(Check):
    """The atoms (all if None) lie within tol of one plane."""

    def __init__(self, atoms=None, tol=0.01, what="planar"):
        self.atoms, self.tol, self.what = atoms, tol, what

    def describe(self):
        who = "all atoms" if self.atoms is None else "atoms " + ",".join(str(a + 1) for a in self.atoms)
        return f"{who} {self.what} (within {self.tol} A of one plane)"

    def run(self, m):
        atoms = range(len(m.elements)) if self.atoms is None else self.atoms
        dev, _ = g.plane_deviation([m.coords[a] for a in atoms])
        return [f"not {self.what}: an atom lies {dev:.4f} A off the plane"] if dev > self.tol else []


class Linear(Check):
    """The chain of atoms is straight: every angle along it is 180 within tol."""

    def __init__(self, chain, tol=0.5):
        self.chain, self.tol = tuple(chain), tol

    def describe(self):
        return f"atoms {'-'.join(str(a + 1) for a in self.chain)} collinear (within {self.tol} deg)"

    def run(self, m):
        out = []
        for i, j, k in zip(self.chain, self.chain[1:], self.chain[2:]):
            a = g.angle(m.coords[i], m.coords[j], m.coords[k])
            if abs(a - 180.0) > self.tol:
                out.append(f"{_name(m, (i, j, k))} is {a:.2f} deg, not linear")
        return out


class Chair(Check):
    """A six-membered ring in a chair: torsions alternate in sign, each 40-75 deg."""

    def __init__(self, ring):
        self.ring = tuple(ring)

    def describe(self):
        return f"ring {'-'.join(str(a + 1) for a in self.ring)} is a chair (torsions alternate, 40-75 deg)"

    def run(self, m):
        r = self.ring
        t = [g.dihedral(*(m.coords[r[(k + d) % 6]] for d in range(4))) for k in range(6)]
        alternating = all(t[k] * t[(k + 1) % 6] < 0 for k in range(6))
        if not alternating or not all(40 <= abs(x) <= 75 for x in t):
            return [f"ring is not a chair: torsions {', '.join(f'{x:.1f}' for x in t)}"]
        return []


class Axial(Check):
    """Substituent bonds of a ring point axial (along the ring normal) or equatorial."""

    def __init__(self, ring, pairs, kind):
        self.ring, self.pairs, self.kind = tuple(ring), tuple(pairs), kind

    def describe(self):
        return f"{self.kind}: " + ", ".join(f"{a + 1}-{s + 1}" for a, s in self.pairs)

    def run(self, m):
        _, normal = g.plane_deviation([m.coords[a] for a in self.ring])
        out = []
        for a, s in self.pairs:
            c = abs(float(g.unit(m.coords[s] - m.coords[a]) @ normal))
            ok = c > 0.85 if self.kind == "axial" else c < 0.5
            if not ok:
                out.append(f"{_name(m, (a, s))} is not {self.kind} (cos to ring normal {c:.2f})")
        return out


class Formula(Check):
    def __init__(self, formula, charge=0):
        self.formula, self.charge = formula, charge

    def describe(self):
        return f"formula {self.formula}, net charge {self.charge:+d}"

    def run(self, m):
        out = []
        if m.formula() != self.formula:
            out.append(f"formula is {m.formula()}, expected {self.formula}")
        if m.net_charge() != self.charge:
            out.append(f"net charge is {m.net_charge()}, expected {self.charge}")
        return out


class Valence(Check):
    """Bond orders, charges and radicals add up for every atom, so no hydrogen is missing."""

    def describe(self):
        return "every atom's bond orders fit its element, charge and radical (all H explicit)"

    def run(self, m):
        out = []
        for i, e in enumerate(m.elements):
            if i in m.valence_exempt:
                continue
            total = sum(1.5 if o == 4 else o for a, b, o in m.bonds if i in (a, b))
            q = m.charges.get(i, 0)
            shift = -abs(q) if e in ("C", "Mg") else q
            allowed = {v + shift - (1 if i in m.radicals else 0) for v in NEUTRAL_VALENCES[e]}
            if e == "Mg" and q:
                allowed = {0}
            if total not in allowed:
                out.append(f"{_name(m, (i,))} has bond orders summing to {total}, allowed {sorted(allowed)}")
        return out


class ElectronCount(Check):
    """An odd electron count needs a radical atom, an even one none."""

    def describe(self):
        return "odd electron count if and only if a radical is marked"

    def run(self, m):
        electrons = sum(ATOMIC_NUMBER[e] for e in m.elements) - m.net_charge()
        if (electrons % 2 == 1) != (len(m.radicals) % 2 == 1):
            return [f"{electrons} electrons but {len(m.radicals)} radical atoms"]
        return []


class BondSanity(Check):
    """Every bond is 0.75-1.45 times the sum of covalent radii (partial bonds of a
    transition state up to 1.7), every bond order 1-4."""

    def describe(self):
        return "every bond 0.75-1.45 x sum of covalent radii (TS partial bonds 1.7); orders 1-4; no duplicates"

    def run(self, m):
        out, seen = [], set()
        for a, b, o in m.bonds:
            key = frozenset((a, b))
            if a == b or key in seen:
                out.append(f"bond {a + 1}-{b + 1} repeated or to itself")
            seen.add(key)
            if o not in (1, 2, 3, 4):
                out.append(f"bond {_name(m, (a, b))} has order {o}")
            ratio = g.distance(m.coords[a], m.coords[b]) / (COVALENT_RADIUS[m.elements[a]] + COVALENT_RADIUS[m.elements[b]])
            longest = 1.7 if {a, b} & m.valence_exempt else 1.45
            if not 0.75 <= ratio <= longest:
                out.append(f"bond {_name(m, (a, b))} is {ratio:.2f} x the covalent radii")
        return out


class NoClash(Check):
    """Atoms not bonded to each other keep apart: at least min_distance (1.45 A)."""

    def __init__(self, min_distance=1.45):
        self.min = min_distance

    def describe(self):
        return f"non-bonded atoms at least {self.min} A apart"

    def run(self, m):
        out = []
        bonded = {frozenset((a, b)) for a, b, _ in m.bonds}
        for a, b in itertools.combinations(range(len(m.elements)), 2):
            if frozenset((a, b)) not in bonded:
                d = g.distance(m.coords[a], m.coords[b])
                if d < self.min:
                    out.append(f"{_name(m, (a, b))} not bonded but {d:.3f} A apart")
        return out


class Connected(Check):
    """One molecule: every atom reachable from the first through bonds."""

    def describe(self):
        return "all atoms connected by bonds (one species)"

    def run(self, m):
        seen, todo = {0}, [0]
        while todo:
            for n in m.neighbours(todo.pop()):
                if n not in seen:
                    seen.add(n)
                    todo.append(n)
        missing = set(range(len(m.elements))) - seen
        return [f"atoms {sorted(a + 1 for a in missing)} not connected to atom 1"] if missing else []


class Centred(Check):
    def describe(self):
        return "centroid at the origin (within 0.001 A)"

    def run(self, m):
        c = m.coords.mean(axis=0)
        return [f"centroid at {c}"] if float(np.linalg.norm(c)) > 1e-3 else []


class Stereo(Check):
    """CIP labels perceived from the 3D coordinates match the expected ones."""

    def __init__(self, expected):
        self.expected = dict(expected)   # 0-based atom -> "R"/"S"

    def describe(self):
        return "CIP labels from 3D: " + ", ".join(f"{self.expected[a]} at {a + 1}" for a in sorted(self.expected))

    def run(self, m):
        mol = Chem.MolFromMolBlock(to_molfile(m), removeHs=False)
        Chem.AssignStereochemistryFrom3D(mol)
        rdCIPLabeler.AssignCIPLabels(mol)
        out = []
        for a, want in self.expected.items():
            atom = mol.GetAtomWithIdx(a)
            got = atom.GetProp("_CIPCode") if atom.HasProp("_CIPCode") else "none"
            if got != want:
                out.append(f"{_name(m, (a,))} is {got}, expected {want}")
        return out


def generic_checks(formula, charge, connected=True):
    """Checks every model gets."""
    checks = [Formula(formula, charge), Valence(), ElectronCount(), BondSanity(), Centred()]
    if connected:
        checks += [Connected(), NoClash()]
    return checks
