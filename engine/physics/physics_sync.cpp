// Bringing Bullet up to date with the components and their Transforms, before every step and query.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/physics/physics_world_impl.h"
#include "engine/physics/shape_factory.h"

namespace engine {

using physics::BodyRecord;
using physics::ColliderRecord;
using physics::JointRecord;
using physics::ToBt;
using physics::ToGlm;

namespace {

constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;

int ClampLayer(int layer) { return std::clamp(layer, 0, LayerMask::kLayerCount - 1); }

bool SameShape(const ShapeDesc& d, glm::vec3 scale, const ColliderRecord& c) {
  const ShapeDesc& b = c.builtDesc;
  if (!c.shape || d.kind != b.kind || scale != c.builtScale) return false;
  switch (d.kind) {
    case ShapeKind::Box: return d.size == b.size;
    case ShapeKind::Sphere: return d.radius == b.radius;
    case ShapeKind::Capsule:
    case ShapeKind::Cylinder: return d.radius == b.radius && d.height == b.height && d.direction == b.direction;
    case ShapeKind::ConvexHull: return d.points ? *d.points == c.builtPoints : c.builtPoints.empty();
  }
  return false;
}

// Bullet damps by v *= (1 - damping)^dt; the drag fields shrink velocity by 1 / (1 + drag dt) per step.
btScalar BulletDamping(float drag, float step) {
  if (!(drag > 0.0f) || !(step > 0.0f)) return 0;
  const double perStep = 1.0 / (1.0 + double(drag) * step);
  return btScalar(std::clamp(1.0 - std::pow(perStep, 1.0 / step), 0.0, 1.0));
}

// The shape's pose relative to the body object's unscaled frame.
btTransform ShapeInBody(const BodyRecord& b, const ColliderRecord& c) {
  const glm::quat inverse = glm::conjugate(glm::normalize(b.pose.rotation));
  const glm::vec3 world = physics::TransformPoint(c.pose, c.component->center);
  return btTransform(ToBt(glm::normalize(inverse * c.pose.rotation)), ToBt(inverse * (world - b.pose.position)));
}

btTransform BodyTransform(const BodyRecord& b) {
  const glm::quat rotation = glm::normalize(b.pose.rotation);
  return btTransform(ToBt(rotation), ToBt(b.pose.position + rotation * b.centerOfMass));
}

// Rounding aside: a collider on the body's own object sits at its centre of mass, unturned.
bool IsIdentity(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  return t.getOrigin().length2() < btScalar(1e-10) && std::abs(q.x()) + std::abs(q.y()) + std::abs(q.z()) < btScalar(1e-5);
}

bool Overlap(const btVector3& loA, const btVector3& hiA, const btVector3& loB, const btVector3& hiB) {
  return loA.x() <= hiB.x() && hiA.x() >= loB.x() && loA.y() <= hiB.y() && hiA.y() >= loB.y() &&
         loA.z() <= hiB.z() && hiA.z() >= loB.z();
}

// The joint's axes as a rotation: x along `axis`, y along `secondary` made perpendicular.
glm::quat JointAxes(glm::vec3 axis, glm::vec3 secondary) {
  glm::vec3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(1, 0, 0);
  glm::vec3 y = secondary - x * glm::dot(secondary, x);
  if (glm::length(y) < 1e-6f) y = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) - x * x.y : glm::vec3(1, 0, 0) - x * x.x;
  y = glm::normalize(y);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, glm::cross(x, y))));
}

btTransform Relative(const physics::Pose& frame, glm::vec3 point, glm::quat rotation) {
  const glm::quat inverse = glm::conjugate(glm::normalize(frame.rotation));
  return btTransform(ToBt(glm::normalize(inverse * rotation)), ToBt(inverse * (point - frame.position)));
}

}  // namespace

btVector3 PhysicsWorld::Impl::GravityFor(const BodyRecord& b) const {
  return b.component->useGravity ? ToBt(gravity) : btVector3(0, 0, 0);
}

