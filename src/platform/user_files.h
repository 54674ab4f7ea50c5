#pragma once
// Files the app makes for the user (a molecule they built). On the desktop
// they go into the user's documents folder, ~/Documents/Atomscope; in a
// browser they are handed over as a download. A saved file replaces one
// that is there only when asked to; else "water.mol" becomes "water-2.mol",
// "water-3.mol"... A file is written whole under a hidden name in the same
// folder and named only then, so a full disk or a failed write leaves
// nothing behind (and a replaced file whole).
#include <functional>
#include <string>

namespace atomscope {

struct SavedFile {
    bool ok = false;
    std::string path;     // where it went (the file's name for a download)
    std::string message;  // why not, when it failed (with the system's reason)
};

// `name` is the file's name with its extension; characters that no file
// name should hold become '_'. With `replace`, a file of that name is
// replaced (the new text written beside it first, so a failed write leaves
// the old file whole); without, a taken name is numbered.
SavedFile saveUserFile(const std::string& name, const std::string& text, bool replace = false);

// Whether saving under `name` would meet a file that is there (never for a
// browser's download, which the browser names).
bool userFileExists(const std::string& name);

// The browser's download of a file, wired by the web front end; while none
// is set, files go to the documents folder.
using DownloadSaver = std::function<void(const std::string& name, const std::string& text)>;
void setDownloadSaver(DownloadSaver saver);

// The folder saved files go to: $HOME/Documents/Atomscope.
std::string userDocumentsFolder();

}  // namespace atomscope
