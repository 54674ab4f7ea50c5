// Every text a student reads comes from the message catalogue: every screen
// is built in the pseudo-language, whose texts are English between marks, and
// every text its widgets hold (shown or waiting, like the help card and the
// dropdowns' options) must be one of the catalogue's between marks, save what
// no language translates; what fills a text's placeholders must be marked in
// turn, or a symbol or a number ("‹You built ‹water›.›", not "‹You built water.›").
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string_view>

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
// text with no two lower-case letters in a row ("H2O", "Cl", "×", "↑", "3"),
// but for the units, formats and coordinates that are written so ("pm",
// "g/cm³", "mmCIF", "3d(xy)", "5z³−3zr²"). Names are listed.
bool neverTranslated(const std::string& text) {
    static const std::set<std::string> names = [] {
        std::set<std::string> n{"Atomscope", "sp", "sp\xC2\xB2", "sp\xC2\xB3"};  // and the hybrids' names
        for (const LanguageInfo& l : kLanguages) n.insert(l.name);  // each language by its own name
        return n;
    }();
    if (names.count(text)) return true;
    const auto letter = [&text](std::size_t i) { return i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])); };
    const auto coordinate = [](char c) { return c == 'x' || c == 'y' || c == 'z' || c == 'r'; };
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        for (std::string_view symbol : {"pm", "atm", "cm", "mmCIF"})
            if (text.compare(i, symbol.size(), symbol) == 0 && (i == 0 || !letter(i - 1)) && !letter(i + symbol.size()))
                i += symbol.size();
        if (i + 1 >= text.size()) break;
        const char a = text[i], b = text[i + 1];
        if (std::islower(static_cast<unsigned char>(a)) && std::islower(static_cast<unsigned char>(b)) &&
            !(coordinate(a) && coordinate(b)))
            return false;
    }
    return true;
}

// A text of the catalogue in English, split at its placeholders.
struct Pattern {
    std::vector<std::string> literals;  // one more than the placeholders
};

const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> out = [] {
        std::vector<Pattern> all;
        for (const auto& [id, text] : messageCatalogue().at(kSourceLanguage)) {
            Pattern p{{""}};
            for (std::size_t i = 0; i < text.size(); ++i) {
                const std::size_t end = text[i] == '{' ? text.find('}', i) : std::string::npos;
                if (end != std::string::npos && end > i + 1) {
                    p.literals.push_back("");
                    i = end;
                } else {
                    p.literals.back() += text[i];
                }
            }
            all.push_back(std::move(p));
        }
        return all;
    }();
    return out;
}

constexpr char kNested = '\x01';  // stands for a marked text inside another

// A text as it stands between its marks: its own characters, each marked text
// inside it as one kNested, and those texts' contents in order.
struct Span {
    std::string flat;
    std::vector<std::string> nested;
};

Span spanOf(std::string_view content) {
    Span s;
    std::vector<std::string> inner;
    const std::string_view open = kPseudoOpen, close = kPseudoClose;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < content.size();) {
        if (content.substr(i, open.size()) == open) {
            if (depth++ == 0) start = i + open.size();
            i += open.size();
        } else if (depth > 0 && content.substr(i, close.size()) == close) {
            if (--depth == 0) {
                s.flat += kNested;
                s.nested.emplace_back(content.substr(start, i - start));
            }
            i += close.size();
        } else {
            if (depth == 0) s.flat += content[i];
            ++i;
        }
    }
    if (depth > 0) s.flat += std::string(content.substr(start - open.size()));  // an unclosed mark is the text's own
    return s;
}

bool isCatalogueText(const std::string& content);

// Whether `flat` is the pattern with each placeholder filled by something no
// language translates, or by marked texts.
bool fills(const Pattern& p, const std::string& flat) {
    const auto& lit = p.literals;
    if (flat.compare(0, lit[0].size(), lit[0]) != 0) return false;
    const std::function<bool(std::size_t, std::size_t)> from = [&](std::size_t k, std::size_t at) {
        if (k == lit.size()) return at == flat.size();
        // placeholder k-1 takes flat[at, next) where literal k begins at next
        for (std::size_t next = at; next <= flat.size(); ++next) {
            if (flat.compare(next, lit[k].size(), lit[k]) != 0) continue;
            std::string value = flat.substr(at, next - at);
            std::erase(value, kNested);
            if (neverTranslated(value) && from(k + 1, next + lit[k].size())) return true;
        }
        return false;
    };
    return lit.size() == 1 ? flat == lit[0] : from(1, lit[0].size());
}

bool isCatalogueText(const std::string& content) {
    const Span s = spanOf(content);
    for (const Pattern& p : patterns())
        if (fills(p, s.flat) && std::all_of(s.nested.begin(), s.nested.end(), isCatalogueText)) return true;
    return false;
}

// The texts of the catalogue between marks, next to what no language translates.
bool fromCatalogue(const std::string& text) {
    const std::string_view open = kPseudoOpen, close = kPseudoClose;
    // A text whose own English holds a mark ("‹ Back"), whole.
    if (text.size() > open.size() + close.size() && text.starts_with(open) && text.ends_with(close) &&
        isCatalogueText(text.substr(open.size(), text.size() - open.size() - close.size())))
        return true;
    Span s = spanOf(text);
    std::erase(s.flat, kNested);
    return neverTranslated(s.flat) && std::all_of(s.nested.begin(), s.nested.end(), isCatalogueText);
}

