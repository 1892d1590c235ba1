/*
 * Copies the bound framebuffer into a picture turned upright and opaque, and writes a picture to
 * disk as PNG, reporting an empty picture or a failed write by exception.
 */
#include "platform/screenshot.h"

#include <stb/stb_image_write.h>

#include <algorithm>

#include "platform/gl.h"

namespace platform {

void ReadFramebuffer(glm::ivec2 size, engine::Picture& out) {
  // A negative size counts as zero and ends as an empty picture, before GL is touched.
  out.width = std::max(size.x, 0);
  out.height = std::max(size.y, 0);
  const size_t row = static_cast<size_t>(out.width) * 4;
  out.rgba.resize(row * static_cast<size_t>(out.height));
  if (out.rgba.empty()) return;
  // Rows must be exactly width * 4 bytes apart: under an alignment of 8, a width of 3 would take
  // 16 bytes a row instead of 12 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  // GL reads from the bottom row up.
  for (int y = 0; y < out.height / 2; ++y)
    std::swap_ranges(out.rgba.begin() + static_cast<ptrdiff_t>(y * row), out.rgba.begin() + static_cast<ptrdiff_t>((y + 1) * row),
                     out.rgba.begin() + static_cast<ptrdiff_t>((out.height - 1 - y) * row));
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
}

void SavePng(const engine::Picture& picture, const std::filesystem::path& file) {
  if (picture.width <= 0 || picture.height <= 0) throw ScreenshotError("cannot save an empty screenshot to " + file.string());
  if (!stbi_write_png(file.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4))
    throw ScreenshotError("cannot write the screenshot " + file.string());
}

}  // namespace platform
