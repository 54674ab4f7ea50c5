/*
 * Lists a folder's subfolders and molecule files, or the recently used files, in a panel with a
 * fixed set of row buttons, and opens what is picked. Navigation ends in enter() or showRecent(),
 * which replace the entries and go back to the top; scrolling goes through scrollTo(), which keeps
 * the first visible entry in range. All of these finish in refresh(), which redraws the widgets
 * from the shared state: folder, entries, error text, scroll position and recent flag. The recent
 * list lives in the config store as text, newest first, and is filtered again at each read.
 */
#include "viewing/file_browser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "appdata/messages.h"
#include "content/molecule_files.h"
#include "platform/config_store.h"
#include "platform/engine.h"
#include "platform/input.h"

namespace atomscope {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecentFilesName = "recent-files";

// Names in the order a person sorts them: case aside, and runs of digits by
// their value ("water2" before "water10").
bool namedBefore(const std::string& a, const std::string& b) {
    // The cast matters because isdigit is undefined for negative values, which the bytes of
    // accented letters can be where char is signed.
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && digit(a[ei])) ++ei;
            while (ej < b.size() && digit(b[ej])) ++ej;
            // Numbers are compared as text, so a long run of digits cannot overflow. With leading
            // zeros gone, the longer run is the larger number: "2" comes before "10" by length,
            // and "10" before "12" by its digits. One zero is kept, so "0" and "00" are equal
            // here.
            std::string_view x(a.data() + i, ei - i), y(b.data() + j, ej - j);
            while (x.size() > 1 && x[0] == '0') x.remove_prefix(1);
            while (y.size() > 1 && y[0] == '0') y.remove_prefix(1);
            if (x.size() != y.size()) return x.size() < y.size();
            if (x != y) return x < y;
            i = ei;
            j = ej;
            continue;
        }
        const char x = static_cast<char>(std::tolower(static_cast<unsigned char>(a[i])));
        const char y = static_cast<char>(std::tolower(static_cast<unsigned char>(b[j])));
        if (x != y) return x < y;
        ++i;
        ++j;
    }
    // At least one name is used up here, so a name that is the start of the other comes first:
    // "water" before "water2".
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    // Names equal but for case or leading zeros, such as "a1" and "a01", still need a fixed order;
    // plain byte order settles it.
    return a < b;
}

// Gives an empty path when HOME is unset or empty; callers test for that.
fs::path home() {
    const char* h = std::getenv("HOME");
    return h && *h ? fs::path(h) : fs::path();
}

// A folder as a student reads it: the home folder by its name in the app's language.
std::string shownPath(const fs::path& folder) {
    const fs::path h = home();
    const std::string text = folder.string(), homeText = h.string();
    // The character after the match must be a separator, or "/home/anna" would be shortened as if
    // it lay inside "/home/ann".
    if (!homeText.empty() && text.starts_with(homeText) &&
        (text.size() == homeText.size() || text[homeText.size()] == '/'))
        return tr("files.browser.home") + text.substr(homeText.size());
    return text;
}

// Why a folder cannot be listed: the common faults in the student's words,
// any other as the system words it.
std::string folderFault(const std::error_code& e) {
    if (e == std::errc::permission_denied) return tr("files.browser.no_permission");
    if (e == std::errc::no_such_file_or_directory) return tr("files.browser.folder_gone");
    if (e == std::errc::not_a_directory) return tr("files.browser.not_a_folder");
    return e.message();
}

}  // namespace

// Folders come before files, each group sorted by name, and names starting with a dot are left
// out. Without allFiles, a file is listed if formatOfName() accepts its name.
FolderListing listFolder(const fs::path& folder, bool allFiles) {
    FolderListing out;
    std::error_code error;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    if (error) {
        out.error = folderFault(error);
        return out;
    }
    std::vector<FolderEntry> folders, files;
    for (fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // Each entry has its own error code, so one that cannot be examined, such as a broken
        // link, is left out without ending the listing.
        std::error_code e;
        if (it->is_directory(e)) folders.push_back({name, it->path(), true});
        else if (it->is_regular_file(e) && (allFiles || formatOfName(name))) files.push_back({name, it->path(), false});
    }
    const auto byName = [](const FolderEntry& a, const FolderEntry& b) { return namedBefore(a.name, b.name); };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    out.entries = std::move(folders);
    out.entries.insert(out.entries.end(), files.begin(), files.end());
    return out;
}

