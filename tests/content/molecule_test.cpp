#include <gtest/gtest.h>

#include "appdata/bond_order.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "content/element_style.h"
#include "content/embedded_molecules.h"
#include "content/molecule_model.h"
#include "platform/renderer.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

// The formula each built-in file must have (Hill order: C, H, then the rest
// alphabetically; without carbon, all alphabetically).
const std::map<std::string, std::string> kFormulas = {
    {"1-bromopropane", "C3H7Br"}, {"2-bromopropane", "C3H7Br"}, {"D-erythrose", "C4H8O4"},
    {"D-gluconic-acid", "C6H12O7"}, {"D-glyceraldehyde", "C3H6O3"}, {"H3PO3", "H3PO3"}, {"H3PO4", "H3PO4"},
    {"H3PO5", "H3PO5"}, {"H4P2O5", "H4P2O5"}, {"H4P2O6", "H4P2O6"}, {"H4P2O7", "H4P2O7"}, {"HBr", "HBr"},
    {"HNO3", "HNO3"}, {"HNO4", "HNO4"}, {"HPO3", "HPO3"}, {"Mg", "Mg"}, {"N2O", "N2O"}, {"N2O3", "N2O3"},
    {"N2O4", "N2O4"}, {"N2O5", "N2O5"}, {"NO", "NO"}, {"NO2", "NO2"}, {"S2Cl2", "S2Cl2"}, {"S8", "S8"},
    {"SF2", "SF2"}, {"SF4", "SF4"}, {"SF6", "SF6"}, {"SO2", "SO2"}, {"SO3", "SO3"}, {"XeF2", "XeF2"},
    {"XeF4", "XeF4"}, {"XeF6", "XeF6"}, {"XeO2F2", "XeO2F2"}, {"XeO2F4", "XeO2F4"}, {"XeO3F2", "XeO3F2"},
    {"XeO4", "XeO4"}, {"XeOF2", "XeOF2"}, {"XeOF4", "XeOF4"}, {"alpha-D-glucopyranose", "C6H12O6"},
    {"benzene", "C6H6"}, {"beta-D-glucopyranose", "C6H12O6"}, {"bromide", "Br"}, {"bromomethane", "CH3Br"},
    {"but-1-ene", "C4H8"}, {"but-1-yne", "C4H6"}, {"buta-1,2,3-triene", "C4H4"}, {"buta-1,2-diene", "C4H6"},
    {"buta-1,3-diene", "C4H6"}, {"butane", "C4H10"}, {"cis-HNO2", "HNO2"}, {"cis-but-2-ene", "C4H8"},
    {"cis-hyponitrous-acid", "H2N2O2"}, {"cyclo-H3P3O9", "H3P3O9"}, {"cyclohexane", "C6H12"},
    {"diethyl-ether", "C4H10O"}, {"dihydroxyacetone", "C3H6O3"}, {"ethane", "C2H6"}, {"ethanol", "C2H6O"},
    {"ethene", "C2H4"}, {"ethyne", "C2H2"}, {"grignard-1-reactants", "CH3BrMg"}, {"grignard-2-product", "CH3BrMg"},
    {"hydroxide", "HO"}, {"markovnikov-1-reactants", "C3H7Br"}, {"markovnikov-2-primary-carbocation", "C3H7Br"},
    {"markovnikov-2-secondary-carbocation", "C3H7Br"}, {"markovnikov-3-major-product", "C3H7Br"},
    {"markovnikov-3-minor-product", "C3H7Br"}, {"methane", "CH4"}, {"methanol", "CH4O"},
    {"methylmagnesium-bromide", "CH3BrMg"}, {"propa-1,2-diene", "C3H4"}, {"propan-1-ylium", "C3H7"},
    {"propan-2-ol", "C3H8O"}, {"propan-2-ylium", "C3H7"}, {"propane", "C3H8"}, {"propene", "C3H6"},
    {"propyne", "C3H4"}, {"sn2-1-reactants", "CH4BrO"}, {"sn2-2-transition-state", "CH4BrO"},
    {"sn2-3-products", "CH4BrO"}, {"sn1-1-reactants", "C4H13BrO2"}, {"sn1-2-carbocation", "C4H13BrO2"},
    {"sn1-3-oxonium", "C4H13BrO2"}, {"sn1-4-products", "C4H13BrO2"}, {"e2-1-reactants", "C3H8BrO"},
    {"e2-2-products", "C3H8BrO"}, {"bromination-1-reactants", "C2H4Br2"}, {"bromination-2-bromonium", "C2H4Br2"},
    {"bromination-3-product", "C2H4Br2"}, {"nitration-1-reactants", "C6H6NO2"}, {"nitration-2-arenium", "C6H6NO2"},
    {"nitration-3-products", "C6H6NO2"}, {"cyanohydrin-1-reactants", "C4H5N2O"},
    {"cyanohydrin-2-alkoxide", "C4H5N2O"}, {"cyanohydrin-3-product", "C4H5N2O"}, {"sn2-transition-state", "CH4BrO"}, {"trans-HNO2", "HNO2"},
    {"trans-but-2-ene", "C4H8"}, {"trans-hyponitrous-acid", "H2N2O2"},
    {"BeCl2", "BeCl2"}, {"CO2", "CO2"}, {"BF3", "BF3"}, {"O3", "O3"}, {"NH3", "NH3"}, {"H2O", "H2O"}, {"H2S", "H2S"},
    {"PCl5", "PCl5"}, {"ClF3", "ClF3"}, {"BrF5", "BrF5"}, {"HCN", "CHN"}, {"CH2O", "CH2O"}, {"H2O2", "H2O2"},
    {"ammonium", "NH4"}, {"oxonium", "H3O"},
};

