#include "runner/interpreter.h"

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <ostream>
#include <sstream>

#include "platform/widgets.h"
#include "runner/dump.h"

namespace atomscope {

namespace {

using Kind = ScriptCommand::Kind;

ScriptStep now(std::function<void()> act, int framesAfter = 0) {
    return {[act = std::move(act)] {
                act();
                return true;
            },
            framesAfter};
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

void ScriptFrontEnd::dropFile(const std::string& path) {
    engine().openFile({std::filesystem::path(path).filename().string(), path, {}});
}

ScriptSteps clickAt(ScriptFrontEnd& fe, Vec2 pixel) {
    // The pointer rests on the widget for a frame, so it is hovered also in
    // a script's very first command, then presses and lets go.
    return {now([&fe, pixel] { fe.pointer(pixel); }, 1), now([&fe] { fe.press(); }, 1),
            now([&fe] { fe.release(); }, kClickFrames - 2)};
}

ScriptInterpreter::ScriptInterpreter(ScriptFrontEnd& frontEnd, ScriptReader script, std::ostream& out,
                                     std::ostream& errors)
    : frontEnd_(frontEnd), script_(std::move(script)), out_(out), errors_(errors) {}

void ScriptInterpreter::stop(const std::string& message) {
    errors_ << "line " << line_ << ": " << message << '\n';
    status_ = 2;
    ended_ = true;
}

Object& ScriptInterpreter::shownObject(const ScriptCommand& c) {
    Engine& engine = frontEnd_.engine();
    Object* o = engine.hasScreen() ? engine.screen().find(c.name) : nullptr;
    if (!o) throw CommandRefused("no shown object named " + quoted(c.name));
    return *o;
}

void ScriptInterpreter::mustReach(const Object& o, const Widget& w) {
    // Where a user's finger would land; it must reach this widget.
    const Engine& engine = frontEnd_.engine();
    const Vec2 centre = w.rect().center();
    const Vec2 size = engine.screenSize();
    if (!(centre.x >= 0.0f && centre.y >= 0.0f && centre.x < size.x && centre.y < size.y))
        throw CommandRefused(quoted(o.name()) + " is off the screen");
    const Object* top = engine.widgetAt(centre);
    if (top && top != &o) throw CommandRefused(quoted(o.name()) + " is covered by " + quoted(top->name()));
}

ScriptSteps ScriptInterpreter::stepsFor(const ScriptCommand& c) {
    ScriptFrontEnd& fe = frontEnd_;
    switch (c.kind) {
        case Kind::Screen: return {now([&fe, name = c.name] { fe.engine().loadScreen(name); })};
        case Kind::Open: return {now([&fe, path = c.name] { fe.dropFile(path); })};
        case Kind::Frames: return {now([] {}, c.count)};
        case Kind::Pointer: return {now([&fe, at = c.at] { fe.pointer(at); })};
        case Kind::Press: return {now([&fe] { fe.press(); })};
        case Kind::Release: return {now([&fe] { fe.release(); })};
        case Kind::Tap:
            return {now([&fe, at = c.at] {
                        fe.pointer(at);
                        fe.press();
                    }, 1),
                    now([&fe] { fe.release(); })};
        case Kind::Wheel: return {now([&fe, axis = c.amount] { fe.wheel(axis); })};
        case Kind::Touch: return {now([&fe, id = c.count, at = c.at] { fe.touch(id, at); })};
        case Kind::Untouch: return {now([&fe, id = c.count] { fe.untouch(id); })};
        case Kind::Key:
            if (const auto key = scriptKey(c.name)) return {now([&fe, key = *key, down = c.on] { fe.key(key, down); })};
            return {now([&fe, down = c.on] { fe.backKey(down); })};
        case Kind::Android: return {now([&fe, on = c.on] { fe.engine().setAndroid(on); })};
        case Kind::Click: {
            Object& o = shownObject(c);
            const Button* b = o.find<Button>();
            if (!b) throw CommandRefused(quoted(c.name) + " is no button");
            mustReach(o, *b);
            return clickAt(fe, b->rect().center());
        }
        case Kind::Set: {
            Object& o = shownObject(c);
            if (const TextField* f = o.find<TextField>()) {
                mustReach(o, *f);
                return {now([&fe, ref = Ref<Object>(o), text = c.text] {
                    if (ref) fe.engine().typeText(*ref, text, true);
                }, 1)};
            }
            if (!c.value) throw CommandRefused("bad number '" + c.text + "'");
            const double value = *c.value;
            if (const Slider* s = o.find<Slider>()) {
                mustReach(o, *s);
                // Past either end a drag stops at the end.
                return fe.dragSlider(o, static_cast<float>(std::clamp(value, static_cast<double>(s->min()),
                                                                      static_cast<double>(s->max()))));
            }
            if (const Dropdown* d = o.find<Dropdown>()) {
                mustReach(o, *d);
                if (value != std::floor(value)) throw CommandRefused("a dropdown index must be a whole number");
                if (value < 0.0 || value >= static_cast<double>(d->options.size())) {
                    std::ostringstream index;
                    index.precision(15);
                    index << value;
                    throw CommandRefused(quoted(c.name) + " has no entry " + index.str() + " (it has " +
                                         std::to_string(d->options.size()) + ")");
                }
                return fe.pickDropdown(o, static_cast<int>(value));
            }
            throw CommandRefused(quoted(c.name) + " is no slider, dropdown or text field");
        }
        case Kind::Dump:
            return {now([this] { out_ << dumpState(frontEnd_.engine(), frontEnd_.opened(), frontEnd_.picture()) << '\n'; })};
        case Kind::Screenshot:
            return {now([this, path = c.name] {
                if (!frontEnd_.hasWindow()) errors_ << "line " << line_ << ": screenshot needs a window; skipped\n";
                else if (!frontEnd_.screenshot(path)) throw CommandRefused("cannot write " + path);
            })};
    }
    return {};
}

std::optional<int> ScriptInterpreter::advance() {
    while (!ended_) {
        try {
            if (next_ == steps_.size()) {
                steps_.clear();
                next_ = 0;
                const auto command = script_.next();
                if (!command) {
                    ended_ = true;
                    break;
                }
                line_ = command->line;
                steps_ = stepsFor(*command);
                continue;
            }
            ScriptStep& step = steps_[next_];
            if (!step.act()) return 1;  // waiting: one more frame, then again
            ++next_;
            if (step.framesAfter > 0) return step.framesAfter;
        } catch (const ScriptError& e) {  // names its line
            errors_ << e.what() << '\n';
            status_ = 2;
            ended_ = true;
        } catch (const CommandRefused& e) {
            stop(e.what());
        }
    }
    out_.flush();
    return std::nullopt;
}

int ScriptInterpreter::run(const std::function<void(int)>& frames, const std::function<bool()>& closed) {
    while (const auto count = advance()) {
        frames(*count);
        if (closed()) break;
    }
    out_.flush();
    return status_;
}

}  // namespace atomscope
