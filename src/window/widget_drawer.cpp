#include "window/widget_drawer.h"

#include <imgui.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "window/ui_context.h"
#include "window/widget_layout.h"

namespace atomscope {

namespace {

constexpr Color kAccent{0.16f, 0.45f, 0.75f, 1.0f};
constexpr Color kInk{0.12f, 0.14f, 0.18f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

ImU32 rgba(Color c, float alpha = 1.0f) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alpha)); }

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

}  // namespace

// A widget's rectangle in the widget layer's space (origin top-left).
struct WidgetDrawer::Box {
    ImVec2 min, max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    ImVec2 size() const { return {width(), height()}; }
};

void WidgetDrawer::drawText(const SetText& t, ImU32 colour) {
    const ImFont* font = ui_.font(t.fitted.px);
    for (std::size_t i = 0; i < t.fitted.lines.size(); ++i) {
        const std::string& line = t.fitted.lines[i].text;
        const Vec2 at = space_->flip(t.lineTops[i]);
        list_->AddText(font, t.fitted.px, ImVec2(std::floor(at.x), std::floor(at.y)), colour, line.data(),
                       line.data() + line.size());
    }
}

void WidgetDrawer::draw(Engine& engine, const PixelSpace& space, const UiPointer& pointer,
                        std::uint64_t screenSerial) {
    entries_.clear();
    listOpen_ = false;
    space_ = &space;
    dp_ = engine.dp();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(space.drawable.x, space.drawable.y));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("##widgets", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                     ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleVar();
    list_ = ImGui::GetWindowDrawList();
    if (engine.hasScreen()) {
        Object* top = pointer.present ? engine.widgetAt(pointer.pixel) : nullptr;
        ImGui::PushID(static_cast<int>(screenSerial));
        // Every object knows its widget: a model's many atoms cost a pointer each.
        engine.screen().forEachObject([&](Object& object) {
            Object* o = &object;
            Widget* w = o->find<Widget>();
            if (!w || !o->shown()) return;
            const Rect r = w->rect();
            const Vec2 a = space.flip({r.min.x, r.max.y}), b = space.flip({r.max.x, r.min.y});
            const Box box{ImVec2(a.x, a.y), ImVec2(b.x, b.y)};
            const bool interactive = o == top || o == active_.getOrNull();
            ImGui::PushID(o);
            if (auto* button = dynamic_cast<Button*>(w)) this->button(engine, *o, *button, box, interactive);
            else if (auto* s = dynamic_cast<Slider*>(w)) slider(engine, *o, *s, box, interactive);
            else if (auto* d = dynamic_cast<Dropdown*>(w)) dropdown(engine, *o, *d, box, interactive);
            else if (auto* f = dynamic_cast<TextField*>(w)) textField(engine, *o, *f, box, interactive);
            else if (auto* l = dynamic_cast<Label*>(w)) label(*l, box);
            else if (auto* img = dynamic_cast<RawImage*>(w)) image(*img, box);
            else if (auto* p = dynamic_cast<Panel*>(w)) panel(*p, box);
            else if (auto* c = dynamic_cast<Chart*>(w)) chart(*c, box);
            ImGui::PopID();
        });
        ImGui::PopID();
    }
    ImGui::End();
    closingList_ = false;
    textures_.releaseUnused();
}

