#pragma once
// Keeps the score labels from covering one another: every frame, once they have followed their darts, it
// lifts on the screen each label that would overlap a lower one (labels of a stack line up above its top,
// labels of darts side by side stay apart).
#include <vector>

#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/render/renderables.h"

class MarkLabel;

class MarkLabelLayout : public engine::Component {
 public:
  // Scene-set: the space kept between two labels and round a label's text, as shares of its height; a
  // character's width as a share of the height.
  float Gap = 0.12f;
  float Padding = 0.15f;
  float CharacterWidth = 0.62f;

  void LateUpdate() override;

 private:
  struct Box {
    MarkLabel* label;
    glm::vec2 centre;  // pixels
    glm::vec2 half;    // pixels
    float depth;
  };
  const engine::Camera* camera_ = nullptr;
  std::vector<Box> boxes_;
};
