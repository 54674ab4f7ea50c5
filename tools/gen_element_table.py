#!/usr/bin/python3
"""Writes src/periodic/element_table_data.cpp, the fixed texts of the element
database, from the shared element reference table.

    /usr/bin/python3 tools/gen_element_table.py [REFERENCE_CSV [OUTPUT_CPP]]

The reference table holds plain values, one row per element. This script puts
each value into the form a student reads on the details panel (units,
superscripts, "±", oxidation states in ascending order; tabs around the values
of the second grid, "- pm" and "-" for missing radii, ...), mends the faults the
table is known to have, fills the values it lacks, and sets the cells whose
text the periodic-table screen fixes word for word. The output is the same
for the same input.
"""
import csv
import decimal
import pathlib
import re
import sys

import element_sources as src

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULT_CSV = ROOT.parent / "shared" / "reference" / "elements_reference.csv"
DEFAULT_OUT = ROOT / "src" / "periodic" / "element_table_data.cpp"
ALTERNATES_CSV = "elements_reference_alternates.csv"  # beside the reference table

ELEMENTS = 118

BASIC_COLUMNS = [
    "A_name", "A_atomic_number", "A_mass_number", "A_atomic_weight",
    "A_electron_configuration", "A_oxidation_states", "A_atomic_radius",
    "A_covalent_radius", "A_van_der_waals_radius",
]
OTHER_COLUMNS = [
    "B_name", "B_symbol", "B_phase", "B_category", "B_electronegativity",
    "B_first_ionisation_eV", "B_density_g_cm3", "B_melting_point_K",
    "B_boiling_point_K", "B_number_of_isotopes", "B_discoverer", "B_year",
    "B_specific_heat_J_gK",
]


def rows(*spans):
    """Row numbers from single rows and inclusive (first, last) pairs."""
    out = set()
    for span in spans:
        if isinstance(span, tuple):
            out.update(range(span[0], span[1] + 1))
        else:
            out.add(span)
    return out


# --- Faults of the reference table, mended (row = atomic number - 1) --------
# Each entry replaces the table's plain value; the formats below still apply.
CORRECTIONS = {
    # Discoverers misspelt in the source table.
    ("B_discoverer", 3): "Vauquelin",                # "Vaulquelin"
    ("B_discoverer", 12): "Wöhler",                  # "Wshler"
    ("B_discoverer", 14): "Brand",                   # "BranBrand"
    ("B_discoverer", 36): "Bunsen and Kirchhoff",    # "Kirchoff"
    ("B_discoverer", 54): "Bunsen and Kirchhoff",    # "Kirchoff"
    ("B_discoverer", 22): "del Río",                 # "del Rio"
    ("B_discoverer", 61): "de Boisbaudran",          # "Boisbaudran", as gallium's
    ("B_discoverer", 62): "Demarçay",                # "Demarcay"
    ("B_discoverer", 69): "de Marignac",             # "Marignac", as gadolinium's
    ("B_discoverer", 70): "Urbain/von Welsbach",     # "Urbain/ von Welsbach"
    ("B_discoverer", 83): "Pierre and Marie Curie",  # "Curie", as radium's
    ("B_discoverer", 106): "Armbruster and Münzenberg",  # "Munzenberg"
    ("B_discoverer", 107): "Armbruster and Münzenberg",  # "Munzenberg"
    # Uranium was discovered by Klaproth in 1789 (in pitchblende, as an oxide);
    # the table gives Peligot, who isolated the metal in 1841.
    ("B_discoverer", 91): "Klaproth",
    ("B_year", 91): "1789",
    # Years that the discoverer named beside them contradicts: Nilson found
    # scandium in 1879, Ekeberg tantalum in 1802 (1801 is niobium's year), the
    # Darmstadt team hassium in 1984, the Dubna team moscovium in 2003 (2010 is
    # tennessine's year).
    ("B_year", 20): "1879",
    ("B_year", 72): "1802",
    ("B_year", 107): "1984",
    ("B_year", 114): "2003",
    # Melting and boiling points that the mendeleev database and the Blue
    # Obelisk data repository both contradict; their value is taken, as the
    # reference table's README gives it.
    ("B_melting_point_K", 4): "2349",       # boron, table 2573.15
    ("B_melting_point_K", 7): "54.36",      # oxygen, table 50.5
    ("B_melting_point_K", 60): "1315",      # promethium, table 1204.15
    ("B_melting_point_K", 94): "1449",      # americium, table 1267.15
    ("B_melting_point_K", 95): "1618",      # curium, table 1340.15
    ("B_melting_point_K", 97): "1173",      # californium, table 1925.15
    ("B_boiling_point_K", 67): "3141",      # erbium, table 3503
    # Values the table took from a worse source, as the CRC Handbook and the
    # Blue Obelisk data repository give them (within a few kelvin).
    ("B_melting_point_K", 43): "2607",      # ruthenium, table 2523.15
    ("B_boiling_point_K", 42): "4538",      # technetium, table 5150
    # The covalent radius of flerovium to tennessine is shown as a range, as
    # nihonium's is; the table has Pyykko's single-bond radius. The ranges are
    # the extrapolated radii of the English encyclopaedia's element infoboxes,
    # the source of nihonium's 172-180 pm.
    ("A_covalent_radius", 113): "171-177 pm",
    ("A_covalent_radius", 114): "156-158 pm",
    ("A_covalent_radius", 115): "162-166 pm",
    ("A_covalent_radius", 116): "156-157 pm",
}

