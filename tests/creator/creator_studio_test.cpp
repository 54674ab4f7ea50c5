#include <gtest/gtest.h>

#include <random>
#include <set>

#include "creator/creator_studio.h"
#include "platform/camera.h"
#include "platform/renderer.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

// A part as the screen makes one: drawn and hit through its "shape" child.
Object& part(Screen& s, const std::string& name, Vec3 at, Vec3 size, MeshPtr mesh, Collider hitShape) {
    Object& o = s.create(name);
    o.setPosition(at);
    Object& shape = s.create("shape", &o);
    shape.setLocalScale(size);
    shape.add<MeshRenderer>(std::move(mesh), makeMaterial("grey", {0.5f, 0.5f, 0.5f}));
    shape.add<Collider>(hitShape);
    return o;
}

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
            atomTemplate = &part(s, "new atom", {-4, -2, 0}, Vec3(1.0f), Mesh::sphere(), Collider::sphere());
            atomTemplate->rotateEuler({0, 0, 30});
            bondTemplate = &part(s, "new bond", {4, -2, 0}, {0.4f, 1.5f, 0.4f}, Mesh::cylinder(), Collider::capsule(0.5f, 1.0f));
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
    static Object& shape(const Object& o) {
        for (Object* c : o.children())
            if (c->name() == "shape") return *c;
        throw std::runtime_error(o.name() + " has no shape");
    }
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
    EXPECT_TRUE(shape(atom0).find<Collider>());
    EXPECT_EQ(atom0.children().size(), 1u);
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
    // Scaling changes the part's shape; the part itself keeps the scale of 1.
    for (int i = 0; i < 10; ++i) studio->decreaseScaleX();
    EXPECT_NEAR(shape(atom).localScale().x, 0.0f, 1e-6f);
    studio->decreaseScaleX();  // mirrored along x
    EXPECT_NEAR(shape(atom).localScale().x, -0.1f, 1e-6f);
    EXPECT_EQ(atom.localScale(), Vec3(1.0f));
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
    EXPECT_EQ(label(), "nothing selected");  // the label's starting text: nothing is selected
    studio->increaseLocX();  // no current object: nothing happens
    EXPECT_EQ(selected(), "<none>");
}