const physics::Walk& PhysicsWorld::Impl::Walked(const Transform& transform, physics::Walk& walk) {
  if (walk.valid && walk.bodiesVersion == bodiesVersion && walk.worldVersion == transform.WorldVersion() &&
      transform.WorldMatrixHolds())
    return walk;
  bool active = false;
  BodyRecord* owner = nullptr;
  walk.pose = physics::WalkUp(transform, active, walk.depth, [&](const GameObject& o) {
    if (owner || bodyByObject.empty()) return;
    if (auto it = bodyByObject.find(&o); it != bodyByObject.end()) owner = it->second;
  });
  walk.owner = owner;
  walk.bodiesVersion = bodiesVersion;
  walk.valid = true;
  // Works the chain's matrices out, so that a later move anywhere in it shows in the world version.
  transform.LocalToWorld();
  walk.worldVersion = transform.WorldVersion();
  return walk;
}

void PhysicsWorld::Impl::Sync() {
  // Bodies: where their objects are and whether they take part.
  bool reorder = writeOrder.size() != bodies.size();
  for (auto& record : bodies) {
    BodyRecord& b = *record;
    const physics::Walk& walk = Walked(b.component->transform(), b.walk);
    b.pose = walk.pose;
    reorder = reorder || walk.depth != b.depth;
    b.depth = walk.depth;
    b.inPlay = b.component->enabled && b.component->gameObject().ActiveInHierarchy();
    b.nextChildren.clear();
  }
  if (reorder) {
    writeOrder.clear();
    for (auto& b : bodies) writeOrder.push_back(b.get());
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; });
  }

  // Colliders: where they are, which body they move with, their shapes. A collider whose nearest body is
  // out of play is out with it.
  for (auto& record : colliders) {
    ColliderRecord& c = *record;
    const physics::Walk& walk = Walked(c.component->transform(), c.walk);
    c.pose = walk.pose;
    BodyRecord* owner = walk.owner;
    c.inPlay = c.component->enabled && c.component->gameObject().ActiveInHierarchy() && (!owner || owner->inPlay);
    c.body = c.inPlay ? owner : nullptr;
    c.shapeChanged = c.inPlay && SyncShape(c);
    if (c.body && !c.component->isTrigger) c.body->nextChildren.push_back(&c);
  }

  for (auto& b : bodies) SyncBody(*b);
  for (auto& c : colliders) SyncStandalone(*c);
  for (auto& j : joints) SyncJoint(*j);
  retiredShapes.clear();
}

bool PhysicsWorld::Impl::SyncShape(ColliderRecord& c) {
  const ShapeDesc desc = c.component->Shape();
  if (SameShape(desc, c.pose.scale, c)) return false;
  if (c.shape) retiredShapes.push_back(std::move(c.shape));
  physics::BuiltShape built = physics::BuildShape(desc, c.pose.scale);
  c.shape = std::move(built.shape);
  c.volume = built.volume;
  c.builtDesc = desc;
  c.builtDesc.points = nullptr;
  if (desc.kind == ShapeKind::ConvexHull && desc.points)
    c.builtPoints = *desc.points;
  else
    c.builtPoints.clear();
  c.builtScale = c.pose.scale;
  return true;
}

void PhysicsWorld::Impl::SyncBody(BodyRecord& b) {
  if (!b.inPlay) {
    RemoveBody(b);
    b.placed = false;
    // Let go of the colliders' shapes: they may be destroyed while the body is out.
    if (b.body->getCollisionShape() != &b.empty) {
      b.body->setCollisionShape(&b.empty);
      if (b.compound) retiredShapes.push_back(std::move(b.compound));
      b.children.clear();
      b.direct = false;
      b.shapeDirty = true;
    }
    return;
  }
  bool rebuild = b.shapeDirty || b.nextChildren != b.children;
  for (const ColliderRecord* c : b.children) rebuild = rebuild || c->shapeChanged;
  if (!rebuild && b.direct) {
    // A lone collider used as the body's shape must stay at the centre of mass, unturned.
    btTransform t = ShapeInBody(b, *b.children.front());
    t.setOrigin(t.getOrigin() - ToBt(b.centerOfMass));
    rebuild = !IsIdentity(t);
  }
  if (rebuild) {
    RebuildBody(b);
  } else if (b.compound) {
    // Colliders on child objects may have moved within the body.
    bool moved = false;
    for (size_t i = 0; i < b.children.size(); ++i) {
      btTransform t = ShapeInBody(b, *b.children[i]);
      t.setOrigin(t.getOrigin() - ToBt(b.centerOfMass));
      if (t == b.childTransforms[i]) continue;
      b.childTransforms[i] = t;
      b.compound->updateChildTransform(static_cast<int>(i), t, false);
      moved = true;
    }
    if (moved) {
      b.compound->recalculateLocalAabb();
      if (b.inWorld) world->updateSingleAabb(b.body.get());
    }
  }
  ApplyBodyParameters(b);
  PlaceBody(b);
  if (!b.inWorld) AddBody(b);
  ApplyPending(b);
}

