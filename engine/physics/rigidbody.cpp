/*
 * Records what callers ask of a body and reads its state back. Setters and forces only append to
 * one ordered queue and leave Bullet alone; the velocity getters prefer a value still waiting
 * there, and otherwise read the Bullet body through record_. OnCreate registers the component with
 * the physics world, and both OnDestroy and the destructor clear the shared life_ cell and
 * unregister.
 */
#include "engine/physics/rigidbody.h"

#include "engine/engine.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody::Rigidbody() : life_(std::make_shared<Rigidbody*>(this)) {}

Rigidbody::~Rigidbody() {
  *life_ = nullptr;
  if (world_) world_->Unregister(*this);
}

void Rigidbody::OnCreate() { engine().physics().Register(*this); }

void Rigidbody::OnDestroy() {
  *life_ = nullptr;
  if (world_) world_->Unregister(*this);
}

glm::vec3 Rigidbody::velocity() const {
  if (setVelocity_) return *setVelocity_;
  // A body not yet configured reads as at rest.
  return record_ && record_->configured ? physics::ToGlm(record_->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 v) {
  if (isKinematic) return;
  setVelocity_ = v;
  Queue({PendingOp::Kind::SetVelocity, v, {}, ForceMode::VelocityChange});
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (setAngularVelocity_) return *setAngularVelocity_;
  return record_ && record_->configured ? physics::ToGlm(record_->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(glm::vec3 w) {
  if (isKinematic) return;
  setAngularVelocity_ = w;
  Queue({PendingOp::Kind::SetAngularVelocity, w, {}, ForceMode::VelocityChange});
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (!isKinematic) Queue({PendingOp::Kind::Force, force, {}, mode});
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
  if (!isKinematic) Queue({PendingOp::Kind::ForceAtPosition, force, worldPoint, mode});
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (!isKinematic) Queue({PendingOp::Kind::Torque, torque, {}, mode});
}

bool Rigidbody::IsSleeping() const {
  // A kinematic body never reports sleep, nor does one outside the Bullet world.
  return record_ && record_->inWorld && !record_->kinematic && !record_->body->isActive();
}

// Unlike forces and velocities, this is queued for kinematic bodies too.
void Rigidbody::WakeUp() { Queue({PendingOp::Kind::WakeUp, {}, {}, ForceMode::Force}); }

void Rigidbody::Queue(PendingOp op) { pending_.push_back(op); }

}  // namespace engine
