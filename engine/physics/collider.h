#pragma once
// Collider components: box, sphere, capsule, cylinder and convex hull, solid or trigger.
//
// A collider belongs to the Rigidbody on its object or on the nearest ancestor that has one; without such a
// body it is static and jumps wherever its Transform is set. Solid colliders of a body move with it as one
// compound; trigger colliders follow their Transforms and report OnTriggerEnter instead of pushing anything.
// Triggers report any collider entering them, static ones included (a moved static collider entering a
// static trigger reports), but never the colliders of their own body.
// A disabled collider, one on an inactive object or one whose body is disabled takes no part: no contacts,
// not found by queries. Sizes are in the object's local units and scale with its Transform.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/component.h"
#include "engine/physics/collision.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics {
struct ColliderRecord;
}

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, ConvexHull };

// The geometry a collider asks the world to build, in the collider's local units before scaling.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 size{1.0f};          // box: full edge lengths
  float radius = 0.5f;           // sphere, capsule, cylinder
  float height = 2.0f;           // capsule: end to end, caps included; cylinder: end to end
  int direction = 1;             // capsule and cylinder axis: 0 x, 1 y, 2 z
  const std::vector<glm::vec3>* points = nullptr;  // convex hull
};

class Collider : public Component {
 public:
  ~Collider() override;

  // Reports overlaps (OnTriggerEnter) instead of colliding.
  bool isTrigger = false;
  // Offset of the shape from the object's origin, local units.
  glm::vec3 center{0.0f};

  // The body this collider moves with (own object's or nearest ancestor's Rigidbody), or null when static.
  Rigidbody* attachedRigidbody() const;
  // The shape to build; read by the physics world at each step and query.
  virtual ShapeDesc Shape() const = 0;

  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  physics::ColliderRecord* record_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  // full edge lengths, local units
  ShapeDesc Shape() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // local units; scaled by the largest axis of the object's scale
  ShapeDesc Shape() const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // local units
  float height = 2.0f;  // end to end, both caps included; at least 2 x radius
  int direction = 1;    // axis: 0 x, 1 y, 2 z
  ShapeDesc Shape() const override;
};

class CylinderCollider : public Collider {
 public:
  float radius = 0.5f;  // local units
  float height = 2.0f;  // end to end
  int direction = 1;    // axis: 0 x, 1 y, 2 z
  ShapeDesc Shape() const override;
};

class ConvexHullCollider : public Collider {
 public:
  std::vector<glm::vec3> points;  // local units; the hull of these points, padded by Bullet's 5 mm margin
  ShapeDesc Shape() const override;
};

}  // namespace engine
