#pragma once
// Web ports: picture downloads and the system browser, with in-memory
// implementations for tests and the headless runner.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets.h"

namespace atomscope {

class Download {
public:
    virtual ~Download() = default;
    virtual bool done() const = 0;
    // The decoded picture once done; null for a failed or undecodable download.
    virtual PicturePtr picture() const = 0;
};

class Downloads {
public:
    virtual ~Downloads() = default;
    virtual std::shared_ptr<Download> start(const std::string& url) = 0;
    // Called once per frame by the frame loop; never blocks.
    virtual void poll() {}
    // Whether a download is under way, so that the frame loop keeps polling.
    virtual bool busy() const { return false; }
};

class Browser {
public:
    virtual ~Browser() = default;
    virtual void open(const std::string& url) = 0;
    // Shows the front end's own chooser of a molecule file, whose pick
    // reaches the app through Engine::openFile; false when there is none.
    virtual bool chooseFile() { return false; }
    // The app's window filling the whole screen (for a projector): whether
    // the front end can, whether it does, and the switch.
    virtual bool canFillScreen() const { return false; }
    virtual bool fillsScreen() const { return false; }
    virtual void setFillScreen(bool) {}
};

// Serves registered addresses after a given number of polls; any other
// address finishes at the first poll with no picture.
class MemoryDownloads : public Downloads {
public:
    void serve(const std::string& url, PicturePtr picture, int pollsUntilDone = 1);
    std::shared_ptr<Download> start(const std::string& url) override;
    void poll() override;
    bool busy() const override { return !pending_.empty(); }
    const std::vector<std::string>& started() const { return started_; }

private:
    struct Pending;
    struct Entry {
        PicturePtr picture;
        int polls;
    };
    std::map<std::string, Entry> served_;
    std::vector<std::shared_ptr<Pending>> pending_;
    std::vector<std::string> started_;
};

class RecordingBrowser : public Browser {
public:
    void open(const std::string& url) override { opened_.push_back(url); }
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace atomscope
