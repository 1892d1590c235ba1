#pragma once
// The physics world over Bullet: it owns every Bullet object, mirrors the Collider, Rigidbody and Joint
// components into them, steps them, answers queries and hands out collision and trigger events.
//
// Each step and each query first brings the world up to date with the components and Transforms as they
// are at that moment (added, removed, enabled, moved, resized). Events are gathered after a step and then
// delivered, never from inside Bullet: once per pair of colliders that starts touching, to every component
// of both colliders' objects (and of the objects of the bodies they belong to), disabled components
// included; a pair must separate before it reports again. Solid pairs need a dynamic body on one side;
// trigger pairs report whatever enters. An object whose Destroy is pending still hears the rest of that
// frame (it is gone at the end of it); a destroyed collider or body reports nothing more.
//
// Steps are deterministic: one Bullet step of exactly the given length, no substeps or interpolation, and
// the same scene and calls give the same poses on every run.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"

namespace engine {

class Collider;
class Rigidbody;
class Joint;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Rays longer than this (metres) are cut to it, "infinity" included.
  static constexpr float kMaxRayLength = 10000.0f;

  // One fixed step of `seconds` game time (typically 1/60); collision and trigger callbacks run after it.
  void Step(float seconds);

  // The nearest collider hit by the ray from `origin` along `direction` (any length but zero) within
  // `maxDistance` metres, on a layer in `layerMask`. Exact for boxes, spheres, capsules and cylinders (hulls:
  // within their 5 mm padding). A ray that starts inside a collider does not report that collider.
  std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                    uint32_t layerMask = LayerMask::kEverything,
                                    QueryTriggers triggers = QueryTriggers::Collide);

  // Replaces `results` with the colliders on a layer in `layerMask` that come within `radius` metres of
  // the segment point0-point1 (radius 0: colliders the segment touches), each once, in the order Bullet's
  // broadphase tree and narrowphase report them: fixed for a given history of the world, but not sorted by
  // distance or by creation. Returns their number. Bullet rounds box and cylinder edges by their collision
  // margin, so a near touch can go unreported by up to 2 mm at an edge and 3 mm at a corner of a static
  // collider or trigger, and 17 mm and 29 mm for colliders of bodies (which keep Bullet's 4 cm margin).
  size_t OverlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius, std::vector<Collider*>& results,
                        uint32_t layerMask = LayerMask::kEverything,
                        QueryTriggers triggers = QueryTriggers::Collide);

  // The same query into a buffer the world keeps: the span stays valid until the next query of this form.
  std::span<Collider* const> OverlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius,
                                            uint32_t layerMask = LayerMask::kEverything,
                                            QueryTriggers triggers = QueryTriggers::Collide);

  // Brings the Bullet world up to date with the components and Transforms now; steps and queries do this.
  void SyncTransforms();

  // Metres per second squared; (0, -9.81, 0) by default.
  glm::vec3 gravity() const;
  void SetGravity(glm::vec3 metresPerSecondSquared);

  // Solid contacts and trigger events between colliders of these two layers (for a body: its object's
  // layer) are off. Queries are not affected. Takes effect for pairs that meet afterwards.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Trigger pairs at rest skip the narrow phase, which would leave their contacts as they are: the passes
  // skipped so far, and a switch (on by default) for tests that compare with and without.
  uint64_t SkippedPairPasses() const;
  void SetPairSkipping(bool on);

  // Counts for tests and tools.
  size_t ColliderCount() const;
  size_t BodyCount() const;
  size_t JointCount() const;

  // Bullet's objects and the mirrors of the components; defined in physics_world_impl.h.
  struct Impl;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void Register(Joint& joint);
  void Unregister(Joint& joint);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
