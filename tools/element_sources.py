"""Element values that replace or complete the shared reference table, each
with the source it is taken from. gen_element_table.py applies them; the
tests name the same sources for every cell that differs from the table.

Keys are atomic numbers (not rows). Temperatures in kelvin (CRC Handbook of
Chemistry and Physics, 97th edition, "Melting, boiling, triple, and critical
points of the elements", whose degrees Celsius are converted by + 273.15 and
rounded as the table rounds them).
"""

CIAAW_2021 = "CIAAW 2021 standard atomic weight (conventional value where CIAAW gives an interval)"
NUBASE_2020 = "NUBASE2020: mass number of the longest-lived known isotope"
CIAAW_ISOTOPES = "CIAAW/IUPAC table of isotopic compositions: the isotope of highest abundance"
NUBASE_STABLE = "NUBASE2020: nuclides never observed to decay (180mTa counted; 209Bi, 48Ca, 128Te ... decay)"
CRC = "CRC Handbook of Chemistry and Physics, 97th ed."
MENDELEEV_MAIN = "mendeleev database, main oxidation states (elements_reference_alternates.csv)"

# Standard atomic weights, CIAAW 2021 (Prohaska et al., Pure Appl. Chem. 94, 573
# (2022)), for every element that has one; the others get NUBASE_2020 below.
ATOMIC_WEIGHTS = {
    1: "1.008", 2: "4.002602", 3: "6.94", 4: "9.0121831", 5: "10.81", 6: "12.011",
    7: "14.007", 8: "15.999", 9: "18.998403162", 10: "20.1797", 11: "22.98976928",
    12: "24.305", 13: "26.9815384", 14: "28.085", 15: "30.973761998", 16: "32.06",
    17: "35.45", 18: "39.95", 19: "39.0983", 20: "40.078", 21: "44.955907",
    22: "47.867", 23: "50.9415", 24: "51.9961", 25: "54.938043", 26: "55.845",
    27: "58.933194", 28: "58.6934", 29: "63.546", 30: "65.38", 31: "69.723",
    32: "72.630", 33: "74.921595", 34: "78.971", 35: "79.904", 36: "83.798",
    37: "85.4678", 38: "87.62", 39: "88.905838", 40: "91.222", 41: "92.90637",
    42: "95.95", 44: "101.07", 45: "102.90549", 46: "106.42", 47: "107.8682",
    48: "112.414", 49: "114.818", 50: "118.710", 51: "121.760", 52: "127.60",
    53: "126.90447", 54: "131.293", 55: "132.90545196", 56: "137.327", 57: "138.90547",
    58: "140.116", 59: "140.90766", 60: "144.242", 62: "150.36", 63: "151.964",
    64: "157.249", 65: "158.925354", 66: "162.500", 67: "164.930329", 68: "167.259",
    69: "168.934219", 70: "173.045", 71: "174.9668", 72: "178.486", 73: "180.94788",
    74: "183.84", 75: "186.207", 76: "190.23", 77: "192.217", 78: "195.084",
    79: "196.966570", 80: "200.592", 81: "204.38", 82: "207.2", 83: "208.98040",
    90: "232.0377", 91: "231.03588", 92: "238.02891",
}

# Elements without a standard atomic weight: the mass number of the longest-
# lived isotope, as tables print it in brackets. Technetium: 97Tc (4.21 Myr)
# and 98Tc (4.2 Myr) live equally long within their uncertainties; NUBASE2020
# gives 97Tc the longer half-life.
LONGEST_LIVED = {
    43: 97, 61: 145, 84: 209, 85: 210, 86: 222, 87: 223, 88: 226, 89: 227,
    93: 237, 94: 244, 95: 243, 96: 247, 97: 247, 98: 251, 99: 252, 100: 257,
    101: 258, 102: 259, 103: 266, 104: 267, 105: 268, 106: 269, 107: 270,
    108: 269, 109: 278, 110: 281, 111: 282, 112: 285, 113: 286, 114: 289,
    115: 290, 116: 293, 117: 294, 118: 294,
}