TEST(MoleculeFiles, EveryFileParsesWithTheFormulaItsNameSays) {
    const auto& files = embeddedMolecules();
    EXPECT_EQ(files.size(), kFormulas.size());
    for (const auto& [name, text] : files) {
        const auto expected = kFormulas.find(name);
        ASSERT_NE(expected, kFormulas.end()) << name << " has no expected formula";
        const Molecule m = embeddedMolecule(name);
        EXPECT_EQ(m.formula(), expected->second) << name;
        EXPECT_FALSE(m.title.empty()) << name;
    }
}

TEST(MoleculeFiles, ChargesAndRadicalsAreThoseOfTheSpecies) {
    auto netCharge = [](const Molecule& m) {
        int q = 0;
        for (const auto& a : m.atoms) q += a.charge;
        return q;
    };
    auto radicals = [](const Molecule& m) {
        int n = 0;
        for (const auto& a : m.atoms) n += a.radical;
        return n;
    };
    EXPECT_EQ(netCharge(embeddedMolecule("hydroxide")), -1);
    EXPECT_EQ(netCharge(embeddedMolecule("bromide")), -1);
    EXPECT_EQ(netCharge(embeddedMolecule("propan-2-ylium")), 1);
    EXPECT_EQ(netCharge(embeddedMolecule("sn2-2-transition-state")), -1);
    EXPECT_EQ(netCharge(embeddedMolecule("benzene")), 0);
    EXPECT_EQ(radicals(embeddedMolecule("NO")), 1);
    EXPECT_EQ(radicals(embeddedMolecule("NO2")), 1);
    EXPECT_EQ(radicals(embeddedMolecule("N2O4")), 0);
}

// Bond lengths and angles against experimental values, from the table the
// generator's literature values came from (tests/content/molecule_reference.tsv).
TEST(MoleculeGeometry, BondsAndAnglesMatchExperiment) {
    std::ifstream in(std::string(ATOMSCOPE_SOURCE_DIR) + "/tests/content/molecule_reference.tsv");
    ASSERT_TRUE(in) << "reference table missing";
    std::string line;
    std::getline(in, line);  // header
    int rows = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string file, kind, atoms, value, tolerance, source;
        std::getline(fields, file, '\t');
        std::getline(fields, kind, '\t');
        std::getline(fields, atoms, '\t');
        std::getline(fields, value, '\t');
        std::getline(fields, tolerance, '\t');
        std::getline(fields, source, '\t');
        const Molecule m = embeddedMolecule(file);
        std::vector<int> index;
        std::istringstream parts(atoms);
        for (std::string p; std::getline(parts, p, '-');) index.push_back(std::stoi(p) - 1);
        auto at = [&](int i) { return m.atoms.at(static_cast<std::size_t>(i)).position; };
        double measured = 0;
        if (kind == "bond") {
            measured = glm::distance(at(index.at(0)), at(index.at(1)));
        } else {
            const Vec3 a = glm::normalize(at(index.at(0)) - at(index.at(1)));
            const Vec3 b = glm::normalize(at(index.at(2)) - at(index.at(1)));
            measured = glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
        }
        EXPECT_NEAR(measured, std::stod(value), std::stod(tolerance)) << file << " " << kind << " " << atoms << " (" << source << ")";
        ++rows;
    }
    EXPECT_GT(rows, 100);
}

