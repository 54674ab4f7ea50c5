// Files saved for the user: a browser gets them as downloads.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/user_files.h"

namespace atomscope {
namespace {

TEST(UserFiles, ADownloadSaverTakesTheFileUnderASafeName) {
    std::string name, text;
    setDownloadSaver([&](const std::string& n, const std::string& t) {
        name = n;
        text = t;
    });
    const SavedFile saved = saveUserFile("cis/trans?.mol", "M  END\n");
    setDownloadSaver(nullptr);
    EXPECT_TRUE(saved.ok);
    EXPECT_EQ(name, "cis_trans_.mol");
    EXPECT_EQ(saved.path, name);
    EXPECT_EQ(text, "M  END\n");
}

// The names in a folder, sorted, hidden ones too.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(UserFiles, AFullDiskLeavesNothingBehindAndSaysWhy) {
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("atomscope-save-" + std::to_string(::getpid()));
    fs::create_directories(home);
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.c_str(), 1);
    const fs::path folder = userDocumentsFolder();
    const std::string text(64 * 1024, 'x');
    // Files may grow to 4 KB only (as on a disk with 4 KB left); writing past
    // that fails with EFBIG instead of a signal.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const SavedFile full = saveUserFile("H2O.mol", text);
    const SavedFile again = saveUserFile("H2O.mol", text);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.message, "cannot write " + (folder / "H2O.mol").string() + ": " + std::strerror(EFBIG));
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(namesIn(folder).empty());  // no partial file, no hidden one, however often it is tried
    // With room again the file is there whole, and the next one takes the next name.
    const SavedFile saved = saveUserFile("H2O.mol", text);
    const SavedFile second = saveUserFile("H2O.mol", "M  END\n");
    ASSERT_TRUE(saved.ok) << saved.message;
    ASSERT_TRUE(second.ok) << second.message;
    EXPECT_EQ(saved.path, (folder / "H2O.mol").string());
    EXPECT_EQ(second.path, (folder / "H2O-2.mol").string());
    std::ostringstream read;
    read << std::ifstream(saved.path).rdbuf();
    EXPECT_EQ(read.str(), text);
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"H2O-2.mol", "H2O.mol"}));
    if (oldHome.empty()) ::unsetenv("HOME");
    else ::setenv("HOME", oldHome.c_str(), 1);
    fs::remove_all(home);
}

}  // namespace
}  // namespace atomscope