std::vector<fs::path> recentFiles() {
    std::vector<fs::path> out;
    const ConfigStore& store = configStore();
    if (!store) return out;
    const std::optional<std::string> text = store.load(kRecentFilesName);
    if (!text) return out;
    std::size_t at = 0;
    while (at < text->size() && out.size() < kMaxRecentFiles) {
        // A last line without a newline makes find() return npos, which min() turns into the end
        // of the text.
        const std::size_t end = std::min(text->find('\n', at), text->size());
        const fs::path p = text->substr(at, end - at);
        at = end + 1;
        std::error_code e;
        // Relative paths, files that are gone and repeats are dropped here and do not count
        // towards the limit, which is tested on the accepted paths.
        if (p.is_absolute() && fs::is_regular_file(p, e) && std::find(out.begin(), out.end(), p) == out.end())
            out.push_back(p);
    }
    return out;
}

void rememberRecentFile(const fs::path& path) {
    const ConfigStore& store = configStore();
    if (!store || path.empty()) return;
    std::error_code e;
    // Stored absolute and normalised, so that "a/../b" and "b" make one entry, not two.
    const fs::path whole = fs::absolute(path, e).lexically_normal();
    if (e) return;
    std::vector<fs::path> kept = recentFiles();
    // Erasing before inserting moves a file already known to the front. The list can then be one
    // over the limit, hence the trim below.
    std::erase(kept, whole);
    kept.insert(kept.begin(), whole);
    if (kept.size() > kMaxRecentFiles) kept.resize(kMaxRecentFiles);
    std::string text;
    for (const fs::path& p : kept) text += p.string() + "\n";
    store.save(kRecentFilesName, text);
}

bool FileBrowser::shown() const { return panel && panel->shown(); }

void FileBrowser::show() {
    if (!panel) return;
    panel->setShown(true);
    // With no recent files, it returns to the folder last entered, or to the working directory if
    // there was none.
    if (!recentFiles().empty()) showRecent();
    else enter(folder_.empty() ? fs::current_path() : folder_);
}

void FileBrowser::hide() {
    if (panel) panel->setShown(false);
}

void FileBrowser::update() {
    if (!shown()) return;
    // The wheel over the panel scrolls its rows, three at a notch.
    const float wheel = input().axis("Mouse ScrollWheel");
    if (wheel != 0.0f && panel->get<Panel>().rect().contains(input().pointerPosition())) {
        // A small movement that rounds to zero still counts as one notch in its direction: 0.3
        // gives a step of -3, towards the start of the list.
        const long notches = std::lround(std::clamp(wheel, -100.0f, 100.0f));
        const long step = -3 * (notches != 0 ? notches : (wheel > 0.0f ? 1 : -1));
        // The clamp to zero must come before the cast: from entry 2, a step of -3 gives -1, which
        // as an unsigned value would be huge and land on the last page.
        scrollTo(static_cast<std::size_t>(std::max(0L, static_cast<long>(first_) + step)));
    }
}

void FileBrowser::showRecent() {
    recent_ = true;
    entries_.clear();
    error_.clear();
    for (const fs::path& p : recentFiles()) entries_.push_back({p.filename().string(), p, false});
    first_ = 0;
    refresh();
}

void FileBrowser::goHome() {
    if (!home().empty()) enter(home());
}

void FileBrowser::goDocuments() { enter(home() / "Documents"); }
void FileBrowser::goDownloads() { enter(home() / "Downloads"); }

void FileBrowser::goUp() {
    // The parent of the root is the root itself, so the comparison stops there.
    if (!recent_ && folder_.has_parent_path() && folder_.parent_path() != folder_) enter(folder_.parent_path());
}

void FileBrowser::pageEarlier() {
    const std::size_t page = std::max<std::size_t>(1, rowsShown_);
    scrollTo(first_ > page ? first_ - page : 0);
}

void FileBrowser::pageLater() { scrollTo(first_ + std::max<std::size_t>(1, rowsShown_)); }

void FileBrowser::onAllFiles() {
    if (recent_) return;
    const std::size_t first = first_;
    list();
    // The new listing may be shorter, so the old position is clamped again; this call also does
    // the redraw that list() leaves out.
    scrollTo(first);
}

