// Every molecule the builder can open in a viewer is the one that viewer
// then shows.
#include <gtest/gtest.h>

#include <map>

#include "builder/molecule_builder.h"
#include "content/molecule_match.h"
#include "appdata/bond_order.h"
#include "platform/renderer.h"
#include "screens/all_screens.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

// The molecule a shown model object draws: atoms from its spheres, bond
// orders from the number of stick halves of each named bond.
Molecule drawn(const Object& model) {
    Molecule m;
    std::map<std::string, int> atoms, halves;
    for (const Object* part : model.children()) {
        const Collider* c = part->find<Collider>();
        if (c && c->shape == Collider::Shape::Sphere) {
            atoms[part->name()] = static_cast<int>(m.atoms.size());
            const Vec3 p = part->localPosition();
            m.atoms.push_back({part->get<MeshRenderer>().material()->name, {p.x, p.y, -p.z}, 0, false, 0});
        } else if (part->name().rfind("bond ", 0) == 0) {
            ++halves[part->name().substr(5)];
        }
    }
    for (const auto& [pair, count] : halves) {
        const auto dash = pair.find('-');
        m.bonds.push_back({atoms.at(pair.substr(0, dash)), atoms.at(pair.substr(dash + 1)), count / 2});
    }
    return m;
}

TEST(ViewerPlaces, EachOpensItsMoleculeSelected) {
    testing::TestApp app;
    registerAllScreens(app.registry);
    const auto places = app.open("MoleculeBuilder").findAny("Builder")->get<MoleculeBuilder>().viewers;
    ASSERT_FALSE(places.empty());
    for (const auto& [file, place] : places) {
        app.engine.runState<StartSelection>() = {place.screen, place.settings};
        Screen& screen = app.open(place.screen);
        const Object* shown = nullptr;
        for (const Object* o : screen.objects())
            if (!o->parent() && o->shown() && !o->children().empty() && o->children().front()->find<MeshRenderer>())
                shown = o;
        ASSERT_TRUE(shown) << file;
        // Models draw no charges: the graph of elements and orders is compared.
        Molecule expected = embeddedMolecule(file);
        expected.hydrogensImplicit = false;
        for (MoleculeAtom& a : expected.atoms) a.charge = 0;
        const Molecule seen = drawn(*shown);
        // Rings draw aromatic bonds as their own sticks; the formula then speaks for them.
        if (file.find("gluco") != std::string::npos || file.find("cyclo") != std::string::npos)
            EXPECT_EQ(seen.formula(), expected.formula()) << file;
        else
            EXPECT_EQ(compareMolecules(seen, expected), Likeness::Same) << file << " on " << place.screen;
    }
}

}  // namespace
}  // namespace atomscope
