#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace atomscope {
namespace {

// The shell blocks of the README that drive the headless runner, as written.
std::vector<std::string> headlessExamples() {
    std::ifstream in(ATOMSCOPE_SOURCE_DIR "/README.md");
    std::vector<std::string> blocks;
    std::string line, block;
    bool inShell = false;
    while (std::getline(in, line)) {
        if (!inShell && line == "```sh") {
            inShell = true;
            block.clear();
        } else if (inShell && line == "```") {
            inShell = false;
            if (block.find("atomscope --headless") != std::string::npos) blocks.push_back(block);
        } else if (inShell) {
            block += line + "\n";
        }
    }
    return blocks;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// Runs a README block in bash with the binary under test for build/atomscope,
// and a private directory for /tmp/.
std::pair<int, std::string> runBlock(const std::string& block) {
    char dir[] = "/tmp/atomscope-readme-XXXXXX";
    if (!mkdtemp(dir)) return {-1, "no temporary directory"};
    const std::string script = std::string(dir) + "/example.sh";
    std::ofstream(script) << "set -e\n"
                          << replaced(replaced(block, "/tmp/", std::string(dir) + "/"), "build/atomscope",
                                      ATOMSCOPE_BINARY);
    std::string out;
    int status = -1;
    if (FILE* pipe = popen(("bash " + script + " 2>&1").c_str(), "r")) {
        std::array<char, 4096> buf;
        std::size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
        const int raw = pclose(pipe);
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::system(("rm -rf " + std::string(dir)).c_str());
    return {status, out};
}

TEST(ReadmeExamples, RunAsWritten) {
    const std::vector<std::string> examples = headlessExamples();
    ASSERT_FALSE(examples.empty()) << "the README shows no headless example";
    for (const std::string& example : examples) {
        const auto [status, out] = runBlock(example);
        EXPECT_EQ(status, 0) << example << out;
        EXPECT_NE(out.find("{\"screen\":"), std::string::npos) << example << "printed no dump:\n" << out;
    }
}

}  // namespace
}  // namespace atomscope
