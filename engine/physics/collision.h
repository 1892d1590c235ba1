#pragma once
// What the physics world hands out: the other side of a collision, a ray hit, and whether a query sees
// trigger colliders.
#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// Given to Component::OnCollisionEnter on both objects, once when a pair of solid colliders starts touching.
struct Collision {
  Collider* collider = nullptr;        // the other collider
  GameObject* gameObject = nullptr;    // the other collider's object; its tag says what was hit
  Rigidbody* rigidbody = nullptr;      // the body the other collider belongs to; null for a static collider
  Collider* thisCollider = nullptr;    // the receiving side's collider
  glm::vec3 point{0.0f};               // a contact point, world space
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit contact normal, from the other collider towards this one
};

// The nearest collider along a ray.
struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};   // world space
  glm::vec3 normal{0.0f};  // unit surface normal at the point
  float distance = 0.0f;   // from the ray's origin, world units
};

// Whether ray casts and overlaps report trigger colliders. The game's position tests look for darts whose
// colliders are triggers while in play, so queries see triggers unless told otherwise.
enum class QueryTriggers { Collide, Ignore };

}  // namespace engine
