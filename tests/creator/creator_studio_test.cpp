#include <gtest/gtest.h>

#include <random>
#include <set>

#include "creator/creator_studio.h"
#include "platform/camera.h"
#include "platform/renderer.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

// The creator with its two templates standing apart in view and the root.
struct Creator : ::testing::Test {
    testing::TestApp app;
    CreatorStudio* studio = nullptr;
    Camera* camera = nullptr;
    Object* atomTemplate = nullptr;
    Object* bondTemplate = nullptr;
    Object* root = nullptr;

    void SetUp() override {
        app.add("creator", [this](Screen& s) {
            Object& cam = s.create("cam");
            cam.setPosition({0, 0, -10});
            camera = &cam.add<Camera>();
            s.setMainCamera(*camera);
            studio = &s.create("studio").add<CreatorStudio>();
            root = &s.create("ParentMolecule");
            atomTemplate = &s.create("new atom");
            atomTemplate->setPosition({-4, -2, 0});
            atomTemplate->rotateEuler({0, 0, 30});
            atomTemplate->add<MeshRenderer>(Mesh::sphere(), makeMaterial("C", {0.5f, 0.5f, 0.5f}));
            atomTemplate->add<Collider>(Collider::sphere());
            bondTemplate = &s.create("new bond");
            bondTemplate->setPosition({4, -2, 0});
            bondTemplate->add<Collider>(Collider::capsule(0.2f, 1.5f));
            studio->currentName = s.create("currentName").add<Label>("nothing selected");
            studio->ParentMolecule = *root;
            studio->newAtom = *atomTemplate;
            studio->newBond = *bondTemplate;
        });
        app.add("MainMenu", [](Screen&) {});
        app.open("creator");
    }
    Screen& s() { return app.screen(); }
    void tapObject(const Object& o) { app.tap(*camera->worldToScreen(o.position())); }
    Object& named(const std::string& name) { return *s().findAny(name); }
    std::string label() const { return studio->currentName->text(); }
    std::string selected() const { return studio->selection() ? studio->selection()->name() : "<none>"; }
    void near(Vec3 a, Vec3 b, float eps = 1e-5f) { EXPECT_LT(glm::distance(a, b), eps) << a.x << "," << a.y << "," << a.z; }
};

TEST_F(Creator, TemplatesMakeNumberedAtomsAndBondsAtTheSamePlace) {
    tapObject(*atomTemplate);
    tapObject(*atomTemplate);
    tapObject(*bondTemplate);
    Object& atom0 = named("atom0");
    Object& atom1 = named("atom1");
    Object& bond0 = named("bond0");
    EXPECT_EQ(atom0.parent(), root);
    EXPECT_EQ(bond0.parent(), root);
    near(atom0.position(), {0, 1, 0});
    near(atom1.position(), {0, 1, 0});
    EXPECT_NEAR(std::abs(glm::dot(atom0.rotation(), atomTemplate->rotation())), 1.0f, 1e-6f);
    EXPECT_TRUE(atom0.find<Collider>());
    EXPECT_EQ(selected(), "bond0");
    EXPECT_EQ(label(), "bond0");
}

TEST_F(Creator, NumbersAreNeverReused) {
    tapObject(*atomTemplate);
    tapObject(*atomTemplate);
    studio->deleteCurrent();  // atom1
    tapObject(*atomTemplate);
    EXPECT_NE(s().findAny("atom2"), nullptr);
    EXPECT_EQ(s().findAny("atom1"), nullptr);
}

TEST_F(Creator, NudgesUseSinglePrecisionSteps) {
    tapObject(*atomTemplate);
    Object& atom = named("atom0");
    for (int i = 0; i < 3; ++i) studio->increaseLocX();
    EXPECT_NEAR(atom.position().x, 0.3f, 1e-6f);
    for (int i = 0; i < 3; ++i) studio->decreaseLocX();
    near(atom.position(), {0, 1, 0}, 1e-6f);
    const Quat start = atom.rotation();
    studio->increaseRotY();
    studio->decreaseRotY();
    EXPECT_NEAR(std::abs(glm::dot(atom.rotation(), start)), 1.0f, 1e-6f);
    for (int i = 0; i < 180; ++i) studio->increaseRotZ();  // a full circle
    EXPECT_NEAR(std::abs(glm::dot(atom.rotation(), start)), 1.0f, 1e-4f);
    near(atom.position(), {0, 1, 0}, 1e-6f);
    for (int i = 0; i < 10; ++i) studio->decreaseScaleX();
    EXPECT_NEAR(atom.localScale().x, 0.0f, 1e-6f);
    studio->decreaseScaleX();  // mirrored along x
    EXPECT_NEAR(atom.localScale().x, -0.1f, 1e-6f);
}

