/*
 * Checks how element data reads in the app's languages: the details panel on the real screen, the
 * functions that turn the database's English cells into local text, the search by name, and the
 * panel's scrolling when long German lines outgrow a phone. The language is one setting shared by
 * the whole program, so a test switches it through a guard object that puts English back when its
 * scope ends. On the screen tests the guard is created before the app, so the labels are built in
 * the chosen language.
 */
#include <gtest/gtest.h>

#include <regex>

#include "appdata/messages.h"
#include "periodic/details_scroll.h"
#include "periodic/element_database.h"
#include "periodic/element_details.h"
#include "periodic/element_search.h"
#include "periodic/element_texts.h"
#include "screens/all_screens.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

// The two UTF-8 bytes of U+00A0, the no-break space that keeps a number and its unit on one line.
constexpr const char* kNbsp = "\xC2\xA0";

// Each test speaks one language and leaves the app in English.
struct InLanguage {
    // A rejected code is reported as a failure but does not stop the test, which then goes on in
    // whatever language is set.
    explicit InLanguage(const char* code) { EXPECT_TRUE(setLanguage(code, LanguageSource::chosen)) << code; }
    // Runs also when an ASSERT leaves the test early. It goes back to the source language, not to
    // the one set before, so guards should not be nested.
    ~InLanguage() { setLanguage(kSourceLanguage, LanguageSource::chosen); }
};

// Expected texts write the no-break space as "_" so that it can be seen. In "0,0899_g/L bei 0_°C,
// 1 atm" the first two gaps become no-break spaces, while the one before "atm" stays an ordinary
// space.
std::string nb(std::string text) {
    // The search resumes at the replaced position, which is fine because neither inserted byte is
    // an underscore.
    for (auto at = text.find('_'); at != std::string::npos; at = text.find('_', at)) text.replace(at, 1, kNbsp);
    return text;
}

// The details panel of the real screen, opened by a tap on the element's
// cell: its heading and a value with a decimal number in each language.
TEST(ElementLanguages, TheDetailsPanelSpeaksTheChosenLanguage) {
    struct Case {
        // The symbol names the button to press, and the label names the one value compared besides
        // the heading.
        const char *language, *symbol, *name, *label, *value;
    };
    const Case cases[] = {
        {"en", "Fe", "Iron", "Electronegativity", "1.83"},
        {"de", "Fe", "Eisen", "Electronegativity", "1,83"},
        {"es", "Fe", "Hierro", "Density", "7,87_g/cm³"},
        {"fr", "Fe", "Fer", "FirstIonization", "7,9024_eV"},
        {"pt", "Fe", "Ferro", "SpecificHeat", "0,449_J/(g·K)"},
        {"de", "H", "Wasserstoff", "Density", "0,0899_g/L bei 0_°C, 1 atm"},
        {"es", "H", "Hidrógeno", "AtomicWeight", "1,008"},
        {"es", "W", "Wolframio", "Year", "1783"},
        {"es", "I", "Yodo", "MeltingPoint", "386,65_K"},
        {"fr", "N", "Azote", "Phase", "gazeux"},
        {"de", "Bi", "Bismut", "Discoverer", "Geoffroy der Jüngere"},
        {"de", "I", "Iod", "OxidationStates", "häufig −1, +1, +3, +5, +7; auch +2, +4, +6"},
        {"pt", "Og", "Oganessônio", "CovalentRad", "157_pm (previsão)"},
        {"fr", "Ts", "Tennesse", "Phase", "inconnu (synthétique)"},
        {"de", "Cu", "Kupfer", "Year", "seit der Vorgeschichte bekannt"},
    };
    for (const Case& c : cases) {
        // Declared before the app, so it is also destroyed after it: the app lives wholly within
        // one language.
        InLanguage language(c.language);
        testing::TestApp app;
        registerAllScreens(app.registry);
        Screen& screen = app.open("PeriodicTable");
        // The press is what fills the panel, so this also covers the way from the cell to the
        // translated texts.
        screen.find(c.symbol)->get<Button>().press();
        app.frame(2);
        const std::string where = std::string(c.language) + " " + c.symbol;
        EXPECT_EQ(screen.findAny("ElementName")->get<Label>().text(), c.name) << where;
        EXPECT_EQ(screen.findAny(c.label)->get<Label>().text(), nb(c.value)) << where << " " << c.label;
    }
}

