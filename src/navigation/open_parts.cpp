#include "navigation/open_parts.h"

#include <algorithm>

#include "platform/screen.h"

namespace atomscope {

namespace {
constexpr const char* kObjectName = "OpenParts";
}

OpenParts& OpenParts::of(Screen& screen) {
    if (OpenParts* parts = find(screen)) return *parts;
    return screen.create(kObjectName).add<OpenParts>();
}

OpenParts* OpenParts::find(const Screen& screen) {
    Object* o = screen.findAny(kObjectName);
    return o ? o->find<OpenParts>() : nullptr;
}

void OpenParts::add(std::function<bool()> isOpen, std::function<void()> close, Layer layer) {
    parts_.push_back({std::move(isOpen), std::move(close), layer});
}

bool OpenParts::closeTop() {
    for (const Layer layer : {Layer::Cover, Layer::Panel})
        for (auto it = parts_.rbegin(); it != parts_.rend(); ++it)
            if (it->layer == layer && it->isOpen()) {
                it->close();
                return true;
            }
    return false;
}

bool OpenParts::anyOpen() const {
    return std::any_of(parts_.begin(), parts_.end(), [](const Part& p) { return p.isOpen(); });
}

}  // namespace atomscope
