#pragma once
// The physics world's own mirror of each component: the Bullet objects it owns for it and the state it
// was last built from. Internal to the physics world.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/drive_constraint.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics {

struct BodyRecord;
struct ColliderRecord;

// Hung on every Bullet collision object as its user pointer: what the pair filter and the queries need.
struct ObjectInfo {
  ColliderRecord* collider = nullptr;  // a collider's own object: a static collider or a trigger
  BodyRecord* body = nullptr;          // a body's compound
  BodyRecord* owner = nullptr;         // the body the object moves with (itself, or a trigger's body)
  int layer = 0;
  bool trigger = false;
  bool dynamic = false;
  bool operator==(const ObjectInfo&) const = default;
};

// A component's last walk up its object's parent chain (see PhysicsWorld::Impl::Walked): the object's world
// pose, its depth and the nearest body from it up.
struct Walk {
  bool valid = false;
  uint64_t bodiesVersion = 0;
  uint64_t worldVersion = 0;
  Pose pose;
  int depth = 0;
  BodyRecord* owner = nullptr;
};

struct ColliderRecord {
  Collider* component = nullptr;
  uint64_t id = 0;

  // The shape and what it was built from.
  std::unique_ptr<btCollisionShape> shape;
  ShapeDesc builtDesc;
  std::vector<glm::vec3> builtPoints;
  glm::vec3 builtScale{0.0f};
  float volume = 0.0f;
  bool shapeChanged = false;  // rebuilt in this sync

  // This sync's view.
  bool inPlay = false;
  BodyRecord* body = nullptr;  // the body it belongs to (in play only)
  Pose pose;                   // its object's world pose
  Walk walk;

  // Its own collision object, when static or a trigger.
  std::unique_ptr<btCollisionObject> object;
  ObjectInfo info;
  bool inWorld = false;
  Pose placed;  // pose and centre the object was last placed at
  glm::vec3 placedCenter{0.0f};
};

struct BodyRecord {
  Rigidbody* component = nullptr;
  ObjectInfo info;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;  // null without colliders, or with one used directly
  bool direct = false;                        // the one collider's shape is the body's shape
  btEmptyShape empty;
  std::vector<ColliderRecord*> children;      // compound children by index
  std::vector<ColliderRecord*> nextChildren;  // scratch for the sync
  std::vector<btTransform> childTransforms;

  bool inWorld = false;
  bool inPlay = false;
  bool shapeDirty = true;
  glm::vec3 centerOfMass{0.0f};  // in the object's unscaled frame
  btVector3 localInertia{1, 1, 1};  // per kilogram

  // Parameters as applied.
  bool kinematic = false;
  float mass = -1.0f;
  bool useGravity = true;
  float drag = -1.0f;
  float angularDrag = -1.0f;
  glm::bvec3 freezePosition{false};
  glm::bvec3 freezeRotation{false};
  float dampingStep = 0.0f;

  // This sync's view of the Transform, and the pose the body and the Transform last agreed on.
  Pose pose;
  int depth = 0;
  Walk walk;
  Pose agreed;
  bool placed = false;
  bool configured = false;  // flags, mass and gravity applied at least once
  // The Bullet pose last written to the Transform.
  btTransform written;
  bool hasWritten = false;
  // Kinematic bodies: where the last step left them, and where the Transform wants them now.
  btTransform stepPose;
  btTransform target;
};

struct JointRecord {
  Joint* component = nullptr;
  Walk walk;
  std::unique_ptr<btTypedConstraint> constraint;
  DriveSettings settings;
  BodyRecord* a = nullptr;
  BodyRecord* b = nullptr;
  bool toWorld = false;
  // Rest frames in each body object's unscaled frame, taken when the joint took hold.
  bool captured = false;
  btTransform frameInObjectA;
  btTransform frameInObjectB;
  glm::vec3 capturedAnchor{0.0f};
  glm::vec3 capturedAxis{0.0f};
  glm::vec3 capturedSecondaryAxis{0.0f};
  glm::vec3 builtCenterA{0.0f};
  glm::vec3 builtCenterB{0.0f};
};

}  // namespace engine::physics
