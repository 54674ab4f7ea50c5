#include "platform/engine.h"

#include <algorithm>

#include <cmath>
#include <iostream>

#include "platform/action.h"
#include "platform/widgets.h"

namespace atomscope {

void ScreenRegistry::add(std::string name, ScreenBuilder builder) { builders_[std::move(name)] = std::move(builder); }

const ScreenBuilder* ScreenRegistry::find(const std::string& name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> ScreenRegistry::names() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

Engine::Engine(const ScreenRegistry& screens, Browser& browser, Downloads& downloads, Vec2 screenSize)
    : screens_(screens), browser_(browser), downloads_(downloads), size_(screenSize) {}

Engine::~Engine() = default;

bool Engine::open(const std::string& name) {
    if (!screens_.find(name)) return false;
    if (screens_.screenWatcher().opened) screens_.screenWatcher().opened(*this);
    pendingLoad_ = name;
    loadRequested_ = true;
    opening_ = true;
    switchScreen();
    opening_ = false;
    return true;
}

void Engine::loadScreen(const std::string& name) {
    pendingLoad_ = name;
    loadRequested_ = true;
}

Screen& Engine::screen() const {
    if (!screen_) throw MissingReference();
    return *screen_;
}

void Engine::setScreenSize(Vec2 size) {
    const Vec2 delta = size - size_;
    size_ = size;
    if (!screen_ || delta == Vec2(0.0f)) return;
    if (screen_->hasLayout()) {
        screen_->layout();
        return;
    }
    for (Object* o : screen_->objects()) {
        const Widget* w = o->find<Widget>();
        if (!w) continue;
        bool topLevel = true;
        for (Object* p = o->parent(); p; p = p->parent())
            if (p->find<Widget>()) topLevel = false;
        if (topLevel) o->setPosition(o->position() + Vec3(w->anchor * delta, 0.0f));
    }
    screen_->markChanged();
}

float Engine::dp() const {
    const float room = std::min(size_.x, size_.y) / (dp_ * kNarrowestLayoutDp);
    return dp_ * std::clamp(room, 1.0f, std::max(1.0f, textScale_));
}

void Engine::setDp(float pixelsPerDp) {
    if (!std::isfinite(pixelsPerDp) || pixelsPerDp <= 0.0f || pixelsPerDp == dp_) return;
    const float before = dp();
    dp_ = pixelsPerDp;
    if (screen_ && dp() != before) {
        screen_->layout();
        screen_->markChanged();
    }
}

void Engine::setTextScale(float scale) {
    if (!std::isfinite(scale) || scale <= 0.0f || scale == textScale_) return;
    const float before = dp();
    textScale_ = scale;
    if (screen_ && dp() != before) {
        screen_->layout();
        screen_->markChanged();
    }
}

Object* Engine::widgetAt(Vec2 pixel) const {
    if (!screen_) return nullptr;
    Object* top = nullptr;
    for (Object* o : screen_->objects()) {  // later objects draw on top
        const Widget* w = o->find<Widget>();
        if (w && w->blocksPointer && o->shown() && w->rect().contains(pixel)) top = o;
    }
    return top;
}

bool Engine::pointerOverWidget() const { return widgetAt(input_.pointerPosition()) != nullptr; }

void Engine::pressButton(Object& button) {
    interactions_.push_back([ref = Ref<Object>(button)] {
        if (ref && ref->shown()) ref->get<Button>().press();
    });
}

void Engine::moveSlider(Object& slider, float value) {
    interactions_.push_back([ref = Ref<Object>(slider), value] {
        if (ref && ref->shown()) ref->get<Slider>().setValue(value);
    });
}

void Engine::pickDropdown(Object& dropdown, int index) {
    interactions_.push_back([ref = Ref<Object>(dropdown), index] {
        if (ref && ref->shown()) ref->get<Dropdown>().setIndex(index);
    });
}

void Engine::typeText(Object& field, std::string text, bool submit) {
    interactions_.push_back([ref = Ref<Object>(field), text = std::move(text), submit] {
        if (!ref || !ref->shown()) return;
        auto& f = ref->get<TextField>();
        f.setText(text);
        if (submit) f.submit();
    });
}

void Engine::applyInteractions() {
    auto pending = std::move(interactions_);
    interactions_.clear();
    FailureScope scope(failures_, screen_.get(), nullptr, "a widget interaction");
    for (auto& apply : pending) runGuarded(apply);
}

void Engine::frame(float seconds) {
    deltaTime_ = seconds;
    downloads_.poll();
    const std::uint64_t changesBefore = screen_ ? screen_->changeCount() : 0;
    animating_ = false;
    if (screen_) {
        if (input_.pointerDown()) pressOnWidget_ = widgetAt(input_.pointerPosition()) != nullptr;
        else if (!input_.pointerHeld()) pressOnWidget_ = false;
        input_.setPressOnWidget(pressOnWidget_ && (input_.pointerHeld() || input_.pointerDown()));
        applyInteractions();
        screen_->updateComponents();
        animating_ = screen_->advanceAnimations(seconds);
        screen_->reclaim();
    }
    lastFrameChanged_ = screen_ && screen_->changeCount() != changesBefore;
    ++frames_;
    if (loadRequested_) switchScreen();
}

bool Engine::wantsFrame() const {
    return lastFrameChanged_ || animating_ || loadRequested_ || !interactions_.empty() || downloads_.busy();
}

void Engine::openFile(const UserFile& file) {
    if (screens_.fileOpener()) screens_.fileOpener()(*this, file);
}

void Engine::switchScreen() {
    loadRequested_ = false;
    const ScreenBuilder* builder = screens_.find(pendingLoad_);
    if (!builder) {
        unknownRequests_.push_back(pendingLoad_);
#ifndef NDEBUG
        std::cerr << "atomscope: no screen named \"" << pendingLoad_ << "\"\n";
#endif
        return;
    }
    interactions_.clear();
    const ScreenWatcher& watcher = screens_.screenWatcher();
    if (screen_ && !opening_ && watcher.leaving) {
        FailureScope scope(failures_, screen_.get(), nullptr, "leaving the screen");
        runGuarded([&] { watcher.leaving(*screen_, pendingLoad_); });
    }
    screen_.reset();  // the old screen goes whole before the new one is built
    screen_ = std::make_unique<Screen>(*this, pendingLoad_);
    ++loads_;
    (*builder)(*screen_);
    screen_->layout();
    screen_->startComponents();
    if (watcher.started) {
        FailureScope scope(failures_, screen_.get(), nullptr, "starting the screen");
        runGuarded([&] { watcher.started(*screen_); });
    }
    lastFrameChanged_ = true;  // a new screen: its first frame is still to come
}

}  // namespace atomscope
