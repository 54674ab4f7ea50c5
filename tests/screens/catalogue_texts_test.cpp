// Every text a student reads comes from the message catalogue: every screen
// is built in the pseudo-language, whose texts are English between marks, and
// every text its widgets hold (shown or waiting, like the help card and the
// dropdowns' options) must carry a mark, save what no language translates.
#include <gtest/gtest.h>

#include <set>

#include "appdata/messages.h"
#include "platform/camera.h"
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

// What a text holds outside the pseudo-language's marks: "O1 · " of
// "‹3 atoms› · ‹record 1 of 2›".
std::string unmarked(const std::string& text) {
    const std::string open = kPseudoOpen, close = kPseudoClose;
    std::string out;
    int depth = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, open.size(), open) == 0) {
            ++depth;
            i += open.size();
        } else if (text.compare(i, close.size(), close) == 0) {
            --depth;
            i += close.size();
        } else {
            if (depth == 0) out += text[i];
            ++i;
        }
    }
    return out;
}

// A file of the student's own on "MyMolecule": its details (hidden
// hydrogens, bonds, records), the shape line of an atom tapped, the frame
// counter and the notes on what reading left out; then a file that does not
// open. Every word of each comes from the catalogue, in every part of it.
TEST(CatalogueTexts, AFileOnMyMoleculeAndWhyAnotherDoesNotOpenAreTheCatalogues) {
    testing::TestApp app;
    registerAllScreens(app.registry);
    ASSERT_TRUE(setLanguage(kPseudoLanguage, LanguageSource::chosen));
    const std::string water = "water\n\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                              "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\nM  END\n";
    const std::string frames = "2\n\nO 0 0 0\nH 0.96 0 0\n2\n\nO 0 0 0\nH 0.97 0 0\n2\n\nO 0 0 0\nN 0.97 0 0\n";
    const auto check = [&](const std::string& what) {
        for (const Drawn& d : texts(app.screen()))
            if (lastName(d.object) != "Heading")  // the file's own title, or its name
            EXPECT_TRUE(neverTranslated(unmarked(d.text))) << what << ", " << d.object << ": \"" << d.text << "\"";
    };
    app.open("MainMenu");
    app.engine.openFile({"set.sdf", {}, "$$$$\n" + water + "$$$$\n" + water + "$$$$\n"});
    app.frame(3);
    ASSERT_EQ(app.screen().name(), "MyMolecule");
    const Camera& camera = app.screen().findAny("Main Camera")->get<Camera>();
    app.tap(*camera.worldToScreen(app.screen().findAny("O1")->position()));
    app.frame(3);
    EXPECT_NE(app.screen().findAny("Shape")->get<Label>().text().find("O1"), std::string::npos) << "no atom tapped";
    check("set.sdf");
    app.engine.openFile({"frames.xyz", {}, frames});
    app.frame(3);
    check("frames.xyz");
    app.engine.openFile({"broken.xyz", {}, "3\n\nO 0 0 0\nH 1 0 0\n"});
    app.frame(3);
    EXPECT_FALSE(app.screen().findAny("FileMessage")->get<Label>().text().empty());
    check("broken.xyz");
    resetLanguage();
    EXPECT_EQ(app.engine.failures().total(), 0) << app.engine.failures().report();
}

}  // namespace
}  // namespace atomscope
