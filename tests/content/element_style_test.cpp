#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "content/element_style.h"

namespace atomscope {
namespace {

// Every element, so both the coloured ones and the fallback are checked.
constexpr const char* kAllElements =
    "H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn Ga Ge As Se Br Kr "
    "Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb "
    "Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th Pa U Np Pu Am Cm Bk Cf Es Fm Md No Lr Rf "
    "Db Sg Bh Hs Mt Ds Rg Cn Nh Fl Mc Lv Ts Og";

Color hex(unsigned v) {
    return {static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
            static_cast<float>(v & 0xFF) / 255.0f, 1.0f};
}

// Hue in degrees; NaN for greys.
float hue(Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
    if (d < 1e-6f) return NAN;
    const float h = hi == c.r ? std::fmod((c.g - c.b) / d + 6.0f, 6.0f) : hi == c.g ? (c.b - c.r) / d + 2.0f : (c.r - c.g) / d + 4.0f;
    return h * 60.0f;
}

TEST(ElementStyle, EveryAtomColourStandsOutAgainstTheSceneBackground) {
    std::istringstream symbols(kAllElements);
    int count = 0;
    for (std::string symbol; symbols >> symbol; ++count) {
        const Color c = elementStyle(symbol).color;
        EXPECT_GE(contrastRatio(c, kSceneBackground), kAtomContrast) << symbol;
        EXPECT_EQ(c.a, 1.0f) << symbol;
    }
    EXPECT_EQ(count, 118);
}

// Colours dark against the background are lifted, keeping their hue and no
// lighter than needed; those that stand out stay the usual CPK colours.
TEST(ElementStyle, DarkColoursAreLiftedKeepingTheirHue) {
    struct Case {
        const char* symbol;
        unsigned cpk;
        bool lifted;
    };
    for (const Case& k : {Case{"Br", 0xA62929, true}, Case{"I", 0x940094, true}, Case{"N", 0x3050F8, true},
                          Case{"C", 0x909090, false}, Case{"O", 0xFF0D0D, false}, Case{"H", 0xFFFFFF, false}}) {
        const Color cpk = hex(k.cpk), shown = elementStyle(k.symbol).color;
        EXPECT_EQ(contrastRatio(cpk, kSceneBackground) < kAtomContrast, k.lifted) << k.symbol;
        if (!k.lifted) {
            EXPECT_TRUE(shown.r == cpk.r && shown.g == cpk.g && shown.b == cpk.b) << k.symbol;
            continue;
        }
        EXPECT_NEAR(hue(shown), hue(cpk), 1.0f) << k.symbol;
        EXPECT_LT(contrastRatio(shown, kSceneBackground), kAtomContrast + 0.05f) << k.symbol << " lifted too far";
    }
}

TEST(ElementStyle, ContrastRatioRunsFromOneToTwentyOne) {
    EXPECT_FLOAT_EQ(contrastRatio(kSceneBackground, kSceneBackground), 1.0f);
    EXPECT_NEAR(contrastRatio({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0f, 1e-4f);
    EXPECT_FLOAT_EQ(contrastRatio({1, 0, 0, 1}, {0, 0, 1, 1}), contrastRatio({0, 0, 1, 1}, {1, 0, 0, 1}));
}

}  // namespace
}  // namespace atomscope
