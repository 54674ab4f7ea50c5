#include "platform/gl/png_writer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <vector>

#include "platform/gl/gl.h"

namespace atomscope {

bool saveFramebufferPng(const std::string& path, int width, int height) {
    const auto stride = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> bottomUp(stride * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows start at the bottom, PNG rows at the top.
    std::vector<unsigned char> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride,
                    topDown.data() + static_cast<std::size_t>(y) * stride);
    return stbi_write_png(path.c_str(), width, height, 3, topDown.data(), static_cast<int>(stride)) != 0;
}

}  // namespace atomscope
