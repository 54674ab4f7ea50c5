#include "content/crystal_structures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace atomscope {
namespace {

// What every course states about each lattice, computed here from its atoms.
struct Expected {
    const char* key;
    std::vector<int> coordination;  // per species
    std::vector<std::string> sums;  // per species
    double units;                   // atoms or formula units per cell
    double packing;                 // negative: not stated
};

const Expected kExpected[] = {
    {"simple cubic", {6}, {"8 \xC3\x97 \xE2\x85\x9B = 1"}, 1, 0.5236},
    {"bcc", {8}, {"8 \xC3\x97 \xE2\x85\x9B + 1 \xC3\x97 1 = 2"}, 2, 0.6802},
    {"rock salt", {6, 6}, {"12 \xC3\x97 \xC2\xBC + 1 \xC3\x97 1 = 4", "8 \xC3\x97 \xE2\x85\x9B + 6 \xC3\x97 \xC2\xBD = 4"}, 4, -1},
    {"caesium chloride", {8, 8}, {"1 \xC3\x97 1 = 1", "8 \xC3\x97 \xE2\x85\x9B = 1"}, 1, -1},
    {"zinc blende", {4, 4}, {"4 \xC3\x97 1 = 4", "8 \xC3\x97 \xE2\x85\x9B + 6 \xC3\x97 \xC2\xBD = 4"}, 4, -1},
    {"fluorite", {8, 4}, {"8 \xC3\x97 \xE2\x85\x9B + 6 \xC3\x97 \xC2\xBD = 4", "8 \xC3\x97 1 = 8"}, 4, -1},
    {"diamond", {4}, {"8 \xC3\x97 \xE2\x85\x9B + 6 \xC3\x97 \xC2\xBD + 4 \xC3\x97 1 = 8"}, 8, 0.3401},
    {"graphite", {3}, {"4 \xC3\x97 \xE2\x85\x99 + 4 \xC3\x97 \xE2\x85\x93 + 2 \xC3\x97 1 = 4"}, 4, -1},
};

TEST(CrystalStructures, FactsFollowFromTheAtoms) {
    ASSERT_EQ(crystalStructures().size(), std::size(kExpected));
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.key);
        const CrystalStructure& s = crystalStructure(e.key);
        ASSERT_EQ(s.species.size(), e.coordination.size());
        const auto counts = cellCounts(s);
        for (int k = 0; k < static_cast<int>(s.species.size()); ++k) {
            EXPECT_EQ(coordination(s, k).number, e.coordination[static_cast<std::size_t>(k)]) << s.species[k].symbol;
            EXPECT_EQ(counts[static_cast<std::size_t>(k)].sum, e.sums[static_cast<std::size_t>(k)]);
        }
        EXPECT_DOUBLE_EQ(unitsPerCell(s), e.units);
        if (e.packing < 0) EXPECT_LT(packingFraction(s), 0);
        else EXPECT_NEAR(packingFraction(s), e.packing, 5e-4);
    }
}

// Shares must add up to the whole atoms of the basis, and the cut faces of
// each drawn atom are exactly those it sits on.
TEST(CrystalStructures, CutAtomsAddUpToTheBasis) {
    for (const CrystalStructure& s : crystalStructures()) {
        SCOPED_TRACE(s.key);
        double total = 0;
        for (const CellAtom& a : cellAtoms(s)) {
            total += a.share;
            int faces = 0;
            for (int axis = 0; axis < 3; ++axis) faces += std::abs(a.fraction[axis]) < 1e-6 || std::abs(a.fraction[axis] - 1) < 1e-6;
            EXPECT_EQ(static_cast<int>(a.keep.size()), faces);
            // A point just inside along every kept normal lies in the cell.
            glm::dvec3 inward(0.0);
            for (const glm::dvec3& n : a.keep) inward += n;
            for (const glm::dvec3& n : a.keep) EXPECT_GT(glm::dot(inward, n), 0.0);
        }
        EXPECT_NEAR(total, static_cast<double>(s.basis.size()), 1e-9);
    }
}

// Nearest distances as measured (Å): the radii shown agree with the cells.
TEST(CrystalStructures, NearestDistancesMatchMeasuredBonds) {
    const struct {
        const char* key;
        double distance;
    } kBonds[] = {{"bcc", 2.482}, {"rock salt", 2.820}, {"caesium chloride", 3.571}, {"zinc blende", 2.342},
                  {"diamond", 1.544}, {"graphite", 1.423}};
    for (const auto& b : kBonds) EXPECT_NEAR(coordination(crystalStructure(b.key), 0).distance, b.distance, 0.002) << b.key;
}

TEST(CrystalStructures, ElementsLeadToTheirCommonSolid) {
    const struct {
        int z;
        const char* key;
    } kLinks[] = {{26, "bcc"}, {11, "bcc"}, {74, "bcc"}, {3, "bcc"}, {24, "bcc"}, {84, "simple cubic"}, {6, "diamond"},
                  {29, nullptr}, {12, nullptr}, {2, nullptr}};
    for (const auto& l : kLinks) {
        const CrystalStructure* s = elementCrystal(l.z);
        if (!l.key) {
            EXPECT_EQ(s, nullptr) << l.z;
        } else {
            ASSERT_NE(s, nullptr) << l.z;
            EXPECT_STREQ(s->key, l.key);
        }
    }
    EXPECT_THROW(crystalStructure("wurtzite"), std::out_of_range);
}

}  // namespace
}  // namespace atomscope