// The database's notes and numbers in German: each form its column has.
TEST(ElementLanguages, NotesAndNumbersOfTheDatabaseInGerman) {
    // localValue and localDiscoverer depend on the current language alone, so no app or screen is
    // needed here.
    InLanguage language("de");
    const std::pair<const char*, const char*> values[] = {
        {"common −2; also −1, 0, +1, +2", "häufig −2; auch −1, 0, +1, +2"},
        {"common +1", "häufig +1"},
        {"+4; +3 (predicted)", "+4; +3 (vorhergesagt)"},
        {"[97] (longest-lived isotope)", "[97] (langlebigstes Isotop)"},
        {"high spin 152 ± 6 pm, low spin 132 ± 3 pm", "High-Spin 152 ± 6_pm, Low-Spin 132 ± 3_pm"},
        {"sp³ 77 pm, sp² 73 pm, sp 69 pm", "sp³ 77_pm, sp² 73_pm, sp 69_pm"},
        {"4600 K at 10.8 MPa (triple point)", "4600_K bei 10,8_MPa (Tripelpunkt)"},
        {"no solid at 1 atm (0.95 K at 2.5 MPa)", "bei 1 atm nicht fest (0,95_K bei 2,5_MPa)"},
        {"sublimes at 887 K", "sublimiert bei 887_K"},
        {"23–24 g/cm³ (predicted)", "23–24_g/cm³ (vorhergesagt)"},
        {"unknown (synthetic)", "unbekannt (synthetisch)"},
        {"[Rn] 5f¹⁴ 6d¹⁰ 7s² 7p⁶ (predicted)", "[Rn] 5f¹⁴ 6d¹⁰ 7s² 7p⁶ (vorhergesagt)"},
        {"18.998403162", "18,998403162"},
        {"1.04 J/(g·K)", "1,04_J/(g·K)"},
    };
    // The spaces between number and unit become no-break ones and decimal points become commas,
    // but plain wording keeps its ordinary spaces. Electron configurations pass through unchanged
    // apart from a trailing note.
    for (const auto& [english, german] : values) EXPECT_EQ(localValue(english), nb(german)) << english;
    // Names stay as they are and only the joining words change. German also drops the comma before
    // the last name, so "Berg, and Tacke" becomes "Berg und Tacke".
    const std::pair<const char*, const char*> discoverers[] = {
        {"Pierre and Marie Curie", "Pierre und Marie Curie"},
        {"Noddack, Berg, and Tacke", "Noddack, Berg und Tacke"},
        {"J. and F. d'Elhuyar", "J. und F. d'Elhuyar"},
        {"Ghiorso et al.", "Ghiorso et al."},
        {"Priestley/Scheele", "Priestley/Scheele"},
    };
    for (const auto& [english, german] : discoverers) EXPECT_EQ(localDiscoverer(english), german) << english;
}

