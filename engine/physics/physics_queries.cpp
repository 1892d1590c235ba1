// Ray casts, capsule overlaps, and the pair filter: which Bullet objects and which colliders count.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/physics/physics_world_impl.h"
#include "engine/physics/ray_shapes.h"

namespace engine {

using physics::ColliderRecord;
using physics::ObjectInfo;
using physics::ToBt;
using physics::ToGlm;

namespace {

// A capsule and a collider closer than this (metres) overlap: "touching" survives rounding.
constexpr btScalar kOverlapSlop = 1e-4f;

// The cast relies on every user pointer being null or an ObjectInfo; callers treat null as an
// object to ignore.
const ObjectInfo* InfoOf(const btCollisionObject* object) {
  return object ? static_cast<const ObjectInfo*>(object->getUserPointer()) : nullptr;
}

// Whether any collider of a Bullet object could pass the query's filter.
bool MayAccept(const PhysicsWorld::Impl& impl, const btBroadphaseProxy* proxy, uint32_t mask, QueryTriggers triggers) {
  const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!info) return false;
  // A collider's own object gets a full answer here. A body passes as soon as one child does, so
  // its other children must still be checked one by one when contacts come in.
  if (info->collider) return impl.Accepts(*info->collider, mask, triggers);
  if (info->body)
    for (const ColliderRecord* c : info->body->children)
      if (impl.Accepts(*c, mask, triggers)) return true;
  return false;
}

// Walks the broadphase tree along the ray and tests each candidate collider exactly.
struct RayCallback : btBroadphaseRayCallback {
  RayCallback(const PhysicsWorld::Impl& impl, const btVector3& from, const btVector3& direction, btScalar length,
              uint32_t mask, QueryTriggers triggers)
      : impl(impl), from(from), direction(direction), length(length), mask(mask), triggers(triggers) {
    // The tree's box test multiplies by the inverse direction. A zero component gets a huge
    // inverse instead of a division by zero: direction (0, -1, 0) gives (large, -1, large), with
    // only the y sign set.
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The direction is a unit vector, so the ray parameter is a distance and the length is its
    // upper limit.
    m_lambda_max = length;
  }

  // Candidates do not come in order of distance, so the walk goes on after a hit and Test keeps
  // the nearest.
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const ObjectInfo* info = InfoOf(object);
    if (!info) return true;
    if (info->collider) {
      Test(*info->collider, *object->getCollisionShape(), object->getWorldTransform(), *object);
    } else if (info->body && info->body->direct) {
      Test(*info->body->children.front(), *object->getCollisionShape(), object->getWorldTransform(), *object);
    } else if (info->body) {
      // A body whose colliders are all gone holds an empty shape until its next sync.
      if (object->getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return true;
      const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
      const auto& children = info->body->children;
      // Compound child i was built from `children[i]`, so one index serves both lists.
      for (int i = 0; i < compound->getNumChildShapes() && static_cast<size_t>(i) < children.size(); ++i)
        Test(*children[static_cast<size_t>(i)], *compound->getChildShape(i),
             object->getWorldTransform() * compound->getChildTransform(i), *object);
    }
    return true;
  }

  void Test(ColliderRecord& c, const btCollisionShape& shape, const btTransform& world, const btCollisionObject& object) {
    if (!impl.Accepts(c, mask, triggers)) return;
    physics::ShapeHit h;
    // Once something is hit, the ray need only reach that far. After a hit at 3 of 10 metres, the
    // next shape is tested over 3 metres, and a second hit at exactly 3 is dropped below.
    if (!physics::RayShape(shape, world, object, from, direction, hit ? best.distance : length, h)) return;
    if (hit && h.distance >= best.distance) return;
    best = h;
    hit = &c;
  }

  const PhysicsWorld::Impl& impl;
  btVector3 from, direction;
  btScalar length;
  uint32_t mask;
  QueryTriggers triggers;
  ColliderRecord* hit = nullptr;
  // Meaningful only while `hit` is set.
  physics::ShapeHit best;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const PhysicsWorld::Impl& impl, const btCollisionObject& query, uint32_t mask,
                  QueryTriggers triggers, std::vector<Collider*>& results)
      : impl(impl), query(query), mask(mask), triggers(triggers), results(results) {}

  // Takes the place of Bullet's group and mask test, sparing the narrow phase objects that could
  // add nothing.
  bool needsCollision(btBroadphaseProxy* proxy) const override { return MayAccept(impl, proxy, mask, triggers); }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    // Bullet also reports points of shapes that are merely near. A gap of 0.00005 still counts as
    // touching, one of 0.001 does not.
    if (point.getDistance() > kOverlapSlop) return 0;
    // The query object can come on either side, and the child index must be taken from the same
    // side as the other object.
    const bool firstIsQuery = wrap0->getCollisionObject() == &query;
    const btCollisionObject* other = firstIsQuery ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    ColliderRecord* c = impl.Resolve(other, firstIsQuery ? index1 : index0);
    if (!c || !impl.Accepts(*c, mask, triggers)) return 0;
    // One collider can yield several contact points but is listed once.
    if (std::find(results.begin(), results.end(), c->component) == results.end()) results.push_back(c->component);
    return 0;
  }

  const PhysicsWorld::Impl& impl;
  const btCollisionObject& query;
  uint32_t mask;
  QueryTriggers triggers;
  std::vector<Collider*>& results;
};

}  // namespace

