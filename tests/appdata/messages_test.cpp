// The message catalogue: complete in every language, looked up with its
// placeholders, plural forms and fallbacks; numbers as each language writes
// them; the language from the locale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "appdata/messages.h"
#include "appdata/number_text.h"
#include "platform/failures.h"
#include "platform/text.h"
#include "platform/utf8.h"

namespace atomscope {
namespace {

// Each test runs on this fixture because the current language is state shared by the whole
// process: setLanguage changes what tr, the number functions and currentLanguage give afterwards.
// The reset after each test keeps both the language and the rank of its source from reaching the
// next one; the last test, for instance, needs a system language to be accepted at first.
struct Messages : ::testing::Test {
    void TearDown() override { resetLanguage(); }
};

// The keys alone, as a set. The plural check walks them and cuts the five characters of "[one]"
// off an id to look up its "[other]" twin.
std::set<std::string> ids(const std::map<std::string, std::string>& texts) {
    std::set<std::string> out;
    for (const auto& [id, text] : texts) out.insert(id);
    return out;
}

TEST_F(Messages, EveryLanguageHasEnglishsIdsAndPlaceholdersAndNoOthers) {
    EXPECT_TRUE(catalogueProblems().empty()) << ::testing::PrintToString(catalogueProblems());
    const auto& catalogue = messageCatalogue();
    const auto& english = catalogue.at(kSourceLanguage);
    // With an empty English catalogue the loops below would have nothing to compare and would
    // pass.
    ASSERT_FALSE(english.empty());
    for (const LanguageInfo& language : kLanguages) {
        ASSERT_TRUE(catalogue.count(language.code)) << language.code << " has no texts";
        const auto& texts = catalogue.at(language.code);
        for (const auto& [id, text] : english) {
            const auto it = texts.find(id);
            if (it == texts.end()) {
                ADD_FAILURE() << language.code << " lacks " << id;
                // Without this the comparison below would dereference the end iterator; going on
                // also lets one run list every missing id.
                continue;
            }
            // placeholders gives sorted names without repeats, so a translation may reorder or
            // repeat them but not drop, add or rename one.
            EXPECT_EQ(placeholders(it->second), placeholders(text)) << language.code << ": " << id;
        }
        for (const auto& [id, text] : texts)
            EXPECT_TRUE(english.count(id)) << language.code << " has " << id << ", which English lacks";
        // A plural has its "other" form (what every count falls back to).
        for (const std::string& id : ids(texts))
            if (id.ends_with("[one]")) EXPECT_TRUE(texts.count(id.substr(0, id.size() - 5) + "[other]")) << id;
    }
}

// The window and the web font hold the glyphs of these ranges only; a
// character outside them would be drawn as "?".
TEST_F(Messages, TheFontHasAGlyphForEveryCharacterOfEveryText) {
    // A flat list of pairs, first and last character of each range, both inclusive, with a zero
    // ending it.
    const auto ranges = text::glyphRanges();
    const auto drawn = [&](std::uint32_t c) {
        for (std::size_t i = 0; i + 1 < ranges.size() && ranges[i] != 0; i += 2)
            if (c >= ranges[i] && c <= ranges[i + 1]) return true;
        // A line break is obeyed, not drawn, so it needs no glyph.
        return c == '\n';
    };
    for (const auto& [language, texts] : messageCatalogue())
        for (const auto& [id, text] : texts)
            for (std::string_view rest = text; !rest.empty();) {
                // Decoding gives the character and the bytes it took; the loop moves on by that
                // length, so a character of several bytes is checked once. A text that really held
                // the replacement character would fail here too.
                const auto [c, length] = utf8::decode(rest);
                EXPECT_NE(c, utf8::kReplacement) << language << " " << id << ": not UTF-8";
                EXPECT_TRUE(drawn(c)) << language << " " << id << ": no glyph for U+" << std::hex << c << " in \"" << text
                                      << "\"";
                rest.remove_prefix(length);
            }
}

TEST_F(Messages, TextsFollowTheLanguageAndFallBackToEnglishThenToTheId) {
    EXPECT_EQ(tr("ui.menu.settings"), "Settings");
    ASSERT_TRUE(setLanguage("de", LanguageSource::chosen));
    EXPECT_EQ(tr("ui.menu.settings"), "Einstellungen");
    ASSERT_TRUE(setLanguage(kPseudoLanguage, LanguageSource::chosen));
    // The pseudo language shows the English text between two marks.
    EXPECT_EQ(tr("ui.menu.settings"), std::string(kPseudoOpen) + "Settings" + kPseudoClose);
    // An id nobody wrote: the id itself, never an empty text, and reported.
    FailureLog log;
    {
        // While this scope lives, failures are collected in the log, one for each of the two
        // lookups below.
        FailureScope scope(log, nullptr, nullptr, "test");
        EXPECT_EQ(tr("ui.no.such.text"), "ui.no.such.text");
        // A missing plural comes back with its category: 2 falls under "other", so that form's id
        // is shown.
        EXPECT_EQ(trCount("ui.no.such.count", 2), "ui.no.such.count[other]");
    }
    EXPECT_EQ(log.total(), 2);
    // An unknown code is refused and leaves the language as it was.
    EXPECT_FALSE(setLanguage("xx", LanguageSource::chosen));
    EXPECT_EQ(currentLanguage(), kPseudoLanguage);
}

// Languages are read as they are chosen; going back and forth, and writing
// a text in another language meanwhile, shows each one's own texts.
TEST_F(Messages, LanguagesChosenInTurnShowTheirOwnTexts) {
    const auto& catalogue = messageCatalogue();
    const Message settings("ui.menu.settings");
    // "de" and "fr" each come up twice with others between, so both a first choice and a return to
    // a language are covered.
    for (const char* language : {"de", "fr", "de", kPseudoLanguage, "pt", "en", "es", "fr"}) {
        ASSERT_TRUE(setLanguage(language, LanguageSource::chosen));
        EXPECT_EQ(tr("ui.menu.settings"), catalogue.at(language).at("ui.menu.settings")) << language;
        EXPECT_EQ(settings.textIn("de"), catalogue.at("de").at("ui.menu.settings")) << language;
        // Asked again because textIn has just read German: that must not change the language tr
        // uses.
        EXPECT_EQ(tr("ui.menu.settings"), catalogue.at(language).at("ui.menu.settings")) << language << " after de";
        EXPECT_EQ(settings.textIn(kSourceLanguage), "Settings") << language;
    }
}

TEST_F(Messages, PlaceholderNamesAreReadOnceEach) {
    EXPECT_EQ(placeholders("{b} of {a}, {b}"), (std::vector<std::string>{"a", "b"}));
    // A brace that is never closed names no placeholder.
    EXPECT_EQ(placeholders("no {placeholder"), std::vector<std::string>{});
}

TEST_F(Messages, PluralCategoriesAreCldrs) {
    struct Case {
        const char* language;
        long count;
        const char* category;
    };
    // French and Portuguese count 0 as "one", the others do not. Spanish 21 is "other", so the
    // last digit does not decide, and English -1 is "other", so the sign is not dropped.
    for (const Case& c : {Case{"en", 0, "other"}, Case{"en", 1, "one"}, Case{"en", 2, "other"}, Case{"de", 1, "one"},
                          Case{"de", 0, "other"}, Case{"es", 1, "one"}, Case{"es", 21, "other"}, Case{"fr", 0, "one"},
                          Case{"fr", 1, "one"}, Case{"fr", 2, "other"}, Case{"pt", 0, "one"}, Case{"pt", 1, "one"},
                          Case{"pt", 2, "other"}, Case{"en", -1, "other"}})
        EXPECT_EQ(pluralCategory(c.language, c.count), c.category) << c.language << " " << c.count;
}

TEST_F(Messages, NumbersAsEachLanguageWritesThem) {
    const std::string nbsp = "\xC2\xA0";
    struct Case {
        const char* language;
        std::string general, fixed, quantity, percent;
    };
    // The degree sign and the C are separate literals because C is a hex digit and would otherwise
    // be read as part of the escape before it.
    for (const Case& c : {
             Case{"en", "2.5", "1.008", "1538 \xC2\xB0" "C", "74%"},
             Case{"de", "2,5", "1,008", "1538" + nbsp + "\xC2\xB0" "C", "74" + nbsp + "%"},
             Case{"es", "2,5", "1,008", "1538" + nbsp + "\xC2\xB0" "C", "74" + nbsp + "%"},
             Case{"fr", "2,5", "1,008", "1538" + nbsp + "\xC2\xB0" "C", "74" + nbsp + "%"},
             Case{"pt", "2,5", "1,008", "1538" + nbsp + "\xC2\xB0" "C", "74%"},
         }) {
        ASSERT_TRUE(setLanguage(c.language, LanguageSource::chosen));
        EXPECT_EQ(floatText(2.5f), c.general) << c.language;
        EXPECT_EQ(fixedText(1.00794, 3), c.fixed) << c.language;
        EXPECT_EQ(quantityText(integerText(1538), "\xC2\xB0" "C"), c.quantity) << c.language;
        EXPECT_EQ(quantityText("74", "%"), c.percent) << c.language;
        // Whole numbers have no separator, minus zero reads as zero.
        EXPECT_EQ(floatText(3.0f), "3");
        EXPECT_EQ(floatText(-0.0f), "0");
        // The second character of the fixed text is the language's separator: "1,008" gives a
        // comma, so "0,0" is expected. Rounding -0.0001 to one decimal leaves zero, shown without
        // its sign.
        EXPECT_EQ(fixedText(-0.0001, 1), c.fixed.substr(1, 1) == "." ? "0.0" : "0,0");
        EXPECT_EQ(integerText(-12), "-12");
    }
}

TEST_F(Messages, TheLanguageOfALocale) {
    // Only the part before the region, encoding or modifier counts, in either case. It must match
    // whole: "deu" is not taken for "de".
    for (const auto& [locale, language] : std::vector<std::pair<std::string, std::string>>{
             {"de_DE.UTF-8", "de"}, {"pt_BR", "pt"}, {"pt-PT", "pt"}, {"fr", "fr"}, {"es_MX.utf8@euro", "es"},
             {"EN-us", "en"}, {"C", ""}, {"POSIX", ""}, {"C.UTF-8", ""}, {"ja_JP.UTF-8", ""}, {"", ""}, {"deu", ""}})
        EXPECT_EQ(languageOfLocale(locale), language) << locale;
}

TEST_F(Messages, TheSystemsLanguageTakesTheLocaleVariablesInPosixOrder) {
    // The value is copied because setenv may invalidate the pointer from getenv; the flag tells an
    // unset variable from an empty one.
    const auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return std::pair<std::string, bool>{v ? v : "", v != nullptr};
    };
    const std::pair<const char*, std::pair<std::string, bool>> kept[] = {
        {"LC_ALL", keep("LC_ALL")}, {"LC_MESSAGES", keep("LC_MESSAGES")}, {"LANG", keep("LANG")}};
    setenv("LANG", "fr_FR.UTF-8", 1);
    setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    setenv("LC_ALL", "", 1);  // set but empty: passed over
    EXPECT_EQ(systemLanguage(), "de");
    setenv("LC_ALL", "es_ES.UTF-8", 1);
    EXPECT_EQ(systemLanguage(), "es");
    setenv("LC_ALL", "C", 1);  // the first set one decides, even when it is no language of ours
    EXPECT_EQ(systemLanguage(), "");
    // The checks above are EXPECTs, so a failed one still reaches this restore.
    for (const auto& [name, value] : kept)
        if (value.second) setenv(name, value.first.c_str(), 1);
        else unsetenv(name);
}

TEST_F(Messages, TheCommandLineWinsOverTheKeptSettingsAndTheStudentsChoiceOverAll) {
    EXPECT_TRUE(setLanguage("fr", LanguageSource::system));
    EXPECT_TRUE(setLanguage("de", LanguageSource::commandLine));
    // A weaker source is refused with false, and German stays.
    EXPECT_FALSE(setLanguage("es", LanguageSource::kept));
    EXPECT_FALSE(setLanguage("pt", LanguageSource::system));
    EXPECT_EQ(currentLanguage(), "de");
    EXPECT_TRUE(setLanguage("pt", LanguageSource::chosen));
    EXPECT_EQ(currentLanguage(), "pt");
}

}  // namespace
}  // namespace atomscope
