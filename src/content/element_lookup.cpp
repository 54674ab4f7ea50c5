#include <cctype>
#include <string>

#include "content/element_properties.h"

namespace atomscope {

const ElementProperties* findElement(std::string_view symbol) {
    for (const ElementProperties& e : allElements())
        if (e.symbol == symbol) return &e;
    return nullptr;
}

const ElementProperties* findElement(int atomicNumber) {
    if (atomicNumber < 1 || atomicNumber > static_cast<int>(allElements().size())) return nullptr;
    return &allElements()[static_cast<std::size_t>(atomicNumber - 1)];
}

const ElementProperties* findElementAnyCase(std::string_view symbol) {
    if (symbol.empty() || symbol.size() > 2) return nullptr;
    std::string normal(symbol);
    normal[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(normal[0])));
    if (normal.size() == 2) normal[1] = static_cast<char>(std::tolower(static_cast<unsigned char>(normal[1])));
    return findElement(normal);
}

}  // namespace atomscope
