#pragma once
// Reading back what was drawn, and saving it as PNG.
#include <filesystem>
#include <stdexcept>

#include <glm/vec2.hpp>

#include "engine/resources.h"

namespace platform {

class ScreenshotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bound framebuffer's `size` pixels, rows from the top, alpha made opaque. Reuses `out`'s storage.
void ReadFramebuffer(glm::ivec2 size, engine::Picture& out);
// Throws ScreenshotError naming the file when it cannot be written.
void SavePng(const engine::Picture& picture, const std::filesystem::path& file);

}  // namespace platform
