#include "platform/gl/picture_textures.h"

#include "platform/gl/texture_fit.h"

namespace atomscope {

PictureTextures::~PictureTextures() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.texture);
}

GLuint PictureTextures::textureFor(const PicturePtr& picture) {
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->rgba.size() < static_cast<std::size_t>(picture->width) * picture->height * 4)
        return 0;
    auto it = entries_.find(picture.get());
    if (it != entries_.end() && it->second.source.lock() == picture) {
        it->second.used = true;
        return it->second.texture;
    }
    if (it != entries_.end()) {  // a new picture where a freed one lived
        glDeleteTextures(1, &it->second.texture);
        entries_.erase(it);
    }
    if (maxSide_ == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide_);
    // A picture larger than the GPU takes would show nothing: upload it smaller.
    Picture smaller;
    const Picture& fitted = fitTexture(*picture, maxSide_, smaller);
    Entry e;
    e.source = picture;
    glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Rows top first, as texture rows from v = 0: the widget layer maps v = 0 to the top.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, fitted.width, fitted.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 fitted.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return entries_.emplace(picture.get(), e).first->second.texture;
}

void PictureTextures::releaseUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used || it->second.source.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace atomscope
