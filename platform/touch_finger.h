#pragma once
// Touches on a touch screen as the game's one finger: of several touches, the first one down is the finger;
// every other touch is ignored for its whole life, even after the finger has lifted. The finger's events go
// to a MouseTouch, which turns them into the engine's touch 0 frame by frame.
#include <optional>

#include <glm/vec2.hpp>

#include "platform/mouse_touch.h"

namespace platform {

class TouchFinger {
 public:
  explicit TouchFinger(MouseTouch& finger) : finger_(finger) {}

  // Events of the touch `id` (the browser's identifier); positions in pixels, y up.
  void Began(int id, glm::vec2 pixel);
  void Moved(int id, glm::vec2 pixel);
  void Ended(int id, glm::vec2 pixel);
  void Canceled(int id);
  // The page lost focus or was hidden: the finger is cancelled and the next touch down is the finger.
  void Lost();

 private:
  MouseTouch& finger_;
  std::optional<int> id_;  // the finger's touch while it is down
};

}  // namespace platform
