#include <gtest/gtest.h>

#include "window/software_renderer.h"

namespace atomscope {
namespace {

// The renderer names that GL and WebGL give (the browser's unmasked one):
// those that draw on the processor, and GPUs, whose pictures stay whole
// while the model moves.
TEST(SoftwareRenderer, ToldByTheRendererName) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
        {"ANGLE (Mesa, llvmpipe (LLVM 15.0.6 256 bits), OpenGL 4.5)", true},
        {"Microsoft Basic Render Driver", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11 vs_5_0 ps_5_0, D3D11)", false},
        {"Adreno (TM) 640", false},
        {"Mali-G78", false},
        {"Apple GPU", false},
        {"WebKit WebGL", false},  // a browser that names no device: taken for a GPU
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(softwareRenderer(c.name), c.software) << c.name;
}

}  // namespace
}  // namespace atomscope
