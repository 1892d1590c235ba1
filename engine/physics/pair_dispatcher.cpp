/*
 * Runs the narrow phase pair by pair and leaves out the passes that would change nothing.
 * NearCallback fetches the pair's Memory, AtRest compares it with the present state, and Remember
 * stores what the pass left. A still pair is thus skipped from its third pass: the first records,
 * the second confirms. The Memory hangs on the pair itself and is also listed in `live_`, through
 * which the watcher returns it to `free_` when the pair goes; that needs WatchPairs to have been
 * called.
 */
#include "engine/physics/pair_dispatcher.h"

#include <algorithm>
#include <cstring>

namespace engine::physics {

namespace {

// Bitwise, so 0 and -0 count as different; such a false difference costs one more pass and never a
// wrong skip.
bool SameBytes(const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof(btTransform)) == 0; }

// Convex shapes only: their algorithms keep nothing from pass to pass but the pair's manifold.
bool Keepable(const btCollisionObject& a, const btCollisionObject& b) {
  return (!a.hasContactResponse() || !b.hasContactResponse()) && a.getCollisionShape()->isConvex() &&
         b.getCollisionShape()->isConvex();
}

}  // namespace

PairDispatcher::PairDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
  setNearCallback(&PairDispatcher::NearCallback);
}

void PairDispatcher::WatchPairs(btOverlappingPairCache& pairs) { pairs.setInternalGhostPairCallback(&watcher_); }

uint64_t PairDispatcher::Key(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
  const auto x = static_cast<uint32_t>(a.getUid()), y = static_cast<uint32_t>(b.getUid());
  // The smaller uid goes in the high half, so the order of the proxies does not matter: 7 and 3
  // give (3 << 32) | 7 either way.
  return (static_cast<uint64_t>(std::min(x, y)) << 32) | std::max(x, y);
}

void* PairDispatcher::Watcher::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                                     btDispatcher*) {
  owner_.Forget(Key(*proxy0, *proxy1));
  return nullptr;
}

void PairDispatcher::Watcher::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher*) {
  const auto uid = static_cast<uint32_t>(proxy->getUid());
  // Backwards, because Forget moves the last entry into the freed slot, and that entry has already
  // been checked.
  for (size_t i = owner_.live_.size(); i-- > 0;) {
    const uint64_t key = owner_.live_[i].first;
    if (static_cast<uint32_t>(key >> 32) == uid || static_cast<uint32_t>(key) == uid) owner_.Forget(key);
  }
}

// An unknown key does nothing: pairs that are not Keepable have no entry here.
void PairDispatcher::Forget(uint64_t key) {
  for (size_t i = 0; i < live_.size(); ++i) {
    if (live_[i].first != key) continue;
    free_.push_back(live_[i].second);
    live_[i] = live_.back();
    live_.pop_back();
    return;
  }
}

PairDispatcher::Memory* PairDispatcher::MemoryFor(btBroadphasePair& pair, const btCollisionObject& a,
                                                  const btCollisionObject& b) {
  if (pair.m_internalInfo1) return static_cast<Memory*>(pair.m_internalInfo1);
  if (!Keepable(a, b)) return nullptr;
  Memory* memory = nullptr;
  if (free_.empty()) {
    // A deque does not move its elements when it grows at the end, so the pointers held by pairs,
    // `live_` and `free_` stay valid.
    memory = &memories_.emplace_back();
  } else {
    memory = free_.back();
    free_.pop_back();
    *memory = Memory{};
  }
  live_.emplace_back(Key(*pair.m_pProxy0, *pair.m_pProxy1), memory);
  pair.m_internalInfo1 = memory;
  return memory;
}

// The pair's one manifold, or null when it has none yet or several.
const btPersistentManifold* PairDispatcher::ManifoldOf(btBroadphasePair& pair) {
  if (!pair.m_algorithm) return nullptr;
  // getAllContactManifolds appends, so the last pair's manifolds must go first.
  manifolds_.resize(0);
  pair.m_algorithm->getAllContactManifolds(manifolds_);
  return manifolds_.size() == 1 ? manifolds_[0] : nullptr;
}

// The objects where they were at the last pass and the contact points as it left them.
bool PairDispatcher::AtRest(Memory& memory, btBroadphasePair& pair, const btCollisionObject& a,
                            const btCollisionObject& b) {
  if (!SameBytes(memory.transforms[0], a.getWorldTransform()) ||
      !SameBytes(memory.transforms[1], b.getWorldTransform()))
    return false;
  const btPersistentManifold* manifold = ManifoldOf(pair);
  if (!manifold || manifold != memory.manifold || manifold->getNumContacts() != memory.contacts) return false;
  for (int i = 0; i < memory.contacts; ++i) {
    const btManifoldPoint& live = manifold->getContactPoint(i);
    memory.points[i].m_lifeTime = live.m_lifeTime;  // counts passes, and is all a pass at rest changes
    if (std::memcmp(&memory.points[i], &live, sizeof(btManifoldPoint)) != 0) return false;
  }
  return true;
}

// `rested`: the pass started from the remembered state. If it also ended there, the pair has settled.
void PairDispatcher::Remember(Memory& memory, bool rested, btBroadphasePair& pair, const btCollisionObject& a,
                              const btCollisionObject& b) {
  // AtRest now compares the state after the pass with the one before it. When they match, the
  // memory already holds the right state and needs no copying.
  memory.settled = rested && AtRest(memory, pair, a, b);
  if (memory.settled) return;
  const btPersistentManifold* manifold = ManifoldOf(pair);
  memory.transforms[0] = a.getWorldTransform();
  memory.transforms[1] = b.getWorldTransform();
  memory.manifold = manifold;
  memory.contacts = manifold ? manifold->getNumContacts() : 0;
  for (int i = 0; i < memory.contacts; ++i)
    std::memcpy(&memory.points[i], &manifold->getContactPoint(i), sizeof(btManifoldPoint));
}

void PairDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                  const btDispatcherInfo& info) {
  // The cast holds because the constructor installs this callback on PairDispatcher objects only.
  auto& self = static_cast<PairDispatcher&>(dispatcher);
  const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!dispatcher.needsCollision(&a, &b)) return;
  Memory* memory = self.MemoryFor(pair, a, b);
  const bool rested = memory && self.AtRest(*memory, pair, a, b);
  // With skipping off, the pass runs but the memory is still kept up, so skipping can be switched
  // back on at once.
  if (rested && memory->settled && self.skipping_) {
    ++self.skipped_;
    return;
  }
  defaultNearCallback(pair, dispatcher, info);
  if (memory) self.Remember(*memory, rested, pair, a, b);
}

}  // namespace engine::physics
