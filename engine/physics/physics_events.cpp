// Collision and trigger events: read from Bullet's contact manifolds after a step, delivered afterwards.
#include <algorithm>
#include <numeric>

#include "engine/engine.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

using physics::ColliderRecord;
using physics::ContactSample;
using physics::PairKey;
using physics::PendingEvent;
using physics::ToGlm;

namespace {

// A pair starts touching when its nearest contact is this close (metres), and stays touching while Bullet
// keeps any contact point for it (up to its breaking distance), so that resting contacts do not flicker.
constexpr float kTouchDistance = 1e-3f;
constexpr float kKeepDistance = 0.05f;

struct Restore {
  bool& flag;
  ~Restore() { flag = false; }
};

}  // namespace

void PhysicsWorld::Impl::GatherEvents() {
  samples.clear();
  uint32_t order = 0;
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      if (p.getDistance() > kKeepDistance) continue;
      const ColliderRecord* a = Resolve(m->getBody0(), p.m_index0);
      const ColliderRecord* b = Resolve(m->getBody1(), p.m_index1);
      if (!a || !b || a == b) continue;
      ContactSample s;
      s.key = {std::min(a->id, b->id), std::max(a->id, b->id), a->component->isTrigger || b->component->isTrigger};
      s.order = order++;
      s.distance = p.getDistance();
      s.idA = a->id;
      s.idB = b->id;
      s.point = (ToGlm(p.getPositionWorldOnA()) + ToGlm(p.getPositionWorldOnB())) * 0.5f;
      s.normal = ToGlm(p.m_normalWorldOnB);
      samples.push_back(s);
    }
  }

  // Group the samples by pair (each pair's first sample first) and compare with the pairs touching before.
  sampleOrder.resize(samples.size());
  std::iota(sampleOrder.begin(), sampleOrder.end(), 0u);
  std::sort(sampleOrder.begin(), sampleOrder.end(), [this](uint32_t x, uint32_t y) {
    const ContactSample &a = samples[x], &b = samples[y];
    return a.key != b.key ? a.key < b.key : a.order < b.order;
  });
  nextTouching.clear();
  events.clear();
  for (size_t i = 0; i < sampleOrder.size();) {
    const ContactSample& first = samples[sampleOrder[i]];
    float nearest = first.distance;
    size_t end = i + 1;
    for (; end < sampleOrder.size() && samples[sampleOrder[end]].key == first.key; ++end)
      nearest = std::min(nearest, samples[sampleOrder[end]].distance);
    const bool was = std::binary_search(touching.begin(), touching.end(), first.key);
    if (nearest <= kTouchDistance || was) {
      nextTouching.push_back(first.key);
      if (!was) events.push_back({first.idA, first.idB, first.key.trigger, first.point, first.normal, first.order});
    }
    i = end;
  }
  touching.swap(nextTouching);
  std::sort(events.begin(), events.end(), [](const PendingEvent& a, const PendingEvent& b) { return a.order < b.order; });
}

void PhysicsWorld::Impl::DeliverEvents() {
  delivering = true;
  Restore restore{delivering};
  for (size_t i = 0; i < events.size(); ++i) {
    const PendingEvent e = events[i];
    Deliver(e.idA, e.idB, e, e.normal);
    Deliver(e.idB, e.idA, e, -e.normal);
  }
}

// To every component of the collider's object, then of its body's object when that is another one. The
// components are listed first: a handler may add or destroy components, deactivate objects or destroy them.
void PhysicsWorld::Impl::Deliver(uint64_t selfId, uint64_t otherId, const PendingEvent& e, glm::vec3 normal) {
  const ColliderRecord* self = FindCollider(selfId);
  if (!self) return;
  GameObject* objects[2] = {&self->component->gameObject(),
                            self->body ? &self->body->component->gameObject() : nullptr};
  if (objects[1] == objects[0]) objects[1] = nullptr;
  const ObjectId ids[2] = {objects[0]->Id(), objects[1] ? objects[1]->Id() : 0};
  Engine& engine = objects[0]->engine();
  for (int side = 0; side < 2; ++side) {
    if (!objects[side]) continue;
    receivers.clear();
    for (const auto& c : objects[side]->Components()) receivers.push_back(c.get());
    for (Component* receiver : receivers) {
      GameObject* object = engine.Find(ids[side]);
      if (!object || !object->ActiveInHierarchy()) break;
      const auto& now = object->Components();
      if (std::none_of(now.begin(), now.end(), [receiver](const auto& c) { return c.get() == receiver; })) continue;
      const ColliderRecord* me = FindCollider(selfId);
      const ColliderRecord* other = FindCollider(otherId);
      if (!me || !other) return;
      if (e.trigger) {
        receiver->OnTriggerEnter(*other->component);
      } else {
        Collision collision;
        collision.collider = other->component;
        collision.gameObject = &other->component->gameObject();
        collision.rigidbody = other->body ? other->body->component : nullptr;
        collision.thisCollider = me->component;
        collision.point = e.point;
        collision.normal = normal;
        receiver->OnCollisionEnter(collision);
      }
    }
  }
}

}  // namespace engine
