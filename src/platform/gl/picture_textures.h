#pragma once
// GL textures for widget pictures: one upload per Picture, kept while the
// picture lives and some widget still shows it. A picture larger than the
// GPU's largest texture is uploaded scaled down to fit.
#include <memory>
#include <unordered_map>

#include "platform/gl/gl.h"
#include "platform/widgets.h"

namespace atomscope {

class PictureTextures {
public:
    PictureTextures() = default;
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // The texture of a picture, uploaded the first time it is asked for;
    // 0 for an empty picture.
    GLuint textureFor(const PicturePtr& picture);
    // Frees the textures that nothing asked for since the last call.
    void releaseUnused();

private:
    struct Entry {
        std::weak_ptr<const Picture> source;
        GLuint texture = 0;
        bool used = true;
    };
    std::unordered_map<const Picture*, Entry> entries_;
    GLint maxSide_ = 0;  // the GPU's largest texture side, asked for once
};

}  // namespace atomscope