# --- Values the reference table lacks where the screen shows one ------------
GAP_FILLS = {
    # Helium, neon, argon: no compound is known, so their one state is that of
    # the free element, 0 (a state this column lists for many elements, as in
    # beryllium's "0, 1, 2").
    ("A_oxidation_states", 1): "0",
    ("A_oxidation_states", 9): "0",
    ("A_oxidation_states", 17): "0",
    # Predicted states, from the English encyclopaedia's element infoboxes.
    ("A_oxidation_states", 113): "0, 1, 2, 4, 6",   # flerovium
    ("A_oxidation_states", 114): "1, 3",            # moscovium
    # CRC Handbook van der Waals radii, column vdw_crc_mendeleev_pm of
    # elements_reference_alternates.csv (neither Bondi nor Alvarez has them).
    ("A_van_der_waals_radius", 83): "197 pm",       # polonium
    ("A_van_der_waals_radius", 84): "202 pm",       # astatine
    ("A_van_der_waals_radius", 86): "348 pm",       # francium
    ("A_van_der_waals_radius", 87): "283 pm",       # radium
}

# --- Values the screen fixes, in plain form (formatted like the rest) -------
BASIC_VALUES = {
    (5, 5): "4, 3, 2, 1, 0, -1, -2, -3, -4",
    (24, 5): "-2, -1, 1, 2, 3, 4, 5, 6, 7",
    (112, 5): "5, 3, 2, 1, -1",
    (112, 7): "172-180 pm",
    (117, 5): "6, 4, 2, 1, 0, -1",
}
# --- Cells whose text is given here word for word ---------------------------
BASIC_TEXTS = {
    # Carbon's covalent radius by hybridisation (single, double, triple bond).
    (5, 7): "sp³ 77 pm, sp² 73 pm, sp 69 pm",
    # The basic grid names aluminium, caesium and tungsten the IUPAC way; the
    # second grid keeps the reference table's "Aluminum", "Cesium", "Wolfram".
    (12, 0): "Aluminium",
    (54, 0): "Caesium",
    (73, 0): "Tungsten",
}
OTHER_TEXTS = {
    (110, 0): "Roentgenium ",
    (109, 1): "Ds ",
    # Technetium's discoverer is shown as one surname: the first-named of
    # Perrier and Segrè, who made the element in 1937.
    (42, 10): "Perrier",
}

# --- Missing values and where the tabs go -----------------------------------
# Basic grid: column -> {row: text of the missing value}.
BASIC_EMPTY = {
    6: {**{r: "- pm" for r in (56, 57)}, **{r: "-" for r in rows((86, 117))}},
    7: {r: "-" for r in rows((96, 102))},
    8: {**{r: "- pm" for r in rows((21, 26), (38, 44), (56, 76))},
        **{r: "-" for r in rows((88, 117)) - {91}}},
}
# Other grid: column -> rows whose value is missing ("\t\t").
# Krypton's and xenon's electronegativities, lawrencium's measured ionisation
# energy and the categories of nihonium, moscovium and tennessine are known
# (element_sources.py); every element has a count of stable isotopes.
OTHER_EMPTY = {
    4: rows(1, 9, 17, 85, (102, 117)),
    5: rows((103, 117)),
    6: rows((99, 102), (109, 117)),
    7: rows(1, (99, 117)),
    8: rows((98, 117)),
    10: rows((109, 112), (114, 117)),
    12: rows(42, 60, 83, 84, 86, 87, 90, (92, 117)),
}
OTHER_WRAPPED = rows((2, 9), 12)       # columns holding tab, value, tab
NAME_TAB_ROWS = rows(1, (5, 101))      # other grid column 0: name and a tab
DISCOVERER_TABS = {**{r: ("\t", "\t") for r in (30, 31, 33, 94)},
                   36: ("", "\t"), 102: ("\t", "")}
DISCOVERER_SINGLE_TAB = 113            # column 10 holds just "\t"
YEAR_TABS = {**{r: ("\t", "\t") for r in (3, 42, 106, 107, 108)},
             75: ("\t", "")}
