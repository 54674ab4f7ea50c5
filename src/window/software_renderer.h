#pragma once
// Whether a GL renderer's name is that of one that draws on the processor:
// Mesa's llvmpipe, lavapipe and softpipe, SwiftShader (also behind ANGLE, as
// browsers without a GPU name it), Windows' basic render driver. Such a
// renderer pays for every pixel and sample with processor time.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace atomscope {

inline bool softwareRenderer(std::string_view renderer) {
    std::string name(renderer);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* software :
         {"llvmpipe", "lavapipe", "softpipe", "swiftshader", "software rasterizer", "basic render driver"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace atomscope