// The templates are no parts of the molecule: a join onto one joins
// nothing, they are never selected, and so never deleted.
TEST_F(Creator, TemplatesAreNeverJoinedSelectedOrDeleted) {
    for (Object* templ : {atomTemplate, bondTemplate}) {
        tapObject(*atomTemplate);
        const std::string made = selected();
        studio->parentTo();
        tapObject(*templ);
        EXPECT_EQ(named(made).parent(), root);
        EXPECT_EQ(selected(), made);
        EXPECT_EQ(label(), made);
        EXPECT_FALSE(studio->inParentMode());
        EXPECT_EQ(templ->children().size(), 1u) << "only its shape";
        studio->deleteCurrent();
        EXPECT_TRUE(templ->alive());
    }
    // The next tap on a template still makes a part.
    tapObject(*bondTemplate);
    EXPECT_EQ(selected(), "bond0");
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

// Whatever the screen hangs under a template, a copy brings only its shape.
TEST_F(Creator, ACopyOfATemplateCarriesNoParts) {
    tapObject(*atomTemplate);
    named("atom0").setParent(atomTemplate);
    tapObject(*atomTemplate);
    Object& copy = named("atom1");
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(copy.children()[0]->name(), "shape");
    EXPECT_EQ(named("atom0").parent(), atomTemplate);
}

// A press on a widget is the widget's: with atom1 selected and atom0 behind
// a button, the press neither selects atom0, nor joins to it, nor makes an
// atom from a template behind a widget.
TEST_F(Creator, APressOnAWidgetNeverReachesTheScene) {
    tapObject(*atomTemplate);
    for (int i = 0; i < 20; ++i) studio->increaseLocX();
    tapObject(*atomTemplate);  // atom1, selected, apart from atom0
    Object& atom0 = named("atom0");
    auto cover = [&](const Object& o) {
        Object& button = s().create("button over " + o.name());
        const Vec2 at = *camera->worldToScreen(o.position());
        button.setPosition({at.x, at.y, 0});
        button.add<Button>("Delete");
    };
    cover(atom0);
    cover(*atomTemplate);
    tapObject(atom0);
    EXPECT_EQ(selected(), "atom1");
    studio->parentTo();
    tapObject(atom0);
    EXPECT_EQ(named("atom1").parent(), root);
    EXPECT_TRUE(studio->inParentMode());
    studio->parentTo();
    tapObject(*atomTemplate);
    EXPECT_EQ(s().findAny("atom2"), nullptr);
    EXPECT_EQ(selected(), "atom1");
}

// Joined under a stretched and turned bond, an atom keeps its size and
// roundness in the world, also when the bond is turned and scaled again.
TEST_F(Creator, JoiningKeepsEveryPartsSizeInTheWorld) {
    tapObject(*bondTemplate);
    Object& bond = named("bond0");
    for (int i = 0; i < 15; ++i) studio->increaseRotZ();
    studio->increaseScaleY();
    tapObject(*atomTemplate);
    for (int i = 0; i < 12; ++i) studio->increaseLocX();
    Object& atom = named("atom0");
    auto axes = [](const Object& o) {
        const Mat4 m = o.worldMatrix();
        return std::array<Vec3, 3>{Vec3(m[0]), Vec3(m[1]), Vec3(m[2])};
    };
    const auto before = axes(shape(atom));
    studio->parentTo();
    tapObject(bond);
    ASSERT_EQ(atom.parent(), &bond);
    for (int i = 0; i < 20; ++i) studio->increaseRotX();
    studio->increaseScaleX();
    studio->increaseRotY();
    for (const Vec3& a : axes(shape(atom))) EXPECT_NEAR(glm::length(a), glm::length(before[0]), 1e-4f);
    const auto after = axes(shape(atom));
    EXPECT_NEAR(glm::dot(after[0], after[1]), 0.0f, 1e-4f);  // not sheared
    EXPECT_NEAR(glm::dot(after[1], after[2]), 0.0f, 1e-4f);
    EXPECT_EQ(atom.localScale(), Vec3(1.0f));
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
// every created name unique; the templates stay as they are, and no tap adds
// more than one part.
TEST_F(Creator, RandomSequencesKeepATreeWithUniqueNames) {
    std::mt19937 rng(20261223);
    auto parts = [&] {
        int n = 0;
        for (Object* o : s().objects()) n += o->name() != "shape";
        return n;
    };
    for (int step = 0; step < 600; ++step) {
        std::vector<Object*> candidates;
        for (Object* o : s().objects())
            if (o->name().rfind("atom", 0) == 0 || o->name().rfind("bond", 0) == 0 || o->name().rfind("new ", 0) == 0)
                candidates.push_back(o);
        const int before = parts();
        switch (rng() % 6) {
            case 0:
            case 1: tapObject(*candidates[rng() % candidates.size()]); break;
            case 2: studio->parentTo(); break;
            case 3: studio->deleteCurrent(); break;
            case 4: studio->increaseLocX(); studio->increaseRotZ(); break;
            default: studio->decreaseLocY(); studio->decreaseScaleZ(); break;
        }
        app.frame();
        ASSERT_LE(parts(), before + 1) << "step " << step;
        ASSERT_TRUE(atomTemplate->alive() && bondTemplate->alive());
        ASSERT_EQ(atomTemplate->children().size(), 1u);
        ASSERT_EQ(bondTemplate->children().size(), 1u);
        ASSERT_FALSE(studio->selection() && studio->selection()->name().rfind("new ", 0) == 0);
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
