#pragma once
// Runs the real atomscope binary headless on a script, for end-to-end tests
// of the runner and the screens.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace atomscope::testing {

struct AppRun {
    int status = -1;
    std::string out;  // standard output and error together
};

inline AppRun runHeadless(const std::string& script, const std::string& args = "") {
    char path[] = "/tmp/atomscope-script-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    close(fd);
    std::ofstream(path) << script;
    const std::string command = std::string(ATOMSCOPE_BINARY) + " --headless " + args + " --script " + path + " 2>&1";
    AppRun run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buf;
        std::size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.out.append(buf.data(), n);
        const int raw = pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    unlink(path);
    return run;
}

// The dump lines of a run, in order.
inline std::vector<std::string> dumpLines(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while ((at = out.find("{\"screen\":", at)) != std::string::npos) {
        const std::size_t end = out.find('\n', at);
        lines.push_back(out.substr(at, end - at));
        at = end;
    }
    return lines;
}

// The dump's own JSON, read by the one JSON reader of the tests.
inline nlohmann::json parseDump(const std::string& line) { return nlohmann::json::parse(line); }

// Every object of a dump line, as its JSON text.
inline std::vector<std::string> objectsJson(const std::string& dump) {
    std::vector<std::string> out;
    const nlohmann::json parsed = parseDump(dump);
    for (const nlohmann::json& o : parsed["objects"]) out.push_back(o.dump());
    return out;
}

// The JSON text of the first object with this name in a dump line, or "".
inline std::string objectJson(const std::string& dump, const std::string& name) {
    if (dump.empty()) return {};
    const nlohmann::json parsed = parseDump(dump);
    for (const nlohmann::json& o : parsed["objects"])
        if (o["name"] == name) return o.dump();
    return {};
}

// A field of a JSON object (an object's, or a dump's) as JSON text
// ("\"Propane\"", "true", "[1,2,3]"), or "" when it has none.
inline std::string jsonField(const std::string& object, const std::string& key) {
    if (object.empty()) return {};
    const nlohmann::json j = nlohmann::json::parse(object);
    return j.is_object() && j.contains(key) ? j[key].dump() : std::string();
}

}  // namespace atomscope::testing
