#pragma once
// The element database's texts as the student's language writes them: the
// database holds English ("common +2; also 0, +1", "13.5984 eV",
// "575 K (predicted)"); these put its numbers in the language's form
// (decimal comma, the unit kept with its number) and its notes into the
// language's words from the message catalogue (elements.value.*).
#include <string>
#include <string_view>

namespace atomscope {

// Every decimal number of `text` with the language's separator, and a
// number followed by a unit of the database (pm, eV, K, g/cm³, ...) joined
// to it as the language spaces them. Other text is kept as it is.
std::string localNumbers(std::string_view text);

// A value of the details panel with its notes translated: the oxidation
// states' "common ...; also ...", spin states, "(predicted)", the longest-lived
// isotope, triple point and sublimation, the phases; then localNumbers.
std::string localValue(std::string_view value);

// The discoverers with the words between their names translated ("Pierre
// and Marie Curie" -> "Pierre und Marie Curie"); the names stay as written.
std::string localDiscoverer(std::string_view discoverer);

// The catalogue's name of a category the database writes ("Noble Gas");
// unknown ones read "Unknown properties".
std::string categoryText(std::string_view category);

}  // namespace atomscope
