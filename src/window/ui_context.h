#pragma once
// Dear ImGui for the widget layer: the SDL and OpenGL backends, one font
// atlas of DejaVu Sans in a few sizes (with the glyphs that chemistry text
// needs, see platform/text.h), and a calm theme scaled by the dp.
// ImGui works in drawable pixels here, origin top-left.
#include <SDL.h>
#include <cstdint>
#include <vector>

#include "window/input_adapter.h"
#include "window/pixel_space.h"

struct ImFont;

namespace atomscope {

class UiContext {
public:
    UiContext(SDL_Window* window, SDL_GLContext context, float uiScale);
    ~UiContext();
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    void processEvent(const SDL_Event& event);
    // Starts a frame with the adapter's pointer (not the real mouse).
    void beginFrame(const PixelSpace& space, const UiPointer& pointer, float seconds);
    // Ends the frame; returns a fingerprint of what it would draw, so a
    // frame that looks like the last one need not be drawn.
    std::uint64_t endFrame();
    // Draws the last ended frame over the scene.
    void render();

    float scale() const { return scale_; }
    // The atlas font whose size is nearest to `pixels`, to draw text of that size with.
    ImFont* font(float pixels) const;

private:
    float scale_;
    unsigned atlasTexture_ = 0;  // the font atlas on the GPU
    std::vector<float> sizes_;
    std::vector<ImFont*> fonts_;
};

}  // namespace atomscope