// New compound from the body's solid colliders; the mass is shared by volume, the centre of mass is their
// volume-weighted centre, and the inertia is taken about the body object's axes.
void PhysicsWorld::Impl::RebuildBody(BodyRecord& b) {
  RemoveBody(b);
  b.children = b.nextChildren;
  b.childTransforms.clear();
  float totalVolume = 0.0f;
  glm::vec3 center(0.0f);
  for (const ColliderRecord* c : b.children) {
    const btTransform t = ShapeInBody(b, *c);
    b.childTransforms.push_back(t);
    totalVolume += c->volume;
    center += c->volume * ToGlm(t.getOrigin());
  }
  if (totalVolume > 0.0f) center /= totalVolume;
  b.centerOfMass = b.children.empty() ? glm::vec3(0.0f) : center;

  btVector3 inertia(0.1f, 0.1f, 0.1f);  // per kilogram; a half-metre ball when there is no collider
  if (!b.children.empty()) {
    inertia.setZero();
    for (size_t i = 0; i < b.children.size(); ++i) {
      const ColliderRecord& c = *b.children[i];
      const float share = totalVolume > 0.0f ? c.volume / totalVolume : 1.0f / float(b.children.size());
      btVector3 own;
      c.shape->calculateLocalInertia(1, own);
      const btMatrix3x3 basis = b.childTransforms[i].getBasis();
      const btMatrix3x3 rotated = basis.scaled(own) * basis.transpose();
      const btVector3 d = b.childTransforms[i].getOrigin() - ToBt(b.centerOfMass);
      for (int k = 0; k < 3; ++k) inertia[k] += share * (rotated[k][k] + d.length2() - d[k] * d[k]);
    }
  }
  b.localInertia = inertia;

  if (b.compound) retiredShapes.push_back(std::move(b.compound));
  for (size_t i = 0; i < b.children.size(); ++i) {
    b.childTransforms[i].setOrigin(b.childTransforms[i].getOrigin() - ToBt(b.centerOfMass));
    physics::SetMarginForRole(*b.children[i]->shape, false);
  }
  // Most bodies have one collider, at their centre of mass by construction: it serves as the body's
  // shape, without a compound around it, unless it is turned against the body's object.
  b.direct = b.children.size() == 1 && IsIdentity(b.childTransforms[0]);
  if (b.direct) {
    b.childTransforms[0] = btTransform::getIdentity();
    b.body->setCollisionShape(b.children[0]->shape.get());
  } else if (!b.children.empty()) {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    for (size_t i = 0; i < b.children.size(); ++i)
      b.compound->addChildShape(b.childTransforms[i], b.children[i]->shape.get());
    b.body->setCollisionShape(b.compound.get());
  } else {
    b.body->setCollisionShape(&b.empty);
  }

  // Continuous collision for fast bodies: sweep a ball that fits inside the body.
  btVector3 lo, hi;
  b.body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
  const btScalar half = b.children.empty() ? 0 : (hi - lo).minAxis() * btScalar(0.5);
  b.body->setCcdMotionThreshold(half);
  b.body->setCcdSweptSphereRadius(half * btScalar(0.8));

  b.shapeDirty = false;
  b.mass = -1.0f;     // mass properties follow the new inertia
  b.placed = false;   // the centre of mass moved: place the body from its Transform again
}