TEST_F(Creator, JoiningKeepsWorldPlacementAndMovesTogether) {
    tapObject(*atomTemplate);
    studio->increaseLocX();
    studio->increaseLocX();
    tapObject(*atomTemplate);
    studio->decreaseLocX();
    Object& atom0 = named("atom0");
    Object& atom1 = named("atom1");
    const Vec3 where0 = atom0.position();
    tapObject(atom0);
    studio->parentTo();
    studio->parentTo();  // again: no change
    tapObject(atom1);
    EXPECT_EQ(atom0.parent(), &atom1);
    near(atom0.position(), where0);
    EXPECT_EQ(selected(), "atom1");
    EXPECT_EQ(label(), "atom1");
    EXPECT_FALSE(studio->inParentMode());
    studio->increaseLocY();
    near(atom0.position(), where0 + Vec3(0, 0.1f, 0));
    // Deleting the parent deletes the child too.
    Ref<Object> child = atom0;
    studio->deleteCurrent();
    EXPECT_FALSE(child);
    EXPECT_EQ(label(), "atom1");
    studio->increaseLocX();  // no current object: nothing happens
    EXPECT_EQ(selected(), "<none>");
}

TEST_F(Creator, ParentModeOnATemplateMakesItTheParent) {
    tapObject(*atomTemplate);
    studio->parentTo();
    tapObject(*atomTemplate);
    EXPECT_EQ(named("atom0").parent(), atomTemplate);
    EXPECT_EQ(selected(), "new atom");
    EXPECT_EQ(s().findAny("atom1"), nullptr);  // no atom made
}

TEST_F(Creator, JoiningThatWouldBreakTheTreeJoinsNothing) {
    tapObject(*atomTemplate);
    tapObject(*atomTemplate);
    for (int i = 0; i < 15; ++i) studio->increaseLocX();  // atom1 stands apart
    Object& atom0 = named("atom0");
    Object& atom1 = named("atom1");
    // On the current object itself: nothing joined, it stays selected.
    tapObject(atom0);
    studio->parentTo();
    tapObject(atom0);
    EXPECT_EQ(atom0.parent(), root);
    EXPECT_EQ(selected(), "atom0");
    EXPECT_FALSE(studio->inParentMode());
    // atom1 under atom0; then atom0 cannot go under atom1.
    tapObject(atom1);
    studio->parentTo();
    tapObject(atom0);
    ASSERT_EQ(atom1.parent(), &atom0);
    studio->parentTo();
    tapObject(atom1);
    EXPECT_EQ(atom0.parent(), root);
    EXPECT_EQ(selected(), "atom1");
    // With nothing selected the tap only selects.
    studio->deleteCurrent();
    studio->parentTo();
    tapObject(atom0);
    EXPECT_EQ(atom0.parent(), root);
    EXPECT_EQ(selected(), "atom0");
    EXPECT_FALSE(studio->inParentMode());
}

TEST_F(Creator, CopiesOfATemplateWithJoinedAtomsGetFreshNumbers) {
    tapObject(*atomTemplate);  // atom0
    studio->parentTo();
    tapObject(*atomTemplate);  // atom0 now hangs under the template
    tapObject(*bondTemplate);  // deselect into a bond: bond0
    tapObject(*atomTemplate);  // the copy brings a copy of atom0 along
    Object& copy = named("atom1");
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(copy.children()[0]->name(), "atom2");
    EXPECT_EQ(selected(), "atom1");
    tapObject(*atomTemplate);
    EXPECT_NE(s().findAny("atom3"), nullptr);
    EXPECT_NE(s().findAny("atom4"), nullptr);
}

TEST_F(Creator, ATapOnNothingChangesNothingEvenInParentMode) {
    tapObject(*atomTemplate);
    studio->parentTo();
    app.tap({640, 700});
    EXPECT_TRUE(studio->inParentMode());
    EXPECT_EQ(selected(), "atom0");
}

TEST_F(Creator, BackKeyLeadsToTheMainMenuBeforeAnyTap) {
    app.engine.setAndroid(true);
    app.input.setBackHeld(true);
    tapObject(*atomTemplate);
    EXPECT_EQ(app.screen().name(), "MainMenu");
}

// Any mix of taps, joins, nudges and deletes keeps the objects a tree, with
// every created name unique.
TEST_F(Creator, RandomSequencesKeepATreeWithUniqueNames) {
    std::mt19937 rng(20261223);
    for (int step = 0; step < 600; ++step) {
        // The templates themselves may be joined, selected and deleted too.
        std::vector<Object*> candidates;
        for (Object* o : s().objects())
            if (o->name().rfind("atom", 0) == 0 || o->name().rfind("bond", 0) == 0 || o->name().rfind("new ", 0) == 0)
                candidates.push_back(o);
        if (candidates.empty()) break;
        switch (rng() % 6) {
            case 0:
            case 1: tapObject(*candidates[rng() % candidates.size()]); break;
            case 2: studio->parentTo(); break;
            case 3: studio->deleteCurrent(); break;
            case 4: studio->increaseLocX(); studio->increaseRotZ(); break;
            default: studio->decreaseLocY(); studio->decreaseScaleZ(); break;
        }
        app.frame();
        std::set<std::string> names;
        for (Object* o : s().objects()) {
            for (const Object* p = o->parent(), *q = o; p; q = p, p = p->parent()) {
                ASSERT_NE(p, o) << "cycle at step " << step;
                ASSERT_NE(std::find(p->children().begin(), p->children().end(), q), p->children().end());
            }
            const std::string& n = o->name();
            if (n.rfind("atom", 0) == 0 || n.rfind("bond", 0) == 0) {
                EXPECT_TRUE(names.insert(n).second) << n;
            }
        }
    }
}

}  // namespace
}  // namespace atomscope
