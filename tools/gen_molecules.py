#!/usr/bin/python3
"""Generates the app's molecule files, assets/molecules/*.mol, and the table of
literature geometry the app's tests read, tests/content/molecule_reference.tsv.

Every model is checked before anything is written (formula, valences, radicals,
literature bond lengths and angles, shape); one failure stops the run and
nothing is written. The output is deterministic: fixed seeds, no timestamps.

    /usr/bin/python3 tools/gen_molecules.py            # check, then write
    /usr/bin/python3 tools/gen_molecules.py --check    # check, and compare with the files on disk
    /usr/bin/python3 tools/gen_molecules.py --verbose  # also list every check and measured value
"""
import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True   # leave no caches in the source tree

from molecules import geometry as g  # noqa: E402
from molecules import inorganic, organic, reactions, vsepr  # noqa: E402
from molecules.model import from_molfile, to_molfile  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets" / "molecules"
REFERENCE = ROOT / "tests" / "content" / "molecule_reference.tsv"

# The file stems the app's screens ask for.
STEMS = """
methanol ethanol propan-2-ol
methane ethane propane butane
ethene propene propa-1,2-diene but-1-ene trans-but-2-ene cis-but-2-ene buta-1,2-diene buta-1,3-diene buta-1,2,3-triene
ethyne propyne but-1-yne
alpha-D-glucopyranose beta-D-glucopyranose D-glyceraldehyde D-gluconic-acid dihydroxyacetone D-erythrose
NO NO2 N2O N2O3 N2O4 N2O5
trans-hyponitrous-acid cis-hyponitrous-acid HNO3 HNO4 cis-HNO2 trans-HNO2
H3PO4 H3PO3 H3PO5 HPO3 H4P2O7 H4P2O5 H4P2O6 cyclo-H3P3O9
S8 SO2 SO3 S2Cl2 SF2 SF4 SF6
XeF2 XeF4 XeF6 XeO4 XeOF2 XeOF4 XeO2F2 XeO2F4 XeO3F2
benzene cyclohexane diethyl-ether
HBr propan-1-ylium propan-2-ylium 1-bromopropane 2-bromopropane bromide bromomethane Mg methylmagnesium-bromide
hydroxide sn2-transition-state
markovnikov-1-reactants markovnikov-2-secondary-carbocation markovnikov-2-primary-carbocation
markovnikov-3-major-product markovnikov-3-minor-product grignard-1-reactants grignard-2-product
sn2-1-reactants sn2-2-transition-state sn2-3-products
sn1-1-reactants sn1-2-carbocation sn1-3-oxonium sn1-4-products e2-1-reactants e2-2-products
bromination-1-reactants bromination-2-bromonium bromination-3-product
nitration-1-reactants nitration-2-arenium nitration-3-products
cyanohydrin-1-reactants cyanohydrin-2-alkoxide cyanohydrin-3-product
BeCl2 CO2 BF3 O3 NH3 H2O H2S PCl5 ClF3 BrF5 HCN CH2O H2O2 ammonium oxonium
""".split()


def measured(m, kind, atoms):
    pts = [m.coords[a] for a in atoms]
    return g.distance(*pts) if kind == "bond" else g.angle(*pts)


def generate(verbose):
    """All files as {path: text}; raises SystemExit listing every failed check."""
    models = organic.models() + inorganic.models() + reactions.models() + vsepr.models()
    names = [m.name for m in models]
    problems = [f"{n}: built twice" for n in sorted({n for n in names if names.count(n) > 1})]
    problems += [f"{n}: no model built" for n in STEMS if n not in names]
    problems += [f"{n}: not a file the app uses" for n in names if n not in STEMS]
    files, rows = {}, []
    for m in models:
        text = to_molfile(m)
        written = from_molfile(text, m.name)       # check the file as the app will read it
        written.valence_exempt = m.valence_exempt
        for check in m.checks:
            problems += [f"{m.name}: {p}" for p in check.run(written)]
            for kind, atoms, value, tol, source in check.rows(written):
                rows.append((m.name, kind, atoms, value, tol, source, measured(written, kind, atoms)))
        if verbose:
            print(f"{m.name}: {m.title} | {m.source}")
            for check in m.checks:
                print(f"    {check.describe()}")
        files[ASSETS / f"{m.name}.mol"] = text
    if problems:
        sys.exit("molecule checks failed, nothing written:\n  " + "\n  ".join(problems))
    lines = ["file\tkind\tatoms\tvalue\ttolerance\tsource"]
    for name, kind, atoms, value, tol, source, _ in rows:
        lines.append(f"{name}\t{kind}\t{'-'.join(str(a + 1) for a in atoms)}\t{value:g}\t{tol:g}\t{source}")
    files[REFERENCE] = "\n".join(lines) + "\n"
    if verbose:
        print("\nreference rows, measured - literature:")
        for name, kind, atoms, value, tol, source, got in sorted(rows, key=lambda r: -abs(r[6] - r[3]) / r[4]):
            unit = "A" if kind == "bond" else "deg"
            print(f"    {name:36} {kind:5} {'-'.join(str(a + 1) for a in atoms):8} {got - value:+.4f} {unit}"
                  f" (tol {tol:g}, {source})")
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="write nothing; fail if a file on disk differs")
    parser.add_argument("--verbose", action="store_true", help="list every check and the measured deviations")
    args = parser.parse_args()
    files = generate(args.verbose)
    stale = sorted(set(ASSETS.glob("*.mol")) - set(files))
    if args.check:
        differ = [p for p, t in files.items() if not p.exists() or p.read_text() != t] + stale
        if differ:
            sys.exit("out of date: " + ", ".join(str(p.relative_to(ROOT)) for p in differ))
        print(f"{len(files) - 1} molecule files and the reference table are up to date")
        return
    ASSETS.mkdir(parents=True, exist_ok=True)
    REFERENCE.parent.mkdir(parents=True, exist_ok=True)
    for path in stale:
        path.unlink()
    for path, text in files.items():
        path.write_text(text)
    print(f"wrote {len(files) - 1} molecule files and {REFERENCE.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
