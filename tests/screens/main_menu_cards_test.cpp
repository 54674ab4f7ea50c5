// The main menu's cards: a list on phones, a grid on tablets and desktops,
// each card a picture and its texts, and the whole card its entry's button.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "navigation/screen_names.h"
#include "screens/all_screens.h"
#include "screens/card_pictures.h"
#include "support/run_app.h"
#include "support/test_app.h"

namespace atomscope {
namespace {

const std::pair<const char*, const char*> kCards[] = {
    {"ModelsMenuButton", screens::kModelsMenu},      {"PeriodicTableButton", screens::kPeriodicTable},
    {"OrbitalsButton", screens::kOrbitals},          {"MoleculeCubesButton", screens::kMoleculeCubes},
    {"ReactionCubesButton", screens::kReactionCubes}, {"HcpButton", screens::kHcpStructure},
    {"CcpButton", screens::kCcpStructure},           {"CreatorButton", screens::kCreatorStudio},
    {"MyMoleculeButton", screens::kMyMolecule},      {"BuilderButton", screens::kMoleculeBuilder},
};

struct Device {
    Vec2 size;
    float dp;
    bool phone;  // a list of cards, one above the other
};

TEST(MainMenuCards, AListOnPhonesAGridElsewhereAndATapOnAPictureOpensItsPart) {
    const Device devices[] = {{{360, 640}, 1, true},      {{412, 915}, 1, true},  {{1082, 2402}, 2.625f, true},
                              {{1280, 800}, 1, false},    {{1024, 1366}, 1, false}, {{2560, 1600}, 2, false}};
    for (const Device& d : devices) {
        SCOPED_TRACE(std::to_string(int(d.size.x)) + "x" + std::to_string(int(d.size.y)));
        testing::TestApp app;
        registerAllScreens(app.registry);
        app.engine.setScreenSize(d.size);
        app.engine.setDp(d.dp);
        Screen& menu = app.open(screens::kMainMenu);
        app.frame(2);
        std::set<int> lefts;
        for (const auto& [name, target] : kCards) {
            const Object* card = menu.findAny(name);
            ASSERT_NE(card, nullptr) << name;
            const Rect r = card->get<Button>().rect();
            lefts.insert(static_cast<int>(r.min.x));
            const Object* picture = menu.findAny(std::string(name) + " picture");
            ASSERT_NE(picture, nullptr) << name;
            ASSERT_TRUE(picture->shown()) << name;
            const Rect p = picture->get<RawImage>().rect();
            EXPECT_GE(p.width(), 36.0f * d.dp) << name << "'s picture is too small to read";  // a list icon's size
            // Painted for the size shown: never drawn larger than painted (up
            // to the largest size), nor painted at more than twice its width.
            const PicturePtr& painted = picture->get<RawImage>().picture();
            ASSERT_NE(painted, nullptr) << name;
            EXPECT_GE(static_cast<float>(painted->width), std::min(p.width(), 256.0f)) << name;
            EXPECT_LE(static_cast<float>(painted->width), std::max(2.0f * p.width(), 64.0f)) << name;
            EXPECT_TRUE(r.contains(p.min) && r.contains(p.max)) << name << "'s picture leaves its card";
            EXPECT_TRUE(menu.findAny(std::string(name) + " line")->shown()) << name;
        }
        if (d.phone) EXPECT_EQ(lefts.size(), 1u) << "a list";
        else EXPECT_GE(lefts.size(), 2u) << "a grid";
        // A tap on a picture's corner, far from the card's middle, presses the card.
        std::string script;
        for (const auto& [name, target] : kCards) {
            const Rect p = menu.findAny(std::string(name) + " picture")->get<RawImage>().rect();
            script += "screen MainMenu\nframes 2\ntap " + std::to_string(p.min.x + 4.0f * d.dp) + " " +
                      std::to_string(p.min.y + 4.0f * d.dp) + "\nframes 6\ndump\n";
        }
        const auto run = testing::runHeadless(script, "--size " + std::to_string(int(d.size.x)) + "x" +
                                                          std::to_string(int(d.size.y)) + " --ui-scale " + std::to_string(d.dp));
        ASSERT_EQ(run.status, 0) << run.out;
        const auto dumps = testing::dumpLines(run.out);
        ASSERT_EQ(dumps.size(), std::size(kCards));
        for (std::size_t i = 0; i < dumps.size(); ++i)
            EXPECT_EQ(nlohmann::json::parse(dumps[i])["screen"], kCards[i].second) << kCards[i].first;
        EXPECT_EQ(app.engine.failures().total(), 0) << app.engine.failures().report();
    }
}

// Every picture painted at every size: something drawn in its middle, its
// corners left clear for the card to show through, and no two alike.
TEST(MainMenuCards, EveryPictureIsPaintedAndItsOwn) {
    using P = ui::CardPicture;
    const P all[] = {P::Molecule, P::PeriodicTable, P::Orbital, P::MoleculeCube, P::Reaction,
                     P::Hcp,      P::Ccp,           P::Creator, P::MoleculeFile, P::Builder};
    // The side shown, and the side painted.
    const std::pair<float, int> sizes[] = {{47.6f, 64}, {64.0f, 64}, {64.5f, 128}, {141.0f, 256}, {378.0f, 256}};
    for (const auto& [shown, side] : sizes) {
        std::set<std::vector<unsigned char>> seen;
        for (P which : all) {
            SCOPED_TRACE(std::to_string(static_cast<int>(which)) + " shown " + std::to_string(shown));
            const PicturePtr picture = ui::cardPicture(which, shown);
            ASSERT_NE(picture, nullptr);
            ASSERT_EQ(picture->width, side);
            ASSERT_EQ(picture->width, picture->height);
            ASSERT_EQ(picture->rgba.size(), std::size_t(picture->width) * picture->height * 4);
            EXPECT_EQ(picture, ui::cardPicture(which, shown)) << "painted once and kept";
            const int w = picture->width;
            const auto alpha = [&](int x, int y) { return picture->rgba[(std::size_t(y) * w + x) * 4 + 3]; };
            EXPECT_EQ(alpha(0, 0) + alpha(w - 1, 0) + alpha(0, w - 1) + alpha(w - 1, w - 1), 0);
            int covered = 0;
            for (int y = w / 4; y < 3 * w / 4; ++y)
                for (int x = w / 4; x < 3 * w / 4; ++x) covered += alpha(x, y) >= 128;
            EXPECT_GT(covered, w * w / 4 / 5) << "a fifth of the middle at least, mostly covered";
            EXPECT_TRUE(seen.insert(picture->rgba).second) << "the same as another card's";
        }
    }
}

}  // namespace
}  // namespace atomscope
