#pragma once
// Runs the real atomscope binary headless on a script, for end-to-end tests
// of the runner and the screens.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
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

}  // namespace atomscope::testing
