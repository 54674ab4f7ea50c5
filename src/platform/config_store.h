#pragma once
// Where the app keeps the little it remembers between runs (the student's
// settings): short texts by name. On the desktop they are files of the
// user's configuration folder ($XDG_CONFIG_HOME/atomscope, else
// ~/.config/atomscope); in a browser the page's storage, wired by the web
// front end. Until a front end sets a store nothing is kept (tests, the
// in-memory app).
#include <functional>
#include <optional>
#include <string>

namespace atomscope {

struct ConfigStore {
    // The text kept under `name`; none when nothing is (or it cannot be read).
    std::function<std::optional<std::string>(const std::string& name)> load;
    // Keeps `text` under `name`; false when it could not.
    std::function<bool(const std::string& name, const std::string& text)> save;
    explicit operator bool() const { return load && save; }
};

void setConfigStore(ConfigStore store);
const ConfigStore& configStore();

// The desktop's store: files of the configuration folder, each written
// beside the old one first and then moved over it, so a crash mid-write
// leaves the old file whole. Texts over 64 kB are not read.
ConfigStore configFolderStore();
// The folder it uses.
std::string configFolder();

}  // namespace atomscope
