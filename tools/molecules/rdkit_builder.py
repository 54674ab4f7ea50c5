"""Geometry from RDKit: ETKDG embedding with a fixed seed, then MMFF94 minimisation.

Several conformers are embedded and minimised; the lowest-energy one that the
caller's `accept` test passes is kept, so a conformer family (anti butane,
s-trans butadiene, 4C1 chairs) is chosen by shape, not by luck of the seed.
"""
from rdkit import Chem
from rdkit.Chem import AllChem
from rdkit.Chem import rdForceFieldHelpers as ff_helpers

from .model import Model, principal_frame

SEED = 42


def molecule(smiles):
    """RDKit molecule with explicit hydrogens.

    If every atom carries a map number (hydrogens written as [H:n]), atoms are
    ordered by it: that is how reaction species keep one atom order.
    """
    params = Chem.SmilesParserParams()
    params.removeHs = False
    mol = Chem.MolFromSmiles(smiles, params)
    if mol is None:
        raise ValueError(f"RDKit cannot read {smiles}")
    maps = [a.GetAtomMapNum() for a in mol.GetAtoms()]
    if all(maps):
        if sorted(maps) != list(range(1, len(maps) + 1)):
            raise ValueError(f"map numbers of {smiles} are not 1..n")
        mol = Chem.RenumberAtoms(mol, sorted(range(len(maps)), key=lambda i: maps[i]))
        for a in mol.GetAtoms():
            a.SetAtomMapNum(0)
    else:
        mol = Chem.AddHs(mol)
    return mol


def _minimise(mol, props, cid, constraints, planar):
    field = ff_helpers.MMFFGetMoleculeForceField(mol, props, confId=cid)
    for held in constraints:
        if len(held) == 3:
            i, j, r = held
            field.MMFFAddDistanceConstraint(i, j, False, r, r, 1.0e4)
        else:
            i, j, k, deg = held
            field.MMFFAddAngleConstraint(i, j, k, False, deg, deg, 1.0e3)
    for x in planar:
        # a trigonal centre x with neighbours a, b, c is flat when torsion a-x-b-c is 180
        a, b, c = (n.GetIdx() for n in mol.GetAtomWithIdx(x).GetNeighbors())
        field.MMFFAddTorsionConstraint(a, x, b, c, False, 180.0, 180.0, 1.0e3)
    field.Initialize()
    for _ in range(200):
        if field.Minimize(maxIts=1000) == 0:
            return field.CalcEnergy(), True
    return field.CalcEnergy(), False


def build(name, title, smiles, conformers=30, accept=None, constraints=(), planar=(), note=""):
    """The lowest-energy accepted MMFF94 conformer of `smiles` as a Model.

    constraints: (i, j, r) distances held at r ångström or (i, j, k, deg)
    angles held at deg during minimisation, for what MMFF94 gets wrong; planar: trigonal atoms held flat (MMFF94 lets
    carbocation centres pyramidalise). accept(model) -> bool picks the
    conformer family.
    """
    mol = molecule(smiles)
    params = AllChem.ETKDGv3()
    params.randomSeed = SEED
    params.numThreads = 1
    cids = list(AllChem.EmbedMultipleConfs(mol, numConfs=conformers, params=params))
    if not cids:
        raise RuntimeError(f"{name}: ETKDG embedding failed")
    props = ff_helpers.MMFFGetMoleculeProperties(mol, mmffVariant="MMFF94")
    if props is None or not ff_helpers.MMFFHasAllMoleculeParams(mol):
        raise RuntimeError(f"{name}: MMFF94 has no parameters for {smiles}")
    candidates = []
    for cid in cids:
        energy, converged = _minimise(mol, props, cid, constraints, planar)
        if not converged:
            continue
        m = to_model(mol, cid, name, title, "")
        if accept is None or accept(m):
            candidates.append((round(energy, 6), cid, m))
    if not candidates:
        raise RuntimeError(f"{name}: no converged conformer of the wanted shape among {len(cids)}")
    _, _, best = min(candidates, key=lambda c: (c[0], c[1]))
    held = ", C+ held flat" if planar else ""
    if constraints:
        held = ", angle held" if all(len(h) == 4 for h in constraints) else ", bond held"
    best.source = f"RDKit ETKDG+MMFF94{held}, seed {SEED}, lowest of {len(cids)} conformers{note}"
    return best


def to_model(mol, cid, name, title, source):
    conf = mol.GetConformer(cid)
    coords = [list(conf.GetAtomPosition(i)) for i in range(mol.GetNumAtoms())]
    bonds = []
    for b in mol.GetBonds():
        order = 4 if b.GetIsAromatic() else int(b.GetBondTypeAsDouble())
        bonds.append((b.GetBeginAtomIdx(), b.GetEndAtomIdx(), order))
    charges = {a.GetIdx(): a.GetFormalCharge() for a in mol.GetAtoms() if a.GetFormalCharge()}
    radicals = {a.GetIdx(): 2 for a in mol.GetAtoms() if a.GetNumRadicalElectrons() == 1}
    return Model(name=name, title=title, source=source, elements=[a.GetSymbol() for a in mol.GetAtoms()],
                 coords=principal_frame(coords), bonds=bonds, charges=charges, radicals=radicals)
