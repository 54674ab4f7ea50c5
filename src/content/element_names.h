#pragma once
// Element names as the student's language writes them, from the message
// catalogue (elements.name.<Symbol>): "Iron", "Eisen", "Hierro", "Fer", "Ferro".
#include <string>
#include <string_view>

namespace atomscope {

// The element's name, capitalised as it begins a line; the symbol itself
// for a symbol that names no element.
std::string elementNameText(std::string_view symbol);
// The same inside a sentence: "carbon", "Kohlenstoff" (German writes nouns
// capitalised), "carbone", "étain"; English as the sentences of the builder
// have always named them ("sulphur").
std::string elementInSentence(std::string_view symbol);

}  // namespace atomscope
