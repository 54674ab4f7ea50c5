#pragma once
// Bound operations: what a widget event runs. Each runs guarded, so an unset
// or destroyed reference stops that one operation only, and the engine
// counts it (platform/failures.h).
#include <functional>
#include <stdexcept>
#include <type_traits>

#include "platform/failures.h"
#include "platform/ref.h"

namespace atomscope {

using Action = std::function<void()>;

template <class F>
void runGuarded(F&& f) {
    try {
        f();
    } catch (const MissingReference& e) {
        reportCaughtFailure(e.what());
    } catch (const std::out_of_range& e) {
        reportCaughtFailure(e.what());
    }
}

// An action calling target->method() (a method of T or of a base class);
// it stops when the target is gone.
template <class T, class C>
    requires std::is_base_of_v<C, T>
Action bind(Ref<T> target, void (C::*method)()) {
    return [target, method] { (target.get().*method)(); };
}
template <class T, class C, class Arg, class Value>
    requires std::is_base_of_v<C, T>
Action bind(Ref<T> target, void (C::*method)(Arg), Value argument) {
    return [target, method, argument = std::decay_t<Arg>(argument)] { (target.get().*method)(argument); };
}

}  // namespace atomscope
