#include "engine/physics/physics_world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/physics/physics_world_impl.h"

namespace engine {

using physics::BodyRecord;
using physics::ColliderRecord;
using physics::JointRecord;

PhysicsWorld::Impl::Impl() {
  layerMatrix.fill(LayerMask::kEverything);
  configuration = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<physics::PairDispatcher>(configuration.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  dispatcher->WatchPairs(*broadphase->getOverlappingPairCache());
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                    configuration.get());
  world->setGravity(physics::ToBt(gravity));
  // The sync keeps every moved object's box current itself; Bullet need only refresh active ones.
  world->setForceUpdateAllAabbs(false);
  filter = std::make_unique<physics::PairFilter>(layerMatrix);
  world->getPairCache()->setOverlapFilterCallback(filter.get());
  // Stiff joint drives and stacked bodies settle better with more passes than Bullet's default ten.
  world->getSolverInfo().m_numIterations = 20;
  world->setInternalTickCallback(&Impl::BeforeTick, this, true);
  queryObject.setCollisionShape(&queryCapsule);
}

PhysicsWorld::Impl::~Impl() {
  // Bullet objects leave the world before they are deleted: constraints first, then bodies, then colliders.
  for (auto& j : joints) {
    RemoveConstraint(*j);
    j->component->world_ = nullptr;
    j->component->record_ = nullptr;
  }
  for (auto& b : bodies) {
    RemoveBody(*b);
    b->component->world_ = nullptr;
    b->component->record_ = nullptr;
  }
  for (auto& c : colliders) {
    RemoveStandalone(*c);
    c->component->world_ = nullptr;
    c->component->record_ = nullptr;
  }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float seconds) { impl_->Step(seconds); }
void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(glm::vec3 g) {
  impl_->gravity = g;
  impl_->world->setGravity(physics::ToBt(g));
  for (auto& b : impl_->bodies)
    if (b->configured) {
      b->body->setGravity(impl_->GravityFor(*b));
      b->body->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount)
    throw std::out_of_range("PhysicsWorld: layer out of range");
  auto& m = impl_->layerMatrix;
  const auto a = static_cast<size_t>(layerA), b = static_cast<size_t>(layerB);
  if (ignore) {
    m[a] &= ~LayerMask::Bit(layerB);
    m[b] &= ~LayerMask::Bit(layerA);
  } else {
    m[a] |= LayerMask::Bit(layerB);
    m[b] |= LayerMask::Bit(layerA);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount)
    throw std::out_of_range("PhysicsWorld: layer out of range");
  return (impl_->layerMatrix[static_cast<size_t>(layerA)] & LayerMask::Bit(layerB)) == 0;
}

uint64_t PhysicsWorld::SkippedPairPasses() const { return impl_->dispatcher->Skipped(); }
void PhysicsWorld::SetPairSkipping(bool on) { impl_->dispatcher->SetSkipping(on); }

size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::JointCount() const { return impl_->joints.size(); }

// Registration. Components register when created (their object active) and leave when destroyed; Bullet
// objects are built lazily by the next sync, which reads the fields set after AddComponent.

void PhysicsWorld::Register(Collider& collider) {
  if (collider.world_) return;
  auto record = std::make_unique<ColliderRecord>();
  record->component = &collider;
  record->id = impl_->nextColliderId++;
  collider.world_ = this;
  collider.record_ = record.get();
  impl_->colliders.push_back(std::move(record));
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider.world_ != this) return;
  ColliderRecord* record = collider.record_;
  impl_->RemoveStandalone(*record);
  if (BodyRecord* body = record->body) {
    std::erase(body->children, record);
    body->shapeDirty = true;
  }
  // A body's compound may still point at the shape until the next sync rebuilds it.
  if (record->shape) impl_->retiredShapes.push_back(std::move(record->shape));
  std::erase_if(impl_->colliders, [record](const auto& r) { return r.get() == record; });
  collider.world_ = nullptr;
  collider.record_ = nullptr;
}