UNDATED_YEAR = {**{r: "\t" for r in (5, 15, 28, 29, 49, 78, 79, 81)},
                **{r: "" for r in (25, 46, 50)}}


# Tc, Pm and neptunium to einsteinium have been made in weighable amounts:
# all are metals, solid at room temperature. Of the heavier synthetic elements
# only single atoms are known.
SYNTHETIC_SOLIDS = rows(42, 60, (92, 98))
PHASE_WORDS = {"solid": "solid", "gas": "gas", "liq": "liquid"}

SUPERSCRIPT = str.maketrans("0123456789", "⁰¹²³⁴⁵⁶⁷⁸⁹")


def plain(record, row, column):
    z = row + 1
    if column in src.MEASURED.get(z, {}):
        return src.MEASURED[z][column][0]
    if column == "B_category":
        category = src.CATEGORY_OVERRIDES.get(z, record[column])
        return src.CATEGORIES.get(category, category)
    return CORRECTIONS.get((column, row), GAP_FILLS.get((column, row), record[column]))


def sourced_other(row, column):
    """The whole text (without tabs) of an other-grid cell that a note or a
    prediction of element_sources.py gives, if any."""
    z = row + 1
    if column in src.PREDICTED.get(z, {}):
        return src.PREDICTED[z][column][0]
    if z in src.SUBLIMING and column in ("B_melting_point_K", "B_boiling_point_K"):
        return src.SUBLIMING[z][0 if column == "B_melting_point_K" else 1]
    if z in src.NO_SOLID and column == "B_melting_point_K":
        return src.NO_SOLID[z][0]
    if column == "B_number_of_isotopes":
        return str(src.STABLE_ISOTOPES.get(z, 0))
    return None


MINUS = "\u2212"


def signed(state):
    return f"+{state}" if state > 0 else f"{MINUS}{-state}" if state < 0 else "0"


def oxidation_states(value, row, common):
    """All states in ascending order with their signs, the common ones first:
    "common +2, +4, +7; also \u22123, ..., +6". Predicted states say so."""
    z = row + 1
    states = sorted(int(v) for v in value.split(","))
    listed = lambda xs: ", ".join(signed(x) for x in xs)
    if z >= src.PREDICTED_STATES_FROM:
        known = src.OBSERVED_SUPERHEAVY_STATE.get(z)
        others = [x for x in states if x != known]
        if known is None:
            return listed(others) + " (predicted)"
        return f"{signed(known)}; {listed(others)} (predicted)" if others else signed(known)
    common = sorted(c for c in common if c in states)
    others = [x for x in states if x not in common]
    if not common:
        return listed(states)
    if not others:
        return "common " + listed(common)
    return f"common {listed(common)}; also {listed(others)}"


def atomic_weight(row):
    z = row + 1
    if z in src.ATOMIC_WEIGHTS:
        return src.ATOMIC_WEIGHTS[z]
    return f"[{src.LONGEST_LIVED[z]}] (longest-lived isotope)"


def electron_configuration(value):
    """"[He]2s(2)2p(2)" -> "[He] 2s² 2p²"."""
    core, _, rest = value.rpartition("]")
    shells = re.findall(r"(\d[spdf])\((\d+)\)", rest)
    if "".join(f"{s}({n})" for s, n in shells) != rest:
        sys.exit(f"unreadable electron configuration {value!r}")
    return " ".join(([core + "]"] if core else []) + [s + n.translate(SUPERSCRIPT) for s, n in shells])


def covalent_radius(value):
    """"31+-5 pm" -> "31 ± 5 pm"; the high- and low-spin radii of Mn, Fe, Co;
    "172-180 pm" -> "172–180 pm"."""
    spins = re.fullmatch(r"High spin:(\S+) pm Low spin:(\S+) pm", value)
    if spins:
        return f"high spin {covalent_radius(spins[1] + ' pm')}, low spin {covalent_radius(spins[2] + ' pm')}"
    return re.sub(r"^(\d+)-(\d+) pm$", "\\1–\\2 pm", value.replace("+-", " ± "))


def significant(value, digits):
    """A decimal written with `digits` significant digits and no exponent."""
    d = decimal.Decimal(value)
    return format(d.quantize(decimal.Decimal(1).scaleb(d.adjusted() - digits + 1)), "f")


def density(value, phase, row):
    """The table's g/cm³ in three significant digits; gases (at 0 °C and
    1 atm) in g/L, the unit their densities are quoted in. Of an element never
    made in bulk (its phase unknown) the density is a prediction."""
    if phase == "gas":
        return significant(decimal.Decimal(value) * 1000, 3) + " g/L"
    predicted = phase == "artificial" and row not in SYNTHETIC_SOLIDS
    return significant(value, 3) + " g/cm³" + (" (predicted)" if predicted else "")


