/*
 * Finds a text by its id and puts arguments into its placeholders. The calls tr, trCount and
 * Message::text all go through lookup, which picks the text, and then filled, which replaces the
 * names in braces. Lookup reads a language's embedded files on first use and keeps them, with the
 * current language and the held texts as shared state that no lock guards. The whole-catalogue
 * functions parse the same files with the same reader, but into a separate store that lookups do
 * not use.
 */
#include "appdata/messages.h"

#include <algorithm>
#include <cstdlib>

#include "appdata/embedded_messages.h"
#include "appdata/number_text.h"
#include "platform/failures.h"

namespace atomscope {

namespace {

using Texts = std::map<std::string, std::string>;

// The result is a view into the argument, so it lasts only as long as the text behind it.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool idCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
}

// An id is dotted, starts with its file's area, and names a plural form in
// brackets: "ui.file.atoms[one]".
bool validId(std::string_view id, std::string_view area) {
    std::string_view base = id;
    if (const auto open = id.find('['); open != std::string_view::npos) {
        const std::string_view form = id.substr(open);
        if (form != "[one]" && form != "[other]") return false;
        base = id.substr(0, open);
    }
    // The length test comes first: it keeps the index of the dot in range and demands at least one
    // character after it. For the area "ui", "ui.file" passes, while "ui." and "uix.file" do not.
    return base.size() > area.size() + 1 && base.substr(0, area.size()) == area && base[area.size()] == '.' &&
           base.back() != '.' && std::all_of(base.begin(), base.end(), idCharacter);
}

struct Catalogue {
    std::map<std::string, Texts> languages;
    std::vector<std::string> problems;
};

// Adds one file's lines to the language's texts. A bad line is noted with its place and skipped,
// and reading goes on with the next, so one mistake costs one text. The area is what follows the
// slash in the key: "de/ui" gives "ui".
void readFile(std::string_view key, std::string_view text, Texts& texts, std::vector<std::string>& problems) {
    const std::string_view area = key.substr(key.find('/') + 1);
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // The last line may lack a newline; then the rest of the text is taken, which ends the
        // loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.empty() || line[0] == '#') continue;
        const std::string where = std::string(key) + ".txt:" + std::to_string(number) + ": ";
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            problems.push_back(where + "no \"=\"");
            continue;
        }
        const std::string id(trimmed(line.substr(0, equals)));
        const std::string_view raw = trimmed(line.substr(equals + 1));
        if (!validId(id, area)) {
            problems.push_back(where + "\"" + id + "\" is no id of the area " + std::string(area));
            continue;
        }
        if (raw.empty()) {
            problems.push_back(where + id + " has no text");
            continue;
        }
        std::string value;
        // A backslash followed by n becomes a line break; a backslash before anything else, or at
        // the very end, stays as it is. The trimming was done before this, so a break written at
        // either end of a text survives.
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                value += '\n';
                ++i;
            } else {
                value += raw[i];
            }
        }
        // emplace leaves an existing entry alone, so the first text of a repeated id is the one
        // that counts.
        if (!texts.emplace(id, std::move(value)).second) problems.push_back(where + id + " twice");
    }
}

// The pseudo-language: English, every text marked.
Texts pseudoTexts(const Texts& english) {
    Texts pseudo;
    for (const auto& [id, text] : english) pseudo.emplace_hint(pseudo.end(), id, std::string(kPseudoOpen) + text + kPseudoClose);
    return pseudo;
}

// One language's texts, from its files ("<language>/<area>", which the
// embedded map keeps together).
Texts readLanguage(const std::string& language) {
    Texts texts;
    std::vector<std::string> problems;  // the catalogue's tests read them all
    // The slash belongs to the prefix, so that a language's code cannot match a longer code that
    // begins with the same letters.
    const std::string prefix = language + "/";
    const auto& files = embeddedMessageFiles();
    for (auto it = files.lower_bound(prefix); it != files.end() && it->first.starts_with(prefix); ++it)
        readFile(it->first, it->second, texts, problems);
    return texts;
}

// Every language at once, for the catalogue's tests; the app never holds it.
const Catalogue& wholeCatalogue() {
    static const Catalogue read = [] {
        Catalogue c;
        for (const auto& [key, text] : embeddedMessageFiles())
            readFile(key, text, c.languages[std::string(key.substr(0, key.find('/')))], c.problems);
        // Must follow the loop: the marked texts are made from English, which is complete only
        // once all its files are read.
        c.languages[kPseudoLanguage] = pseudoTexts(c.languages[kSourceLanguage]);
        return c;
    }();
    return read;
}

