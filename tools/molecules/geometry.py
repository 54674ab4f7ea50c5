"""Vector helpers and the internal-coordinate builder used by the templates."""
import math

import numpy as np


def unit(v):
    v = np.asarray(v, dtype=float)
    n = np.linalg.norm(v)
    if n < 1e-12:
        raise ValueError("zero-length vector has no direction")
    return v / n


def distance(a, b):
    return float(np.linalg.norm(np.asarray(a, float) - np.asarray(b, float)))


def angle(a, b, c):
    """Angle a-b-c in degrees, b the vertex."""
    u, v = unit(np.subtract(a, b)), unit(np.subtract(c, b))
    return math.degrees(math.acos(max(-1.0, min(1.0, float(u @ v)))))


def dihedral(a, b, c, d):
    """Torsion a-b-c-d in degrees, in (-180, 180]."""
    b0, b1, b2 = np.subtract(a, b), np.subtract(c, b), np.subtract(d, c)
    b1 = unit(b1)
    v = b0 - (b0 @ b1) * b1
    w = b2 - (b2 @ b1) * b1
    x = v @ w
    y = np.cross(b1, v) @ w
    return math.degrees(math.atan2(y, x))


def polar(r, theta_deg, phi_deg):
    """Point at distance r, polar angle theta from +z, azimuth phi from +x."""
    t, p = math.radians(theta_deg), math.radians(phi_deg)
    return np.array([r * math.sin(t) * math.cos(p), r * math.sin(t) * math.sin(p), r * math.cos(t)])


def place(a, b, c, r, theta_deg, tau_deg):
    """The point d with |cd| = r, angle b-c-d = theta and torsion a-b-c-d = tau."""
    a, b, c = (np.asarray(p, float) for p in (a, b, c))
    bc = unit(c - b)
    n = unit(np.cross(b - a, bc))
    m = np.cross(n, bc)
    t, p = math.radians(theta_deg), math.radians(tau_deg)
    local = np.array([-r * math.cos(t), r * math.sin(t) * math.cos(p), r * math.sin(t) * math.sin(p)])
    return c + local[0] * bc + local[1] * m + local[2] * n


def zmatrix(rows):
    """Cartesian points from internal coordinates.

    Row k is (i, r, j, theta, l, tau) with i, j, l indices of earlier rows:
    distance r to atom i, angle atom-i-j = theta, torsion atom-i-j-l = tau.
    The first row is (), the second (i, r), the third (i, r, j, theta).
    Atom 0 sits at the origin, atom 1 on +z, atom 2 in the xz plane.
    """
    pts = []
    for k, row in enumerate(rows):
        if k == 0:
            pts.append(np.zeros(3))
        elif k == 1:
            pts.append(pts[row[0]] + np.array([0.0, 0.0, row[1]]))
        elif k == 2:
            i, r, j, theta = row
            # a dummy third point fixes the xz plane
            dummy = pts[j] + np.array([1.0, 0.0, 0.0]) if abs(unit(pts[j] - pts[i])[0]) < 0.9 \
                else pts[j] + np.array([0.0, 1.0, 0.0])
            pts.append(place(dummy, pts[j], pts[i], r, theta, 0.0))
        else:
            i, r, j, theta, l, tau = row
            pts.append(place(pts[l], pts[j], pts[i], r, theta, tau))
    return np.array(pts)


def rotation_about(axis, angle_deg):
    """Right-handed rotation matrix about `axis` by `angle_deg`."""
    x, y, z = unit(axis)
    t = math.radians(angle_deg)
    c, s, C = math.cos(t), math.sin(t), 1 - math.cos(t)
    return np.array([[c + x * x * C, x * y * C - z * s, x * z * C + y * s],
                     [y * x * C + z * s, c + y * y * C, y * z * C - x * s],
                     [z * x * C - y * s, z * y * C + x * s, c + z * z * C]])


def frame(primary, secondary):
    """Orthonormal rows (e1, e2, e3): e1 along primary, e2 in the primary-secondary plane."""
    e1 = unit(primary)
    e2 = unit(np.asarray(secondary, float) - (np.asarray(secondary, float) @ e1) * e1)
    return np.array([e1, e2, np.cross(e1, e2)])


def kabsch(mobile, target):
    """Proper rotation R and translation t with R @ mobile_i + t close to target_i."""
    P, Q = np.asarray(mobile, float), np.asarray(target, float)
    pc, qc = P.mean(axis=0), Q.mean(axis=0)
    H = (P - pc).T @ (Q - qc)
    U, _, Vt = np.linalg.svd(H)
    d = np.sign(np.linalg.det(Vt.T @ U.T)) or 1.0
    R = Vt.T @ np.diag([1.0, 1.0, d]) @ U.T
    return R, qc - R @ pc


def plane_deviation(points):
    """Largest distance of the points from their least-squares plane, and its normal."""
    P = np.asarray(points, float)
    c = P - P.mean(axis=0)
    _, _, Vt = np.linalg.svd(c)
    normal = Vt[-1]
    return float(np.max(np.abs(c @ normal))), normal


def with_bond_length(coords, bonds, i, j, r):
    """Coordinates with bond i-j set to r: the two halves move apart rigidly along it.

    The bond must not lie in a ring (removing it has to split the molecule).
    """
    adjacency = {}
    for a, b, _ in bonds:
        if {a, b} != {i, j}:
            adjacency.setdefault(a, []).append(b)
            adjacency.setdefault(b, []).append(a)
    side, todo = {j}, [j]
    while todo:
        for n in adjacency.get(todo.pop(), []):
            if n not in side:
                side.add(n)
                todo.append(n)
    if i in side:
        raise ValueError(f"bond {i}-{j} is in a ring")
    out = np.array(coords, dtype=float)
    axis = unit(out[j] - out[i])
    shift = (r - distance(out[i], out[j])) / 2
    for k in range(len(out)):
        out[k] += (shift if k in side else -shift) * axis
    return out