def phase(value, row):
    if value == "artificial":
        return ("solid" if row in SYNTHETIC_SOLIDS else "unknown") + " (synthetic)"
    return PHASE_WORDS[value]


def basic_text(record, row, col, common):
    z = row + 1
    if col == 2:
        return str(src.MOST_ABUNDANT[z]) if z in src.MOST_ABUNDANT else "-"
    if col == 3:
        return atomic_weight(row)
    if (row, col) in BASIC_TEXTS:
        return BASIC_TEXTS[(row, col)]
    if row in BASIC_EMPTY.get(col, {}):
        return BASIC_EMPTY[col][row]
    value = BASIC_VALUES.get((row, col)) or required(plain(record, row, BASIC_COLUMNS[col]), "basic", row, col)
    if col == 4:
        config = electron_configuration(value)
        return config + (" (predicted)" if z >= src.PREDICTED_CONFIGURATIONS_FROM else "")
    if col == 5:
        return oxidation_states(value, row, common)
    if col == 7:
        return covalent_radius(value) + (" (predicted)" if z >= src.PREDICTED_COVALENT_RADII_FROM else "")
    return value


# Units of the second grid's numeric columns.
OTHER_UNITS = {5: " eV", 7: " K", 8: " K", 12: " J/(g·K)"}


def other_text(record, row, col):
    if (row, col) in OTHER_TEXTS:
        return OTHER_TEXTS[(row, col)]
    noted = sourced_other(row, OTHER_COLUMNS[col])
    if noted is not None:
        return "\t" + noted + "\t"
    if col in OTHER_EMPTY and row in OTHER_EMPTY[col]:
        return "\t\t"
    if col == 10 and row == DISCOVERER_SINGLE_TAB:
        return "\t"
    if col == 11 and row in UNDATED_YEAR:
        return UNDATED_YEAR[row]
    value = required(plain(record, row, OTHER_COLUMNS[col]), "other", row, col)
    if col == 2:
        value = phase(value, row)
    elif col == 6:
        value = density(value, record["B_phase"], row)
    else:
        value += OTHER_UNITS.get(col, "")
    if col in OTHER_WRAPPED:
        return "\t" + value + "\t"
    if col == 0:
        return value + ("\t" if row in NAME_TAB_ROWS else "")
    if col == 10:
        before, after = DISCOVERER_TABS.get(row, ("", ""))
        return before + value + after
    if col == 11:
        before, after = YEAR_TABS.get(row, ("", ""))
        return before + value + after
    return value


def required(value, grid, row, col):
    if not value:
        sys.exit(f"no value for {grid} grid row {row} column {col}")
    return value


def cpp_literal(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    if any(ord(ch) < 32 for ch in escaped):
        sys.exit(f"control character in {text!r}")
    return '"' + escaped + '"'


def table(name, width, grid_rows):
    lines = [f"const char* const {name}[kElementCount][{width}] = {{"]
    for cells in grid_rows:
        lines.append("    {" + ", ".join(cpp_literal(c) for c in cells) + "},")
    lines.append("};")
    return lines


def main(argv):
    source = pathlib.Path(argv[1]) if len(argv) > 1 else DEFAULT_CSV
    out = pathlib.Path(argv[2]) if len(argv) > 2 else DEFAULT_OUT
    with open(source, newline="", encoding="utf-8") as f:
        records = list(csv.DictReader(f))
    if len(records) != ELEMENTS:
        sys.exit(f"{source}: {len(records)} rows, expected {ELEMENTS}")
    for row, record in enumerate(records):
        if record["A_atomic_number"] != str(row + 1):
            sys.exit(f"{source}: row {row} is element {record['A_atomic_number']}")

    with open(source.parent / ALTERNATES_CSV, newline="", encoding="utf-8") as f:
        common = [[int(v) for v in a["ox_states_mendeleev_main_only"].split(",") if v.strip()]
                  for a in csv.DictReader(f)]
    basic = [[basic_text(rec, r, c, common[r]) for c in range(len(BASIC_COLUMNS))]
             for r, rec in enumerate(records)]
    other = [[other_text(rec, r, c) for c in range(len(OTHER_COLUMNS))]
             for r, rec in enumerate(records)]

    lines = [
        "// Generated by tools/gen_element_table.py from elements_reference.csv:",
        "// change the generator and run it again rather than editing this file.",
        '#include "periodic/element_table_data.h"',
        "",
        "namespace atomscope {",
        "",
        *table("kElementsBasicTexts", "kElementsBasicColumns", basic),
        "",
        *table("kElementsOtherTexts", "kElementsOtherColumns", other),
        "",
        "}  // namespace atomscope",
        "",
    ]
    out.write_text("\n".join(lines), encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv)
