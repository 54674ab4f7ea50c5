// Every molecule the builder can recognise has its name in the catalogue:
// each model of the app's own and each compound of the builder's dictionary.
#include <gtest/gtest.h>

#include "appdata/messages.h"
#include "content/embedded_molecules.h"
#include "content/molecule_dictionary.h"
#include "content/molecule_names.h"

namespace atomscope {
namespace {

TEST(MoleculeNames, EveryRecognisedMoleculeHasItsName) {
    const auto& english = messageCatalogue().at(kSourceLanguage);
    for (const auto& [file, text] : embeddedMolecules()) {
        const KnownMolecule model{file, "", Likeness::Same};
        EXPECT_TRUE(english.count(moleculeNameId(model))) << file << ": no " << moleculeNameId(model);
    }
    // The dictionary's English names are its own, both of them where it has two;
    // two compounds never share an id.
    for (const NamedMolecule& n : moleculeDictionary()) {
        const KnownMolecule compound{"", n.name, Likeness::Same};
        const auto it = english.find(moleculeNameId(compound));
        ASSERT_NE(it, english.end()) << n.name << ": no " << moleculeNameId(compound);
        EXPECT_EQ(it->second, n.name);
    }
}

}  // namespace
}  // namespace atomscope