// Every cell of the database: English shows it as it is written; the other
// languages leave no English note and no decimal point behind.
TEST(ElementLanguages, EveryValueOfTheDatabaseReadsInEachLanguage) {
    const ElementDatabase db;
    // Hands the check the cells that hold values or notes: the basic grid from column 3 on, and
    // the listed columns of the other grid. Discoverers, in column 10, go through localDiscoverer
    // instead and are left out.
    auto eachValue = [&db](const auto& check) {
        for (int row = 0; row < db.ElementsBasicData.rows(); ++row) {
            for (int col = 3; col < db.ElementsBasicData.columns(); ++col) check(db.ElementsBasicData.at(row, col));
            for (int col : {2, 4, 5, 6, 7, 8, 12}) check(db.ElementsOtherData.at(row, col));
        }
    };
    // Cells can carry tabs and trailing spaces from the table's layout, which are not part of the
    // value.
    auto trimmed = [](std::string s) {
        std::erase(s, '\t');
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    // Runs before any guard is made, so the language is still English and the text must come back
    // unchanged.
    eachValue([&](const std::string& cell) { EXPECT_EQ(localValue(trimmed(cell)), trimmed(cell)); });
    // The word boundaries around "gas" and "at" let longer words through, such as "atm", which
    // stays in the translations. Matching is case-sensitive, so the German "High-Spin" and
    // "Low-Spin" pass while an untranslated "high spin" fails. The last alternative finds a digit,
    // a point and a digit, as in 7.87.
    const std::regex english("common|also|high|low|predicted|longest|triple point|sublimes|synthetic|\\bgas\\b|\\bat\\b|[0-9]\\.[0-9]");
    for (const char* code : {"de", "es", "fr", "pt"}) {
        InLanguage language(code);
        eachValue([&](const std::string& cell) {
            const std::string shown = localValue(trimmed(cell));
            EXPECT_FALSE(std::regex_search(shown, english)) << code << ": " << cell << " -> " << shown;
        });
    }
}

// A student finds an element by its name in the chosen language, with or
// without the marks on its letters, and still by its English name and symbol.
TEST(ElementLanguages, SearchFindsTheNameInTheChosenLanguageAndInEnglish) {
    // One database serves all the languages; it is built before any of them is set.
    const ElementDatabase db;
    struct Case {
        const char *language, *query;
        // Zero-based row, so 25 is iron; no value means that nothing matches.
        std::optional<int> row;
    };
    const Case cases[] = {
        {"de", "Eisen", 25},       {"de", "eisen", 25},      {"de", "Iron", 25},      {"de", "Fe", 25},
        {"de", "Molybdän", 41},    {"de", "molybdan", 41},   {"de", "Wasser", 0},     {"de", "Sauerstoff", 7},
        {"es", "hidrógeno", 0},    {"es", "hidrogeno", 0},   {"es", "Wolframio", 73}, {"es", "tungsten", 73},
        {"es", "yodo", 52},        {"fr", "fer", 25},        {"fr", "Azote", 6},      {"fr", "étain", 49},
        {"fr", "etain", 49},       {"pt", "nitrogênio", 6},  {"pt", "chumbo", 81},    {"pt", "lead", 81},
        {"en", "fer", 99},  // only fermium begins so in English
        {"de", "Mangan", 24},      {"es", "oganesón", 117},  {"de", "xyz", std::nullopt},
    };
    for (const Case& c : cases) {
        // The same query can lead to different rows: "fer" is iron, row 25, in French and fermium,
        // row 99, in English.
        InLanguage language(c.language);
        EXPECT_EQ(findElementRow(db, c.query), c.row) << c.language << " \"" << c.query << '"';
    }
}

// The panel's lines on a phone at the largest text in German: each as high
// as its wrapped text, none shown cut at the body's edges, a drag reads on
// to the last line; on a desktop they all fit and nothing scrolls.
TEST(ElementLanguages, TheDetailsPanelScrollsWhereItsLinesNeedMoreRoomThanThePhoneHas) {
    InLanguage language("de");
    testing::TestApp app;
    registerAllScreens(app.registry);
    // Size and scale are set before the screen opens, so the first layout is already the narrow
    // one.
    app.engine.setScreenSize({412, 915});
    app.engine.setDp(1.5f);
    Screen& screen = app.open("PeriodicTable");
    screen.find("Fe")->get<Button>().press();
    // Enough frames for the panel to rise and its lines to be laid out before positions are
    // compared.
    app.frame(40);
    DetailsScroll& scroll = screen.findAny("Details")->get<DetailsScroll>();
    // Without room to scroll, the drag below would prove nothing, so the test stops here.
    ASSERT_GT(scroll.range(), 0.0f);
    EXPECT_TRUE(screen.findAny("DetailsScrollBar")->shown());
    const Rect panel = screen.findAny("DetailsPanel")->get<Panel>().rect();
    // Collects the names of the visible value lines in table order, so front and back are the
    // first and last lines shown. On the way it checks that each visible line lies within the
    // panel's height, which makes every call a test of clipping as well.
    auto shownLines = [&] {
        std::vector<std::string> shown;
        for (const DetailsRow& row : detailsRows()) {
            const Object& value = *screen.findAny(row.name);
            if (!value.shown()) continue;
            shown.push_back(row.name);
            const Rect r = value.get<Label>().rect();
            EXPECT_GE(r.min.y, panel.min.y) << row.name;
            EXPECT_LE(r.max.y, panel.max.y) << row.name;
        }
        return shown;
    };
    const auto atTop = shownLines();
    ASSERT_FALSE(atTop.empty());
    EXPECT_EQ(atTop.front(), "AtomicNum");
    // The last line must still be hidden, or reaching it later would not show that the drag
    // worked.
    EXPECT_NE(atTop.back(), "Year");
    // A finger drags the lines up across the panel.
    const Vec2 from = panel.center();
    // The pointer is placed before it is pressed, so the press lands in the middle of the panel.
    app.input.pointerMoved(from);
    app.input.pointerPressed();
    app.frame();
    // Twenty steps of 60 make 1200 units upwards, more than the screen's height of 915. Each step
    // gets its own frame, so the drag is seen as a movement and not as one jump.
    for (int i = 1; i <= 20; ++i) {
        app.input.pointerMoved(from + Vec2(0.0f, 60.0f * static_cast<float>(i)));
        app.frame();
    }
    app.input.pointerReleased();
    app.frame();
    // The offset stops exactly at the end of the range, however far the finger went on.
    EXPECT_FLOAT_EQ(scroll.offset(), scroll.range());
    const auto atEnd = shownLines();
    ASSERT_FALSE(atEnd.empty());
    EXPECT_EQ(atEnd.back(), "Year");
    EXPECT_EQ(screen.findAny("Year")->get<Label>().text(), "seit der Vorgeschichte bekannt");

    // The panel stays open and scrolled to its end while the screen grows, so the layout has to
    // work out the range anew and bring the first lines back.
    app.engine.setScreenSize({1280, 800});
    app.engine.setDp(1.0f);
    app.frame(2);
    EXPECT_EQ(scroll.range(), 0.0f);
    EXPECT_FALSE(screen.findAny("DetailsScrollBar")->shown());
    EXPECT_EQ(shownLines().size(), detailsRows().size());
}

}  // namespace
}  // namespace atomscope
