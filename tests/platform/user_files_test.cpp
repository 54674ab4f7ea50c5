// Files saved for the user: a browser gets them as downloads.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace atomscope
