#pragma once
// The message catalogue: every text a student reads, by a stable id, in the
// app's languages (assets/lang/<language>/<area>.txt, embedded at build
// time, a language read when it is first shown). English is the source; a
// text a language lacks is shown in English, and an id English lacks is
// shown as the id itself and reported as a caught failure, so that no text
// is ever empty.
//
//   ui.menu.settings = Settings
//   ui.file.atoms[one] = {count} atom
//   ui.file.atoms[other] = {count} atoms
//
// Texts name their numbers and words as {placeholders}; the code formats
// numbers for the language (appdata/number_text.h) and passes them in.
//
// The language is one for the whole run, kept here: the system's at start
// (LC_ALL, LC_MESSAGES, LANG on the desktop; the browser's languages on the
// web), the one kept in the settings, or the command line's --lang, which
// wins over both. Screens built after a change are drawn in the new one.
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace atomscope {

struct LanguageInfo {
    const char* code;  // ISO 639-1
    const char* name;  // in the language itself
};
inline constexpr std::array<LanguageInfo, 5> kLanguages{{
    {"en", "English"},
    {"es", "Espa\xC3\xB1ol"},
    {"de", "Deutsch"},
    {"fr", "Fran\xC3\xA7" "ais"},
    {"pt", "Portugu\xC3\xAAs"},
}};
inline constexpr const char* kSourceLanguage = "en";
// Not a language: English with every text marked, so that a test sees which
// drawn texts came from the catalogue.
inline constexpr const char* kPseudoLanguage = "qps";
inline constexpr const char* kPseudoOpen = "\xE2\x80\xB9";   // ‹
inline constexpr const char* kPseudoClose = "\xE2\x80\xBA";  // ›

// Where the current language came from; a later setting of a lower rank does
// not replace it (the kept settings do not undo --lang).
enum class LanguageSource { system, kept, commandLine, chosen };

const std::string& currentLanguage();
// Sets the language, if `code` is one of kLanguages (or the pseudo-language)
// and `source` ranks at least as high as the current one's; `chosen` (the
// student's choice in the settings) always does. False when not set.
bool setLanguage(std::string_view code, LanguageSource source);
bool isLanguage(std::string_view code);
// English from the system again, as a run begins (for tests of the choice).
void resetLanguage();

// The language of a locale or a browser's language tag ("de_DE.UTF-8",
// "pt-BR", "fr"), or "" when it is none of kLanguages ("C", "ja_JP").
std::string languageOfLocale(std::string_view locale);
// The desktop's language: the first of LC_ALL, LC_MESSAGES and LANG that is
// set, as POSIX orders them; "" when that is none of kLanguages.
std::string systemLanguage();

using MessageArgs = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// The text of `id` in the current language, its {placeholders} replaced.
std::string tr(std::string_view id, MessageArgs args = {});
// The plural form of `id` for `count` ("id[one]", "id[other]" as CLDR gives
// them for the language), with {count} the count as the language writes it.
std::string trCount(std::string_view id, long count, MessageArgs args = {});
// "one" or "other", as CLDR's rules for the language say for a whole count.
std::string_view pluralCategory(std::string_view language, long count);

// A text of the catalogue held with its arguments until it is read, so that
// what a lower layer reports (a file reader's error) is put into words in
// the language of the moment it is shown, not the one it was made in.
// Arguments are verbatim (a file's name, an excerpt of it, a symbol) or
// words made when the text is (a number as the language writes it, an
// element's name, another message).
class Message {
public:
    using Words = std::function<std::string()>;
    Message() = default;
    explicit Message(std::string id) : id_(std::move(id)) {}

    Message& with(std::string name, std::string verbatim);
    Message& with(std::string name, Words words);
    // A whole number, as integerText writes it.
    Message& number(std::string name, long value);
    // A number with `decimals` digits after the separator, and its unit.
    Message& decimal(std::string name, double value, int decimals, std::string unit = {});
    Message& with(std::string name, Message inner);
    // The plural form of the id for `count` ({count}), as trCount picks it.
    Message& counting(long count);

    const std::string& id() const { return id_; }
    bool empty() const { return id_.empty(); }
    // In the current language; in `language` (English for logs and what()).
    std::string text() const;
    std::string textIn(std::string_view language) const;

private:
    std::string id_;
    std::optional<long> count_;
    std::vector<std::pair<std::string, Words>> args_;
};

// The whole catalogue, every language read at once, for its tests: by
// language, id (a plural form as "id[one]") -> text; and what in the files
// is no message line. Lookups hold English and the current language only.
const std::map<std::string, std::map<std::string, std::string>>& messageCatalogue();
const std::vector<std::string>& catalogueProblems();
// The {placeholder} names of a text, sorted, each once.
std::vector<std::string> placeholders(std::string_view text);

}  // namespace atomscope
