#pragma once
#include <string>

namespace atomscope {

// Saves the current read framebuffer (the back buffer after drawing) as an
// RGB PNG, top row first. False when the file cannot be written.
bool saveFramebufferPng(const std::string& path, int width, int height);

}  // namespace atomscope
