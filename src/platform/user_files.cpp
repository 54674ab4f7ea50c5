#include "platform/user_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace atomscope {

namespace {

DownloadSaver& downloadSaver() {
    static DownloadSaver saver;
    return saver;
}

std::string safeName(const std::string& name) {
    std::string out;
    for (unsigned char c : name) out += (c < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
                                         c == '"' || c == '<' || c == '>' || c == '|') ? '_' : static_cast<char>(c);
    if (out.empty() || out[0] == '.') out.insert(0, "molecule");
    return out;
}

// The reason of the last failed call, as the system words it.
std::string reason() { return std::strerror(errno); }

// Writes `text` whole to a new hidden file beside `path` and only then gives
// it `path`'s name: replacing a file there with `replace`, else never (then
// `taken` says the name was taken meanwhile). A full disk or a failed write
// leaves no partial file behind. Returns the failure's message, or empty.
std::string writeWhole(const std::filesystem::path& path, const std::string& text, bool replace, bool& taken) {
    taken = false;
    std::string temp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return "cannot write in " + path.parent_path().string() + ": " + reason();
    std::string failure;
    for (std::size_t at = 0; at < text.size() && failure.empty();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failure = reason();
        else at += static_cast<std::size_t>(n);
    }
    if (failure.empty() && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOSYS) failure = reason();
    if (::close(fd) != 0 && failure.empty()) failure = reason();
    if (failure.empty() && replace) {
        if (::rename(temp.c_str(), path.c_str()) == 0) return {};
        failure = reason();
    } else if (failure.empty() && ::link(temp.c_str(), path.c_str()) != 0) {
        // A hard link names the file only where no file has that name yet;
        // where the file system has no links (FAT on a USB stick) a rename
        // does, after a look that the name is still free.
        const bool noLinks = errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS;
        if (errno == EEXIST || (noLinks && ::access(path.c_str(), F_OK) == 0)) taken = true;
        else if (!noLinks) failure = reason();
        else if (::rename(temp.c_str(), path.c_str()) == 0) return {};
        else failure = reason();
    }
    ::unlink(temp.c_str());
    if (!failure.empty()) return "cannot write " + path.string() + ": " + failure;
    return {};
}

}  // namespace

void setDownloadSaver(DownloadSaver saver) { downloadSaver() = std::move(saver); }

std::string userDocumentsFolder() {
    const char* home = std::getenv("HOME");
    return (std::filesystem::path(home && *home ? home : ".") / "Documents" / "Atomscope").string();
}

bool userFileExists(const std::string& name) {
    if (downloadSaver()) return false;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(userDocumentsFolder()) / safeName(name), error);
}

SavedFile saveUserFile(const std::string& name, const std::string& text, bool replace) {
    const std::string file = safeName(name);
    if (const DownloadSaver& saver = downloadSaver()) {
        saver(file, text);
        return {true, file, {}};
    }
    namespace fs = std::filesystem;
    const fs::path folder = userDocumentsFolder();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return {false, {}, "cannot make the folder " + folder.string() + ": " + error.message()};
    const fs::path base(file);
    const std::string stem = base.stem().string(), extension = base.extension().string();
    for (int n = 1; n < 10000; ++n) {
        const fs::path path = folder / (n == 1 ? file : stem + "-" + std::to_string(n) + extension);
        if (!replace && fs::exists(path, error)) continue;
        bool taken = false;
        if (std::string failure = writeWhole(path, text, replace, taken); !failure.empty()) return {false, {}, failure};
        if (!taken) return {true, path.string(), {}};
    }
    return {false, {}, "too many files named " + file + " in " + folder.string()};
}

}  // namespace atomscope
