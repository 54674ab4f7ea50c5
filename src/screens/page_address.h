#pragma once
// What a web page's address says of the app: the screen and its main
// choices, "screen=Orbitals&orbital=3dz2", "screen=PeriodicTable&element=Fe"
// (the screen's kept state, as Back restores it), so that a reload, a
// bookmark or a link a teacher sends opens the same view; and how deep the
// page's history should be for the browser's back to match the app's.
#include <string>
#include <utility>
#include <vector>

namespace atomscope {

class Engine;

struct PageAddress {
    std::string screen;
    std::vector<std::pair<std::string, std::string>> choices;
};

// The query (without '?') of what the engine shows; names and values
// percent-encoded.
std::string addressQuery(Engine& engine);
// A query as the address bar holds it (with or without '?'); an empty
// screen where it names none. Pairs that are not key=value are passed over.
PageAddress parseAddressQuery(const std::string& query);
// Sets the screen shown (the one the address named) to the address's
// choices, as Back would; choices it does not know are passed over.
void applyAddressChoices(Engine& engine, const PageAddress& address);

// The browser's history entries the app needs above the page's first: one
// a screen behind in the app's history, and one more while a step back
// stays in the app (anywhere but the main menu with nothing open and
// nothing behind). So the browser's back is the app's, and on the app's
// root it leaves the app.
int pageHistoryDepth(Engine& engine);

}  // namespace atomscope