void PhysicsWorld::Impl::ApplyBodyParameters(BodyRecord& b) {
  const Rigidbody& r = *b.component;
  btRigidBody& body = *b.body;
  const int layer = ClampLayer(r.gameObject().layer);
  const bool kinematic = r.isKinematic;
  if (!b.configured || kinematic != b.kinematic || layer != b.info.layer) {
    // Pairs are filtered when they form, so a body that changes kind or layer re-enters the world.
    RemoveBody(b);
    if (!b.configured || kinematic != b.kinematic) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
      body.setDeactivationTime(0);
      body.setSleepingThresholds(0.05f, 0.05f);
      b.placed = false;
      b.mass = -1.0f;
    }
    b.kinematic = kinematic;
    b.info.dynamic = !kinematic;
    b.info.layer = layer;
    b.configured = true;
  }
  const float mass = std::max(r.mass, 1e-6f);
  if (mass != b.mass || r.useGravity != b.useGravity) {
    if (kinematic)
      body.setMassProps(0, btVector3(0, 0, 0));
    else
      body.setMassProps(mass, b.localInertia * mass);
    // setMassProps marks a massless body static; ours are kinematic or dynamic, never static.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.updateInertiaTensor();
    body.setGravity(GravityFor(b));
    b.mass = mass;
    b.useGravity = r.useGravity;
    body.activate(true);
  }
  if (r.drag != b.drag || r.angularDrag != b.angularDrag || stepSeconds != b.dampingStep) {
    body.setDamping(BulletDamping(r.drag, stepSeconds), BulletDamping(r.angularDrag, stepSeconds));
    b.drag = r.drag;
    b.angularDrag = r.angularDrag;
    b.dampingStep = stepSeconds;
  }
  if (r.freezePosition != b.freezePosition || r.freezeRotation != b.freezeRotation) {
    const glm::bvec3 p = r.freezePosition, q = r.freezeRotation;
    body.setLinearFactor(btVector3(p.x ? 0 : 1, p.y ? 0 : 1, p.z ? 0 : 1));
    body.setAngularFactor(btVector3(q.x ? 0 : 1, q.y ? 0 : 1, q.z ? 0 : 1));
    b.freezePosition = p;
    b.freezeRotation = q;
  }
}

// Kinematic bodies follow their Transforms (Bullet turns the move into a velocity for the step); a dynamic
// body whose Transform was set since the last step is teleported there, keeping its velocity.
void PhysicsWorld::Impl::PlaceBody(BodyRecord& b) {
  btRigidBody& body = *b.body;
  if (b.placed && b.pose == b.agreed) return;
  const btTransform t = BodyTransform(b);
  body.setWorldTransform(t);
  if (!b.placed || !b.kinematic) body.setInterpolationWorldTransform(t);
  if (!b.placed) b.stepPose = t;
  b.target = t;
  if (!b.kinematic) body.activate(true);
  b.placed = true;
  b.agreed = b.pose;
  if (b.inWorld) world->updateSingleAabb(&body);
  if (b.kinematic) WakeJointedTo(b);
}

void PhysicsWorld::Impl::AddBody(BodyRecord& b) {
  if (b.inWorld) return;
  world->addRigidBody(b.body.get(), kGroup, kMask);
  b.inWorld = true;
  if (!b.kinematic) b.body->activate(true);
  world->updateSingleAabb(b.body.get());
}

void PhysicsWorld::Impl::RemoveBody(BodyRecord& b) {
  if (!b.inWorld) return;
  world->removeRigidBody(b.body.get());
  b.inWorld = false;
}

// Forces, impulses and velocities in the order they were asked for; kinematic bodies ignore them.
void PhysicsWorld::Impl::ApplyPending(BodyRecord& b) {
  Rigidbody& r = *b.component;
  if (r.pending_.empty()) return;
  btRigidBody& body = *b.body;
  if (!b.kinematic) {
    const btScalar mass = b.mass;
    for (const Rigidbody::PendingOp& op : r.pending_) {
      const btVector3 v = ToBt(op.value);
      using Kind = Rigidbody::PendingOp::Kind;
      switch (op.kind) {
        case Kind::Force:
        case Kind::ForceAtPosition: {
          const btVector3 at = op.kind == Kind::Force ? btVector3(0, 0, 0) : ToBt(op.point) - body.getCenterOfMassPosition();
          switch (op.mode) {
            case ForceMode::Force: body.applyForce(v, at); break;
            case ForceMode::Acceleration: body.applyForce(v * mass, at); break;
            case ForceMode::Impulse: body.applyImpulse(v, at); break;
            case ForceMode::VelocityChange: body.applyImpulse(v * mass, at); break;
          }
          break;
        }
        case Kind::Torque:
          switch (op.mode) {
            case ForceMode::Force: body.applyTorque(v); break;
            case ForceMode::Acceleration: {
              const btMatrix3x3& basis = body.getWorldTransform().getBasis();
              const btVector3 local = basis.transpose() * v;
              body.applyTorque(basis * (local * b.localInertia * mass));
              break;
            }
            case ForceMode::Impulse: body.applyTorqueImpulse(v); break;
            case ForceMode::VelocityChange:
              body.setAngularVelocity(body.getAngularVelocity() + v * body.getAngularFactor());
              break;
          }
          break;
        // Bullet's axis factors scale forces and impulses only; frozen axes keep no set velocity either.
        case Kind::SetVelocity: body.setLinearVelocity(v * body.getLinearFactor()); break;
        case Kind::SetAngularVelocity: body.setAngularVelocity(v * body.getAngularFactor()); break;
        case Kind::WakeUp: break;
      }
    }
    body.activate(true);
  }
  r.pending_.clear();
  r.setVelocity_.reset();
  r.setAngularVelocity_.reset();
}

