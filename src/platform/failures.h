#pragma once
// Caught failures: a guarded operation (a widget event, a component's start
// or per-frame step, a layout pass) that stops at a missing reference or an
// index out of range stops alone, and is counted by the engine. The first of
// each kind (what, which screen, which object) is told on stderr; the dump
// lists them all, so tests and the monkey fail on any.
#include <string>
#include <typeinfo>
#include <vector>

namespace atomscope {

class Object;
class Screen;

struct CaughtFailure {
    std::string what;    // the exception's message
    std::string screen;  // the screen it happened on
    std::string object;  // the object's path, and the component or step
    long count = 0;
};

class FailureLog {
public:
    void record(std::string what, std::string screen, std::string object);
    long total() const { return total_; }
    const std::vector<CaughtFailure>& kinds() const { return kinds_; }
    // One line a kind, for a test's message ("" when there were none).
    std::string report() const;

private:
    std::vector<CaughtFailure> kinds_;
    long total_ = 0;
};

// Where the guarded operations run while it lives (innermost wins): the log
// that counts them, the screen and object, and the component or step. Cheap
// to make: names are only read when a failure is caught.
class FailureScope {
public:
    FailureScope(FailureLog& log, const Screen* screen, const Object* object, const char* step,
                 const std::type_info* component = nullptr);
    ~FailureScope();
    FailureScope(const FailureScope&) = delete;
    FailureScope& operator=(const FailureScope&) = delete;
};

// Called by runGuarded with what it caught: counted in the innermost scope's
// log (told on stderr alone outside any scope).
void reportCaughtFailure(const char* what);

}  // namespace atomscope
