#pragma once
// The promotion banner: a picture downloaded when the screen starts, put into
// the banner's image once the download has finished, a link to open and a
// closing animation.
#include <memory>
#include <string>

#include "platform/animation.h"
#include "platform/component.h"
#include "platform/web.h"

namespace atomscope {

// The built-in picture address: a file-sharing service's direct-download
// endpoint, path "/uc" with the one query parameter "id". A build setting.
const char* promotionPictureAddress();

// The project's page, which the banner's link opens.
inline constexpr const char* kProjectPage = "https://www.example.org/atomscope";

class ProAds : public Component {
public:
    Ref<Object> rawImage;  // the banner object, carrying the raw-image widget
    Ref<AnimationPlayer> anim;

    void start() override;
    void update() override;
    void GoToLink(const std::string& Link);
    void endAd();

private:
    bool flag = false;  // set once the picture has been put into the widget
    std::shared_ptr<Download> www;
};

}  // namespace atomscope