std::optional<Rect> WidgetDrawer::entryRect(const Object& dropdown, int index) const {
    const auto it = entries_.find({&dropdown, index});
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

WidgetDrawer::Hit WidgetDrawer::hit(Object& o, const Box& box, bool interactive) {
    if (!interactive || box.width() < 1.0f || box.height() < 1.0f) return {};
    ImGui::SetCursorScreenPos(box.min);
    Hit h;
    h.clicked = ImGui::InvisibleButton("hit", box.size());
    h.pressed = ImGui::IsItemActivated();
    h.hovered = ImGui::IsItemHovered();
    h.held = ImGui::IsItemActive();
    if (h.held) active_ = Ref<Object>(o);
    else if (active_.getOrNull() == &o) active_.reset();
    return h;
}

void WidgetDrawer::button(Engine& engine, Object& o, const Button& b, const Box& box, bool interactive) {
    const Hit h = hit(o, box, interactive);
    if (h.clicked) engine.pressButton(o);
    const float s = dp_;
    const float rounding = std::min(12.0f * s, 0.25f * std::min(box.width(), box.height()));
    Color bg = b.background;
    Color ink = b.textColor;
    if (!b.enabled()) {  // greyed, and no hover or press look
        const float grey = 0.299f * bg.r + 0.587f * bg.g + 0.114f * bg.b;
        bg = mix(bg, {grey, grey, grey, bg.a}, 0.85f);
        bg = mix(bg, kInk, 0.35f);
        ink.a *= 0.45f;
    } else if (h.held) {
        bg = mix(bg, kBlack, 0.16f);
    } else if (h.hovered) {
        bg = mix(bg, kWhite, 0.12f);
    }
    const ImVec2 drop(0.0f, 2.0f * s);
    list_->AddRectFilled(ImVec2(box.min.x + drop.x, box.min.y + drop.y), ImVec2(box.max.x + drop.x, box.max.y + drop.y),
                         rgba(kBlack, 0.22f * b.background.a), rounding);
    list_->AddRectFilled(box.min, box.max, rgba(bg), rounding);
    if (const auto t = setText(b, dp_)) drawText(*t, rgba(ink));
}

void WidgetDrawer::slider(Engine& engine, Object& o, const Slider& s, const Box& box, bool interactive) {
    const SliderTrack track = sliderTrack(s.rect(), dp_);
    const float knobX = track.xOf(s);
    const Hit h = hit(o, box, interactive);
    if (h.held) {
        const float mouseX = ImGui::GetIO().MousePos.x;
        // Grabbing the knob keeps it under the pointer; a press on the track jumps there.
        if (h.pressed) grabOffset_ = std::abs(mouseX - knobX) <= track.knobRadius ? mouseX - knobX : 0.0f;
        const float value = track.valueAt(s, mouseX - grabOffset_);
        if (value != s.value()) engine.moveSlider(o, value);
    }
    const float sc = dp_;
    const float y = space_->drawable.y - track.y;
    const float half = std::max(2.0f, 3.0f * sc);
    // The track a shade darker than the widget's background, so it shows on light panels too.
    list_->AddRectFilled(ImVec2(track.left - half, y - half), ImVec2(track.right + half, y + half),
                         rgba(mix(s.background, kInk, 0.18f)), half);
    list_->AddRectFilled(ImVec2(track.left - half, y - half), ImVec2(knobX + half, y + half), rgba(kAccent), half);
    const float range = s.max() - s.min();
    if (s.wholeNumbers() && range > 0.0f && range <= 20.0f)
        for (int i = 0; i <= static_cast<int>(range); ++i) {
            const float x = track.left + (track.right - track.left) * static_cast<float>(i) / range;
            list_->AddCircleFilled(ImVec2(x, y), 1.6f * sc, rgba(kInk, 0.35f));
        }
    const float r = track.knobRadius;
    if (h.hovered || h.held) list_->AddCircleFilled(ImVec2(knobX, y), r * 1.45f, rgba(kAccent, 0.20f), 32);
    list_->AddCircleFilled(ImVec2(knobX, y + 1.5f * sc), r, rgba(kBlack, 0.20f), 32);
    list_->AddCircleFilled(ImVec2(knobX, y), r, rgba(kWhite), 32);
    list_->AddCircle(ImVec2(knobX, y), r - 1.25f * sc, rgba(kAccent), 32, 2.5f * sc);
}

void WidgetDrawer::dropdown(Engine& engine, Object& o, const Dropdown& d, const Box& box, bool interactive) {
    const bool open = ImGui::IsPopupOpen("list");
    const Hit h = hit(o, box, interactive);
    if (h.pressed) listOpenAtPress_ = open;  // the press itself closes an open list
    if (h.clicked && !listOpenAtPress_) ImGui::OpenPopup("list");
    const float s = dp_;
    const float rounding = std::min(10.0f * s, box.height() * 0.5f);
    const Color bg = h.hovered ? mix(d.background, kWhite, 0.5f) : d.background;
    list_->AddRectFilled(box.min, box.max, rgba(bg), rounding);
    list_->AddRect(box.min, box.max, rgba(kInk, h.held ? 0.45f : 0.20f), rounding, 0, 1.5f * s);
    const float arrowX = box.max.x - 20.0f * s;
    const float midY = (box.min.y + box.max.y) * 0.5f;
    list_->AddTriangleFilled(ImVec2(arrowX - 6.0f * s, midY - 3.0f * s), ImVec2(arrowX + 6.0f * s, midY - 3.0f * s),
                             ImVec2(arrowX, midY + 4.0f * s), rgba(d.textColor));
    // The chosen option, or the placeholder (fainter) while none is chosen.
    const int index = d.index();
    const bool chosen = index >= 0 && index < static_cast<int>(d.options.size());
    if (const auto t = setText(d, dp_)) drawText(*t, rgba(d.textColor, chosen ? 1.0f : 0.55f));

    // The open list: below the box, or above it when there is more room there.
    const float entryHeight = std::max(box.height(), 40.0f * s);
    const float gap = 4.0f * s, margin = 8.0f * s;
    const ImVec2 listPad(6.0f * s, 6.0f * s);
    if (ImGui::IsPopupOpen("list")) {
        const float wanted = entryHeight * static_cast<float>(d.options.size()) + 2.0f * listPad.y;
        const float below = space_->drawable.y - box.max.y - gap - margin;
        const float above = box.min.y - gap - margin;
        const bool down = wanted <= below || below >= above;
        const float height = std::max(entryHeight, std::min(wanted, down ? below : above));
        ImGui::SetNextWindowPos(ImVec2(box.min.x, down ? box.max.y + gap : box.min.y - gap - height));
        ImGui::SetNextWindowSize(ImVec2(box.width(), height));
    }
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, listPad);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    if (ImGui::BeginPopup("list", ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings)) {
        if (closingList_) ImGui::CloseCurrentPopup();
        else listOpen_ = true;
        const text::Style style{d.fontSize * s, std::min(d.minFontSize, d.fontSize) * s, false, false};
        for (int i = 0; i < static_cast<int>(d.options.size()); ++i) {
            ImGui::PushID(i);
            if (ImGui::Selectable("##entry", i == index, 0, ImVec2(0, entryHeight))) engine.pickDropdown(o, i);
            if (ImGui::IsItemVisible()) {
                const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
                const Vec2 lo = space_->flip({a.x, b.y}), hi = space_->flip({b.x, a.y});
                entries_[{&o, i}] = Rect{lo, hi};
                const Rect textBox{{lo.x + 12.0f * s, lo.y}, {std::max(lo.x + 12.0f * s, hi.x - 8.0f * s), hi.y}};
                ImDrawList* popup = ImGui::GetWindowDrawList();
                std::swap(popup, list_);  // the entry's text goes into the list's own window
                drawText(setText(d.options[static_cast<std::size_t>(i)], textBox, style, Align::Left), rgba(d.textColor));
                std::swap(popup, list_);
            }
            ImGui::PopID();
        }
        ImGui::EndPopup();
    }
    ImGui::PopStyleVar(2);
}

