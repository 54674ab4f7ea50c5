// Every text a student reads comes from the message catalogue: every screen
// is built in the pseudo-language, whose texts are English between marks, and
// every text its widgets hold (shown or waiting, like the help card and the
// dropdowns' options) must carry a mark, save what no language translates.
#include <gtest/gtest.h>

#include <set>

#include "appdata/messages.h"
#include "platform/widgets.h"
#include "screens/all_screens.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

struct Drawn {
    std::string object, text;
};

std::vector<Drawn> texts(const Screen& screen) {
    std::vector<Drawn> out;
    const auto add = [&](const Object& o, const std::string& text) {
        if (!text.empty()) out.push_back({o.path(), text});
    };
    for (const Object* o : screen.objects()) {
        if (const auto* l = o->find<Label>()) add(*o, l->text());
        if (const auto* b = o->find<Button>()) add(*o, b->text);
        if (const auto* t = o->find<Toggle>()) add(*o, t->text);
        if (const auto* d = o->find<Dropdown>()) {
            add(*o, d->placeholder);
            for (const std::string& option : d->options) add(*o, option);
        }
        if (const auto* f = o->find<TextField>()) add(*o, f->placeholder);
        if (const auto* c = o->find<Chart>()) {
            add(*o, c->xTitle);
            add(*o, c->yTitle);
            for (const auto& curve : c->curves) add(*o, curve.name);
            for (const auto& mark : c->marks) add(*o, mark.text);
        }
    }
    return out;
}

// Symbols, formulas, numbers and arrows read alike in every language: a
// text with no two lower-case letters in a row ("H2O", "Cl", "×", "↑", "3").
// Names are listed.
bool neverTranslated(const std::string& text) {
    static const std::set<std::string> names = [] {
        std::set<std::string> n{"Atomscope", "sp", "sp\xC2\xB2", "sp\xC2\xB3"};  // and the hybrids' names
        for (const LanguageInfo& l : kLanguages) n.insert(l.name);  // each language by its own name
        return n;
    }();
    if (names.count(text)) return true;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (std::islower(static_cast<unsigned char>(text[i])) && std::islower(static_cast<unsigned char>(text[i + 1])))
            return false;
    return true;
}

// The screens whose texts are all in the catalogue so far; on every other
// screen, the header and the help card's own parts.
const std::set<std::string> kWholeScreens{"MainMenu", "3DmodelsMenu", "MoleculeCubes", "ReactionCubes", "Settings",
                                          "CreatorStudio", "MyMolecule",
                                          "MoleculeBuilder",
                                          // the lessons
                                          "ALKANES", "ALKENES", "ALKYNES", "AROMATICS", "Cyclohexane", "Alcohols",
                                          "Nitrogen Oxy-Acids", "Phosphorus Oxy-Acids", "N-Oxides", "S_Molecules",
                                          "Xe- molecules", "VSEPR_Shapes", "Ethers", "Biomolecules", "Orbitals",
                                          "MarkownikoffRule", "GrignardReagentFormation", "SN2_reaction", "SN1_reaction",
                                          "E2_elimination", "BromineAddition", "Nitration", "CyanideAddition",
                                          "HCPStructure", "CCPStructure", "CrystalLattices"};
const std::set<std::string> kFurniture{"BackButton", "Help", "HelpTitle", "HelpHint", "ResetViewButton", "FullScreenButton"};

std::string lastName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

TEST(CatalogueTexts, EveryTextOnEveryScreenIsTheCatalogues) {
    testing::TestApp app;
    registerAllScreens(app.registry);
    ASSERT_TRUE(setLanguage(kPseudoLanguage, LanguageSource::chosen));
    for (const std::string& name : app.registry.names()) {
        app.open(name);
        app.frame(3);
        const bool whole = kWholeScreens.count(name);
        for (const Drawn& d : texts(app.screen())) {
            if (!whole && !kFurniture.count(lastName(d.object))) continue;
            EXPECT_TRUE(d.text.find(kPseudoOpen) != std::string::npos || neverTranslated(d.text))
                << name << ", " << d.object << ": \"" << d.text << "\" is not from the catalogue";
        }
    }
    resetLanguage();
    EXPECT_EQ(app.engine.failures().total(), 0) << app.engine.failures().report();
}

}  // namespace
}  // namespace atomscope
