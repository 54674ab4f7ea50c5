// Valences, VSEPR shapes and the placement built on them, checked against
// what a chemistry teacher draws on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/electron_domains.h"
#include "content/molecule.h"
#include "content/valence.h"
#include "content/vsepr.h"

namespace atomscope {
namespace {

TEST(Valence, UsualValencesFollowTheOctetItsExpansionAndCharge) {
    const struct {
        const char* element;
        int charge;
        std::vector<int> valences;
    } cases[] = {
        {"H", 0, {1}},       {"C", 0, {4}},          {"N", 0, {3}},       {"N", 1, {4}},  {"O", -1, {1}},
        {"O", 1, {3}},       {"B", 0, {3}},          {"S", 0, {2, 4, 6}}, {"P", 0, {3, 5}},
        {"Cl", 0, {1, 3, 5, 7}}, {"Xe", 0, {0, 2, 4, 6, 8}}, {"F", 0, {1}},   {"Fe", 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(usualValences(c.element, c.charge), c.valences) << c.element << " charge " << c.charge;
}

// A central atom with `ligands` single-bonded atoms of `ligand`, each added
// where VSEPR puts it.
Molecule star(const char* centre, const char* ligand, int ligands) {
    Molecule m;
    m.atoms.push_back({centre, Vec3(0.0f), 0, false, 0});
    for (int i = 0; i < ligands; ++i) addBondedAtom(m, 0, ligand);
    return m;
}

TEST(Vsepr, ShapesNamesAndAnglesOfCentralAtomsAsBuilt) {
    const struct {
        const char* centre;
        const char* ligand;
        int count;
        int lonePairs;
        const char* shape;
        const char* axe;
        std::vector<float> angles;
    } cases[] = {
        {"C", "H", 4, 0, "tetrahedral", "AX4", {109.5f}},
        // Lone pairs take more room than bonds and squeeze them.
        {"N", "H", 3, 1, "trigonal pyramidal", "AX3E", {107.0f}},
        {"O", "H", 2, 2, "bent", "AX2E2", {104.5f}},
        {"S", "H", 2, 2, "bent", "AX2E2", {92.0f}},
        {"B", "F", 3, 0, "trigonal planar", "AX3", {120.0f}},
        {"P", "Cl", 5, 0, "trigonal bipyramidal", "AX5", {90.0f, 120.0f, 180.0f}},
        {"S", "F", 4, 1, "see-saw", "AX4E", {87.8f, 102.0f, 173.0f}},
        {"Cl", "F", 3, 2, "T-shaped", "AX3E2", {87.5f, 175.0f}},
        {"Xe", "F", 2, 3, "linear", "AX2E3", {180.0f}},
        {"S", "F", 6, 0, "octahedral", "AX6", {90.0f, 180.0f}},
        {"Br", "F", 5, 1, "square pyramidal", "AX5E", {85.0f, 89.6f, 170.0f}},
        {"Xe", "F", 4, 2, "square planar", "AX4E2", {90.0f, 180.0f}},
        {"I", "F", 7, 0, "pentagonal bipyramidal", "AX7", {72.0f, 90.0f, 144.0f, 180.0f}},
    };
    for (const auto& c : cases) {
        const Molecule m = star(c.centre, c.ligand, c.count);
        const ElectronDomains v = electronDomains(m, 0);
        EXPECT_EQ(v.lonePairs, c.lonePairs) << c.centre << c.ligand << c.count;
        EXPECT_EQ(v.open, 0) << c.centre << c.ligand << c.count;
        EXPECT_EQ(shapeName(v.neighbours, v.lonePairs), c.shape);
        EXPECT_EQ(axeNotation(v.neighbours, v.lonePairs), c.axe);
        EXPECT_EQ(bondAngles(m, 0), c.angles) << c.centre << c.ligand << c.count;
        for (int i = 1; i <= c.count; ++i)
            EXPECT_NEAR(glm::length(m.atoms[static_cast<std::size_t>(i)].position), bondLength(c.centre, c.ligand, 1), 1e-4f);
    }
}

TEST(Vsepr, BondLengthsComeFromCovalentRadiiShortenedByOrder) {
    EXPECT_NEAR(bondLength("C", "C", 1), 1.52f, 0.02f);
    EXPECT_NEAR(bondLength("C", "C", 2), 1.33f, 0.02f);
    EXPECT_NEAR(bondLength("C", "C", 3), 1.19f, 0.02f);
    EXPECT_NEAR(bondLength("C", "H", 1), 1.07f, 0.03f);
}

TEST(Vsepr, OpenValencesPointWhereTheNextBondsGo) {
    Molecule m = star("C", "H", 2);
    const std::vector<Vec3> open = openDirections(m, 0);
    ASSERT_EQ(open.size(), 2u);
    // Together with the two bonds, a tetrahedron.
    std::vector<Vec3> all = open;
    all.push_back(glm::normalize(m.atoms[1].position));
    all.push_back(glm::normalize(m.atoms[2].position));
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NEAR(glm::degrees(std::acos(glm::dot(all[i], all[j]))), 109.47f, 0.1f);
}

TEST(Vsepr, TidyLaysADistortedChainOnIdealAnglesAndLengths) {
    // Propene from a file, then bent out of shape.
    Molecule m = embeddedMolecule("propene");
    for (std::size_t i = 0; i < m.atoms.size(); ++i)
        m.atoms[i].position += Vec3(0.1f * std::sin(float(i)), 0.12f * std::cos(float(i * 3)), 0.08f * float(i % 3));
    tidyMolecule(m);
    for (int a = 0; a < static_cast<int>(m.atoms.size()); ++a) {
        const ElectronDomains v = electronDomains(m, a);
        if (v.neighbours < 2) continue;
        const float ideal = v.neighbours + v.lonePairs == 3 ? 120.0f : 109.5f;
        EXPECT_EQ(bondAngles(m, a), std::vector<float>{ideal}) << m.atoms[static_cast<std::size_t>(a)].element << a + 1;
    }
    for (const MoleculeBond& b : m.bonds)
        EXPECT_NEAR(glm::distance(m.atoms[static_cast<std::size_t>(b.from)].position, m.atoms[static_cast<std::size_t>(b.to)].position),
                    bondLength(m.atoms[static_cast<std::size_t>(b.from)].element, m.atoms[static_cast<std::size_t>(b.to)].element, b.order),
                    1e-3f);
}

}  // namespace
}  // namespace atomscope
