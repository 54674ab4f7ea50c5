#include "promo/pro_ads.h"

#include "platform/engine.h"
#include "platform/widgets.h"

namespace atomscope {

const char* promotionPictureAddress() { return ATOMSCOPE_PROMO_URL; }

void ProAds::start() {
    www = engine().downloads().start(promotionPictureAddress());
    flag = false;
}

void ProAds::update() {
    if (!www || !www->done() || flag) return;
    RawImage& image = rawImage->get<RawImage>();  // unset: stop, and try again next frame
    // A failed download yields no picture; the banner then keeps the picture
    // the screen gave it rather than showing an empty one as if it had worked.
    if (PicturePtr picture = www->picture()) image.setPicture(std::move(picture));
    flag = true;
}

void ProAds::GoToLink(const std::string& Link) { engine().browser().open(Link); }

void ProAds::endAd() { anim->play("AdAnimation(end)"); }

}  // namespace atomscope