TEST(MoleculeGeometry, ShapesATeacherChecksFirst) {
    // XeF4 square planar: every F-Xe-F 90 or 180 degrees; SF6 likewise.
    for (const char* name : {"XeF4", "SF6"}) {
        const Molecule m = embeddedMolecule(name);
        const Vec3 centre = m.atoms[0].element == "F" ? m.atoms.back().position : m.atoms[0].position;
        for (std::size_t i = 0; i < m.atoms.size(); ++i)
            for (std::size_t j = i + 1; j < m.atoms.size(); ++j) {
                if (m.atoms[i].element != "F" || m.atoms[j].element != "F") continue;
                const float angle = glm::degrees(std::acos(glm::dot(glm::normalize(m.atoms[i].position - centre),
                                                                     glm::normalize(m.atoms[j].position - centre))));
                EXPECT_TRUE(std::abs(angle - 90) < 1.5f || std::abs(angle - 180) < 1.5f) << name << " " << angle;
            }
    }
    // Benzene flat with six equal C-C bonds; butatriene's carbons in a line.
    const Molecule benzene = embeddedMolecule("benzene");
    std::vector<Vec3> carbons;
    for (const auto& a : benzene.atoms)
        if (a.element == "C") carbons.push_back(a.position);
    ASSERT_EQ(carbons.size(), 6u);
    const Vec3 normal = glm::normalize(glm::cross(carbons[1] - carbons[0], carbons[2] - carbons[0]));
    for (const Vec3& c : carbons) EXPECT_NEAR(glm::dot(c - carbons[0], normal), 0.0f, 0.01f);
    const Molecule triene = embeddedMolecule("buta-1,2,3-triene");
    std::vector<Vec3> chain;
    for (const auto& a : triene.atoms)
        if (a.element == "C") chain.push_back(a.position);
    ASSERT_EQ(chain.size(), 4u);
    const Vec3 axis = glm::normalize(chain[3] - chain[0]);
    for (const Vec3& c : chain) EXPECT_LT(glm::length(glm::cross(c - chain[0], axis)), 0.02f);
}

// -- the file format and its errors -----------------------------------------

const char* kWater =
    "Water\n  test\n\n  3  2  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.1173 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000    0.7572   -0.4692 H   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000   -0.7572   -0.4692 H   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n  1  3  1  0\nM  END\n";

TEST(MolfileReader, ReadsAtomsBondsAndProperties) {
    const Molecule water = parseMolfile(kWater, "water.mol");
    EXPECT_EQ(water.title, "Water");
    EXPECT_EQ(water.formula(), "H2O");
    ASSERT_EQ(water.bonds.size(), 2u);
    EXPECT_EQ(water.bonds[1].to, 2);
    std::string charged = kWater;
    charged.insert(charged.find("M  END"), "M  CHG  1   1  -1\nM  RAD  1   1   2\n");
    const Molecule ion = parseMolfile(charged, "ion.mol");
    EXPECT_EQ(ion.atoms[0].charge, -1);
    EXPECT_TRUE(ion.atoms[0].radical);
}

