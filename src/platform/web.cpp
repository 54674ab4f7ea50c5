#include "platform/web.h"

namespace atomscope {

struct MemoryDownloads::Pending : Download {
    PicturePtr result;
    int pollsLeft = 1;
    bool finished = false;
    bool done() const override { return finished; }
    PicturePtr picture() const override { return finished ? result : nullptr; }
};

void MemoryDownloads::serve(const std::string& url, PicturePtr picture, int pollsUntilDone) {
    served_[url] = {std::move(picture), pollsUntilDone};
}

std::shared_ptr<Download> MemoryDownloads::start(const std::string& url) {
    started_.push_back(url);
    auto d = std::make_shared<Pending>();
    if (auto it = served_.find(url); it != served_.end()) {
        d->result = it->second.picture;
        d->pollsLeft = it->second.polls;
    }
    pending_.push_back(d);
    return d;
}

void MemoryDownloads::poll() {
    for (auto& d : pending_)
        if (!d->finished && --d->pollsLeft <= 0) d->finished = true;
    std::erase_if(pending_, [](const auto& d) { return d->finished; });
}

}  // namespace atomscope
