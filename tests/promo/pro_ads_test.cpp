#include <gtest/gtest.h>

#include "promo/pro_ads.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

struct Banner : ::testing::Test {
    testing::TestApp app;
    PicturePtr placeholder = std::make_shared<Picture>(Picture{2, 2, std::vector<unsigned char>(16, 255)});
    PicturePtr banner = std::make_shared<Picture>(Picture{3, 1, std::vector<unsigned char>(12, 7)});
    int pictureChanges = 0;
    ProAds* ads = nullptr;
    RawImage* image = nullptr;
    AnimationPlayer* player = nullptr;

    void SetUp() override {
        app.add("menu", [this](Screen& s) {
            Object& o = s.create("banner");
            image = &o.add<RawImage>();
            image->setPicture(placeholder);
            player = &o.add<AnimationPlayer>();
            ads = &s.create("ads").add<ProAds>();
            ads->rawImage = o;
            ads->anim = *player;
        });
        app.add("other", [](Screen&) {});
    }
};

TEST_F(Banner, PictureIsSetOnceInTheFirstFrameAfterTheDownloadFinishes) {
    app.downloads.serve(promotionPictureAddress(), banner, 3);
    app.open("menu");
    EXPECT_EQ(app.downloads.started(), std::vector<std::string>{promotionPictureAddress()});
    app.frame(2);
    EXPECT_EQ(image->picture(), placeholder);
    app.frame();
    EXPECT_EQ(image->picture(), banner);
    image->setPicture(placeholder);  // later frames leave the widget alone
    app.frame(5);
    EXPECT_EQ(image->picture(), placeholder);
}

TEST_F(Banner, AFailedDownloadKeepsThePictureTheScreenGave) {
    app.open("menu");  // nothing served: finishes with no picture
    app.frame(3);
    EXPECT_EQ(image->picture(), placeholder);
}

TEST_F(Banner, ComingBackDownloadsAgain) {
    app.open("menu");
    app.engine.loadScreen("other");
    app.frame();
    app.engine.loadScreen("menu");
    app.frame();
    EXPECT_EQ(app.downloads.started().size(), 2u);
}

TEST_F(Banner, EndAdPlaysEveryTimeAndLinksGoOutUnchanged) {
    app.downloads.serve(promotionPictureAddress(), banner, 2);
    app.open("menu");
    ads->endAd();  // before the picture has arrived
    ads->endAd();
    EXPECT_EQ(player->playCount(), 2);
    EXPECT_EQ(player->lastPlayed(), "AdAnimation(end)");
    app.frame(2);
    EXPECT_EQ(image->picture(), banner);
    ads->GoToLink(" https://example.org/a b?c=1#d ");
    app.frame();
    EXPECT_EQ(app.browser.opened(), std::vector<std::string>{" https://example.org/a b?c=1#d "});
    EXPECT_EQ(app.screen().name(), "menu");
}

TEST_F(Banner, AnUnsetImageStopsTheStepUntilItIsSet) {
    app.downloads.serve(promotionPictureAddress(), banner, 1);
    app.open("menu");
    Ref<Object> target = ads->rawImage;
    ads->rawImage.reset();
    app.frame(2);
    ads->rawImage = target;
    app.frame();
    EXPECT_EQ(image->picture(), banner);
}

}  // namespace
}  // namespace atomscope
