#pragma once
// Glides the UI rectangle of its own object to a point (canvas units, anchored position) over a time, with
// the tween library's default easing. An object may get a new mover for each leg of a move.
#include <glm/vec2.hpp>

#include "engine/component.h"

namespace engine::ui {
class RectTransform;
}

class UIElementMover : public engine::Component {
 public:
  // Starts the glide from the rectangle's current anchored position; `time` in seconds of game time.
  void StartMove(glm::vec2 targetPosition, float time);
  // The tween's update: the rectangle's anchored position.
  void MoveUIElement(glm::vec2 position);

 private:
  engine::ui::RectTransform* rect_ = nullptr;
};
