/*
 * Filters touches by id: Began claims the empty slot, later events pass to the MouseTouch only
 * while their id holds it, and Ended, Canceled or Lost empties it.
 */
#include "platform/touch_finger.h"

namespace platform {

void TouchFinger::Began(int id, glm::vec2 pixel) {
  if (id_) return;
  id_ = id;
  finger_.Press(pixel);
}

void TouchFinger::Moved(int id, glm::vec2 pixel) {
  if (id_ == id) finger_.Move(pixel);
}

void TouchFinger::Ended(int id, glm::vec2 pixel) {
  if (id_ != id) return;
  id_.reset();
  finger_.Release(pixel);
}

void TouchFinger::Canceled(int id) {
  if (id_ != id) return;
  id_.reset();
  finger_.Cancel();
}

void TouchFinger::Lost() {
  id_.reset();
  finger_.Cancel();
}

}  // namespace platform