void FileBrowser::choose(std::size_t row) {
    const std::size_t k = first_ + row;
    if (row >= rowsShown_ || k >= entries_.size()) return;
    // A copy, since enter() replaces the entries that a reference would point into.
    const FolderEntry entry = entries_[k];
    if (entry.folder) {
        enter(entry.path);
        return;
    }
    hide();
    engine().openFile({entry.name, entry.path.string(), {}});
}

void FileBrowser::setRowsShown(std::size_t count) {
    rowsShown_ = std::min(count, rows.size());
    // More visible rows lower the furthest allowed scroll position, so it is clamped anew.
    scrollTo(first_);
}

void FileBrowser::enter(const fs::path& folder) {
    std::error_code e;
    const fs::path whole = fs::absolute(folder, e).lexically_normal();
    // If no absolute path can be formed, the folder is taken as given. The trailing separator has
    // to go because the parent of "a/b/" is "a/b", and goUp() would stay in the same folder.
    folder_ = e ? folder : whole;
    // "a/b/" and "a/b" alike: a trailing separator leaves an empty last part.
    if (folder_.has_relative_path() && folder_.filename().empty()) folder_ = folder_.parent_path();
    recent_ = false;
    first_ = 0;
    list();
    refresh();
}

// Replaces entries and error together but draws nothing; the caller must follow with refresh() or
// scrollTo(). A missing toggle counts as off.
void FileBrowser::list() {
    FolderListing l = listFolder(folder_, allFiles && allFiles->on());
    entries_ = std::move(l.entries);
    error_ = std::move(l.error);
}

void FileBrowser::scrollTo(std::size_t first) {
    const std::size_t page = std::max<std::size_t>(1, rowsShown_);
    // The last page stays full: 25 entries in 10 rows allow a first entry of at most 15, so a
    // request for 22 becomes 15. Lists that fit stay at 0.
    const std::size_t last = entries_.size() > page ? entries_.size() - page : 0;
    first_ = std::min(first, last);
    refresh();
}

void FileBrowser::refresh() {
    if (where) where->setText(recent_ ? tr("files.browser.recent_heading") : shownPath(folder_));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Button* b = rows[i].getOrNull();
        if (!b) continue;
        const std::size_t k = first_ + i;
        // Row buttons are reused for whatever entry is scrolled to them; those past the visible
        // count or the end of the list are hidden.
        const bool used = i < rowsShown_ && k < entries_.size();
        b->object().setShown(used);
        if (!used) continue;
        const FolderEntry& e = entries_[k];
        b->text = e.folder ? e.name + "/" : e.name;
        b->object().setName("entry " + e.name);
        b->background = e.folder ? Color{0.22f, 0.30f, 0.42f, 1.0f} : Color{0.93f, 0.95f, 0.97f, 1.0f};
        b->textColor = e.folder ? Color{0.92f, 0.95f, 1.0f, 1.0f} : Color{0.12f, 0.14f, 0.18f, 1.0f};
    }
    if (status) {
        // Stays empty when all entries fit, which clears the previous message. Positions are shown
        // from 1: first_ 15 with 10 rows and 25 entries reads 16, 25 and 25.
        std::string text;
        if (!error_.empty()) text = tr("files.browser.unreadable", {{"reason", error_}});
        else if (entries_.empty()) text = tr(recent_ ? "files.browser.no_recent" : "files.browser.empty_folder");
        else if (entries_.size() > rowsShown_)
            text = tr("files.browser.range", {{"first", std::to_string(first_ + 1)},
                                              {"last", std::to_string(std::min(entries_.size(), first_ + rowsShown_))},
                                              {"count", std::to_string(entries_.size())}});
        status->setText(text);
    }
    const bool scrolls = entries_.size() > rowsShown_;
    if (earlierButton) earlierButton->setEnabled(scrolls && first_ > 0);
    if (laterButton) laterButton->setEnabled(scrolls && first_ + rowsShown_ < entries_.size());
    // Same condition as in goUp(), so the button is enabled exactly when a press would lead
    // somewhere.
    if (upButton) upButton->setEnabled(!recent_ && folder_.has_parent_path() && folder_.parent_path() != folder_);
    if (allFiles) allFiles->setEnabled(!recent_);
    std::error_code e;
    if (documentsButton) documentsButton->setEnabled(fs::is_directory(home() / "Documents", e));
    if (downloadsButton) downloadsButton->setEnabled(fs::is_directory(home() / "Downloads", e));
    if (homeButton) homeButton->setEnabled(!home().empty());
    if (recentButton) recentButton->setEnabled(!recent_);
}

}  // namespace atomscope
