/*
 * Gives interface pictures a place in one shared texture, uploading each the first time it is
 * asked for. FindPicture looks the name up, calls Upload when the pixels are new to its slot, and
 * answers with texture coordinates. Uploads write level 0 only and mark the mipmaps stale, so
 * Prepare must run between the last lookup and the draw.
 */
#include "platform/picture_atlas.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/log.h"

namespace platform {

PictureAtlas::PictureAtlas(const engine::Resources& resources) : resources_(resources) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexStorage2D(GL_TEXTURE_2D, 1 + 11, GL_RGBA8, kSize, kSize);  // every level down to 1 x 1
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

PictureAtlas::~PictureAtlas() { glDeleteTextures(1, &texture_); }

bool PictureAtlas::FindPicture(const std::string& name, glm::vec4& uvRect, glm::ivec2& size) {
  const engine::Picture* picture = resources_.LoadPicture(name);
  auto it = slots_.find(name);
  if (it == slots_.end()) {
    // The slot is made even when the picture is missing, so the error is logged once per name and
    // not on each lookup.
    it = slots_.emplace(name, Slot{}).first;
    if (!picture) engine::log::Error("deskdarts: no picture \"" + name + "\" for an interface image; drawing its colour");
  }
  Slot& slot = it->second;
  if (!picture) return false;
  // A different pixel address means the picture was replaced. Upload stores the address before it
  // can fail, so a bad picture is not tried again on every lookup.
  if (slot.data != picture->rgba.data()) slot.ok = Upload(*picture, slot);
  if (!slot.ok) return false;
  constexpr float texel = 1.0f / kSize;
  // The border stays outside the rectangle: a 64 x 64 picture at (8, 8) gets 8/2048 to 72/2048 on
  // both axes.
  uvRect = {glm::vec2(slot.at) * texel, glm::vec2(slot.at + slot.size) * texel};
  size = slot.size;
  return true;
}

bool PictureAtlas::Upload(const engine::Picture& picture, Slot& slot) {
  slot.data = picture.rgba.data();
  const int w = picture.width, h = picture.height;
  if (w <= 0 || h <= 0 || picture.rgba.size() < static_cast<size_t>(w) * h * 4) {
    engine::log::Error("deskdarts: an interface picture has no pixels or fewer than its size says");
    return false;
  }
  // A replaced picture of the same size reuses its place; otherwise it takes a new one.
  if (slot.size != glm::ivec2(w, h)) {
    glm::ivec2 at;
    if (!packer_.Pack(w + 2 * kBorder, h + 2 * kBorder, at)) {
      engine::log::Error("deskdarts: no room for a " + std::to_string(w) + " x " + std::to_string(h) +
                         " picture in the interface atlas; drawing its colour");
      // Size zero matches no valid picture, so the next replacement asks the packer again.
      slot.size = {0, 0};
      return false;
    }
    slot.at = at + kBorder;
    slot.size = {w, h};
  }
  const int pw = w + 2 * kBorder, ph = h + 2 * kBorder;
  padded_.resize(static_cast<size_t>(pw) * ph * 4);
  for (int y = 0; y < ph; ++y) {
    const int sy = std::clamp(y - kBorder, 0, h - 1);
    for (int x = 0; x < pw; ++x) {
      // For a picture 4 wide, padded columns 0 to 8 read column 0, 9 and 10 read 1 and 2, and 11
      // to 19 read 3.
      const int sx = std::clamp(x - kBorder, 0, w - 1);
      std::copy_n(&picture.rgba[(static_cast<size_t>(sy) * w + sx) * 4], 4, &padded_[(static_cast<size_t>(y) * pw + x) * 4]);
    }
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, slot.at.x - kBorder, slot.at.y - kBorder, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE,
                  padded_.data());
  mipmapsStale_ = true;
  return true;
}

void PictureAtlas::Prepare() {
  if (!std::exchange(mipmapsStale_, false)) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace platform
