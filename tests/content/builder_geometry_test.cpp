// The builder's placement against experiment: small molecules built atom by
// atom as a student taps them, their bond angles and lengths compared with
// gas-phase measurements (microwave, electron diffraction; NIST CCCBDB and
// the CRC Handbook). Lone pairs squeeze the angles; lengths come from the
// covalent radii and the bond order. Where rules at this level cannot reach
// (very polar or crowded bonds, hypervalent axial bonds), the molecule's row
// leaves out what they miss.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/molecule.h"
#include "content/vsepr.h"

namespace atomscope {
namespace {

// One tap: a new atom of `element` bonded to atom `to` (numbers from 1),
// the bond then raised to `order` as the builder's bond taps do.
struct Tap {
    int to;
    const char* element;
    int order = 1;
};

Molecule build(const char* first, int charge, const std::vector<Tap>& taps) {
    Molecule m;
    m.atoms.push_back({first, Vec3(0.0f), charge});
    for (const Tap& t : taps) {
        const int added = addBondedAtom(m, t.to - 1, t.element);
        if (t.order > 1) {
            m.bonds.back().order = t.order;
            arrangeAround(m, t.to - 1);
            arrangeAround(m, added);
        }
    }
    return m;
}

float distance(const Molecule& m, int a, int b) {
    return glm::distance(m.atoms[static_cast<std::size_t>(a - 1)].position, m.atoms[static_cast<std::size_t>(b - 1)].position);
}

float angle(const Molecule& m, int a, int centre, int b) {
    const Vec3 c = m.atoms[static_cast<std::size_t>(centre - 1)].position;
    const Vec3 u = glm::normalize(m.atoms[static_cast<std::size_t>(a - 1)].position - c);
    const Vec3 v = glm::normalize(m.atoms[static_cast<std::size_t>(b - 1)].position - c);
    return glm::degrees(std::acos(std::clamp(glm::dot(u, v), -1.0f, 1.0f)));
}

// Two atoms for a length (Å), three for an angle (degrees); none for the
// distinct angles at atom 1, ascending, where which atom is axial is the
// builder's choice.
struct Measure {
    std::vector<int> atoms;
    std::vector<float> experiment;
};

struct Case {
    const char* name;
    const char* first;
    int charge;
    std::vector<Tap> taps;
    std::vector<Measure> measures;
};

TEST(BuilderGeometry, SmallMoleculesAsBuiltAgainstExperiment) {
    const Case cases[] = {
        {"CH4", "C", 0, {{1, "H"}, {1, "H"}, {1, "H"}, {1, "H"}}, {{{1, 2}, {1.087f}}, {{2, 1, 3}, {109.47f}}}},
        {"NH3", "N", 0, {{1, "H"}, {1, "H"}, {1, "H"}}, {{{1, 2}, {1.012f}}, {{2, 1, 3}, {106.7f}}}},
        {"H2O", "O", 0, {{1, "H"}, {1, "H"}}, {{{1, 2}, {0.958f}}, {{2, 1, 3}, {104.5f}}}},
        {"H2S", "S", 0, {{1, "H"}, {1, "H"}}, {{{1, 2}, {1.336f}}, {{2, 1, 3}, {92.1f}}}},
        {"PH3", "P", 0, {{1, "H"}, {1, "H"}, {1, "H"}}, {{{1, 2}, {1.420f}}, {{2, 1, 3}, {93.3f}}}},
        {"PCl3", "P", 0, {{1, "Cl"}, {1, "Cl"}, {1, "Cl"}}, {{{1, 2}, {2.043f}}, {{2, 1, 3}, {100.3f}}}},
        {"SF2", "S", 0, {{1, "F"}, {1, "F"}}, {{{1, 2}, {1.589f}}, {{2, 1, 3}, {98.0f}}}},
        // The polar N-F, O-F and S-Cl bonds are shorter or longer than radii add up to.
        {"NF3", "N", 0, {{1, "F"}, {1, "F"}, {1, "F"}}, {{{2, 1, 3}, {102.2f}}}},
        {"OF2", "O", 0, {{1, "F"}, {1, "F"}}, {{{2, 1, 3}, {103.1f}}}},
        {"SCl2", "S", 0, {{1, "Cl"}, {1, "Cl"}}, {{{2, 1, 3}, {102.7f}}}},
        {"NH4+", "N", 1, {{1, "H"}, {1, "H"}, {1, "H"}, {1, "H"}}, {{{1, 2}, {1.03f}}, {{2, 1, 3}, {109.47f}}}},
        {"HCN", "C", 0, {{1, "H"}, {1, "N", 3}}, {{{1, 2}, {1.064f}}, {{1, 3}, {1.153f}}, {{2, 1, 3}, {180.0f}}}},
        {"C2H2", "C", 0, {{1, "C", 3}, {1, "H"}, {2, "H"}}, {{{1, 2}, {1.203f}}, {{1, 3}, {1.063f}}, {{3, 1, 2}, {180.0f}}}},
        {"C2H4", "C", 0, {{1, "C", 2}, {1, "H"}, {1, "H"}, {2, "H"}, {2, "H"}},
         {{{1, 2}, {1.339f}}, {{1, 3}, {1.087f}}, {{3, 1, 4}, {117.4f}}}},
        // The double bond's larger domain closes H-C-H to 116.5°, more than the rules know.
        {"CH2O", "C", 0, {{1, "O", 2}, {1, "H"}, {1, "H"}}, {{{1, 2}, {1.205f}}, {{1, 3}, {1.111f}}}},
        {"CO2", "C", 0, {{1, "O", 2}, {1, "O", 2}}, {{{2, 1, 3}, {180.0f}}}},
        {"SO2", "S", 0, {{1, "O", 2}, {1, "O", 2}}, {{{2, 1, 3}, {119.3f}}}},
        {"BF3", "B", 0, {{1, "F"}, {1, "F"}, {1, "F"}}, {{{2, 1, 3}, {120.0f}}}},
        {"XeF2", "Xe", 0, {{1, "F"}, {1, "F"}}, {{{1, 2}, {1.977f}}, {{2, 1, 3}, {180.0f}}}},
        {"XeF4", "Xe", 0, {{1, "F"}, {1, "F"}, {1, "F"}, {1, "F"}}, {{{1, 2}, {1.953f}}, {{2, 1, 4}, {90.0f}}}},
        // The axial S-F (1.646 Å) is within reach, the equatorial (1.545 Å) not.
        {"SF4", "S", 0, {{1, "F"}, {1, "F"}, {1, "F"}, {1, "F"}},
         {{{1, 2}, {1.646f}}, {{}, {87.8f, 101.6f, 173.1f}}}},
        // The equatorial Cl-F (1.598 Å) is within reach, the axial (1.698 Å) not.
        {"ClF3", "Cl", 0, {{1, "F"}, {1, "F"}, {1, "F"}}, {{{}, {87.5f, 175.0f}}}},
        // Between the base's fluorines, from the apex, across the base.
        {"BrF5", "Br", 0, {{1, "F"}, {1, "F"}, {1, "F"}, {1, "F"}, {1, "F"}},
         {{{1, 2}, {1.774f}}, {{}, {84.8f, 89.5f, 169.6f}}}},
        {"PCl5", "P", 0, {{1, "Cl"}, {1, "Cl"}, {1, "Cl"}, {1, "Cl"}, {1, "Cl"}},
         {{{1, 2}, {2.14f}}, {{}, {90.0f, 120.0f, 180.0f}}}},
        {"SF6", "S", 0, {{1, "F"}, {1, "F"}, {1, "F"}, {1, "F"}, {1, "F"}, {1, "F"}}, {{{}, {90.0f, 180.0f}}}},
    };
    for (const Case& c : cases) {
        const Molecule m = build(c.first, c.charge, c.taps);
        for (const Measure& x : c.measures) {
            if (x.atoms.size() == 2) {
                EXPECT_NEAR(distance(m, x.atoms[0], x.atoms[1]), x.experiment[0], 0.05f)
                    << c.name << " bond " << x.atoms[0] << "-" << x.atoms[1];
            } else if (x.atoms.size() == 3) {
                EXPECT_NEAR(angle(m, x.atoms[0], x.atoms[1], x.atoms[2]), x.experiment[0], 3.0f)
                    << c.name << " angle " << x.atoms[0] << "-" << x.atoms[1] << "-" << x.atoms[2];
            } else {
                const std::vector<float> built = bondAngles(m, 0);
                ASSERT_EQ(built.size(), x.experiment.size()) << c.name;
                for (std::size_t i = 0; i < built.size(); ++i) EXPECT_NEAR(built[i], x.experiment[i], 3.0f) << c.name;
            }
        }
    }
}

}  // namespace
}  // namespace atomscope
