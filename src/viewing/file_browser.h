#pragma once
// The desktop's own chooser of a molecule file: a folder's subfolders and
// molecule files (every file on a toggle), gone into and up out of, the
// usual places (home, Documents, Downloads) a press away, a page of rows at
// a time (the wheel or the arrows scroll), and the files opened lately, kept
// between runs. Rows are buttons named "entry NAME", so a script presses
// them as a student does. A browser has a chooser of its own and never
// shows this one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/widgets.h"

namespace atomscope {

struct FolderEntry {
    std::string name;           // as the row shows it
    std::filesystem::path path;
    bool folder = false;
};

// What `folder` offers: its subfolders, then its molecule files (every file
// when `allFiles`), each group in the order of their names (case aside,
// numbers by their value: "run2" before "run10"); hidden ones (a leading dot) left out. `error` says why a folder that
// cannot be read shows nothing.
struct FolderListing {
    std::vector<FolderEntry> entries;
    std::string error;
};
FolderListing listFolder(const std::filesystem::path& folder, bool allFiles);

// The molecule files opened lately, newest first, kept in the config store
// ("recent-files", a path a line); files no longer there are left out.
inline constexpr std::size_t kMaxRecentFiles = 12;
std::vector<std::filesystem::path> recentFiles();
// Puts `path` at the front (once) and keeps the list.
void rememberRecentFile(const std::filesystem::path& path);

class FileBrowser : public Component {
public:
    Ref<Object> panel;
    Ref<Label> where;   // the folder shown, or "Recent files"
    Ref<Label> status;  // "11–20 of 57", or why nothing is listed
    std::vector<Ref<Button>> rows;  // as many as a page can hold; the layout says how many show
    Ref<Button> recentButton, homeButton, documentsButton, downloadsButton, upButton;
    Ref<Button> earlierButton, laterButton;  // a page up and down
    Ref<Toggle> allFiles;

    // Shows the panel: the recent files when there are any, else the folder
    // last shown (at first the current one).
    void show();
    void hide();
    bool shown() const;
    void update() override;

    void showRecent();
    void goHome();
    void goDocuments();
    void goDownloads();
    void goUp();
    void pageEarlier();
    void pageLater();
    void onAllFiles();
    // A row pressed: a folder opens, a file is handed to the app.
    void choose(std::size_t row);
    // The layout's word on how many rows fit.
    void setRowsShown(std::size_t count);
    std::size_t rowsShown() const { return rowsShown_; }

    const std::filesystem::path& folder() const { return folder_; }
    bool showingRecent() const { return recent_; }

private:
    void enter(const std::filesystem::path& folder);
    void list();
    void scrollTo(std::size_t first);
    void refresh();

    std::filesystem::path folder_;
    bool recent_ = false;
    std::vector<FolderEntry> entries_;
    std::string error_;
    std::size_t first_ = 0;
    std::size_t rowsShown_ = 6;
};

}  // namespace atomscope
