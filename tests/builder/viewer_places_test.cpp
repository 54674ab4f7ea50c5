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

// The molecule a shown model object draws: atoms from its spheres, bonds
// from its bond objects and the orders they carry.
Molecule drawn(const Object& model) {
    Molecule m;
    std::map<std::string, int> atoms;
    for (const Object* part : model.children()) {
        const Collider* c = part->find<Collider>();
        if (c && c->shape == Collider::Shape::Sphere) {
            atoms[part->name()] = static_cast<int>(m.atoms.size());
            const Vec3 p = part->localPosition();
            m.atoms.push_back({part->get<MeshRenderer>().material()->name, {p.x, p.y, -p.z}, 0, false, 0});
        }
    }
    for (const Object* part : model.children())
        if (const BondOrder* order = part->find<BondOrder>()) {
            const std::string pair = part->name().substr(5);
            const auto dash = pair.find('-');
            m.bonds.push_back({atoms.at(pair.substr(0, dash)), atoms.at(pair.substr(dash + 1)), order->order});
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
        EXPECT_EQ(compareMolecules(seen, expected), Likeness::Same) << file << " on " << place.screen;
    }
}

}  // namespace
}  // namespace atomscope
