#include <gtest/gtest.h>

#include <tuple>

#include "content/electron_domains.h"
#include "content/molfile_writer.h"
#include "content/table_position.h"

namespace atomscope {
namespace {

TEST(ElectronDomains, ShapeLinesStateTheMeasuredAndTheIdealAngleAndWhy) {
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"SF2", "S: bent, AX2E2 · 98° (ideal 109.5°: two lone pairs push the bonds together)"},
        {"SF4", "S: see-saw, AX4E · 87.8°, 101.6°, 173.1° (ideal 90°/120°/180°: one lone pair pushes the bonds together)"},
        {"XeF4", "Xe: square planar, AX4E2 · 90°, 180° (ideal 90°/180°)"},
        {"XeF2", "Xe: linear, AX2E3 · 180° (ideal 180°)"},
        {"SO2", "S: bent, AX2E · 119.5° (ideal 120°)"},
        {"XeOF2", "Xe: T-shaped, AX3E2 · 87.5°, 175° (ideal 90°/180°: two lone pairs push the bonds together)"},
        {"XeF6", "Xe: distorted octahedral, AX6E · 86.1°, 99.8°, 170° (ideal 90°/180°: the lone pair pushes between "
                 "three bonds and distorts the octahedron)"},
        {"SF6", "S: octahedral, AX6 · 90°, 180° (ideal 90°/180°)"},
        // Charge-separated formulas count the same electrons as the
        // double-bonded ones.
        {"HNO3", "N: trigonal planar, AX3 · 113.9°, 115.9°, 130.2° (ideal 120°: the multiple bond's larger domain "
                 "pushes the other bonds aside)"},
        {"N2O", "N: linear, AX2 · 180° (ideal 180°)"},
        // The radical's odd electron takes a domain of its own, and a small one.
        {"NO2", "N: bent, AX2E (one E is a single electron) · 134.1° (ideal 120°: a single electron pushes less than "
                "a pair, so the bonds open up)"},
        // Nitrogen, not oxygen, is the centre of HON=NOH.
        {"trans-hyponitrous-acid", "N: bent, AX2E · 109° (ideal 120°: one lone pair pushes the bonds together)"},
        // An aromatic bond gives one and a half bonds' electrons: no open valence on benzene's carbon.
        {"benzene", "C: trigonal planar, AX3 · 120° (ideal 120°)"},
        {"methane", "C: tetrahedral, AX4 · 109.5° (ideal 109.5°)"},
        {"NH3", "N: trigonal pyramidal, AX3E · 106.7° (ideal 109.5°: one lone pair pushes the bonds together)"},
        {"H2O", "O: bent, AX2E2 · 104.5° (ideal 109.5°: two lone pairs push the bonds together)"},
        {"H2S", "S: bent, AX2E2 · 92.1° (ideal 109.5°: two lone pairs push the bonds together)"},
        {"ClF3", "Cl: T-shaped, AX3E2 · 87.5°, 175° (ideal 90°/180°: two lone pairs push the bonds together)"},
        {"BrF5", "Br: square pyramidal, AX5E · 84.8°, 89.5°, 169.6° (ideal 90°/180°: one lone pair pushes the bonds together)"},
        {"CH2O", "C: trigonal planar, AX3 · 116.5°, 121.8° (ideal 120°: the multiple bond's larger domain pushes the "
                 "other bonds aside)"},
        {"BeCl2", "Be: linear, AX2 · 180° (ideal 180°)"},
        {"O3", "O: bent, AX2E · 116.8° (ideal 120°: one lone pair pushes the bonds together)"},
        {"NO", "linear: two atoms, no central atom"},
    };
    for (const auto& c : cases) EXPECT_EQ(moleculeShapeText(embeddedMolecule(c.file)), c.text) << c.file;
}

Molecule ion(const char* centre, int charge, int hydrogens) {
    Molecule m;
    m.atoms.push_back({centre, {}, charge});
    const Vec3 tetrahedron[] = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
    for (int i = 0; i < hydrogens; ++i) {
        m.atoms.push_back({"H", tetrahedron[i]});
        m.bonds.push_back({0, i + 1, 1});
    }
    return m;
}

TEST(ElectronDomains, ChargeShiftsTheLonePairs) {
    EXPECT_EQ(moleculeShapeText(ion("N", 1, 4)), "N: tetrahedral, AX4 · 109.5° (ideal 109.5°)");  // NH4+
    EXPECT_EQ(moleculeShapeText(ion("O", 1, 3)), "O: trigonal pyramidal, AX3E · 109.5° (ideal 109.5°)");  // H3O+
    EXPECT_EQ(moleculeShapeText(ion("N", -1, 2)), "N: bent, AX2E2 · 109.5° (ideal 109.5°)");  // NH2-
    // More charge than the atom has valence electrons for, and a metal
    // centre: nothing to describe, nothing made up.
    EXPECT_FALSE(atomShape(ion("B", 4, 2), 0));
    EXPECT_FALSE(atomShape(ion("Fe", 0, 4), 0));
}

TEST(ElectronDomains, ImplicitHydrogensCountButGiveNoDirections) {
    Molecule water;
    water.hydrogensImplicit = true;
    water.atoms.push_back({"O"});
    const auto shape = atomShape(water, 0);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shapeLine(water, *shape), "bent, AX2E2, ideal 109.5°");
    EXPECT_TRUE(shape->lonePairDirections.empty());
}