# Mass number of the most abundant isotope of every element with a natural
# isotopic composition (the elements with a standard atomic weight).
MOST_ABUNDANT = {
    1: 1, 2: 4, 3: 7, 4: 9, 5: 11, 6: 12, 7: 14, 8: 16, 9: 19, 10: 20, 11: 23, 12: 24,
    13: 27, 14: 28, 15: 31, 16: 32, 17: 35, 18: 40, 19: 39, 20: 40, 21: 45, 22: 48,
    23: 51, 24: 52, 25: 55, 26: 56, 27: 59, 28: 58, 29: 63, 30: 64, 31: 69, 32: 74,
    33: 75, 34: 80, 35: 79, 36: 84, 37: 85, 38: 88, 39: 89, 40: 90, 41: 93, 42: 98,
    44: 102, 45: 103, 46: 106, 47: 107, 48: 114, 49: 115, 50: 120, 51: 121, 52: 130,
    53: 127, 54: 132, 55: 133, 56: 138, 57: 139, 58: 140, 59: 141, 60: 142, 62: 152,
    63: 153, 64: 158, 65: 159, 66: 164, 67: 165, 68: 166, 69: 169, 70: 174, 71: 175,
    72: 180, 73: 181, 74: 184, 75: 187, 76: 192, 77: 193, 78: 195, 79: 197, 80: 202,
    81: 205, 82: 208, 83: 209, 90: 232, 91: 231, 92: 238,
}

# Stable isotopes (NUBASE_STABLE); every element not listed has none.
STABLE_ISOTOPES = {
    1: 2, 2: 2, 3: 2, 4: 1, 5: 2, 6: 2, 7: 2, 8: 3, 9: 1, 10: 3, 11: 1, 12: 3, 13: 1,
    14: 3, 15: 1, 16: 4, 17: 2, 18: 3, 19: 2, 20: 5, 21: 1, 22: 5, 23: 1, 24: 4, 25: 1,
    26: 4, 27: 1, 28: 5, 29: 2, 30: 5, 31: 2, 32: 4, 33: 1, 34: 5, 35: 2, 36: 5, 37: 1,
    38: 4, 39: 1, 40: 4, 41: 1, 42: 6, 44: 7, 45: 1, 46: 6, 47: 2, 48: 6, 49: 1, 50: 10,
    51: 2, 52: 6, 53: 1, 54: 7, 55: 1, 56: 6, 57: 1, 58: 4, 59: 1, 60: 5, 62: 5, 63: 1,
    64: 6, 65: 1, 66: 7, 67: 1, 68: 6, 69: 1, 70: 7, 71: 1, 72: 5, 73: 2, 74: 4, 75: 1,
    76: 6, 77: 2, 78: 5, 79: 1, 80: 7, 81: 2, 82: 4,
}

# Measured values that replace the reference table's: atomic number ->
# {column: (plain value, source)}.
MEASURED = {
    1: {"B_melting_point_K": ("13.99", CRC)},
    5: {"B_boiling_point_K": ("4273", CRC)},
    14: {"B_melting_point_K": ("1687", CRC)},
    22: {"B_melting_point_K": ("1941", CRC)},
    23: {"B_melting_point_K": ("2183", CRC)},
    24: {"B_melting_point_K": ("2180", CRC)},
    26: {"B_melting_point_K": ("1811", CRC)},
    28: {"B_melting_point_K": ("1728", CRC)},
    36: {"B_electronegativity": ("3.00", "Allred 1961, Pauling scale (krypton difluoride)")},
    38: {"B_melting_point_K": ("1050", CRC)},
    41: {"B_melting_point_K": ("2750", CRC)},
    42: {"B_melting_point_K": ("2896", CRC)},
    43: {"B_melting_point_K": ("2430", CRC)},
    54: {"B_electronegativity": ("2.60", "Allred 1961, Pauling scale (xenon fluorides)")},
    55: {"B_density_g_cm3": ("1.93", CRC)},
    60: {"B_melting_point_K": ("1297", CRC)},
    67: {"B_melting_point_K": ("1734", CRC)},
    68: {"B_melting_point_K": ("1802", CRC)},
    71: {"B_melting_point_K": ("1925", CRC)},
    73: {"B_melting_point_K": ("3290", CRC)},
    74: {"B_melting_point_K": ("3695", CRC)},
    78: {"B_melting_point_K": ("2041.4", CRC)},
    81: {"B_electronegativity": ("1.62", "Pauling scale, thallium(I) (Allred 1961), as CRC tabulates it")},
    91: {"B_melting_point_K": ("1845", CRC)},
    99: {"B_density_g_cm3": ("8.84", "Haire and Baybarz 1979, from the metal's lattice constant")},
    103: {"B_first_ionisation_eV": ("4.96", "Sato et al., Nature 520, 209 (2015), measured")},
}

