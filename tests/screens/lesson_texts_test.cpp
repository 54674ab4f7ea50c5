// The lessons' texts as the screens draw them in each language: shape names
// and angles with the language's decimal separator, reaction captions,
// crystal facts, orbital captions and help cards.
#include <gtest/gtest.h>

#include <functional>

#include "appdata/messages.h"
#include "screens/all_screens.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

// Each row of one table is a small scenario: the language is chosen, a fresh app opens the named
// screen, the row's action plays the student, three frames run, and the text then held by one
// label or button is searched for the expected words. The language is set through a free function
// and outlives each app, so the fixture puts it back once the test is over.
struct LessonTexts : ::testing::Test {
    // Runs even when an ASSERT leaves the test early, so the last row's language does not carry
    // over into other tests of the same process.
    void TearDown() override { resetLanguage(); }
};

// Rows fill this by position, so the order of the fields matters. The expected text may be just a
// part of what the object holds.
struct DrawnText {
    const char* language;
    const char* screen;
    std::function<void(Screen&, testing::TestApp&)> act;  // what the student does first
    const char* object;                                   // the label or button read
    const char* text;                                     // what it holds
};

// Sets the index on the Dropdown itself, without a tap. The index is a position in the list, so
// reordering the entries makes it choose another one.
void pick(Screen& s, const char* dropdown, int index) { s.findShown(dropdown).get<Dropdown>().setIndex(index); }

// A label wins over a button when an object has both. With neither the result is empty, which
// fails the row because no expected text is empty.
std::string drawn(Object& o) {
    if (const auto* label = o.find<Label>()) return label->text();
    if (const auto* button = o.find<Button>()) return button->text;
    return {};
}

TEST_F(LessonTexts, AsTheScreensDrawThemInEachLanguage) {
    const auto none = [](Screen&, testing::TestApp&) {};
    // Shared by the four rows about water, which compare languages on the same molecule.
    const auto water = [](Screen& s, testing::TestApp&) { pick(s, "Dropdown", 11); };
    const DrawnText cases[] = {
        {"de", "VSEPR_Shapes", water, "Shape",
         "O: gewinkelt, AX2E2 · 104,5° (ideal 109,5°: zwei freie Elektronenpaare drücken die Bindungen zusammen)"},
        {"fr", "VSEPR_Shapes", water, "Shape",
         "O\u00a0: coudée, AX2E2 · 104,5° (idéalement 109,5°\u00a0: deux doublets non liants resserrent les liaisons)"},
        {"en", "VSEPR_Shapes", water, "Shape",
         "O: bent, AX2E2 · 104.5° (ideal 109.5°: two lone pairs push the bonds together)"},
        {"es", "VSEPR_Shapes", water, "Heading", "Agua (H₂O)"},
        {"pt", "Xe- molecules", [](Screen& s, testing::TestApp&) { pick(s, "Dropdown", 2); }, "Shape",
         "Xe: octaédrica distorcida, AX6E"},
        {"es", "ALKENES", [](Screen& s, testing::TestApp&) { s.findShown("Slider").get<Slider>().setValue(3); },
         "Heading", "Propeno"},
        {"es", "SN2_reaction", none, "Caption", "El OH⁻ ataca el carbono por el lado opuesto al bromo: ataque dorsal."},
        {"es", "SN2_reaction", none, "Heading", "SN2: hidróxido + bromometano"},
        {"de", "SN1_reaction", none, "StepCounter", "Schritt 1 von 4"},
        {"de", "SN1_reaction", none, "PlayButton", "Abspielen"},
        {"fr", "MarkownikoffRule", none, "Step 2 label 1", "Voie majoritaire\ncarbocation secondaire"},
        {"pt", "E2_elimination", none, "SpeedButton", "Ritmo 1×"},
        {"pt", "HCPStructure", none, "Facts", "Fator de empacotamento: 74%"},
        {"es", "CCPStructure", none, "Heading", "Empaquetamiento cúbico compacto (ccp)"},
        {"fr", "CrystalLattices", none, "Facts", "Paramètre de maille a = 335,9\u00a0pm (CRC Handbook)"},
        {"de", "CrystalLattices", [](Screen& s, testing::TestApp&) { pick(s, "LatticeDropdown", 2); }, "Facts",
         "Radienverhältnis r(Na⁺) / r(Cl⁻) = 102,0\u00a0pm / 181,0\u00a0pm = 0,56, zwischen 0,41 und 0,73"},
        {"fr", "Orbitals", none, "Heading", "Orbitale 1s"},
        {"fr", "Orbitals", none, "PlotCaption", "1s\u00a0: rayon le plus probable 1,00 bohr (0,53 Å), pas de nœud radial"},
        {"es", "Orbitals", none, "ToScaleToggle", "Mostrar a escala"},
        {"de", "ALKANES", none, "HelpText", "jedes Kohlenstoffatom tetraedrisch (AX4, 109,5°)"},
        {"pt", "SN2_reaction", none, "HelpText", "\nIniciar executa o mecanismo"},
        {"en", "SN2_reaction", none, "HelpText", "turns inside out.\nPlay runs the mechanism"},
    };
    for (const DrawnText& c : cases) {
        ASSERT_TRUE(setLanguage(c.language, LanguageSource::chosen));
        // A new app for each row, so a dropdown or slider moved by one row cannot affect the next.
        testing::TestApp app;
        registerAllScreens(app.registry);
        Screen& s = app.open(c.screen);
        c.act(s, app);
        app.frame(3);
        const std::string text = drawn(*s.findAny(c.object));
        // EXPECT lets the remaining rows run after a mismatch, and the message names the row,
        // since all share one test.
        EXPECT_NE(text.find(c.text), std::string::npos)
            << c.language << " " << c.screen << " " << c.object << ": \"" << text << "\"";
    }
}

}  // namespace
}  // namespace atomscope
