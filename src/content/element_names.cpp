/*
 * Gives an element's name in the current language, either as it stands alone or with the small
 * first letter it takes inside a sentence.
 */
#include "content/element_names.h"

#include <cctype>

#include "appdata/messages.h"
#include "content/element_properties.h"
#include "content/valence.h"

namespace atomscope {

std::string elementNameText(std::string_view symbol) {
    if (!findElement(symbol)) return std::string(symbol);
    return tr("elements.name." + std::string(symbol));
}

std::string elementInSentence(std::string_view symbol) {
    if (currentLanguage() == kSourceLanguage) return std::string(elementName(symbol));
    std::string name = elementNameText(symbol);
    // German nouns keep their capital, and an unknown element comes back as its symbol, which must
    // not change case.
    if (currentLanguage() == "de" || name == symbol || name.empty()) return name;
    // Unsigned, because tolower must not get a negative value. In UTF-8 É is C3 89 and becomes C3
    // A9; C3 97 is the multiplication sign, not a letter.
    const auto c = static_cast<unsigned char>(name[0]);
    if (std::isupper(c)) name[0] = static_cast<char>(std::tolower(c));
    // A capital of Latin-1 (É, Ó) is the small one 0x20 further on.
    else if (c == 0xC3 && name.size() > 1 && static_cast<unsigned char>(name[1]) >= 0x80 &&
             static_cast<unsigned char>(name[1]) <= 0x9E && static_cast<unsigned char>(name[1]) != 0x97)
        name[1] = static_cast<char>(static_cast<unsigned char>(name[1]) + 0x20);
    return name;
}

}  // namespace atomscope
