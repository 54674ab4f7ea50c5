#!/usr/bin/python3
"""Writes tests/periodic/bodr_elements.tsv, a second source for the element
database's values: the Blue Obelisk data repository's element data, as
Debian's bodr package installs it.

    apt-get install bodr
    /usr/bin/python3 tools/gen_bodr_elements.py [ELEMENTS_XML [OUTPUT_TSV]]
    /usr/bin/python3 tools/gen_bodr_elements.py --check   # fail if the file is out of date

One row per element, the values as the repository gives them, except that
the electron configuration is written the way the details panel writes it
("[Ar] 3d¹⁰ 4s² 4p⁵", subshells in order of shell and letter) and a year or
ionisation energy of 0 (the repository's "not known") is left empty.
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_XML = pathlib.Path("/usr/share/bodr/elements.xml")
DEFAULT_OUT = ROOT / "tests" / "periodic" / "bodr_elements.tsv"
CML = "{http://www.xml-cml.org/schema}"

COLUMNS = ["atomic_number", "symbol", "name", "mass", "electronegativityPauling", "ionization",
           "meltingpoint", "boilingpoint", "discoveryDate", "discoverers", "electronicConfiguration"]
SUPERSCRIPT = str.maketrans("0123456789", "⁰¹²³⁴⁵⁶⁷⁸⁹")
CORES = {"He", "Ne", "Ar", "Kr", "Xe", "Rn"}


def configuration(text):
    """"Ar 3d10 4s2 4p5" -> "[Ar] 3d¹⁰ 4s² 4p⁵"."""
    words = text.split()
    core = [f"[{w}]" for w in words if w in CORES]
    shells = [re.fullmatch(r"(\d)([spdf])(\d+)", w).groups() for w in words if w not in CORES]
    shells.sort(key=lambda s: (int(s[0]), "spdf".index(s[1])))
    return " ".join(core + [n + letter + count.translate(SUPERSCRIPT) for n, letter, count in shells])


def records(xml):
    for atom in ET.parse(xml).getroot().iter(CML + "atom"):
        values = {}
        for item in atom:
            key = item.get("dictRef", "").removeprefix("bo:")
            values[key] = item.get("value") if item.tag == CML + "label" else (item.text or "").strip()
        number = int(values["atomicNumber"])
        if number == 0:  # the repository's dummy atom
            continue
        values["atomic_number"] = str(number)
        for key in ("discoveryDate", "ionization"):
            if values.get(key) in ("0", "0.0"):
                values[key] = ""
        if values.get("electronicConfiguration"):
            values["electronicConfiguration"] = configuration(values["electronicConfiguration"])
        yield number, values


def table(xml):
    lines = ["\t".join(COLUMNS)]
    for _, values in sorted(records(xml)):
        cells = [values.get(c, "") for c in COLUMNS]
        if any("\t" in c or "\n" in c for c in cells):
            sys.exit(f"tab or line break in {cells}")
        lines.append("\t".join(cells))
    return "\n".join(lines) + "\n"


def main(argv):
    check = "--check" in argv
    args = [a for a in argv[1:] if a != "--check"]
    xml = pathlib.Path(args[0]) if args else DEFAULT_XML
    out = pathlib.Path(args[1]) if len(args) > 1 else DEFAULT_OUT
    if not xml.exists():
        print(f"no {xml}: install Debian's bodr package")
        return 77
    text = table(xml)
    if check:
        if out.read_text(encoding="utf-8") != text:
            print(f"{out} is not what {xml} gives: run tools/gen_bodr_elements.py")
            return 1
        return 0
    out.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