bool physics::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const ObjectInfo* a = InfoOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
  const ObjectInfo* b = InfoOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
  if (!a || !b) return false;
  // Null owners are excluded, or any two static colliders would count as parts of the same body.
  if (a->owner && a->owner == b->owner) return false;
  // Only the first object's row is read, so the matrix must be symmetric for the answer not to
  // depend on proxy order. The layer indexes it unchecked and must lie in 0..31, which the sync
  // ensures by clamping.
  if (((*matrix_)[static_cast<size_t>(a->layer)] & LayerMask::Bit(b->layer)) == 0) return false;
  // Comes before the dynamic test so that triggers also pair with static and kinematic objects;
  // two solids need at least one dynamic body.
  if (a->trigger || b->trigger) return true;
  return a->dynamic || b->dynamic;
}

// Binary search: `colliders` must stay sorted by ascending id. Null means the collider is gone,
// which event delivery relies on for ids it stored earlier.
ColliderRecord* PhysicsWorld::Impl::FindCollider(uint64_t id) const {
  auto it = std::lower_bound(colliders.begin(), colliders.end(), id,
                             [](const std::unique_ptr<ColliderRecord>& c, uint64_t value) { return c->id < value; });
  return it != colliders.end() && (*it)->id == id ? it->get() : nullptr;
}

// The collider behind a Bullet object; `childIndex` picks a compound's child.
ColliderRecord* PhysicsWorld::Impl::Resolve(const btCollisionObject* object, int childIndex) const {
  const ObjectInfo* info = InfoOf(object);
  if (!info) return nullptr;
  if (info->collider) return info->collider;
  if (!info->body) return nullptr;
  const auto& children = info->body->children;
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < children.size())
    return children[static_cast<size_t>(childIndex)];
  // A lone collider may be the body's shape itself, with no compound and so no child index. With
  // several children a bad index could mean any of them, so the answer is null.
  return children.size() == 1 ? children.front() : nullptr;
}

bool PhysicsWorld::Impl::Accepts(const ColliderRecord& c, uint32_t layerMask, QueryTriggers triggers) const {
  if (!c.inPlay) return false;
  if (triggers == QueryTriggers::Ignore && c.component->isTrigger) return false;
  // Reads the object's layer as it is now, unclamped; one outside 0..31 has no bit and matches no
  // mask.
  return (layerMask & LayerMask::Bit(c.component->gameObject().layer)) != 0;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggers triggers) {
  // Brings moved, added or disabled colliders up to date first; Accepts reads the `inPlay` set
  // there.
  impl_->Sync();
  const float length = glm::length(direction);
  const float reach = std::min(maxDistance, kMaxRayLength);
  // Written as negated comparisons so that NaN is turned away along with zero and negative values.
  if (!(length > 0.0f) || !std::isfinite(length) || !(reach > 0.0f)) return std::nullopt;
  // The direction's length does not scale the reach: (0, 0, 2) with a maximum of 5 looks 5 metres
  // ahead, not 10.
  const glm::vec3 unit = direction / length;
  RayCallback callback(*impl_, ToBt(origin), ToBt(unit), reach, layerMask, triggers);
  impl_->broadphase->rayTest(ToBt(origin), ToBt(origin + unit * reach), callback);
  if (!callback.hit) return std::nullopt;
  RaycastHit hit;
  hit.collider = callback.hit->component;
  hit.distance = callback.best.distance;
  hit.point = origin + unit * hit.distance;
  hit.normal = ToGlm(callback.best.normal);
  return hit;
}

size_t PhysicsWorld::OverlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius, std::vector<Collider*>& results,
                                    uint32_t layerMask, QueryTriggers triggers) {
  impl_->Sync();
  results.clear();
  const glm::vec3 axis = point1 - point0;
  const float length = glm::length(axis);
  // The capsule stands along y and is turned onto the axis. Points (0, 0, 0) and (2, 0, 0) give
  // length 2, y turned to x, and centre (1, 0, 0). Coinciding points have no direction to
  // normalize, so they keep the identity and give a ball.
  const glm::quat rotation = length > 1e-6f ? glm::rotation(glm::vec3(0, 1, 0), axis / length) : glm::quat(1, 0, 0, 0);
  impl_->queryCapsule.Set(std::max(radius, 0.0f), length);
  impl_->queryObject.setWorldTransform(btTransform(ToBt(rotation), ToBt((point0 + point1) * 0.5f)));
  OverlapCallback callback(*impl_, impl_->queryObject, layerMask, triggers, results);
  impl_->world->contactTest(&impl_->queryObject, callback);
  return results.size();
}

std::span<Collider* const> PhysicsWorld::OverlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius,
                                                        uint32_t layerMask, QueryTriggers triggers) {
  // The span views a buffer shared by all calls of this overload, so the next call overwrites it.
  OverlapCapsule(point0, point1, radius, impl_->overlapResults, layerMask, triggers);
  return impl_->overlapResults;
}

}  // namespace engine