// The screens whose texts are all in the catalogue so far; on every other
// screen, the header and the help card's own parts.
const std::set<std::string> kWholeScreens{"MainMenu", "3DmodelsMenu", "MoleculeCubes", "ReactionCubes", "Settings",
                                          "CreatorStudio", "MyMolecule", "PeriodicTable",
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

void expectFromCatalogue(testing::TestApp& app, const std::string& where, bool whole) {
    for (const Drawn& d : texts(app.screen())) {
        if (!whole && !kFurniture.count(lastName(d.object))) continue;
        EXPECT_TRUE(fromCatalogue(d.text)) << where << ", " << d.object << ": \"" << d.text << "\" is not from the catalogue";
    }
}

TEST(CatalogueTexts, EveryTextOnEveryScreenIsTheCatalogues) {
    testing::TestApp app;
    registerAllScreens(app.registry);
    ASSERT_TRUE(setLanguage(kPseudoLanguage, LanguageSource::chosen));
    for (const std::string& name : app.registry.names()) {
        app.open(name);
        app.frame(3);
        expectFromCatalogue(app, name, kWholeScreens.count(name));
    }
    resetLanguage();
    EXPECT_EQ(app.engine.failures().total(), 0) << app.engine.failures().report();
}

// What a screen writes as a student goes on: the builder's sentences, the
// steps of a reaction, the layers of a packing, the panel of an element.
TEST(CatalogueTexts, EveryTextAsTheStudentGoesOnIsTheCatalogues) {
    using Steps = std::function<void(testing::TestApp&)>;
    const auto press = [](std::initializer_list<const char*> names, int times = 1) {
        std::vector<std::string> list(names.begin(), names.end());
        return [list, times](testing::TestApp& app) {
            for (int t = 0; t < times; ++t)
                for (const std::string& n : list) {
                    app.engine.pressButton(*app.screen().findAny(n));
                    app.frame(4);
                }
        };
    };
    // A tap on the atom of that name where it stands, or on the empty space while there is none.
    const auto tapOn = [](const char* atom, int times = 1) {
        return [=](testing::TestApp& app) {
            for (int i = 0; i < times; ++i) {
                const Object* o = app.screen().findAny(atom);
                const auto pixel = o ? app.screen().mainCamera()->worldToScreen(o->position()) : std::nullopt;
                app.tap(pixel ? *pixel : Vec2(640, 330));
                app.frame(2);
            }
        };
    };
    const auto then = [](std::initializer_list<Steps> steps) {
        std::vector<Steps> list(steps);
        return [list](testing::TestApp& app) {
            for (const Steps& s : list) s(app);
        };
    };
    const auto pick = [](const char* dropdown, int index) {
        return [=](testing::TestApp& app) {
            app.engine.pickDropdown(*app.screen().findAny(dropdown), index);
            app.frame(4);
        };
    };
    const Steps clear = [](testing::TestApp& app) {
        app.engine.pressButton(*app.screen().findAny("Clear"));
        app.frame(4);
    };
    const struct {
        const char* screen;
        const char* state;
        Steps steps;
    } states[] = {
        // (the builder keeps its molecule from one visit to the next: each state starts cleared)
        {"MoleculeBuilder", "water built", then({clear, press({"element O"}), tapOn("O1"), press({"Fill with H"})})},
        {"MoleculeBuilder", "a compound of the dictionary", then({clear, press({"element Cl"}), tapOn("Cl1"), press({"Fill with H"})})},
        {"MoleculeBuilder", "a bond refused", then({clear, press({"element H"}), tapOn("H1", 3)})},
        {"MoleculeBuilder", "a charged atom over its bonds",
         then({clear, press({"element O"}), tapOn("O1"), press({"Fill with H", "Select"}), tapOn("O1"), press({"Charge"}, 2)})},
        {"MoleculeBuilder", "no such molecule", then({clear, press({"element Xe"}), tapOn("Xe1"), press({"element F"}), tapOn("Xe1", 8)})},
        {"MoleculeBuilder", "the save question", then({clear, press({"element N"}), tapOn("N1"), press({"Save"})})},
        {"MoleculeBuilder", "cleared", then({clear, press({"element C"}), tapOn("C1"), press({"Clear"})})},
        {"MarkownikoffRule", "every step", press({"NextStep"}, 3)},
        {"SN1_reaction", "every step", press({"NextStep"}, 4)},
        {"Nitration", "playing, slower", press({"PlayButton", "SpeedButton", "Arrows"})},
        {"HCPStructure", "built layer by layer", then({press({"BuildButton"}), press({"ShowAllButton"}, 3)})},
        {"CCPStructure", "compared, holes shown", press({"CompareToggle", "HolesToggle", "FactsToggle"})},
        {"CrystalLattices", "every lattice", then({pick("LatticeDropdown", 1), pick("LatticeDropdown", 4), pick("LatticeViewDropdown", 1)})},
        {"Orbitals", "f subshell, hybrids, to scale", press({"n=4", "f subshell", "HybridsToggle", "ToScaleToggle"})},
        {"PeriodicTable", "an element's details, a trend", then({press({"Fe"}), pick("TrendDropdown", 2)})},
        {"Settings", "largest text", pick("TextSize", 2)},
    };
    testing::TestApp app;
    registerAllScreens(app.registry);
    ASSERT_TRUE(setLanguage(kPseudoLanguage, LanguageSource::chosen));
    for (const auto& s : states) {
        app.open(s.screen);
        app.frame(3);
        s.steps(app);
        expectFromCatalogue(app, std::string(s.screen) + ", " + s.state, true);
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
