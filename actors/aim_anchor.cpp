/*
 * Each frame sets the object's local z to its parent's horizontal distance from the world origin
 * less DistanceFromCentre.
 */
#include "actors/aim_anchor.h"

#include <glm/geometric.hpp>

#include "engine/transform.h"

void AimAnchor::Update() {
  const engine::Transform* thrower = transform().Parent();
  if (!thrower) return;
  const glm::vec3 at = thrower->Position();
  glm::vec3 local = transform().LocalPosition();
  // A thrower at (0, 2, -14) with the default 10 gives 14 - 10 = 4.
  local.z = glm::length(glm::vec2(at.x, at.z)) - DistanceFromCentre;
  transform().SetLocalPosition(local);
}
