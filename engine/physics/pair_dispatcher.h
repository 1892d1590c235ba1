#pragma once
// Bullet's collision dispatcher with one saving: the narrow phase of a trigger pair at rest is skipped.
//
// A pass over a pair of convex shapes is a function of the two shapes, their world transforms and the pair's
// contact points alone. So when both objects stand exactly where they stood at the pair's last pass, and that
// pass left the contact points exactly as it found them, the next pass would leave them as they are again:
// skipping it changes nothing but the points' lifetime counters, which nothing reads. Trigger pairs only: the
// solver writes into the points of solid pairs between passes. A collision object's shape changes only while
// it is out of the world, so a pair's shapes are fixed; compounds (whose children move in place) and concave
// shapes never skip.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace engine::physics {

class PairDispatcher : public btCollisionDispatcher {
 public:
  explicit PairDispatcher(btCollisionConfiguration* configuration);

  // Hands over the pairs' comings and goings: call once the broadphase exists.
  void WatchPairs(btOverlappingPairCache& pairs);
  // Passes skipped so far (for tests) and whether skipping is on (on unless switched off, for tests).
  uint64_t Skipped() const { return skipped_; }
  void SetSkipping(bool on) { skipping_ = on; }

 private:
  // A trigger pair's state after its last pass.
  struct Memory {
    bool settled = false;  // the last pass changed nothing
    btTransform transforms[2];
    const btPersistentManifold* manifold = nullptr;
    int contacts = 0;
    btManifoldPoint points[MANIFOLD_CACHE_SIZE];
  };
  // Forgets a pair when the pair cache drops it.
  class Watcher : public btOverlappingPairCallback {
   public:
    explicit Watcher(PairDispatcher& owner) : owner_(owner) {}
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy*, btBroadphaseProxy*) override { return nullptr; }
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher*) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher*) override;

   private:
    PairDispatcher& owner_;
  };

  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  static uint64_t Key(const btBroadphaseProxy& a, const btBroadphaseProxy& b);
  Memory* MemoryFor(btBroadphasePair& pair, const btCollisionObject& a, const btCollisionObject& b);
  void Forget(uint64_t key);
  const btPersistentManifold* ManifoldOf(btBroadphasePair& pair);
  bool AtRest(Memory& memory, btBroadphasePair& pair, const btCollisionObject& a, const btCollisionObject& b);
  void Remember(Memory& memory, bool rested, btBroadphasePair& pair, const btCollisionObject& a,
                const btCollisionObject& b);

  // The memories, kept for reuse so that pairs coming and going allocate nothing once warm; each pair in use
  // points at its own, and `live_` finds it by the pair's proxy ids when the pair goes.
  std::deque<Memory> memories_;
  std::vector<Memory*> free_;
  std::vector<std::pair<uint64_t, Memory*>> live_;
  Watcher watcher_{*this};
  btManifoldArray manifolds_;  // scratch
  uint64_t skipped_ = 0;
  bool skipping_ = true;
};

}  // namespace engine::physics
