#pragma once
// Builds the Bullet shape of a collider at its object's scale. Internal to the physics world.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/collider.h"

namespace engine::physics {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  float volume = 0.0f;  // cubic metres, for sharing a body's mass among its colliders
};

// `scale` is the collider object's world (lossy) scale.
BuiltShape BuildShape(const ShapeDesc& desc, glm::vec3 scale);

// Bullet rounds box and cylinder edges by the collision margin. A moving body keeps Bullet's margin for
// robust contacts; a collider of its own (static or trigger) takes a thin one, so that overlaps are true
// to its edges within a few millimetres. The outer size does not change.
void SetMarginForRole(btCollisionShape& shape, bool standalone);

}  // namespace engine::physics
