#include "window/ui_context.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "platform/gl/shaders.h"
#include "platform/text.h"
#include "window/widget_layout.h"

namespace atomscope {

namespace {

// Sizes baked into the atlas, in dp; text is drawn at any size from the
// nearest one, scaled (glyph advances scale exactly, so widths do not change).
constexpr float kFontSizes[] = {14, 20, 28, 40};
static_assert(sizeof(ImWchar) == sizeof(std::uint16_t), "glyph ranges are 16-bit code points");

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

    // ImGui's own stb_truetype builder: its glyph advances are the ones the
    // text metrics read from the same file, so text is laid out alike in
    // the window, in the browser and without either.
    const bool haveFont = std::filesystem::exists(text::kFontFile);
    if (!haveFont) std::cerr << "atomscope: " << text::kFontFile << " is missing; text falls back to ImGui's own font\n";
    const auto* ranges = reinterpret_cast<const ImWchar*>(text::glyphRanges().data());
    for (float size : kFontSizes) {
        ImFontConfig config;
        config.SizePixels = size * scale_;
        ImFont* f = haveFont ? io.Fonts->AddFontFromFileTTF(text::kFontFile, size * scale_, &config, ranges)
                             : io.Fonts->AddFontDefault(&config);
        sizes_.push_back(size * scale_);
        fonts_.push_back(f);
    }
    applyTheme(scale_);

    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL3_Init(glslVersion());
}

UiContext::~UiContext() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void UiContext::processEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }

ImFont* UiContext::font(float pixels) const { return fonts_[nearestSize(sizes_, pixels)]; }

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