# Elements with no liquid at 1 atm: they sublime. The melting column gives the
# triple point and its pressure, the boiling column the sublimation point.
SUBLIMING = {
    6: ("4600 K at 10.8 MPa (triple point)", "sublimes at 3915 K", CRC + ", graphite"),
    33: ("1090 K at 3.6 MPa (triple point)", "sublimes at 887 K", CRC + ", grey arsenic"),
}
# Helium does not freeze at 1 atm at any temperature.
NO_SOLID = {2: ("no solid at 1 atm (0.95 K at 2.5 MPa)", CRC)}

# Estimates and predictions: atomic number -> {column: (text, source)}; the
# text carries its "(predicted)".
PREDICTED = {
    85: {"B_density_g_cm3": ("6.35 g/cm³ (predicted)", "Hermann, Hoffmann and Ashcroft, Phys. Rev. Lett. 111, 116404 (2013)"),
         "B_melting_point_K": ("575 K (predicted)", CRC + ", estimate"),
         "B_boiling_point_K": ("610 K (predicted)", CRC + ", estimate")},
    87: {"B_density_g_cm3": ("2.48 g/cm³ (predicted)", "Bonchev and Kamenska, J. Phys. Chem. 85, 1177 (1981), extrapolation"),
         "B_melting_point_K": ("300 K (predicted)", CRC + ", estimate"),
         "B_boiling_point_K": ("950 K (predicted)", CRC + ", estimate")},
    93: {"B_boiling_point_K": ("4273 K (predicted)", CRC + ", estimate")},
    97: {"B_boiling_point_K": ("2900 K (predicted)", "Haire, The Chemistry of the Actinide and Transactinide Elements (2006), estimate")},
    98: {"B_boiling_point_K": ("1743 K (predicted)", "Haire, The Chemistry of the Actinide and Transactinide Elements (2006), estimate")},
    104: {"B_density_g_cm3": ("17 g/cm³ (predicted)", "Gyanchandani and Sikka 2011, first-principles calculation")},
    105: {"B_density_g_cm3": ("21.6 g/cm³ (predicted)", "Gyanchandani and Sikka 2011, first-principles calculation")},
    106: {"B_density_g_cm3": ("23–24 g/cm³ (predicted)", "Gyanchandani and Sikka 2011; Östlin and Vitos 2011")},
    107: {"B_density_g_cm3": ("26–27 g/cm³ (predicted)", "Gyanchandani and Sikka 2011; Östlin and Vitos 2011")},
    108: {"B_density_g_cm3": ("27–29 g/cm³ (predicted)", "Gyanchandani and Sikka 2011; Östlin and Vitos 2011")},
    109: {"B_density_g_cm3": ("27–28 g/cm³ (predicted)", "Gyanchandani and Sikka 2011; Östlin and Vitos 2011")},
}
# Ground-state electron configurations from lawrencium on are calculated, not
# measured (Lr's 7p¹ is supported by its ionisation energy, not observed).
PREDICTED_CONFIGURATIONS_FROM = 103
# Covalent radii from rutherfordium on are Pyykkö's calculated single-bond
# radii, the ranges of nihonium to tennessine extrapolations.
PREDICTED_COVALENT_RADII_FROM = 104

# Oxidation states: rutherfordium to hassium have one state shown in
# experiments with single atoms (RfCl4, DbOCl3, SgO2Cl2, BhO3Cl, HsO4); every
# other state of theirs, and every state from meitnerium on, is predicted.
OBSERVED_SUPERHEAVY_STATE = {104: 4, 105: 5, 106: 6, 107: 7, 108: 8}
PREDICTED_STATES_FROM = 104
SUPERHEAVY_STATES_SOURCE = "Türler and Pershina, Chem. Rev. 113, 1237 (2013)"

# Categories: the reference table's "Metal" is the post-transition metals;
# polonium is one too (a metal that conducts as metals do, simple cubic);
# rutherfordium to oganesson are all transactinides.
CATEGORIES = {"Metal": "Post-transition Metal"}
CATEGORY_OVERRIDES = {84: "Post-transition Metal", **{z: "Transactinide" for z in range(104, 119)}}
CATEGORY_SOURCE = "IUPAC Red Book 2005 (transactinides); post-transition metals as in Greenwood and Earnshaw"
