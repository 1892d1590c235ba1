#pragma once
// The physics world's insides: Bullet's objects, the mirrors of the components, and the steps of a sync,
// a step, the queries and the event hand-out. Internal to the physics world.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/pair_dispatcher.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace physics {

// Decides which Bullet objects may form pairs: never two of the same body, never layers set apart, and
// solid pairs only when one side is dynamic; trigger pairs always (a moved static collider entering a
// static trigger reports too).
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const std::array<uint32_t, LayerMask::kLayerCount>& layerMatrix) : matrix_(&layerMatrix) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

 private:
  const std::array<uint32_t, LayerMask::kLayerCount>* matrix_;
};

// A capsule whose size can be set without allocating, for overlap queries.
class QueryCapsule : public btCapsuleShape {
 public:
  QueryCapsule() : btCapsuleShape(0.5f, 1.0f) {}
  void Set(btScalar radius, btScalar length) {
    m_implicitShapeDimensions.setValue(radius, length * btScalar(0.5), radius);
    m_collisionMargin = radius;
  }
};

// Two colliders that touch, by collider id (smaller first) and kind.
struct PairKey {
  uint64_t first = 0;
  uint64_t second = 0;
  bool trigger = false;
  auto operator<=>(const PairKey&) const = default;
};

struct ContactSample {
  PairKey key;
  uint32_t order = 0;  // detection order within the step
  float distance = 0.0f;
  uint64_t idA = 0, idB = 0;  // as Bullet paired them: normal points from B to A
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};

struct PendingEvent {
  uint64_t idA = 0, idB = 0;
  bool trigger = false;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // from B towards A
  uint32_t order = 0;
};

}  // namespace physics

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  // Sync: bring Bullet up to date with the components and Transforms.
  void Sync();
  void SyncBody(physics::BodyRecord& b);
  void RebuildBody(physics::BodyRecord& b);
  void ApplyBodyParameters(physics::BodyRecord& b);
  void PlaceBody(physics::BodyRecord& b);
  void ApplyPending(physics::BodyRecord& b);
  void AddBody(physics::BodyRecord& b);
  void RemoveBody(physics::BodyRecord& b);
  bool SyncShape(physics::ColliderRecord& c);
  void SyncStandalone(physics::ColliderRecord& c);
  void RemoveStandalone(physics::ColliderRecord& c);
  void SyncJoint(physics::JointRecord& j);
  void RemoveConstraint(physics::JointRecord& j);
  void WakeBodiesNear(const btVector3& lo, const btVector3& hi);
  void WakeJointedTo(const physics::BodyRecord& b);
  btVector3 GravityFor(const physics::BodyRecord& b) const;

  // Step.
  void Step(float seconds);
  static void BeforeTick(btDynamicsWorld* world, btScalar seconds);
  void WriteBack();
  void GatherEvents();
  void DeliverEvents();
  void Deliver(uint64_t selfId, uint64_t otherId, const physics::PendingEvent& e, glm::vec3 normal);

  // The walk up from `transform`, taken again only when something in its chain moved or changed parent,
  // or a body came or went, since the last one.
  const physics::Walk& Walked(const Transform& transform, physics::Walk& walk);
  physics::ColliderRecord* FindCollider(uint64_t id) const;
  physics::ColliderRecord* Resolve(const btCollisionObject* object, int childIndex) const;
  bool Accepts(const physics::ColliderRecord& c, uint32_t layerMask, QueryTriggers triggers) const;

  std::array<uint32_t, LayerMask::kLayerCount> layerMatrix;  // bit j of entry i: layers i and j meet
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<physics::PairDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<physics::PairFilter> filter;

  std::vector<std::unique_ptr<physics::ColliderRecord>> colliders;  // ascending id
  std::vector<std::unique_ptr<physics::BodyRecord>> bodies;         // registration order
  std::vector<std::unique_ptr<physics::JointRecord>> joints;
  std::unordered_map<const GameObject*, physics::BodyRecord*> bodyByObject;
  uint64_t bodiesVersion = 0;  // goes up when a body comes or goes
  std::vector<physics::BodyRecord*> writeOrder;  // parents before children
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;  // kept until compounds let go of them
  uint64_t nextColliderId = 1;
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  float stepSeconds = 1.0f / 60.0f;

  physics::QueryCapsule queryCapsule;
  btCollisionObject queryObject;
  // Results of the overlap query that answers with a span.
  std::vector<Collider*> overlapResults;

  std::vector<physics::ContactSample> samples;
  std::vector<uint32_t> sampleOrder;
  std::vector<physics::PairKey> touching;      // sorted
  std::vector<physics::PairKey> nextTouching;  // scratch
  std::vector<physics::PendingEvent> events;
  std::vector<Component*> receivers;
  bool delivering = false;
};

}  // namespace engine
