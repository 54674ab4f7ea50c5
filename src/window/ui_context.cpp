#include "window/ui_context.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/gl/gl.h"
#include "platform/gl/shaders.h"
#include "platform/text.h"
#include "window/widget_layout.h"

namespace atomscope {

namespace {

// Sizes baked into the atlas, in dp; text is drawn at any size from the
// nearest one, scaled (glyph advances scale exactly, so widths do not change).
constexpr float kFontSizes[] = {14, 20, 28, 40};
static_assert(sizeof(ImWchar) == sizeof(std::uint16_t), "glyph ranges are 16-bit code points");

// The font atlas as coverage only: the backend would upload it white with
// the coverage as alpha, four bytes a pixel. A one-byte texture read as
// (1, 1, 1, coverage) through a swizzle on the desktop; two bytes in the
// browser, whose WebGL has no swizzle. Text draws the same either way.
GLuint uploadCoverageAtlas(ImFontAtlas& atlas) {
    unsigned char* coverage = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&coverage, &width, &height);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef ATOMSCOPE_GLES
    std::vector<unsigned char> whiteWithCoverage(static_cast<std::size_t>(width) * height * 2, 255);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) whiteWithCoverage[2 * i + 1] = coverage[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                 whiteWithCoverage.data());
#else
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
#endif
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)));
    return texture;
}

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

    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL3_Init(glslVersion());
    // The backend makes its device objects with a font texture of its own
    // (four bytes a pixel): made now, while the atlas holds only ImGui's
    // small default font, and dropped for the coverage-only atlas below.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    io.Fonts->Clear();

    // ImGui's own stb_truetype builder: its glyph advances are the ones the
    // text metrics read from the same file, so text is laid out alike in
    // the window, in the browser and without either.
    const bool haveFont = std::filesystem::exists(text::kFontFile);
    if (!haveFont) std::cerr << "atomscope: " << text::kFontFile << " is missing; text falls back to ImGui's own font\n";
    const auto* ranges = reinterpret_cast<const ImWchar*>(text::glyphRanges().data());
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    for (float size : kFontSizes) {
        ImFontConfig config;
        config.SizePixels = size * scale_;
        ImFont* f = nullptr;
        if (!haveFont) {
            f = io.Fonts->AddFontDefault(&config);
        } else if (fonts_.empty()) {
            f = io.Fonts->AddFontFromFileTTF(text::kFontFile, size * scale_, &config, ranges);
        } else {
            // Every size reads the one copy of the font file that the first
            // size owns (the atlas would otherwise read the file once a size).
            const ImFontConfig first = io.Fonts->ConfigData[0];
            f = io.Fonts->AddFontFromMemoryTTF(first.FontData, first.FontDataSize, size * scale_, &config, ranges);
            io.Fonts->ConfigData.back().FontDataOwnedByAtlas = false;
        }
        sizes_.push_back(size * scale_);
        fonts_.push_back(f);
    }
    applyTheme(scale_);

    // The atlas goes to the GPU now; neither its pixels nor the font file
    // need stay in memory too. New sizes mean adding the fonts anew.
    atlasTexture_ = uploadCoverageAtlas(*io.Fonts);
    io.Fonts->ClearTexData();
    io.Fonts->ClearInputData();
}

UiContext::~UiContext() {
    const GLuint atlas = atlasTexture_;
    glDeleteTextures(1, &atlas);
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
