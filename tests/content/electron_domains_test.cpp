#include <gtest/gtest.h>

#include "content/table_position.h"
#include "content/electron_domains.h"

namespace atomscope {
namespace {

TEST(ElectronDomains, ShapeTextsOfTheCatalogueMolecules) {
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"SF4", "S: see-saw, AX4E, 90°/120°"},
        {"XeF4", "Xe: square planar, AX4E2, 90°"},
        {"XeF2", "Xe: linear, AX2E3, 180°"},
        {"SF2", "S: bent, AX2E2, 109.5°"},
        {"SO2", "S: bent, AX2E, 120°"},
        {"XeOF2", "Xe: T-shaped, AX3E2, 90°"},
        {"XeOF4", "Xe: square pyramidal, AX5E, 90°"},
        {"XeO3F2", "Xe: trigonal bipyramidal, AX5, 90°/120°"},
        {"XeF6", "Xe: distorted octahedral, AX6E"},
        {"SF6", "S: octahedral, AX6, 90°"},
        // Charge-separated formulas count the same electrons as the
        // double-bonded ones.
        {"HNO3", "N: trigonal planar, AX3, 120°"},
        {"N2O", "N: linear, AX2, 180°"},
        {"H3PO4", "P: tetrahedral, AX4, 109.5°"},
        // The radical's odd electron takes a domain of its own.
        {"NO2", "N: bent, AX2E, 120° (one E is a single electron)"},
        // Nitrogen, not oxygen, is the centre of HON=NOH.
        {"trans-hyponitrous-acid", "N: bent, AX2E, 120°"},
        {"benzene", "C: trigonal planar, AX3, 120°"},
        {"butane", "C: tetrahedral, AX4, 109.5°"},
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
    EXPECT_EQ(moleculeShapeText(ion("N", 1, 4)), "N: tetrahedral, AX4, 109.5°");         // NH4+
    EXPECT_EQ(moleculeShapeText(ion("O", 1, 3)), "O: trigonal pyramidal, AX3E, 109.5°");  // H3O+
    EXPECT_EQ(moleculeShapeText(ion("N", -1, 2)), "N: bent, AX2E2, 109.5°");              // NH2-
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
    EXPECT_EQ(shapeDescription(*shape), "bent, AX2E2, 109.5°");
    EXPECT_TRUE(shape->lonePairDirections.empty());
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
