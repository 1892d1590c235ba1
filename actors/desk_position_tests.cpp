/*
 * Answers where a point lies by querying the physics world on one layer at a time, so colliders on
 * other layers cannot affect the result. The desk test casts rays downwards; the dart, mark adder
 * and trap tests share one tall vertical capsule, so the height of the point matters little to
 * them. Nothing is kept between calls.
 */
#include "actors/desk_position_tests.h"

#include "actors/dart.h"
#include "actors/mark_adder.h"
#include "core/level_rules.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"

namespace DeskPositionTests {
namespace {

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Half the height of the vertical capsule the dart, mark adder and trap tests sweep.
constexpr glm::vec3 kCapsuleHalf{0.0f, 4.0f, 0.0f};
constexpr float kProbeOffset = 0.2f;
constexpr float kItemRadius = 0.2f;

engine::PhysicsWorld& World() { return engine::Engine::Current().physics(); }

// The span owns nothing; callers read it at once and do not store it.
std::span<engine::Collider* const> Overlap(glm::vec3 position, float radius, int layer) {
  return World().OverlapCapsule(position + kCapsuleHalf, position - kCapsuleHalf, radius,
                                engine::LayerMask::Bit(layer));
}

}  // namespace

bool IsOnDesk(glm::vec3 position) {
  static constexpr glm::vec3 kOffsets[] = {
      {0.0f, 0.0f, kProbeOffset}, {0.0f, 0.0f, -kProbeOffset}, {-kProbeOffset, 0.0f, 0.0f}, {kProbeOffset, 0.0f, 0.0f}};
  const uint32_t desk = engine::LayerMask::Bit(engine::LayerMask::kDesk);
  // Rays start one unit up, so a point level with the desk top still hits it. One miss fails the
  // test: at x = 2 the side probes fall at 1.8 and 2.2, and both need desk below.
  for (const glm::vec3& offset : kOffsets)
    if (!World().Raycast(position + kUp + offset, kDown, engine::PhysicsWorld::kInfinity, desk)) return false;
  return true;
}

Dart* IsOnDart(glm::vec3 position, float bufferCheckSizeZ) {
  // The bottom dart of a stack: the lowest collider wins, the first found on equal heights.
  Dart* lowest = nullptr;
  // Also a ceiling: a collider at 999 or higher is not picked.
  float lowestY = 999.0f;
  for (engine::Collider* collider : Overlap(position, bufferCheckSizeZ * 0.5f, engine::LayerMask::kDart)) {
    const float y = collider->transform().Position().y;
    if (y < lowestY) {
      lowestY = y;
      lowest = collider->gameObject().GetComponent<Dart>();
    }
  }
  return lowest;
}

MarkAdder* IsOnMarkAdder(glm::vec3 position) {
  const auto found = Overlap(position, kItemRadius, engine::LayerMask::kMarkAdder);
  // With several pads in reach, the first one reported wins.
  return found.empty() ? nullptr : found.front()->gameObject().GetComponent<MarkAdder>();
}

bool IsOnTrap(glm::vec3 position) { return !Overlap(position, kItemRadius, engine::LayerMask::kTrap).empty(); }

float CalPlayerAngle(glm::vec3 position) { return LevelRules::PlayerAngle(position.x, position.z); }

}  // namespace DeskPositionTests
