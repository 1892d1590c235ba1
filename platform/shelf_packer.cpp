#include "platform/shelf_packer.h"

namespace platform {

bool ShelfPacker::Pack(int w, int h, glm::ivec2& at) {
  if (w <= 0 || h <= 0 || w > size_ || h > size_) return false;
  // The lowest shelf it fits, wasting at most a third of the shelf's height.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_)
    if (h <= s.height && h * 3 >= s.height * 2 && s.x + w <= size_ && (!best || s.height < best->height)) best = &s;
  if (!best) {
    if (top_ + h > size_) {
      // No room for a new shelf: any shelf tall enough will do.
      for (Shelf& s : shelves_)
        if (h <= s.height && s.x + w <= size_ && (!best || s.height < best->height)) best = &s;
      if (!best) return false;
    } else {
      shelves_.push_back({top_, h, 0});
      top_ += h;
      best = &shelves_.back();
    }
  }
  at = {best->x, best->y};
  best->x += w;
  return true;
}

}  // namespace platform