// What lookups read: English (the fallback) and the one other language last
// asked for, read when first asked for. A student reads one language at a
// time, and the five with the pseudo-language held at once cost ~1 MB.
std::map<std::string, Texts>& heldLanguages() {
    static std::map<std::string, Texts> held;
    return held;
}

// Gives null for an unknown code. A pointer to English stays good for the run; one to another
// language lasts only until a third is asked for. With English and German held, asking for French
// drops German, then reads French.
const Texts* textsOf(const std::string& language) {
    auto& held = heldLanguages();
    if (const auto it = held.find(language); it != held.end()) return &it->second;
    if (!isLanguage(language) && language != kPseudoLanguage) return nullptr;
    if (language != kSourceLanguage) {
        // This reads English if it is not held yet. The reference outlives the erasing below,
        // because English is spared and a map does not move its other entries.
        const Texts& english = *textsOf(kSourceLanguage);
        std::erase_if(held, [](const auto& entry) { return entry.first != kSourceLanguage; });
        return &held.emplace(language, language == kPseudoLanguage ? pseudoTexts(english) : readLanguage(language))
                    .first->second;
    }
    return &held.emplace(language, readLanguage(language)).first->second;
}

struct CurrentLanguage {
    std::string code = kSourceLanguage;
    LanguageSource source = LanguageSource::system;
};
CurrentLanguage current;

const std::string* find(const std::string& language, const std::string& id) {
    const Texts* texts = textsOf(language);
    if (!texts) return nullptr;
    const auto it = texts->find(id);
    return it == texts->end() ? nullptr : &it->second;
}

using Arg = std::pair<std::string_view, std::string_view>;

// With count as 3, "{count} atoms" becomes "3 atoms". A name with no argument keeps its braces,
// and an unclosed brace ends the search with the rest copied as it stands. Inserted words are not
// searched again, so braces in a file's name come out verbatim. With two arguments of one name,
// the first wins.
std::string filled(const std::string& text, const Arg* first, const Arg* last) {
    if (first == last) return text;
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto open = text.find('{', at);
        const auto close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos) break;
        out.append(text, at, open - at);
        const std::string_view name = std::string_view(text).substr(open + 1, close - open - 1);
        const Arg* arg = std::find_if(first, last, [&](const Arg& a) { return a.first == name; });
        if (arg != last) out.append(arg->second);
        else out.append(text, open, close - open + 1);
        at = close + 1;
    }
    return out.append(text, at);
}

// The text of `id`, in the current language, else in English, else the id
// itself (reported: a text the code asks for and the catalogue lacks). A
// plural form falls back to the language's "other", and English's to its own
// form for the count.
std::string lookup(const std::string& id, const std::string& plural = {}, long count = 0) {
    // The form is worked out for each language apart: a count of 0 is "one" in French but "other"
    // in English.
    const auto form = [&](const std::string& language) {
        return plural.empty() ? id : plural + "[" + std::string(pluralCategory(language, count)) + "]";
    };
    for (const std::string& language : {current.code, std::string(kSourceLanguage)}) {
        if (const std::string* t = find(language, form(language))) return *t;
        if (!plural.empty())
            if (const std::string* t = find(language, plural + "[other]")) return *t;
    }
    reportCaughtFailure(("no message " + form(kSourceLanguage)).c_str());
    return form(kSourceLanguage);
}

}  // namespace

const std::string& currentLanguage() { return current.code; }

bool isLanguage(std::string_view code) {
    return std::any_of(kLanguages.begin(), kLanguages.end(), [&](const LanguageInfo& l) { return code == l.code; });
}

bool setLanguage(std::string_view code, LanguageSource source) {
    if (!isLanguage(code) && code != kPseudoLanguage) return false;
    // The order of the enum's values is the rank. After a language from the command line, one from
    // the kept settings ranks lower and is refused; an equal rank replaces.
    if (source != LanguageSource::chosen && source < current.source) return false;
    current = {std::string(code), source};
    return true;
}

void resetLanguage() { current = {}; }