// The molecule without its hydrogens, and for each remaining atom how many
// it had.
Molecule withoutHydrogens(const Molecule& m, std::vector<int>& index, std::vector<int>& removed) {
    Molecule out;
    index.assign(m.atoms.size(), -1);
    for (std::size_t i = 0; i < m.atoms.size(); ++i)
        if (m.atoms[i].element != "H") {
            index[i] = static_cast<int>(out.atoms.size());
            out.atoms.push_back(m.atoms[i]);
        }
    removed.assign(out.atoms.size(), 0);
    for (const MoleculeBond& b : m.bonds) {
        const int f = index[static_cast<std::size_t>(b.from)], t = index[static_cast<std::size_t>(b.to)];
        if (f >= 0 && t >= 0) out.bonds.push_back({f, t, b.order});
        else if (f >= 0) ++removed[static_cast<std::size_t>(f)];
        else if (t >= 0) ++removed[static_cast<std::size_t>(t)];
    }
    return out;
}

// One count of electrons for everyone: the viewers (a molecule file with all
// its atoms), the file viewer (the same written out and read back), the
// implicit-hydrogen count (the file without its hydrogens) and the builder
// (every atom listed, the missing hydrogens as open valences) find the same
// bonded atoms and lone pairs on every atom of a table of molecules.
TEST(ElectronDomains, EveryCallerCountsTheSameDomains) {
    std::vector<std::pair<std::string, Molecule>> molecules;
    for (const char* file : {"methane", "ethene", "ethyne", "benzene", "ethanol", "SF4", "XeF4", "XeF6", "HNO3", "N2O",
                             "NO2", "SO2", "H3PO4", "trans-HNO2", "propan-2-ylium", "hydroxide", "bromide"})
        molecules.emplace_back(file, embeddedMolecule(file));
    molecules.emplace_back("NH4+", ion("N", 1, 4));
    molecules.emplace_back("H3O+", ion("O", 1, 3));
    for (const auto& [name, file] : molecules) {
        const Molecule read = parseMolfile(writeMolfile(file), "written.mol");
        std::vector<int> index, removed;
        Molecule implicit = withoutHydrogens(file, index, removed);
        implicit.hydrogensImplicit = true;
        Molecule built = implicit;
        built.hydrogensImplicit = false;
        for (int i = 0; i < static_cast<int>(file.atoms.size()); ++i) {
            const ElectronDomains d = electronDomains(file, i);
            const std::string where = name + " atom " + std::to_string(i + 1);
            EXPECT_EQ(d.implicitHydrogens + d.open, 0) << where;
            const ElectronDomains r = electronDomains(read, i);
            EXPECT_EQ(std::tie(r.neighbours, r.lonePairs, r.unpairedElectron), std::tie(d.neighbours, d.lonePairs, d.unpairedElectron)) << where;
            if (const auto shape = atomShape(file, i)) {
                EXPECT_EQ(std::tie(shape->bonded, shape->lonePairs), std::tie(d.neighbours, d.lonePairs)) << where;
            }
            const int k = index[static_cast<std::size_t>(i)];
            if (k < 0) continue;
            const ElectronDomains h = electronDomains(implicit, k), b = electronDomains(built, k);
            EXPECT_EQ(h.implicitHydrogens, removed[static_cast<std::size_t>(k)]) << where;
            EXPECT_EQ(implicitHydrogens(implicit, k), removed[static_cast<std::size_t>(k)]) << where;
            EXPECT_EQ(b.open, removed[static_cast<std::size_t>(k)]) << where;
            for (const ElectronDomains& other : {h, b})
                EXPECT_EQ(std::tie(other.lonePairs, other.unpairedElectron), std::tie(d.lonePairs, d.unpairedElectron)) << where;
            EXPECT_EQ(h.domains(), d.domains()) << where;
            EXPECT_EQ(b.domains(), d.domains()) << where;
        }
    }
}

TEST(TablePosition, PeriodGroupAndBlock) {
    const struct {
        int z, period, group;
        char block;
    } cases[] = {{1, 1, 1, 's'},  {2, 1, 18, 's'},  {5, 2, 13, 'p'},  {12, 3, 2, 's'}, {18, 3, 18, 'p'},
                 {21, 4, 3, 'd'}, {30, 4, 12, 'd'}, {31, 4, 13, 'p'}, {54, 5, 18, 'p'}, {56, 6, 2, 's'},
                 {57, 6, 0, 'f'}, {71, 6, 0, 'f'},  {72, 6, 4, 'd'},  {86, 6, 18, 'p'}, {89, 7, 0, 'f'},
                 {103, 7, 0, 'f'}, {104, 7, 4, 'd'}, {118, 7, 18, 'p'}};
    for (const auto& c : cases) {
        const TablePosition p = tablePosition(c.z);
        EXPECT_EQ(p.period, c.period) << c.z;
        EXPECT_EQ(p.group, c.group) << c.z;
        EXPECT_EQ(p.block, c.block) << c.z;
    }
    EXPECT_EQ(tablePosition(0).period, 0);
    EXPECT_EQ(tablePosition(119).period, 0);
}

}  // namespace
}  // namespace atomscope
