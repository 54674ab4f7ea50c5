#include "navigation/help_panel.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace atomscope {

namespace {

void put(Object& o, Vec2 min, Vec2 size) {
    Widget& w = o.get<Widget>();
    w.size = glm::max(Vec2(0.0f), size);
    o.setPosition(Vec3(min + w.pivot * w.size, 0.0f));
}

}  // namespace

void HelpPanel::open() {
    panel->setShown(true);
    layOut();
}

void HelpPanel::close() { panel->setShown(false); }

void HelpPanel::layOut() {
    if (!card) return;
    const float dp = screen().dp();
    const Vec2 screenSize = screen().size();
    const Vec2 size = glm::min(Vec2(kCardWidthDp, kCardHeightDp) * dp, screenSize - 2.0f * kMarginDp * dp);
    const Vec2 min = (screenSize - size) * 0.5f;
    put(*card, min, size);
    const float pad = 16.0f * dp, titleHeight = 40.0f * dp, hintHeight = 28.0f * dp;
    const float width = size.x - 2.0f * pad;
    put(*title, {min.x + pad, min.y + size.y - pad - titleHeight}, {width, titleHeight});
    put(*hint, {min.x + pad, min.y + pad}, {width, hintHeight});
    put(*text, {min.x + pad, min.y + pad + hintHeight}, {width, size.y - 2.0f * pad - titleHeight - hintHeight});
}

void HelpPanel::update() {
    const Input& in = input();
    if (isOpen() && in.pointerDown()) tapping_ = true;
    if (isOpen() && tapping_ && !in.pointerHeld()) close();
    if (!in.pointerHeld()) tapping_ = false;
}

}  // namespace atomscope
