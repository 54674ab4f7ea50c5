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

// The JSON object of the first object with this name in a dump line, or "".
inline std::string objectJson(const std::string& dump, const std::string& name) {
    const std::string key = "{\"name\":\"" + name + "\"";
    const auto at = dump.find(key);
    if (at == std::string::npos) return {};
    return dump.substr(at, dump.find('}', at) - at + 1);
}

// A field of an object's JSON as written ("\"Propane\"", "true", "[1,2,3]").
inline std::string jsonField(const std::string& object, const std::string& key) {
    const std::string k = "\"" + key + "\":";
    const auto at = object.find(k);
    if (at == std::string::npos) return {};
    std::size_t end = at + k.size();
    if (object[end] == '"') end = object.find('"', end + 1) + 1;
    else if (object[end] == '[') end = object.find(']', end) + 1;
    else end = object.find_first_of(",}", end);
    return object.substr(at + k.size(), end - at - k.size());
}

}  // namespace atomscope::testing
