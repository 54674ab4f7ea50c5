#include "platform/desktop/ui_context.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_freetype.h>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "platform/desktop/shaders.h"
#include "platform/desktop/widget_layout.h"

namespace atomscope {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontSizes[] = {16, 22, 28, 34, 54};

// Latin with Latin-1, the Greek letters, the punctuation of formulas and
// names (dashes, quotes, bullet, ellipsis, angle quotes), super- and
// subscripts, the arrows of reactions and equilibria, and the common
// operators (minus, minus-plus, infinity, approximately, not equal, less and
// greater or equal, dot operator). Every glyph costs atlas memory in every
// size, so the ranges hold what chemistry text needs and no more.
const ImWchar kGlyphRanges[] = {
    0x0020, 0x00FF, 0x0391, 0x03A9, 0x03B1, 0x03C9, 0x2010, 0x2044, 0x2070, 0x209F, 0x2190, 0x2199,
    0x21C4, 0x21CC, 0x2212, 0x2213, 0x2218, 0x221E, 0x2248, 0x2248, 0x2260, 0x2260, 0x2264, 0x2265,
    0x22C5, 0x22C5, 0,
};
// The largest size shows element symbols only.
const ImWchar kSymbolGlyphRanges[] = {0x0020, 0x007E, 0};

void applyTheme(float scale) {
    ImGuiStyle& style = ImGui::GetStyle();
    style = ImGuiStyle();
    ImGui::StyleColorsLight(&style);
    style.WindowPadding = ImVec2(8, 8);
    style.WindowRounding = 12;
    style.PopupRounding = 12;
    style.FrameRounding = 10;
    style.GrabRounding = 10;
    style.WindowBorderSize = 0;
    style.PopupBorderSize = 1;
    style.FramePadding = ImVec2(12, 8);
    style.ItemSpacing = ImVec2(8, 4);
    style.TouchExtraPadding = ImVec2(4, 4);
    style.ScrollbarSize = 18;
    style.ScrollbarRounding = 9;
    style.SelectableTextAlign = ImVec2(0.0f, 0.5f);
    ImVec4* c = style.Colors;
    c[ImGuiCol_PopupBg] = ImVec4(0.97f, 0.98f, 0.99f, 1.0f);
    c[ImGuiCol_Border] = ImVec4(0.12f, 0.14f, 0.18f, 0.14f);
    c[ImGuiCol_Text] = ImVec4(0.12f, 0.14f, 0.18f, 1.0f);
    c[ImGuiCol_Header] = ImVec4(0.16f, 0.45f, 0.75f, 0.18f);
    c[ImGuiCol_HeaderHovered] = ImVec4(0.16f, 0.45f, 0.75f, 0.28f);
    c[ImGuiCol_HeaderActive] = ImVec4(0.16f, 0.45f, 0.75f, 0.40f);
    c[ImGuiCol_ScrollbarBg] = ImVec4(0, 0, 0, 0);
    style.ScaleAllSizes(scale);
}

}  // namespace

UiContext::UiContext(SDL_Window* window, SDL_GLContext context, float uiScale) : scale_(uiScale) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the app writes no files
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;

    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    io.Fonts->FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    const bool haveFont = std::filesystem::exists(kFontFile);
    if (!haveFont) std::cerr << "atomscope: " << kFontFile << " is missing; text falls back to ImGui's own font\n";
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    for (float size : kFontSizes) {
        ImFontConfig config;
        config.SizePixels = size * scale_;
        const ImWchar* ranges = size == kFontSizes[std::size(kFontSizes) - 1] ? kSymbolGlyphRanges : kGlyphRanges;
        ImFont* f = nullptr;
        if (!haveFont) {
            f = io.Fonts->AddFontDefault(&config);
        } else if (fonts_.empty()) {
            f = io.Fonts->AddFontFromFileTTF(kFontFile, size * scale_, &config, ranges);
        } else {
            // Every size reads the one copy of the font file that the first
            // size owns (the atlas would otherwise read the file, or copy
            // it, once a size).
            const ImFontConfig first = io.Fonts->ConfigData[0];
            f = io.Fonts->AddFontFromMemoryTTF(first.FontData, first.FontDataSize, size * scale_, &config, ranges);
            io.Fonts->ConfigData.back().FontDataOwnedByAtlas = false;
        }
        sizes_.push_back(size * scale_);
        fonts_.push_back(f);
    }
    applyTheme(scale_);

    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL3_Init(glslVersion());
    // The atlas goes to the GPU now; neither its pixels nor the font file
    // (a copy per size) need stay in memory. New sizes mean adding the fonts anew.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    io.Fonts->ClearTexData();
    io.Fonts->ClearInputData();
}

UiContext::~UiContext() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void UiContext::processEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

ImFont* UiContext::font(float pixels) const { return fonts_[nearestSize(sizes_, pixels * scale_)]; }

void UiContext::beginFrame(const PixelSpace& space, const UiPointer& pointer, float seconds) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(space.drawable.x, space.drawable.y);
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = seconds > 0.0f ? seconds : 1.0f / 60.0f;
    const Vec2 at = space.flip(pointer.pixel);
    io.MousePos = pointer.present ? ImVec2(at.x, at.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    io.MouseDown[0] = pointer.down;
    ImGui::NewFrame();
}

std::uint64_t UiContext::endFrame() {
    ImGui::Render();
    const ImDrawData* data = ImGui::GetDrawData();
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::string_view bytes) { h = (h ^ std::hash<std::string_view>{}(bytes)) * 1099511628211ull; };
    for (int i = 0; i < data->CmdListsCount; ++i) {
        const ImDrawList* list = data->CmdLists[i];
        mix({reinterpret_cast<const char*>(list->VtxBuffer.Data), static_cast<std::size_t>(list->VtxBuffer.size_in_bytes())});
        mix({reinterpret_cast<const char*>(list->IdxBuffer.Data), static_cast<std::size_t>(list->IdxBuffer.size_in_bytes())});
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            mix({reinterpret_cast<const char*>(&cmd.ClipRect), sizeof cmd.ClipRect});
            mix({reinterpret_cast<const char*>(&cmd.TextureId), sizeof cmd.TextureId});
        }
    }
    return h;
}

void UiContext::render() { ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData()); }

}  // namespace atomscope
