// Recognition by the chemical graph, and the molfiles the builder writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/molecule_files.h"
#include "content/molecule_match.h"
#include "content/vsepr.h"
#include "content/molfile_writer.h"

namespace atomscope {
namespace {

// The same molecule with its atoms listed in reverse, turned and moved.
Molecule shuffled(const Molecule& m) {
    Molecule out = m;
    const int n = static_cast<int>(m.atoms.size());
    for (int i = 0; i < n; ++i) {
        MoleculeAtom a = m.atoms[static_cast<std::size_t>(n - 1 - i)];
        a.position = Vec3(-a.position.y, a.position.x, a.position.z) + Vec3(5, -2, 1);
        out.atoms[static_cast<std::size_t>(i)] = a;
    }
    for (MoleculeBond& b : out.bonds) {
        b.from = n - 1 - b.from;
        b.to = n - 1 - b.to;
    }
    std::reverse(out.bonds.begin(), out.bonds.end());
    return out;
}

// Only the heavy atoms, the file leaving the hydrogens implicit.
Molecule withoutHydrogens(const Molecule& m) {
    Molecule out;
    out.hydrogensImplicit = true;
    std::vector<int> index(m.atoms.size(), -1);
    for (std::size_t i = 0; i < m.atoms.size(); ++i)
        if (m.atoms[i].element != "H") {
            index[i] = static_cast<int>(out.atoms.size());
            out.atoms.push_back(m.atoms[i]);
        }
    for (const MoleculeBond& b : m.bonds)
        if (index[static_cast<std::size_t>(b.from)] >= 0 && index[static_cast<std::size_t>(b.to)] >= 0)
            out.bonds.push_back({index[static_cast<std::size_t>(b.from)], index[static_cast<std::size_t>(b.to)], b.order});
    return out;
}

// Dimethyl ether: the isomer of ethanol the app has no file of.
Molecule dimethylEther() {
    Molecule m;
    m.hydrogensImplicit = true;
    m.atoms = {{"C", {-1.2f, 0.4f, 0}, 0, false, 0}, {"O", {0, -0.3f, 0}, 0, false, 0}, {"C", {1.2f, 0.4f, 0}, 0, false, 0}};
    m.bonds = {{0, 1, 1}, {1, 2, 1}};
    return m;
}

TEST(MoleculeMatch, TheGraphDecidesNotTheFormula) {
    const Molecule ethanol = embeddedMolecule("ethanol");
    EXPECT_EQ(compareMolecules(ethanol, shuffled(ethanol)), Likeness::Same);
    EXPECT_EQ(compareMolecules(ethanol, withoutHydrogens(ethanol)), Likeness::Same);
    EXPECT_EQ(chargedFormula(dimethylEther()), chargedFormula(ethanol));
    EXPECT_EQ(compareMolecules(ethanol, dimethylEther()), Likeness::Different);
}

TEST(MoleculeMatch, StereoisomersShareTheGraphAndDifferInSpace) {
    EXPECT_EQ(compareMolecules(embeddedMolecule("cis-but-2-ene"), embeddedMolecule("trans-but-2-ene")),
              Likeness::Stereoisomer);
    EXPECT_EQ(compareMolecules(embeddedMolecule("cis-but-2-ene"), shuffled(embeddedMolecule("cis-but-2-ene"))),
              Likeness::Same);
    // The mirror image of D-glyceraldehyde is L-glyceraldehyde.
    Molecule mirror = embeddedMolecule("D-glyceraldehyde");
    for (MoleculeAtom& a : mirror.atoms) a.position.z = -a.position.z;
    EXPECT_EQ(compareMolecules(embeddedMolecule("D-glyceraldehyde"), mirror), Likeness::Stereoisomer);
    const auto known = recogniseMolecule(mirror);
    ASSERT_TRUE(known);
    EXPECT_EQ(known->file, "D-glyceraldehyde");
    EXPECT_EQ(known->likeness, Likeness::Stereoisomer);
    // An achiral molecule is its own mirror image.
    Molecule propane = embeddedMolecule("propane");
    for (MoleculeAtom& a : propane.atoms) a.position.z = -a.position.z;
    EXPECT_EQ(compareMolecules(embeddedMolecule("propane"), propane), Likeness::Same);
}

TEST(MoleculeMatch, RecognisesTheBuiltInMolecules) {
    for (const char* file : {"SF6", "ethanol", "trans-but-2-ene", "XeOF4", "H3PO4", "methane"}) {
        const auto known = recogniseMolecule(shuffled(embeddedMolecule(file)));
        ASSERT_TRUE(known) << file;
        EXPECT_EQ(known->file, file);
        EXPECT_EQ(known->likeness, Likeness::Same);
    }
    EXPECT_EQ(recogniseMolecule(embeddedMolecule("ethanol")).value().title, "Ethanol");
    EXPECT_FALSE(recogniseMolecule(dimethylEther()));
}

TEST(MolfileWriter, WhatItWritesReadsBackTheSame) {
    Molecule ammonium;
    ammonium.title = "Ammonium";
    ammonium.atoms.push_back({"N", Vec3(0.0f), 1, false, 0});
    for (Vec3 p : {Vec3(0.6f, 0.6f, 0.6f), Vec3(-0.6f, -0.6f, 0.6f), Vec3(-0.6f, 0.6f, -0.6f), Vec3(0.6f, -0.6f, -0.6f)}) {
        ammonium.atoms.push_back({"H", p, 0, false, 0});
        ammonium.bonds.push_back({0, static_cast<int>(ammonium.atoms.size()) - 1, 1});
    }
    for (const Molecule& m : {ammonium, embeddedMolecule("buta-1,2,3-triene"), embeddedMolecule("XeO2F2")}) {
        const Molecule back = MoleculeFile::fromText("saved.mol", writeMolfile(m)).record(0);
        EXPECT_EQ(back.title, m.title);
        EXPECT_EQ(chargedFormula(back), chargedFormula(m));
        EXPECT_EQ(compareMolecules(back, m), Likeness::Same) << m.title;
        for (std::size_t i = 0; i < m.atoms.size(); ++i)
            EXPECT_LT(glm::distance(back.atoms[i].position, m.atoms[i].position), 1e-4f);
    }
    EXPECT_EQ(chargedFormula(MoleculeFile::fromText("a.mol", writeMolfile(ammonium)).record(0)), "NH4+");
    Molecule huge;
    huge.atoms.resize(kMaxMolfileAtoms + 1, {"C", Vec3(0.0f), 0, false, 0});
    EXPECT_THROW(writeMolfile(huge), std::length_error);
}

// The classic VSEPR set as a student builds it (every atom laid where the
// builder lays it, not where the file has it) is the catalogue's molecule.
TEST(MoleculeMatch, TheBuilderRecognisesEveryVseprMolecule) {
    for (const char* file : {"BeCl2", "CO2", "HCN", "BF3", "CH2O", "SO2", "O3", "methane", "ammonium", "NH3", "oxonium",
                             "H2O", "H2S", "H2O2", "PCl5", "SF4", "ClF3", "XeF2", "SF6", "BrF5", "XeF4"}) {
        Molecule built = embeddedMolecule(file);
        built.hydrogensImplicit = false;
        tidyMolecule(built);
        const auto known = recogniseMolecule(built);
        ASSERT_TRUE(known) << file;
        EXPECT_EQ(known->likeness, Likeness::Same) << file;
        EXPECT_EQ(chargedFormula(embeddedMolecule(known->file)), chargedFormula(built)) << file;
    }
}

}  // namespace
}  // namespace atomscope
