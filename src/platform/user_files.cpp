#include "platform/user_files.h"

#include <cstdlib>
#include <filesystem>
#include <cstdio>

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
    if (replace) {
        const fs::path path = folder / file, fresh = folder / (file + ".new");
        std::FILE* f = std::fopen(fresh.c_str(), "w");
        if (!f) return {false, {}, "cannot write " + path.string()};
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        const bool closed = std::fclose(f) == 0;
        if (written && closed) fs::rename(fresh, path, error);
        if (!written || !closed || error) {
            fs::remove(fresh, error);
            return {false, {}, "cannot write " + path.string()};
        }
        return {true, path.string(), {}};
    }
    const fs::path base(file);
    const std::string stem = base.stem().string(), extension = base.extension().string();
    for (int n = 1; n < 10000; ++n) {
        const fs::path path = folder / (n == 1 ? file : stem + "-" + std::to_string(n) + extension);
        // Opened only when it is not there yet, so nothing is ever replaced.
        std::FILE* f = std::fopen(path.c_str(), "wx");
        if (!f) {
            if (fs::exists(path, error)) continue;
            return {false, {}, "cannot write " + path.string()};
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        const bool closed = std::fclose(f) == 0;
        if (!written || !closed) return {false, {}, "cannot write " + path.string()};
        return {true, path.string(), {}};
    }
    return {false, {}, "too many files named " + file + " in " + folder.string()};
}

}  // namespace atomscope