TEST(MolfileReader, MalformedFilesNameTheFileAndLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    std::string water = kWater;
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = water;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const Case cases[] = {
        {"empty", "", "bad.mol:1: file ends before the counts line"},
        {"counts", replaced("  3  2", " x3  2"), "bad.mol:4: bad atom count"},
        {"coordinate", replaced("0.7572   -0.4692 H", "0.75z2   -0.4692 H"), "bad.mol:6: bad y coordinate"},
        {"element", replaced(" O   0", " o   0"), "bad.mol:5: unknown element 'o'"},
        {"bond atom", replaced("  1  3  1  0", "  1  9  1  0"), "bad.mol:9: bond names an atom that is not there"},
        {"bond order", replaced("  1  3  1  0", "  1  3  7  0"), "bad.mol:9: bond order 7 not supported"},
        {"truncated", water.substr(0, water.find("  1  2  1")), "bad.mol:8: the counts line promises 3 atoms and 2 bonds, but the file ends before"},
        {"no end", replaced("M  END\n", ""), "no 'M  END' line"},
    };
    for (const Case& c : cases) {
        try {
            parseMolfile(c.text, "bad.mol");
            ADD_FAILURE() << c.name << ": no error";
        } catch (const MolfileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
    EXPECT_THROW(embeddedMolecule("no-such-molecule"), MolfileError);
}

// -- the model a molecule becomes -------------------------------------------

TEST(MoleculeModel, BallsAndSticksCentredColouredAndHittable) {
    testing::TestApp app;
    app.add("s", [](Screen&) {});
    Screen& s = app.open("s");
    Object& ethene = buildMoleculeModel(s, "ethene", "Ethene");
    int atoms = 0, sticks = 0;
    Vec3 centroid(0.0f);
    for (const Object* part : ethene.children()) {
        if (const BondOrder* order = part->find<BondOrder>()) {
            EXPECT_EQ(order->order, part->name() == "bond C1-C2" ? 2 : 1) << part->name();
            for (const Object* stick : part->children()) {
                ++sticks;
                EXPECT_EQ(stick->get<Collider>().shape, Collider::Shape::Capsule);
            }
            continue;
        }
        const auto& r = part->get<MeshRenderer>();
        ASSERT_EQ(r.mesh()->shape, Mesh::Shape::Sphere);
        ++atoms;
        centroid += part->localPosition();
        const std::string element = part->name().substr(0, 1);
        EXPECT_EQ(r.material()->color.r, elementStyle(element).color.r);
        EXPECT_EQ(part->get<Collider>().shape, Collider::Shape::Sphere);
    }
    EXPECT_EQ(atoms, 6);
    // 4 C-H single bonds and one double bond of two parallel sticks, each
    // stick in two halves of the atoms' colours.
    EXPECT_EQ(sticks, (4 + 2) * 2);
    EXPECT_LT(glm::length(centroid / 6.0f), 1e-4f);
    // Hydrogens are drawn smaller than carbons.
    EXPECT_LT(s.findAny("H3")->localScale().x, s.findAny("C1")->localScale().x);
    EXPECT_GT(modelRadius(ethene), 1.5f);
}

// Ring bonds of benzene drawn as aromatic: a full stick on the bond and a
// thinner dashed one on the ring's inner side; the same ring written as
// Kekulé bonds keeps its alternating double sticks.
TEST(MoleculeModel, AromaticRingsReadAsAromaticKekuleRingsAsDoubleBonds) {
    testing::TestApp app;
    app.add("s", [](Screen&) {});
    Screen& s = app.open("s");
    const Molecule aromatic = embeddedMolecule("benzene");
    Molecule kekule = aromatic;
    int ring = 0;
    for (MoleculeBond& b : kekule.bonds)
        if (b.order == 4) b.order = ring++ % 2 == 0 ? 2 : 1;
    ASSERT_EQ(ring, 6);
    for (const bool isAromatic : {true, false}) {
        Object& model = buildMoleculeModel(s, isAromatic ? aromatic : kekule, isAromatic ? "aromatic" : "kekule");
        // Each bond's sticks where they stand in the model.
        std::map<std::string, std::vector<std::pair<Vec3, float>>> sticks;
        for (const Object* part : model.children())
            for (const Object* stick : isAtom(*part) ? std::vector<Object*>{} : part->children())
                sticks[part->name()].push_back(
                    {part->localPosition() + part->localRotation() * stick->localPosition(), stick->localScale().x});
        int doubles = 0;
        for (const MoleculeBond& b : (isAromatic ? aromatic : kekule).bonds) {
            if (b.order == 1 && kekule.atoms[b.to].element == "H") continue;
            const Vec3 p = s.findAny("C" + std::to_string(b.from + 1))->localPosition();
            const Vec3 q = s.findAny("C" + std::to_string(b.to + 1))->localPosition();
            const auto& parts = sticks["bond C" + std::to_string(b.from + 1) + "-C" + std::to_string(b.to + 1)];
            // The ring's middle is the model's root: benzene is centred on it.
            const float middle = glm::length((p + q) * 0.5f);
            int onTheBond = 0, inside = 0, outside = 0;
            for (const auto& [at, width] : parts) {
                const float offLine = glm::length(glm::cross(at - p, glm::normalize(q - p)));
                if (offLine < 1e-3f) ++onTheBond;
                else if (glm::length(at) < middle) ++inside;
                else ++outside;
            }
            if (isAromatic) {
                EXPECT_EQ(onTheBond, 2);
                EXPECT_GE(inside, 3) << "a dashed stick inside the ring";
                EXPECT_EQ(outside, 0);
                for (const auto& [at, width] : parts) {
                    if (glm::length(at) < middle - 1e-3f) {
                        EXPECT_LT(width, parts.front().second);
                    }
                }
            } else {
                EXPECT_EQ(parts.size(), b.order == 2 ? 4u : 2u);  // whole sticks in two halves each
                doubles += b.order == 2;
            }
        }
        if (!isAromatic) {
            EXPECT_EQ(doubles, 3);
        }
    }
}

TEST(MoleculeModel, ABrokenFileGivesAnEmptyModelNotACrash) {
    testing::TestApp app;
    app.add("s", [](Screen&) {});
    Screen& s = app.open("s");
    ::testing::internal::CaptureStderr();
    Object& model = buildMoleculeModel(s, "no-such-molecule", "Missing");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(model.name(), "Missing");
    EXPECT_TRUE(model.children().empty());
    EXPECT_NE(err.find("no-such-molecule.mol"), std::string::npos);
}

}  // namespace
}  // namespace atomscope
