/*
 * Ties colliders to the physics world and describes their geometry for it. OnCreate registers a
 * collider, and both OnDestroy and the destructor unregister it while world_ is set. Each Shape()
 * fills in only the fields its kind needs and leaves the rest at their defaults.
 */
#include "engine/physics/collider.h"

#include "engine/engine.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
  if (world_) world_->Unregister(*this);
}

void Collider::OnCreate() { engine().physics().Register(*this); }

void Collider::OnDestroy() {
  if (world_) world_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The world's record answers first; without a body there, the walk starts at this object, so its
  // own Rigidbody wins over an ancestor's.
  if (record_ && record_->body) return record_->body->component;
  for (const Transform* t = &transform(); t; t = t->Parent())
    if (auto* body = t->gameObject().GetComponent<Rigidbody>()) return body;
  return nullptr;
}

ShapeDesc BoxCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  d.size = size;
  return d;
}

ShapeDesc SphereCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.radius = radius;
  return d;
}

namespace {

// Capsules and cylinders: a radius and an end-to-end height along one axis.
ShapeDesc AxialShape(ShapeKind kind, float radius, float height, int direction) {
  ShapeDesc d;
  d.kind = kind;
  d.radius = radius;
  d.height = height;
  d.direction = direction;
  return d;
}

}  // namespace

ShapeDesc CapsuleCollider::Shape() const { return AxialShape(ShapeKind::Capsule, radius, height, direction); }

ShapeDesc CylinderCollider::Shape() const { return AxialShape(ShapeKind::Cylinder, radius, height, direction); }

ShapeDesc ConvexHullCollider::Shape() const {
  ShapeDesc d;
  d.kind = ShapeKind::ConvexHull;
  // Points at the component's own vector without copying it, so the description must not outlive
  // the collider.
  d.points = &points;
  return d;
}

}  // namespace engine
