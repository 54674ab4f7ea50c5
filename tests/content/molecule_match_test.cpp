// Recognition by the chemical graph, and the molfiles the builder writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/molecule_files.h"
#include "content/electron_domains.h"
#include "content/molecule_dictionary.h"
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
    // Dimethyl ether has no model of the app's: the dictionary names it.
    const auto ether = recogniseMolecule(dimethylEther());
    ASSERT_TRUE(ether);
    EXPECT_EQ(ether->title, "methoxymethane, dimethyl ether");
    EXPECT_EQ(ether->file, "");
}

// A student's molecule: atoms bonded one by one (to atom `to`, numbers from
// 1, at `order`), charges set, then every open valence filled with hydrogen.
struct Tap {
    int to;
    const char* element;
    int order = 1;
    int charge = 0;
};
Molecule built(const char* first, int charge, std::initializer_list<Tap> taps) {
    Molecule m;
    m.atoms.push_back({first, Vec3(0.0f), charge});
    for (const Tap& t : taps) {
        addBondedAtom(m, t.to - 1, t.element);
        m.bonds.back().order = t.order;
        m.atoms.back().charge = t.charge;
    }
    for (int i = 0, n = static_cast<int>(m.atoms.size()); i < n; ++i)
        for (int open = electronDomains(m, i).open; open > 0; --open) addBondedAtom(m, i, "H");
    return m;
}

TEST(MoleculeMatch, TheDictionaryNamesCommonMoleculesAndIons) {
    const struct {
        Molecule molecule;
        const char* name;
    } cases[] = {
        {built("C", 0, {{1, "O", 2}, {1, "C"}, {1, "C"}}), "propanone, acetone"},
        {built("N", 0, {{1, "C"}, {2, "C"}, {3, "O", 2}, {3, "O"}}), "glycine, aminoethanoic acid"},
        {built("N", 1, {{1, "O", 2}, {1, "O", 1, -1}, {1, "O", 1, -1}}), "nitrate ion"},
        {built("C", 0, {{1, "C"}, {2, "O", 2}}), "ethanal, acetaldehyde"},
        {built("S", 0, {{1, "O", 2}, {1, "O", 2}, {1, "O"}, {1, "O"}}), "sulphuric acid"},
        {built("C", 0, {{1, "Cl"}, {1, "Cl"}, {1, "Cl"}}), "trichloromethane, chloroform"},
        {built("C", 0, {{1, "O", 2}, {1, "N"}, {1, "N"}}), "carbamide, urea"},
        {built("I", 0, {{1, "F"}, {1, "F"}, {1, "F"}, {1, "F"}, {1, "F"}, {1, "F"}, {1, "F"}}), "iodine heptafluoride"},
    };
    for (const auto& c : cases) {
        const auto known = recogniseMolecule(c.molecule);
        ASSERT_TRUE(known) << c.name;
        EXPECT_EQ(known->title, c.name);
    }
    // Outside the dictionary a molecule is still a molecule, with no name.
    EXPECT_FALSE(recogniseMolecule(built("C", 0, {{1, "O"}, {2, "O"}, {3, "C"}})));  // dimethyl peroxide
}

// Every entry of the dictionary is a molecule the builder can make: no atom
// over its valence, no open valence left, and it names itself.
TEST(MoleculeMatch, EveryDictionaryEntryCanBeBuilt) {
    EXPECT_GE(moleculeDictionary().size(), 200u);
    for (const NamedMolecule& n : moleculeDictionary()) {
        Molecule m = n.molecule;
        for (int i = 0; i < static_cast<int>(m.atoms.size()); ++i) {
            const ElectronDomains d = electronDomains(m, i);
            EXPECT_FALSE(d.over()) << n.name << " atom " << i + 1;
            EXPECT_EQ(d.open, 0) << n.name << " atom " << i + 1;
        }
        tidyMolecule(m);
        const auto known = recogniseMolecule(m);
        ASSERT_TRUE(known) << n.name;
        // A built-in model of the same compound names it first.
        if (known->file.empty()) EXPECT_EQ(known->title, n.name);
        else EXPECT_EQ(chargedFormula(embeddedMolecule(known->file)), chargedFormula(n.molecule)) << n.name;
    }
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
