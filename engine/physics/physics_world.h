#pragma once
// The physics world (over Bullet): bodies, colliders, joints, queries and contact events.
namespace engine {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  // One fixed step of `seconds` game time; collision and trigger callbacks run after it.
  void Step(float seconds);
};

}  // namespace engine
