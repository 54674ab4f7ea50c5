// The window's glyphs measure as the layout's text metrics do, so a dump of
// the headless runner tells where the window draws every line.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cfloat>

#include "platform/text.h"

namespace atomscope {
namespace {

TEST(WindowFont, ImGuiMeasuresTextAsTheLayoutDoes) {
    ImGui::CreateContext();
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const auto* ranges = reinterpret_cast<const ImWchar*>(text::glyphRanges().data());
    ImFont* font = atlas.AddFontFromFileTTF(text::kFontFile, 28.0f, nullptr, ranges);
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(atlas.Build());
    for (const char* s : {"Hexagonal close packing (hcp)", "Propene (CH\xE2\x82\x82=CH\xE2\x80\x93" "CH\xE2\x82\x83)",
                          "4f z(5z\xC2\xB2\xE2\x88\x92" "3r\xC2\xB2)", "\xCF\x88 > 0 \xC2\xB7 \xE2\x80\xB9 Back \xE2\x80\xA6",
                          "WWW iii 118"})
        for (float size : {12.0f, 16.0f, 28.0f, 52.5f})
            EXPECT_NEAR(font->CalcTextSizeA(size, FLT_MAX, 0.0f, s).x, text::width(s, size), 0.01f) << s << " at " << size;
    ImGui::DestroyContext();
}

}  // namespace
}  // namespace atomscope
