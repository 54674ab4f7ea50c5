"""A molecule model: atoms, bonds, charges, radicals; written as an MDL V2000 molfile."""
from collections import Counter
from dataclasses import dataclass, field

import numpy as np

PROGRAM = "molgen"  # the molfile header's program field (8 columns)


@dataclass
class Model:
    name: str                 # file stem, e.g. "cis-but-2-ene"
    title: str                # molfile line 1, what the student reads
    source: str               # molfile line 3: where the geometry comes from
    elements: list
    coords: np.ndarray        # (n, 3) ångström
    bonds: list               # (i, j, order) with 0-based atoms; order 1, 2, 3 or 4 (aromatic)
    charges: dict = field(default_factory=dict)    # atom -> formal charge
    radicals: dict = field(default_factory=dict)   # atom -> MDL radical code (2 = doublet)
    checks: list = field(default_factory=list)     # filled by the catalogue
    valence_exempt: set = field(default_factory=set)  # atoms whose bonds are not Lewis bonds

    def __post_init__(self):
        self.coords = np.asarray(self.coords, dtype=float).reshape(-1, 3)
        if len(self.elements) != len(self.coords):
            raise ValueError(f"{self.name}: {len(self.elements)} elements but {len(self.coords)} positions")

    def bond_order(self, i, j):
        for a, b, o in self.bonds:
            if {a, b} == {i, j}:
                return o
        return None

    def neighbours(self, i):
        return [b if a == i else a for a, b, _ in self.bonds if i in (a, b)]

    def formula(self):
        return hill_formula(self.elements)

    def net_charge(self):
        return sum(self.charges.values())


def hill_formula(elements):
    """Hill order: C then H, then the rest alphabetically; without carbon all alphabetical."""
    counts = Counter(elements)
    first = [e for e in ("C", "H") if "C" in counts and e in counts]
    order = first + sorted(e for e in counts if e not in first)
    return "".join(e + (str(counts[e]) if counts[e] > 1 else "") for e in order)


def centred(coords):
    c = np.asarray(coords, float)
    return c - c.mean(axis=0)


def principal_frame(coords):
    """Rotate centred coordinates onto their principal axes, largest spread along x.

    Only proper rotations are used, so chiral models keep their handedness. Each
    axis points towards the side with the larger third moment, which fixes the
    eigenvector signs independently of the linear-algebra library.
    """
    c = centred(coords)
    w, v = np.linalg.eigh(c.T @ c)
    axes = v[:, ::-1].T.copy()
    for k in range(3):
        p = c @ axes[k]
        skew = float(np.sum(p ** 3))
        if abs(skew) < 1e-6:
            nz = [x for x in p if abs(x) > 1e-4]
            skew = nz[0] if nz else 1.0
        if skew < 0:
            axes[k] = -axes[k]
    if np.linalg.det(axes) < 0:
        axes[2] = -axes[2]
    return c @ axes.T


def _fmt(x):
    s = f"{x:10.4f}"
    return s.replace("-0.0000", " 0.0000")


def _charge_code(q):
    return {0: 0, 3: 1, 2: 2, 1: 3, -1: 5, -2: 6, -3: 7}[q]


def _property_lines(tag, values):
    items = sorted(values.items())
    lines = []
    for k in range(0, len(items), 8):
        chunk = items[k:k + 8]
        lines.append(f"M  {tag}{len(chunk):3d}" + "".join(f" {a + 1:3d} {v:3d}" for a, v in chunk))
    return lines


def to_molfile(m):
    """The model as V2000 text; coordinates are centred on the centroid."""
    for text, what in ((m.title, "title"), (m.source, "source comment")):
        if len(text) > 80 or "\n" in text:
            raise ValueError(f"{m.name}: {what} must be one line of at most 80 characters")
    if len(m.elements) > 999 or len(m.bonds) > 999:
        raise ValueError(f"{m.name}: too large for a V2000 counts line")
    xyz = centred(m.coords)
    out = [m.title, f"  {PROGRAM:>8}" + " " * 10 + "3D", m.source,
           f"{len(m.elements):3d}{len(m.bonds):3d}  0  0  0  0  0  0  0  0999 V2000"]
    for i, (e, p) in enumerate(zip(m.elements, xyz)):
        code = _charge_code(m.charges.get(i, 0))
        out.append(f"{_fmt(p[0])}{_fmt(p[1])}{_fmt(p[2])} {e:<3} 0{code:3d}  0  0  0  0  0  0  0  0  0  0")
    for a, b, o in m.bonds:
        out.append(f"{a + 1:3d}{b + 1:3d}{o:3d}  0")
    nonzero = {a: q for a, q in m.charges.items() if q}
    out += _property_lines("CHG", nonzero) + _property_lines("RAD", m.radicals)
    out.append("M  END")
    return "\n".join(out) + "\n"


def from_molfile(text, name):
    """Reads back what to_molfile writes, so the checks see the file as the app will."""
    lines = text.split("\n")
    natoms, nbonds = int(lines[3][0:3]), int(lines[3][3:6])
    elements, coords, bonds, charges, radicals = [], [], [], {}, {}
    for k in range(natoms):
        line = lines[4 + k]
        coords.append([float(line[0:10]), float(line[10:20]), float(line[20:30])])
        elements.append(line[31:34].strip())
    for k in range(nbonds):
        line = lines[4 + natoms + k]
        bonds.append((int(line[0:3]) - 1, int(line[3:6]) - 1, int(line[6:9])))
    for line in lines[4 + natoms + nbonds:]:
        if line.startswith("M  CHG") or line.startswith("M  RAD"):
            target = charges if line.startswith("M  CHG") else radicals
            fields = line[6:].split()
            for a, v in zip(fields[1::2], fields[2::2]):
                target[int(a) - 1] = int(v)
    return Model(name=name, title=lines[0], source=lines[2], elements=elements,
                 coords=np.array(coords), bonds=bonds, charges=charges, radicals=radicals)
