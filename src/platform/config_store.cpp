#include "platform/config_store.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace atomscope {

namespace {

ConfigStore& store() {
    static ConfigStore s;
    return s;
}

constexpr std::uintmax_t kMaxConfigBytes = 64 * 1024;

}  // namespace

void setConfigStore(ConfigStore s) { store() = std::move(s); }
const ConfigStore& configStore() { return store(); }

std::string configFolder() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "atomscope").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".config" / "atomscope").string();
}

ConfigStore configFolderStore() {
    namespace fs = std::filesystem;
    ConfigStore s;
    s.load = [](const std::string& name) -> std::optional<std::string> {
        const fs::path path = fs::path(configFolder()) / name;
        std::error_code error;
        const std::uintmax_t size = fs::file_size(path, error);
        if (error || size > kMaxConfigBytes) return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    s.save = [](const std::string& name, const std::string& text) {
        const fs::path folder = configFolder(), path = folder / name, fresh = folder / (name + ".new");
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) return false;
        {
            std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
            out << text;
            out.flush();
            if (!out) {
                fs::remove(fresh, error);
                return false;
            }
        }
        fs::rename(fresh, path, error);
        if (error) fs::remove(fresh, error);
        return !error;
    };
    return s;
}

}  // namespace atomscope