void WidgetDrawer::textField(Engine& engine, Object& o, const TextField& f, const Box& box, bool interactive) {
    const float s = dp_;
    const float rounding = std::min(10.0f * s, box.height() * 0.5f);
    const bool editing = typing_.getOrNull() == &o;
    list_->AddRectFilled(box.min, box.max, rgba(f.background), rounding);
    list_->AddRect(box.min, box.max, rgba(editing ? kAccent : kInk, editing ? 1.0f : 0.25f), rounding, 0, 1.5f * s);
    if (!interactive && !editing) {
        // Not under the pointer and not typed into: drawn, but takes no input.
        if (const auto t = setText(f, dp_)) drawText(*t, rgba(f.textColor, f.text().empty() ? 0.55f : 1.0f));
        return;
    }
    char buffer[256];
    const std::size_t n = std::min(f.text().size(), sizeof buffer - 1);
    f.text().copy(buffer, n);
    buffer[n] = '\0';
    ImFont* font = ui_.font(f.fontSize * s);
    ImGui::PushFont(font);
    for (ImGuiCol c : {ImGuiCol_FrameBg, ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive})
        ImGui::PushStyleColor(c, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_Text, rgba(f.textColor));
    ImGui::PushStyleColor(ImGuiCol_TextDisabled, rgba(f.textColor, 0.55f));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(12.0f * s, std::max(0.0f, (box.height() - font->FontSize) * 0.5f)));
    ImGui::SetCursorScreenPos(box.min);
    ImGui::SetNextItemWidth(box.width());
    const bool entered = ImGui::InputTextWithHint("##text", f.placeholder.c_str(), buffer, sizeof buffer,
                                                  ImGuiInputTextFlags_EnterReturnsTrue);
    if (ImGui::IsItemActive()) typing_ = Ref<Object>(o);
    else if (editing) typing_.reset();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(5);
    ImGui::PopFont();
    if (entered || f.text() != buffer) engine.typeText(o, buffer, entered);
}

void WidgetDrawer::label(const Label& l, const Box& box) {
    if (l.background.a > 0.0f) list_->AddRectFilled(box.min, box.max, rgba(l.background));
    const auto t = setText(l, dp_);
    if (!t) return;
    if (l.clip) {
        const Rect w = l.clipRect();
        const Vec2 a = space_->flip({w.min.x, w.max.y}), b = space_->flip({w.max.x, w.min.y});
        list_->PushClipRect(ImVec2(a.x, a.y), ImVec2(b.x, b.y), true);
    }
    drawText(*t, rgba(l.textColor));
    if (l.clip) list_->PopClipRect();
}

