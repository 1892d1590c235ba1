// The position tests the throwers use at release: desk, dart, mark adder and trap under a point, and the
// angle a thrower turns to face the desk. Pure queries of the physics world.
#include <vector>

#include "actors/dart.h"
#include "actors/mark_adder.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "game/game_controller.h"
#include "game/level_rules.h"

namespace {

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Half the height of the vertical capsule the dart, mark adder and trap tests sweep.
constexpr glm::vec3 kCapsuleHalf{0.0f, 4.0f, 0.0f};
constexpr float kProbeOffset = 0.2f;
constexpr float kItemRadius = 0.2f;

engine::PhysicsWorld& World() { return engine::Engine::Current().physics(); }

// Shared result buffer: the tests run on the main thread only and never nest.
std::vector<engine::Collider*>& Found() {
  static std::vector<engine::Collider*> found;
  return found;
}

size_t Overlap(glm::vec3 position, float radius, int layer) {
  return World().OverlapCapsule(position + kCapsuleHalf, position - kCapsuleHalf, radius, Found(),
                                engine::LayerMask::Bit(layer));
}

}  // namespace

bool GameController::IsOnDesk(glm::vec3 position) {
  static constexpr glm::vec3 kOffsets[] = {
      {0.0f, 0.0f, kProbeOffset}, {0.0f, 0.0f, -kProbeOffset}, {-kProbeOffset, 0.0f, 0.0f}, {kProbeOffset, 0.0f, 0.0f}};
  const uint32_t desk = engine::LayerMask::Bit(engine::LayerMask::kDesk);
  for (const glm::vec3& offset : kOffsets)
    if (!World().Raycast(position + kUp + offset, kDown, engine::PhysicsWorld::kInfinity, desk)) return false;
  return true;
}

Dart* GameController::IsOnDart(glm::vec3 position, float bufferCheckSizeZ) {
  if (Overlap(position, bufferCheckSizeZ * 0.5f, engine::LayerMask::kDart) == 0) return nullptr;
  // The bottom dart of a stack: the lowest collider wins, the first found on equal heights.
  Dart* lowest = nullptr;
  float lowestY = 999.0f;
  for (engine::Collider* collider : Found()) {
    const float y = collider->transform().Position().y;
    if (y < lowestY) {
      lowestY = y;
      lowest = collider->gameObject().GetComponent<Dart>();
    }
  }
  return lowest;
}

MarkAdder* GameController::IsOnMarkAdder(glm::vec3 position) {
  if (Overlap(position, kItemRadius, engine::LayerMask::kMarkAdder) == 0) return nullptr;
  return Found().front()->gameObject().GetComponent<MarkAdder>();
}

bool GameController::IsOnTrap(glm::vec3 position) {
  return Overlap(position, kItemRadius, engine::LayerMask::kTrap) > 0;
}

float GameController::CalPlayerAngle(glm::vec3 position) { return LevelRules::PlayerAngle(position.x, position.z); }