void PhysicsWorld::Register(Rigidbody& rigidbody) {
  if (rigidbody.world_) return;
  const GameObject* object = &rigidbody.gameObject();
  if (impl_->bodyByObject.count(object))
    throw std::logic_error("PhysicsWorld: \"" + object->name + "\" already has a Rigidbody");
  auto record = std::make_unique<BodyRecord>();
  BodyRecord* b = record.get();
  b->component = &rigidbody;
  b->body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &b->empty));
  b->info.body = b;
  b->info.owner = b;
  b->body->setUserPointer(&b->info);
  rigidbody.world_ = this;
  rigidbody.record_ = b;
  impl_->bodyByObject.emplace(object, b);
  ++impl_->bodiesVersion;
  impl_->bodies.push_back(std::move(record));
  impl_->writeOrder.clear();
}

void PhysicsWorld::Unregister(Rigidbody& rigidbody) {
  if (rigidbody.world_ != this) return;
  BodyRecord* b = rigidbody.record_;
  for (auto& j : impl_->joints)
    if (j->a == b || j->b == b) {
      impl_->RemoveConstraint(*j);
      j->a = j->b = nullptr;
      j->captured = false;
    }
  for (auto& c : impl_->colliders) {
    if (c->body == b) c->body = nullptr;
    if (c->info.owner == b) {
      impl_->RemoveStandalone(*c);
      c->info.owner = nullptr;
    }
  }
  impl_->RemoveBody(*b);
  if (b->compound) impl_->retiredShapes.push_back(std::move(b->compound));
  impl_->bodyByObject.erase(&rigidbody.gameObject());
  ++impl_->bodiesVersion;
  impl_->writeOrder.clear();
  std::erase_if(impl_->bodies, [b](const auto& r) { return r.get() == b; });
  rigidbody.world_ = nullptr;
  rigidbody.record_ = nullptr;
}

void PhysicsWorld::Register(Joint& joint) {
  if (joint.world_) return;
  auto record = std::make_unique<JointRecord>();
  record->component = &joint;
  joint.world_ = this;
  joint.record_ = record.get();
  impl_->joints.push_back(std::move(record));
}

void PhysicsWorld::Unregister(Joint& joint) {
  if (joint.world_ != this) return;
  JointRecord* j = joint.record_;
  impl_->RemoveConstraint(*j);
  std::erase_if(impl_->joints, [j](const auto& r) { return r.get() == j; });
  joint.world_ = nullptr;
  joint.record_ = nullptr;
}

// One step: sync, one Bullet step of exactly `seconds` (no substeps, no interpolation), poses back to the
// Transforms, then the events of the step.
void PhysicsWorld::Impl::Step(float seconds) {
  if (delivering) throw std::logic_error("PhysicsWorld: Step called from a collision or trigger callback");
  if (!(seconds > 0.0f)) return;
  stepSeconds = seconds;
  Sync();
  world->stepSimulation(seconds, 0, seconds);
  WriteBack();
  GatherEvents();
  DeliverEvents();
}

// Bullet puts a kinematic body where its motion state says at the start of a step and also gives it the
// velocity of that move, so a body jointed to it would get the move twice and run a frame ahead. During the
// step it stays where the last step left it, moving with that velocity; WriteBack puts it at its target.
void PhysicsWorld::Impl::BeforeTick(btDynamicsWorld* world, btScalar) {
  auto* self = static_cast<Impl*>(world->getWorldUserInfo());
  for (auto& b : self->bodies)
    if (b->inWorld && b->kinematic) b->body->setWorldTransform(b->stepPose);
}

void PhysicsWorld::Impl::WriteBack() {
  for (BodyRecord* b : writeOrder) {
    if (!b->inWorld) continue;
    if (b->kinematic) {
      b->body->setWorldTransform(b->target);
      b->stepPose = b->target;
      world->updateSingleAabb(b->body.get());
      continue;
    }
    const btTransform& t = b->body->getWorldTransform();
    if (b->hasWritten && t == b->written) continue;
    b->written = t;
    b->hasWritten = true;
    const glm::quat rotation = glm::normalize(physics::ToGlm(t.getRotation()));
    const glm::vec3 position = physics::ToGlm(t.getOrigin()) - rotation * b->centerOfMass;
    Transform& transform = b->component->transform();
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    // What the Transform holds now, after its own rounding: the next sync treats any other pose as a move.
    bool active = false;
    int depth = 0;
    b->agreed = physics::WalkUp(transform, active, depth, [](const GameObject&) {});
    // Bullet refreshes boxes at the start of a step; queries before the next one need them now.
    world->updateSingleAabb(b->body.get());
  }
}

}  // namespace engine
