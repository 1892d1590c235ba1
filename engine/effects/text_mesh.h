#pragma once
// 3D text as data: a line of text placed at its object, for a renderer to draw with the game's font.
#include <string>

#include <glm/vec4.hpp>

#include "engine/component.h"

namespace engine {

enum class TextAnchor { Left, Center, Right };

class TextMesh : public Component {
 public:
  std::string text;
  glm::vec4 color{1.0f};
  // Height of a line, units.
  float characterSize = 0.5f;
  // Which part of the text sits on the object's position.
  TextAnchor anchor = TextAnchor::Center;
  // Drawn turned towards the camera whatever the object's rotation; otherwise in the object's x-y plane,
  // reading along +x.
  bool faceCamera = true;
  // Drawn round every glyph when its alpha is above 0, `outlineWidth` of a line's height wide: the text
  // reads over light and dark alike.
  glm::vec4 outlineColor{0.0f};
  float outlineWidth = 0.08f;
  // Units: a longer line is drawn smaller to fit this width; 0 leaves it as it is.
  float maxWidth = 0.0f;
  // Drawing order among texts and sprites: by layer, then order (higher on top).
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
};

}  // namespace engine
