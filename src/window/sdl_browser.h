#pragma once
#include <string>
#include <vector>

#include "platform/web.h"

namespace atomscope {

// Opens web pages in the system browser through SDL (no shell involved) and
// keeps the addresses for the state dump.
class SdlBrowser : public Browser {
public:
    void open(const std::string& url) override;
    // In the browser: the page's file input.
    bool chooseFile() override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace atomscope
