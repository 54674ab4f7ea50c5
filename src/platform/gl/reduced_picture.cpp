/*
 * Draws a frame's scene into an offscreen colour texture and depth buffer, then copies the colour
 * to the window with one textured triangle. begin() comes first and leaves the framebuffer bound
 * for the scene pass; finish() samples what was drawn there. Storage is kept between frames until
 * the size changes or release() is called. Every call that touches GL, the destructor included,
 * needs the context current.
 */
#include "platform/gl/reduced_picture.h"

#include <algorithm>
#include <cmath>

namespace atomscope {

namespace {

// One triangle over the whole drawable, from the vertex's number alone.
constexpr const char* kStretchVertexShader = R"(
out vec2 vAt;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
    vAt = 0.5 * corner + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";
constexpr const char* kStretchFragmentShader = R"(
uniform sampler2D uPicture;
in vec2 vAt;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vAt).rgb, 1.0); }
)";

}  // namespace

ReducedPicture::~ReducedPicture() {
    release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Rounding up keeps odd sizes covered: 1281 by 721 gives 641 by 361. The floor of one pixel keeps
// an empty drawable from asking for zero-sized storage.
Vec2 ReducedPicture::sizeFor(Vec2 drawable) {
    return glm::max(glm::ceil(drawable * 0.5f), Vec2(1.0f));
}

Vec2 ReducedPicture::begin(Vec2 drawable) {
    const Vec2 size = sizeFor(drawable);
    // Halved sizes are compared, so going from 1279 to 1280 pixels wide keeps the storage: both
    // halve to 640.
    if (framebuffer_ && size != size_) release();
    if (!framebuffer_) {
        size_ = size;
        const auto w = static_cast<GLsizei>(size.x), h = static_cast<GLsizei>(size.y);
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return size_;
}

void ReducedPicture::finish(Vec2 drawable) {
    // The window's framebuffer is bound before the draw, since sampling a texture attached to the
    // current target is undefined.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!program_) {
        program_ = std::make_unique<ShaderProgram>(kStretchVertexShader, kStretchFragmentShader);
        glGenVertexArrays(1, &vao_);
    }
    glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    program_->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glUniform1i(program_->uniform("uPicture"), 0);
    glBindVertexArray(vao_);
    // No vertex buffer is read: vertices 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), which cover
    // the whole clip square.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ReducedPicture::release() {
    if (!framebuffer_) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &color_);
    // Zeroed names make a second release() harmless and tell begin() to build anew.
    framebuffer_ = color_ = depth_ = 0;
    size_ = Vec2(0.0f);
}

std::size_t ReducedPicture::bytes() const {
    return framebuffer_ ? static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 8 : 0;
}

}  // namespace atomscope
