#include "platform/failures.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/object.h"
#include "platform/screen.h"

#if defined(__GNUG__) || defined(__clang__)
#include <cxxabi.h>
#endif

namespace atomscope {

namespace {

struct Where {
    FailureLog* log;
    const Screen* screen;
    const Object* object;
    const char* step;
    const std::type_info* component;
};
thread_local std::vector<Where> scopes;

std::string typeName(const std::type_info& type) {
#if defined(__GNUG__) || defined(__clang__)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

std::string describe(const CaughtFailure& f) {
    return f.what + " on screen \"" + f.screen + "\", at " + f.object;
}

}  // namespace

void FailureLog::record(std::string what, std::string screen, std::string object) {
    ++total_;
    for (CaughtFailure& f : kinds_)
        if (f.what == what && f.screen == screen && f.object == object) {
            ++f.count;
            return;
        }
    kinds_.push_back({std::move(what), std::move(screen), std::move(object), 1});
    std::cerr << "atomscope: caught failure: " << describe(kinds_.back()) << "\n";
}

std::string FailureLog::report() const {
    std::string text;
    for (const CaughtFailure& f : kinds_) text += describe(f) + " (" + std::to_string(f.count) + "x)\n";
    return text;
}

FailureScope::FailureScope(FailureLog& log, const Screen* screen, const Object* object, const char* step,
                           const std::type_info* component) {
    scopes.push_back({&log, screen, object, step, component});
}

FailureScope::~FailureScope() { scopes.pop_back(); }

void reportCaughtFailure(const char* what) {
    if (scopes.empty()) {
        std::cerr << "atomscope: caught failure: " << what << "\n";
        return;
    }
    const Where& w = scopes.back();
    std::string object;
    if (w.object) {
        object.append(1, '"').append(w.object->path()).append(1, '"');
    } else {
        object = "the screen";
    }
    if (w.component) object.append(" (").append(typeName(*w.component)).append(")");
    if (w.step) object.append(", ").append(w.step);
    w.log->record(what, w.screen ? w.screen->name() : std::string(), std::move(object));
}

}  // namespace atomscope