std::string languageOfLocale(std::string_view locale) {
    // "de_DE.UTF-8" is cut at the underscore to "de"; a bare "fr" has no separator and is taken
    // whole.
    const auto end = locale.find_first_of("_-.@");
    std::string code(locale.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    return isLanguage(code) ? code : std::string();
}

std::string systemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable with a value decides, even when it names no known language: LC_ALL=C
        // gives "" although LANG may say German.
        if (value && *value) return languageOfLocale(value);
    }
    return {};
}

std::string tr(std::string_view id, MessageArgs args) {
    return filled(lookup(std::string(id)), args.begin(), args.end());
}

std::string_view pluralCategory(std::string_view language, long count) {
    // CLDR: French and Portuguese count 0 and 1 as "one"; English, Spanish
    // and German 1 alone.
    if (language == "fr" || language == "pt") return count == 0 || count == 1 ? "one" : "other";
    // The pseudo-language also ends here, so it counts as the English it is made from.
    return count == 1 ? "one" : "other";
}

std::string trCount(std::string_view id, long count, MessageArgs args) {
    const std::string number = integerText(count);
    // The arguments are views, so the number's string must live until filled returns. Standing
    // first, it wins over a count the caller passes.
    std::vector<Arg> all{{"count", number}};
    all.insert(all.end(), args.begin(), args.end());
    return filled(lookup({}, std::string(id), count), all.data(), all.data() + all.size());
}

Message& Message::with(std::string name, std::string verbatim) {
    args_.emplace_back(std::move(name), [v = std::move(verbatim)] { return v; });
    return *this;
}

Message& Message::with(std::string name, Words words) {
    args_.emplace_back(std::move(name), std::move(words));
    return *this;
}

Message& Message::number(std::string name, long value) {
    return with(std::move(name), Words([value] { return integerText(value); }));
}

Message& Message::decimal(std::string name, double value, int decimals, std::string unit) {
    return with(std::move(name), Words([=] {
        const std::string n = fixedText(value, decimals);
        return unit.empty() ? n : quantityText(n, unit);
    }));
}

Message& Message::with(std::string name, Message inner) {
    // The inner message is asked for its text only when the outer one is, so both come out in the
    // same language.
    return with(std::move(name), Words([m = std::move(inner)] { return m.text(); }));
}

Message& Message::counting(long count) {
    count_ = count;
    return *this;
}

std::string Message::text() const {
    if (id_.empty()) return {};
    std::vector<std::pair<std::string, std::string>> words;
    words.reserve(args_.size());
    // All words are made before any view of them is taken: a short string may hold its characters
    // inside itself, and a view would dangle if the vector moved it.
    for (const auto& [name, make] : args_) words.emplace_back(name, make());
    std::vector<Arg> args;
    if (count_) args.emplace_back("count", "");  // filled in below, as the language writes it
    for (const auto& [name, value] : words) args.emplace_back(name, value);
    if (!count_) return filled(lookup(id_), args.data(), args.data() + args.size());
    const std::string number = integerText(*count_);
    args[0].second = number;
    return filled(lookup({}, id_, *count_), args.data(), args.data() + args.size());
}

std::string Message::textIn(std::string_view language) const {
    // The app runs its texts on one thread: the language is lent for the
    // time it takes to write this one, numbers and inner messages included.
    const CurrentLanguage kept = current;
    // Set directly, past setLanguage's ranks, and with the source unchanged. An unknown code finds
    // no texts and falls back to English. Asking for a language other than English can push out
    // the held one, which is then read again at its next use.
    current.code = std::string(language);
    try {
        std::string out = text();
        current = kept;
        return out;
    } catch (...) {
        // An argument's function may throw while the text is made; without this the run would stay
        // in the lent language.
        current = kept;
        throw;
    }
}

const std::map<std::string, std::map<std::string, std::string>>& messageCatalogue() { return wholeCatalogue().languages; }
const std::vector<std::string>& catalogueProblems() { return wholeCatalogue().problems; }

std::vector<std::string> placeholders(std::string_view text) {
    std::vector<std::string> names;
    for (auto open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const auto close = text.find('}', open);
        if (close == std::string_view::npos) break;
        names.emplace_back(text.substr(open + 1, close - open - 1));
    }
    // unique removes only neighbours that are equal, so the names are sorted first: "{n} of {n}"
    // gives one "n".
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace atomscope
