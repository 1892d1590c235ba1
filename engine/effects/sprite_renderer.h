#pragma once
// A picture in the 3D scene as data: a quad at its object, for a renderer to draw.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  // A picture from Resources (for instance "Skin/Icon/3"), or empty for a plain colour.
  std::string picture;
  // Multiplies the picture.
  glm::vec4 color{1.0f};
  // Width and height, units, in the object's x-y plane.
  glm::vec2 size{1.0f, 1.0f};
  bool faceCamera = false;
  // Drawing order among texts and sprites: by layer, then order (higher on top).
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
};

}  // namespace engine