void WidgetDrawer::image(RawImage& img, const Box& box) {
    const GLuint texture = textures_.textureFor(img.picture());
    if (texture == 0) {
        // Still loading, or nothing to show: the widget's background holds the place.
        if (img.background.a > 0.0f) list_->AddRectFilled(box.min, box.max, rgba(img.background), 8.0f * dp_);
        return;
    }
    list_->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)), box.min, box.max,
                    ImVec2(0, 0), ImVec2(1, 1), rgba(img.tint));
}

void WidgetDrawer::panel(const Panel& p, const Box& box) {
    list_->AddRectFilled(box.min, box.max, rgba(p.background), std::min(p.rounding * dp_, 0.5f * std::min(box.width(), box.height())));
}

void WidgetDrawer::chart(const Chart& c, const Box& box) {
    const float s = dp_;
    list_->AddRectFilled(box.min, box.max, rgba(c.background), 8.0f * s);
    const auto at = [&](Vec2 data) {
        const Vec2 p = space_->flip(c.toPixels(data, s));
        return ImVec2(p.x, p.y);
    };
    const Rect area = c.plotArea(s);
    const text::Style small{11.0f * s, 9.0f * s, false, false};
    const ImU32 ink = rgba(c.inkColor);
    // Axes, and the ticks along x with their numbers.
    list_->AddLine(at({c.xRange.x, c.yRange.x}), at({c.xRange.y, c.yRange.x}), ink, 1.2f * s);
    list_->AddLine(at({c.xRange.x, c.yRange.x}), at({c.xRange.x, c.yRange.y}), ink, 1.2f * s);
    for (float x : c.xTicks) {
        const ImVec2 foot = at({x, c.yRange.x});
        list_->AddLine(foot, ImVec2(foot.x, foot.y + 4.0f * s), ink, 1.0f * s);
        char number[16];
        std::snprintf(number, sizeof number, "%g", static_cast<double>(x));
        const Vec2 p = c.toPixels({x, c.yRange.x}, s);
        drawText(setText(number, {{p.x - 20.0f * s, p.y - 18.0f * s}, {p.x + 20.0f * s, p.y - 4.0f * s}}, small, Align::Center), ink);
    }
    drawText(setText(c.xTitle, {{area.min.x, area.min.y - 34.0f * s}, {area.max.x, area.min.y - 18.0f * s}}, small, Align::Center), ink);
    drawText(setText(c.yTitle, {{area.min.x - 20.0f * s, area.max.y + 2.0f * s}, {area.max.x, area.max.y + 18.0f * s}}, small, Align::Left), ink);
    // Marks below the curves, dashed ones in short strokes.
    list_->PushClipRect(at({c.xRange.x, c.yRange.y}), ImVec2(at({c.xRange.y, c.yRange.x}).x + 1, at({c.xRange.y, c.yRange.x}).y + 1), true);
    for (const Chart::Mark& m : c.marks) {
        const ImVec2 top = at({m.x, c.yRange.y}), foot = at({m.x, c.yRange.x});
        if (m.dashed) {
            const float step = 5.0f * s;
            for (float y = top.y; y < foot.y; y += 2 * step)
                list_->AddLine(ImVec2(top.x, y), ImVec2(top.x, std::min(y + step, foot.y)), rgba(m.color), 1.2f * s);
        } else {
            list_->AddLine(top, foot, rgba(m.color), 1.5f * s);
        }
    }
    for (auto curve = c.curves.rbegin(); curve != c.curves.rend(); ++curve) {
        std::vector<ImVec2> points;
        points.reserve(curve->points.size());
        for (const Vec2& p : curve->points) points.push_back(at(p));
        list_->AddPolyline(points.data(), static_cast<int>(points.size()), rgba(curve->color), 0, 2.0f * s);
    }
    list_->PopClipRect();
    for (const Chart::Mark& m : c.marks) {
        if (m.text.empty()) continue;
        const Vec2 p = c.toPixels({m.x, c.yRange.y}, s);
        drawText(setText(m.text, {{p.x - 40.0f * s, p.y}, {p.x + 40.0f * s, p.y + 14.0f * s}}, small, Align::Center), rgba(m.color));
    }
    // The key at the top right, one line a curve in its colour.
    float y = area.max.y - 2.0f * s;
    for (const Chart::Curve& curve : c.curves) {
        drawText(setText(curve.name, {{area.max.x - 90.0f * s, y - 14.0f * s}, {area.max.x - 4.0f * s, y}}, small, Align::Right), rgba(curve.color));
        y -= 15.0f * s;
    }
}

}  // namespace atomscope
