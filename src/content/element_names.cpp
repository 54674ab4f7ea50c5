#include "content/element_names.h"

#include "appdata/messages.h"
#include "content/element_properties.h"

namespace atomscope {

std::string elementNameText(std::string_view symbol) {
    if (!findElement(symbol)) return std::string(symbol);
    return tr("elements.name." + std::string(symbol));
}

}  // namespace atomscope
