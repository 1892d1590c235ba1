#pragma once
// Exact ray tests against Bullet's primitive shapes (Bullet's own ray cast stops within about a centimetre
// of a surface, and reports false hits far away on very long rays), with Bullet's GJK cast for hulls.
// Internal to the physics world.
#include <btBulletDynamicsCommon.h>

namespace engine::physics {

struct ShapeHit {
  btScalar distance = 0;  // along the ray, metres
  btVector3 normal{0, 1, 0};  // unit, world space
};

// Where the ray from `from` along the unit `direction` first enters `shape` (placed at `world`) within
// `maxDistance`. A ray that starts inside the shape does not hit it. `object` is the shape's owner, for
// Bullet's cast on shapes without an exact test.
bool RayShape(const btCollisionShape& shape, const btTransform& world, const btCollisionObject& object,
              const btVector3& from, const btVector3& direction, btScalar maxDistance, ShapeHit& hit);

}  // namespace engine::physics
