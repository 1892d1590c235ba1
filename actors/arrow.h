#pragma once
// The power arrow of the arrow control: longer and thinner as the value rises.
#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/game_object.h"

class Arrow : public engine::Component {
 public:
  engine::GameObject* ArrowHead = nullptr;
  engine::GameObject* ArrowBody = nullptr;
  // Shaft length at value 0 (x) and at value 1 (y), units.
  glm::vec2 ArrowLengthLimit{1.0f, 6.0f};
  // Shaft width at value 1 (x) and at value 0 (y), units.
  glm::vec2 ArrowWidthLimit{0.3f, 0.8f};

  // `value` 0..1.
  void SetValue(float value);
};
