#include "navigation/screen_history.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace atomscope {

namespace {
constexpr const char* kObjectName = "KeptState";
}

KeptState& KeptState::of(Screen& screen) {
    if (KeptState* kept = find(screen)) return *kept;
    return screen.create(kObjectName).add<KeptState>();
}

KeptState* KeptState::find(const Screen& screen) {
    Object* o = screen.findAny(kObjectName);
    return o ? o->find<KeptState>() : nullptr;
}

void KeptState::add(std::string key, std::function<std::string()> save,
                    std::function<void(const std::string&)> restore) {
    entries_.push_back({std::move(key), std::move(save), std::move(restore)});
}

std::vector<std::pair<std::string, std::string>> KeptState::save() const {
    std::vector<std::pair<std::string, std::string>> values;
    for (const Entry& e : entries_) {
        std::string value;
        runGuarded([&] { value = e.save(); });
        if (!value.empty()) values.emplace_back(e.key, std::move(value));
    }
    return values;
}

void KeptState::restore(const std::vector<std::pair<std::string, std::string>>& values) const {
    for (const Entry& e : entries_)
        for (const auto& [key, value] : values)
            if (key == e.key) runGuarded([&, &value = value] { e.restore(value); });
}

ScreenMemory rememberScreen(const Screen& screen) {
    ScreenMemory memory{screen.name(), {}, {}};
    screen.forEachObject([&](const Object& o) {
        if (const auto* slider = o.find<Slider>()) memory.widgets.push_back({o.name(), slider->value()});
        else if (const auto* dropdown = o.find<Dropdown>())
            memory.widgets.push_back({o.name(), static_cast<float>(dropdown->index())});
    });
    if (const KeptState* kept = KeptState::find(screen)) memory.kept = kept->save();
    return memory;
}

void restoreScreen(Screen& screen, const ScreenMemory& memory) {
    Engine& engine = screen.engine();
    if (engine.loadRequested()) return;  // the screen is leaving already
    for (const ScreenMemory::WidgetValue& w : memory.widgets) {
        Object* o = screen.find(w.widget);  // shown ones only: a hidden widget stays as its screen set it
        if (!o) continue;
        runGuarded([&] {
            if (auto* slider = o->find<Slider>()) {
                if (slider->value() != w.value) slider->setValue(w.value);
            } else if (auto* dropdown = o->find<Dropdown>()) {
                dropdown->setIndex(static_cast<int>(std::lround(w.value)));
            }
        });
        // A menu whose pick opens a screen (the 3D models menu's) shows the
        // pick again without opening it again.
        if (engine.loadRequested()) engine.cancelLoad();
    }
    if (const KeptState* kept = KeptState::find(screen)) kept->restore(memory.kept);
    if (engine.loadRequested()) engine.cancelLoad();
}

bool ScreenHistory::back(Engine& engine) {
    if (entries_.empty()) return false;
    restoring_ = std::move(entries_.back());
    entries_.pop_back();
    backTarget_ = restoring_->screen;
    engine.loadScreen(restoring_->screen);
    return true;
}

void ScreenHistory::backTo(Engine& engine, const std::string& target) {
    restoring_.reset();
    backTarget_ = target;
    engine.loadScreen(target);
}

void ScreenHistory::leaving(Screen& screen, const std::string& next) {
    const bool stepBack = backTarget_ && *backTarget_ == next;
    backTarget_.reset();
    if (stepBack) return;
    // A forward load took the place of a step back asked for in the same
    // frame: the screen behind stays in the history.
    if (restoring_) entries_.push_back(*std::exchange(restoring_, std::nullopt));
    if (next == screen.name()) return;  // the same screen afresh: no step to go back
    const auto again = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const ScreenMemory& m) { return m.screen == next; });
    if (again != entries_.end()) {  // back where it stood when that screen was shown
        entries_.erase(again, entries_.end());
        return;
    }
    entries_.push_back(rememberScreen(screen));
    if (entries_.size() > kMaxEntries) entries_.erase(entries_.begin());
}

void ScreenHistory::started(Screen& screen) {
    if (!restoring_) return;
    const ScreenMemory memory = std::move(*restoring_);
    restoring_.reset();
    if (memory.screen == screen.name()) restoreScreen(screen, memory);
}

void watchScreenHistory(ScreenRegistry& screens) {
    // The history is the engine's, found through the screen: the registry
    // may serve several engines (tests, the browser's restarts).
    screens.setScreenWatcher({
        [](Engine& engine) { engine.runState<ScreenHistory>() = {}; },
        [](Screen& leaving, const std::string& next) {
            leaving.engine().runState<ScreenHistory>().leaving(leaving, next);
        },
        [](Screen& started) { started.engine().runState<ScreenHistory>().started(started); },
    });
}

}  // namespace atomscope
