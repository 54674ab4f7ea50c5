#pragma once
// The 3D scene at half the resolution on each axis, for the frames in which
// it moves on a software renderer: drawn into a picture of its own, a
// quarter of the pixels, then stretched over the whole drawable, where the
// interface is drawn on top at full resolution. A software renderer shades
// every pixel on the processor, so a quarter of them is most of a moving
// frame's work saved; the eye does not follow the detail of a turning model.
//
// Its storage (colour and depth, 8 bytes a pixel of the smaller picture)
// exists only between begin() and release(): while the scene moves.
#include "platform/gl/gl.h"
#include "platform/gl/shaders.h"
#include "platform/math.h"

#include <memory>

namespace atomscope {

class ReducedPicture {
public:
    ReducedPicture() = default;
    ~ReducedPicture();
    ReducedPicture(const ReducedPicture&) = delete;
    ReducedPicture& operator=(const ReducedPicture&) = delete;

    // The smaller picture's size for a drawable: half on each axis, rounded
    // up, at least a pixel.
    static Vec2 sizeFor(Vec2 drawable);

    // Makes the smaller picture the target of drawing (made or resized
    // first) and returns its size, for the scene pass to draw at.
    Vec2 begin(Vec2 drawable);
    // Back to the window's own framebuffer: the smaller picture stretched
    // over all of `drawable`, replacing what was there.
    void finish(Vec2 drawable);
    // Frees the smaller picture's storage (the program stays, compiled once).
    void release();
    // The bytes the storage takes now (0 when released).
    std::size_t bytes() const;

private:
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
    Vec2 size_{0.0f};
    std::unique_ptr<ShaderProgram> program_;
};

}  // namespace atomscope
