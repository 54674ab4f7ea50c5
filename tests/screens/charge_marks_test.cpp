// Formal charges drawn on the atom that carries them: whatever the turn and
// the window's size, a charge's mark stands nearer its own atom's centre on
// the screen than any other atom's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/molecule_model.h"
#include "platform/camera.h"
#include "platform/widgets.h"
#include "screens/all_screens.h"
#include "screens/ui.h"
#include "viewing/atom_labels.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

struct Seen {
    int marks = 0;      // charge marks shown
    int onCentre = 0;   // of them, at the atom's centre (a neighbour too close round it)
};

// Checks every shown mark of `model` against the atoms' projected centres.
Seen checkMarks(Screen& screen, const Object& model, const std::string& where) {
    const Camera& cam = *screen.mainCamera();
    Seen seen;
    for (std::size_t i = 0; i < model.children().size(); ++i) {
        const Object* mark = screen.findAny(model.name() + " charge " + std::to_string(i + 1));
        if (!mark || !mark->shown()) continue;
        ++seen.marks;
        const Vec2 at(mark->position());
        const auto own = cam.worldToScreen(model.children()[i]->position());
        EXPECT_TRUE(own) << where;
        if (!own) continue;
        const float mine = glm::distance(at, *own);
        if (mine < 0.5f) ++seen.onCentre;
        for (const Object* other : model.children()) {
            if (other == model.children()[i] || !isAtom(*other)) continue;
            if (const auto p = cam.worldToScreen(other->position()))
                EXPECT_LE(mine, glm::distance(at, *p) + 0.01f) << where << ": " << mark->name() << " nearer " << other->name();
        }
    }
    return seen;
}

TEST(ChargeMarks, StayOnTheirOwnAtomsAtEveryTurnAndSize) {
    const struct {
        const char* screen;
        const char* model;
        int selector;  // the dropdown's entry or the slider's value; -1: the screen's first model
        int charges;
    } cases[] = {
        {"Nitrogen Oxy-Acids", "HNO3", 2, 2},  // N+ and O-
        {"N-Oxides", "N2O4", 4, 4},
        {"SN2_reaction", "Step 1", -1, 1},  // hydroxide's O-
    };
    for (const auto& c : cases)
        for (const Vec2 size : {Vec2(1280, 720), Vec2(412, 915), Vec2(1082, 2402)}) {
            testing::TestApp app;
            registerAllScreens(app.registry);
            app.engine.setScreenSize(size);
            if (size.x > 1000 && size.y > 2000) app.engine.setDp(2.625f);
            Screen& screen = app.open(c.screen);
            if (Object* s = screen.findAny("Slider"); s && c.selector >= 0)
                s->get<Slider>().setValue(static_cast<float>(c.selector));
            else if (Object* d = screen.findAny("Dropdown"); d && c.selector >= 0)
                d->get<Dropdown>().setIndex(c.selector);
            app.frame(3);
            Object* model = screen.findAny(c.model);
            ASSERT_TRUE(model) << c.model;
            ASSERT_TRUE(model->shown()) << c.model;
            int marks = 0, onCentre = 0;
            for (int turn = 0; turn < 48; ++turn) {
                model->setLocalRotation(glm::angleAxis(0.37f * static_cast<float>(turn), glm::normalize(Vec3(1, 2, 0.5f))) *
                                        glm::angleAxis(0.21f * static_cast<float>(turn), Vec3(0, 0, 1)));
                app.frame();
                const Seen s = checkMarks(screen, *model, std::string(c.model) + " turn " + std::to_string(turn));
                marks += s.marks;
                onCentre += s.onCentre;
            }
            // Nearly every mark stands beside its atom's centre, not on it.
            if (c.charges > 0) {
                EXPECT_GT(marks, 48 * c.charges / 2) << c.model;
                EXPECT_LT(onCentre, marks / 4) << c.model;
            }
        }
}

// A label on an atom hides while another atom stands in front of it: the
// symbol of a hydrogen behind never draws over the carbon before it.
TEST(AtomLabels, HideBehindAtomsInFront) {
    testing::TestApp app;
    app.add("s", [](Screen& screen) {
        ui::camera(screen, {0, 0, -10}, 45);
        Molecule m;
        m.atoms.push_back({"C", Vec3(0, 0, 0)});
        m.atoms.push_back({"H", Vec3(0, 0, -1.1f)});  // behind the carbon: the file's z is the world's -z
        m.atoms.push_back({"H", Vec3(1.1f, 0, 0)});   // beside it
        Object& model = buildMoleculeModel(screen, m, "Model");
        auto& labels = screen.create("Labels").add<AtomLabels>();
        labels.cam = *screen.mainCamera();
        for (std::size_t i = 0; i < 3; ++i) {
            Object& l = screen.create("symbol " + std::to_string(i + 1));
            l.add<Label>(m.atoms[i].element);
            labels.pairs.push_back({*model.children()[i], l});
        }
    });
    Screen& screen = app.open("s");
    app.frame(2);
    EXPECT_TRUE(screen.findAny("symbol 1")->shown());
    EXPECT_FALSE(screen.findAny("symbol 2")->shown());
    EXPECT_TRUE(screen.findAny("symbol 3")->shown());
}

}  // namespace
}  // namespace atomscope