// A collider's own Bullet object: static colliders, and triggers (which follow their Transforms even
// when they belong to a body, and push nothing).
void PhysicsWorld::Impl::SyncStandalone(ColliderRecord& c) {
  const bool standalone = c.inPlay && (!c.body || c.component->isTrigger);
  if (!standalone) {
    RemoveStandalone(c);
    return;
  }
  physics::ObjectInfo info;
  info.collider = &c;
  info.owner = c.body;
  info.layer = ClampLayer(c.component->gameObject().layer);
  info.trigger = c.component->isTrigger;
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setUserPointer(&c.info);
  }
  if (c.inWorld && (!(info == c.info) || c.shapeChanged)) RemoveStandalone(c);
  c.info = info;
  // Most colliders have not moved since the last sync.
  if (c.inWorld && c.pose == c.placed && c.component->center == c.placedCenter) return;
  c.placed = c.pose;
  c.placedCenter = c.component->center;

  const glm::quat rotation = glm::normalize(c.pose.rotation);
  const btTransform t(ToBt(rotation), ToBt(physics::TransformPoint(c.pose, c.component->center)));
  btCollisionObject& object = *c.object;
  if (c.inWorld) {
    if (object.getWorldTransform() == t) return;
    btVector3 oldLo, oldHi;
    world->getBroadphase()->getAabb(object.getBroadphaseHandle(), oldLo, oldHi);
    object.setWorldTransform(t);
    world->updateSingleAabb(&object);
    if (!info.trigger) {
      btVector3 lo, hi;
      world->getBroadphase()->getAabb(object.getBroadphaseHandle(), lo, hi);
      lo.setMin(oldLo);
      hi.setMax(oldHi);
      WakeBodiesNear(lo, hi);
    }
    return;
  }
  physics::SetMarginForRole(*c.shape, true);
  object.setCollisionShape(c.shape.get());
  object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                           (info.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  object.setWorldTransform(t);
  world->addCollisionObject(&object, kGroup, kMask);
  // Static solids rest like Bullet's static bodies; triggers stay awake to see sleeping bodies and other
  // static colliders come in.
  object.forceActivationState(info.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  c.inWorld = true;
  if (!info.trigger) {
    btVector3 lo, hi;
    world->getBroadphase()->getAabb(object.getBroadphaseHandle(), lo, hi);
    WakeBodiesNear(lo, hi);
  }
}

void PhysicsWorld::Impl::RemoveStandalone(ColliderRecord& c) {
  if (!c.inWorld) return;
  world->removeCollisionObject(c.object.get());
  c.inWorld = false;
}

void PhysicsWorld::Impl::WakeBodiesNear(const btVector3& lo, const btVector3& hi) {
  for (auto& b : bodies) {
    if (!b->inWorld || b->kinematic || b->body->isActive()) continue;
    btVector3 bodyLo, bodyHi;
    world->getBroadphase()->getAabb(b->body->getBroadphaseHandle(), bodyLo, bodyHi);
    if (Overlap(lo, hi, bodyLo, bodyHi)) b->body->activate(true);
  }
}

void PhysicsWorld::Impl::WakeJointedTo(const BodyRecord& b) {
  for (auto& j : joints) {
    if (!j->constraint) continue;
    if (j->a == &b && j->b) j->b->body->activate(true);
    if (j->b == &b && j->a) j->a->body->activate(true);
  }
}

void PhysicsWorld::Impl::SyncJoint(JointRecord& j) {
  Joint& joint = *j.component;
  const physics::Walk& walk = Walked(joint.transform(), j.walk);
  const physics::Pose pose = walk.pose;
  const bool active = joint.gameObject().ActiveInHierarchy();
  BodyRecord* a = walk.owner;
  const bool toWorld = !joint.connected_;
  Rigidbody* connected = joint.connectedBody();
  BodyRecord* b = connected ? connected->record_ : nullptr;
  const bool inPlay = joint.enabled && active && a && a->inWorld && !joint.connectionLost() &&
                      (toWorld || (b && b->inWorld)) && a != b;
  if (!inPlay) {
    RemoveConstraint(j);
    j.captured = false;
    return;
  }

  auto* configurable = dynamic_cast<ConfigurableJoint*>(&joint);
  const glm::vec3 axis = configurable ? configurable->axis : glm::vec3(1, 0, 0);
  const glm::vec3 secondary = configurable ? configurable->secondaryAxis : glm::vec3(0, 1, 0);
  if (j.captured && (j.a != a || j.b != b || j.toWorld != toWorld || j.capturedAnchor != joint.anchor ||
                     j.capturedAxis != axis || j.capturedSecondaryAxis != secondary)) {
    RemoveConstraint(j);
    j.captured = false;
  }
  if (!j.captured) {
    // The rest pose is the bodies' relative pose now.
    const glm::vec3 anchor = physics::TransformPoint(pose, joint.anchor);
    const glm::quat axes = glm::normalize(pose.rotation) * JointAxes(axis, secondary);
    j.frameInObjectA = Relative(a->pose, anchor, axes);
    j.frameInObjectB = b ? Relative(b->pose, anchor, axes) : btTransform(ToBt(axes), ToBt(anchor));
    j.a = a;
    j.b = b;
    j.toWorld = toWorld;
    j.capturedAnchor = joint.anchor;
    j.capturedAxis = axis;
    j.capturedSecondaryAxis = secondary;
    j.captured = true;
  }
  const glm::vec3 centerB = b ? b->centerOfMass : glm::vec3(0.0f);
  if (j.constraint && (j.builtCenterA != a->centerOfMass || j.builtCenterB != centerB)) RemoveConstraint(j);

  bool changed = false;
  if (configurable) {
    physics::DriveSettings s;
    const JointMotion linear[3] = {configurable->xMotion, configurable->yMotion, configurable->zMotion};
    const JointMotion angular[3] = {configurable->angularXMotion, configurable->angularYMotion,
                                    configurable->angularZMotion};
    for (int i = 0; i < 3; ++i) {
      s.linearLocked[i] = linear[i] == JointMotion::Locked;
      s.angularLocked[i] = angular[i] == JointMotion::Locked;
    }
    s.linear[0] = configurable->xDrive;
    s.linear[1] = configurable->yDrive;
    s.linear[2] = configurable->zDrive;
    s.twist = configurable->angularXDrive;
    s.swing = configurable->angularYZDrive;
    s.targetPosition = ToBt(configurable->targetPosition);
    s.targetRotation = ToBt(glm::normalize(configurable->targetRotation));
    changed = !(s == j.settings);
    j.settings = s;
  }

  if (!j.constraint) {
    btTransform frameA = j.frameInObjectA;
    frameA.setOrigin(frameA.getOrigin() - ToBt(a->centerOfMass));
    btTransform frameB = j.frameInObjectB;
    frameB.setOrigin(frameB.getOrigin() - ToBt(centerB));
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    if (configurable)
      j.constraint = std::make_unique<physics::DriveConstraint>(*a->body, bodyB, frameA, frameB, j.settings);
    else
      j.constraint = std::make_unique<btFixedConstraint>(*a->body, bodyB, frameA, frameB);
    world->addConstraint(j.constraint.get(), true);
    j.builtCenterA = a->centerOfMass;
    j.builtCenterB = centerB;
    changed = true;
  }
  if (changed) {
    a->body->activate(true);
    if (b) b->body->activate(true);
  }
}

void PhysicsWorld::Impl::RemoveConstraint(JointRecord& j) {
  if (!j.constraint) return;
  world->removeConstraint(j.constraint.get());
  j.constraint.reset();
}

}  // namespace engine
