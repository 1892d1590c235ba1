#pragma once
// Packs rectangles into a square texture in rows ("shelves"): fast, and good enough for glyphs and icons that
// arrive one at a time and stay.
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

class ShelfPacker {
 public:
  // Texture side in texels.
  explicit ShelfPacker(int size) : size_(size) {}
  // The top-left texel of a free w x h area, or false when the texture is full.
  bool Pack(int w, int h, glm::ivec2& at);
  int size() const { return size_; }

 private:
  struct Shelf {
    int y, height, x;
  };
  int size_;
  int top_ = 0;  // first row no shelf uses
  std::vector<Shelf> shelves_;
};

}  // namespace platform
