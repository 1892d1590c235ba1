#pragma once
// The materials the scene shares by reference (the level controller tints or swaps them): owned by a
// component, so they live exactly as long as the scene.
#include "engine/component.h"
#include "engine/render/renderables.h"

namespace scenes {

class SceneMaterials : public engine::Component {
 public:
  // The desk tops' material; the environment sets its colour.
  engine::Material Desk;
  // The flattened copy of a desk's models.
  engine::Material DeskMask;
  // The body of the player's character in the first-person view.
  engine::Material Transparent;
  // The power arrow, green to red with the strength.
  engine::Material Arrow;
};

}  // namespace scenes
