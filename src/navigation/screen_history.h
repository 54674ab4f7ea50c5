#pragma once
// The screens the student came through, newest last, each with what they
// had set on it as they left (sliders, dropdowns, and whatever its parts
// keep in its KeptState: the element shown, the orbital chosen). Back
// returns to the newest and sets it as it was. Kept in the engine's
// run-long store (Engine::runState) and told of every change of screen by
// the engine's screen watcher (watchScreenHistory).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/component.h"

namespace atomscope {

class Engine;
class ScreenRegistry;

// A screen's own state beyond its sliders and dropdowns, by key: each part
// says how to write it as text and how to take it back.
class KeptState : public Component {
public:
    struct Entry {
        std::string key;
        std::function<std::string()> save;  // empty text: nothing to keep
        std::function<void(const std::string&)> restore;
    };
    static KeptState& of(Screen& screen);
    static KeptState* find(const Screen& screen);

    void add(std::string key, std::function<std::string()> save, std::function<void(const std::string&)> restore);
    std::vector<std::pair<std::string, std::string>> save() const;
    // Restores the keys it knows, in the order they were added.
    void restore(const std::vector<std::pair<std::string, std::string>>& values) const;

private:
    std::vector<Entry> entries_;
};

struct ScreenMemory {
    struct WidgetValue {
        std::string widget;  // a slider's or a dropdown's object
        float value;         // the slider's value, or the dropdown's index
    };
    std::string screen;
    std::vector<WidgetValue> widgets;                       // in creation order
    std::vector<std::pair<std::string, std::string>> kept;  // KeptState's
};

// What the student has set on a screen now.
ScreenMemory rememberScreen(const Screen& screen);
// Sets the screen's shown sliders and dropdowns to the remembered values, in
// order and as a user would (a value may show the widget of the next), then
// its kept state.
void restoreScreen(Screen& screen, const ScreenMemory& memory);

class ScreenHistory {
public:
    // More would be loops: a screen opened again forward cuts the history
    // back to where it stood before, so the history holds each screen once.
    static constexpr std::size_t kMaxEntries = 64;

    bool empty() const { return entries_.empty(); }
    const std::vector<ScreenMemory>& entries() const { return entries_; }
    void clear() { entries_.clear(); }

    // Requests the load of the newest screen behind, to be set as it was
    // left; false (and nothing requested) when there is none.
    bool back(Engine& engine);
    // Requests the load of `target` as a step back that the history does not
    // keep (the screen's own back target, where the history has nothing).
    void backTo(Engine& engine, const std::string& target);

    // The engine's screen watcher.
    void leaving(Screen& screen, const std::string& next);
    void started(Screen& screen);

private:
    std::vector<ScreenMemory> entries_;
    std::optional<std::string> backTarget_;  // the load requested is a step back to this screen
    std::optional<ScreenMemory> restoring_;  // what that screen is to be set to
};

// Installs the history as the registry's screen watcher.
void watchScreenHistory(ScreenRegistry& screens);

}  // namespace atomscope
