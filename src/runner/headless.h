#pragma once
#include <iosfwd>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "runner/script.h"

namespace atomscope {

// Runs a script against the engine without a window. Returns the process
// exit status: 0, or 2 after printing "line N: ..." to `errors` when a
// command names an object that is not there.
class HeadlessRunner {
public:
    HeadlessRunner(Engine& engine, const RecordingBrowser& browser, std::ostream& out, std::ostream& errors);
    int run(const std::vector<ScriptCommand>& script);
    void frames(int count);

private:
    Object* shownWidget(const ScriptCommand& c) const;

    Engine& engine_;
    const RecordingBrowser& browser_;
    std::ostream& out_;
    std::ostream& errors_;
    InputTracker tracker_;
};

}  // namespace atomscope
