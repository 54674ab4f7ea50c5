// The curly arrows and charges of the reaction screens, read as a student
// reads them: which electrons move where, and what each species carries.
#include <gtest/gtest.h>

#include <map>

#include "content/molecule_model.h"
#include "appdata/arrow_ends.h"
#include "support/reaction_screens.h"
#include "viewing/reaction_steps.h"

namespace atomscope {
namespace {

struct Reaction : testing::ReactionApp {
    using ReactionApp::ReactionApp;
    ReactionSteps& viewer() { return app.screen().findAny("Viewer")->get<ReactionSteps>(); }
    // The arrows of step k (from 0) as "source > target", with the model's name first where it has several.
    std::vector<std::string> arrows(std::size_t k, bool shownOnly = false) {
        std::vector<std::string> out;
        Object& step = viewer().steps[k].get();
        std::vector<Object*> models{&step};
        for (Object* c : step.children())
            if (!c->children().empty() && c->name() != "arrow") models.push_back(c);
        for (Object* model : models)
            for (Object* part : model->children()) {
                if (part->name() != "arrow" || (shownOnly && !part->shownSelf())) continue;
                const auto& e = part->get<ArrowEnds>();
                std::string text = model == &step ? "" : model->name() + ": ";
                text += e.sourceKind == "bond" ? e.source[0] + "-" + e.source[1] : e.source[0] + " lone pair";
                text += " > " + (e.targetKind == "bond" ? e.target[0] + "-" + e.target[1] : e.target[0]);
                out.push_back(text);
            }
        return out;
    }
};

// The electron moves every mechanism is drawn with, step by step.
TEST(ReactionArrows, EachStepNamesItsSourceAndTargetAtoms) {
    const std::map<std::string, std::vector<std::vector<std::string>>> expected{
        {"SN2_reaction", {{"O6 lone pair > C1", "C1-Br5 > Br5"}, {}, {}}},
        {"MarkownikoffRule",
         {{"C1-C2 > H10", "H10-Br11 > Br11"}, {"Major path: Br11 lone pair > C2", "Minor path: Br11 lone pair > C1"}, {}}},
        {"GrignardReagentFormation", {{}, {}}},
    };
    for (const auto& [screen, steps] : expected) {
        Reaction r(screen);
        ASSERT_EQ(r.viewer().steps.size(), steps.size()) << screen;
        for (std::size_t k = 0; k < steps.size(); ++k) EXPECT_EQ(r.arrows(k), steps[k]) << screen << " step " << k + 1;
    }
}

const MoleculeBond* bondOf(const Molecule& m, int a, int b) {  // atom numbers from 1
    for (const MoleculeBond& bond : m.bonds)
        if ((bond.from + 1 == a && bond.to + 1 == b) || (bond.from + 1 == b && bond.to + 1 == a)) return &bond;
    return nullptr;
}
// A bond's strength: 0 absent, a half for a partial bond, else its order (aromatic one and a half).
float strength(const Molecule& m, int a, int b) {
    const MoleculeBond* bond = bondOf(m, a, b);
    return !bond ? 0.0f : bond->partial ? 0.5f : bond->order == 4 ? 1.5f : static_cast<float>(bond->order);
}
int number(const std::string& atom) { return std::stoi(atom.substr(atom.find_first_of("0123456789"))); }

// Every arrow agrees with the structures: the bond it starts from weakens
// in the next step, the lone pair or bond it moves makes a new bond to its
// target atom there, unless the electrons go to that atom alone (a leaving group).
TEST(ReactionArrows, EveryArrowAgreesWithTheNextStepsBonds) {
    for (const std::string& screen : testing::reactionScreens()) {
        Reaction r(screen);
        auto& v = r.viewer();
        for (std::size_t k = 0; k + 1 < v.steps.size(); ++k) {
            Object& step = v.steps[k].get();
            std::vector<Object*> models;
            for (Object* c : step.children())
                if (!c->children().empty() && c->name() != "arrow") models.push_back(c);
            if (models.empty()) models.push_back(&step);
            for (std::size_t j = 0; j < models.size(); ++j) {
                const Molecule& now = v.species[k][j];
                const Molecule& next = v.species[k + 1][std::min(j, v.species[k + 1].size() - 1)];
                for (Object* part : models[j]->children()) {
                    if (part->name() != "arrow") continue;
                    const auto& e = part->get<ArrowEnds>();
                    const int t = number(e.target[0]);
                    const std::string what = screen + " step " + std::to_string(k + 1) + " arrow to " + e.target[0];
                    if (e.sourceKind == "lone pair") {
                        const int a = number(e.source[0]);
                        EXPECT_GT(strength(next, a, t), strength(now, a, t)) << what << ": no bond forms";
                        continue;
                    }
                    const int a = number(e.source[0]), b = number(e.source[1]);
                    EXPECT_LT(strength(next, a, b), strength(now, a, b)) << what << ": its bond does not weaken";
                    if (t != a && t != b) {
                        EXPECT_TRUE(strength(next, a, t) > strength(now, a, t) || strength(next, b, t) > strength(now, b, t))
                            << what << ": no bond forms to it";
                    }
                }
            }
        }
    }
}

// Charge is conserved: every step carries the first step's total charge.
TEST(ReactionCharges, EveryStepBalances) {
    for (const std::string& screen : testing::reactionScreens()) {
        Reaction r(screen);
        const auto& species = r.viewer().species;
        for (std::size_t k = 0; k < species.size(); ++k)
            for (const Molecule& m : species[k]) EXPECT_EQ(netCharge(m), netCharge(species[0][0])) << screen << " step " << k + 1;
    }
}

// The toggle takes the arrows away and brings them back; a student sees
// the charges with them.
TEST(ReactionArrows, TheToggleHidesAndShowsThem) {
    Reaction r("SN2_reaction");
    EXPECT_EQ(r.arrows(0, true).size(), 2u);
    r.app.engine.pressButton(*r.app.screen().findAny("Arrows"));
    r.app.frame();
    EXPECT_TRUE(r.arrows(0, true).empty());
    r.app.engine.pressButton(*r.app.screen().findAny("Arrows"));
    r.app.frame();
    EXPECT_EQ(r.arrows(0, true).size(), 2u);
    const auto marks = [&](const char* text) {
        int n = 0;
        for (Object* o : r.app.screen().objects())
            if (const auto* l = o->find<Label>(); l && l->text() == text && o->shown()) ++n;
        return n;
    };
    EXPECT_EQ(marks("\xCE\xB4+"), 1);
    EXPECT_EQ(marks("\xCE\xB4\xE2\x88\x92"), 1);
    EXPECT_EQ(marks("\xE2\x88\x92"), 1);  // hydroxide
}

}  // namespace
}  // namespace atomscope
