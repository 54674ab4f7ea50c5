/*
 * Turns the shown screen and its kept choices into a URL query, reads such a query back, and
 * counts the history entries the page needs. Parsing only fills a PageAddress and leaves the
 * engine alone. The named screen must already be showing when the choices are applied, or they are
 * dropped without effect.
 */
#include "screens/page_address.h"

#include <cctype>
#include <string_view>

#include "navigation/open_parts.h"
#include "navigation/screen_history.h"
#include "navigation/screen_names.h"
#include "platform/engine.h"

namespace atomscope {

namespace {

std::string encoded(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would be invalid for isalnum and would index outside hex;
    // UTF-8 text is escaped byte by byte.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
        else out += {'%', hex[c >> 4], hex[c & 15]};
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decoded(std::string_view text) {
    std::string out;
    // A '%' without two hex digits after it is kept as it stands.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') out += ' ';
        else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // "%3D" gives 3 * 16 + 13 = 61, which is '='.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else out += text[i];
    }
    return out;
}

}  // namespace

std::string addressQuery(Engine& engine) {
    if (!engine.hasScreen()) return {};
    const ScreenMemory memory = rememberScreen(engine.screen());
    std::string query = "screen=" + encoded(memory.screen);
    for (const auto& [key, value] : memory.kept) query += "&" + encoded(key) + "=" + encoded(value);
    return query;
}

PageAddress parseAddressQuery(const std::string& query) {
    PageAddress address;
    std::string_view rest(query);
    if (!rest.empty() && rest.front() == '?') rest.remove_prefix(1);
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos || equals == 0) continue;
        // Decoded only after splitting, so an escaped '&' or '=' stays inside its key or value.
        std::string key = decoded(pair.substr(0, equals)), value = decoded(pair.substr(equals + 1));
        // The last "screen" wins, while other repeated keys are all kept in order.
        if (key == "screen") address.screen = std::move(value);
        else address.choices.emplace_back(std::move(key), std::move(value));
    }
    return address;
}

void applyAddressChoices(Engine& engine, const PageAddress& address) {
    if (!engine.hasScreen() || address.choices.empty() || engine.screen().name() != address.screen) return;
    restoreScreen(engine.screen(), {address.screen, {}, address.choices});
}

int pageHistoryDepth(Engine& engine) {
    const int behind = static_cast<int>(engine.runState<ScreenHistory>().entries().size());
    if (!engine.hasScreen()) return behind;
    const Screen& screen = engine.screen();
    const OpenParts* open = OpenParts::find(screen);
    // The main menu with nothing behind gives 0, or 1 with a part open; another screen with two
    // behind gives 3.
    const bool root = behind == 0 && screen.name() == screens::kMainMenu && !(open && open->anyOpen());
    return behind + (root ? 0 : 1);
}

}  // namespace atomscope
