// The throw: the animation that releases the dart, the release fallback for rigs without the release event,
// and the decision at release of where the dart ends up.
#include <cmath>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "actors/dart.h"
#include "actors/desk_position_tests.h"
#include "actors/mark_adder.h"
#include "actors/player.h"
#include "actors/player_model.h"
#include "core/current_level_data.h"
#include "core/log.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/render/tube_renderer.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr const char* kReleaseEvent = "OnThrowDart";
// A dart stacked on another stands this much higher; a dart over a trap ends its path this high above it.
constexpr float kStackHeight = 1.2f;
constexpr float kAboveTrap = 0.75f;
// Distance from a full mark adder's centre at which a dart lands beside it, world units.
constexpr float kBesideMarkAdder = 1.0f;
// Half the square in which a dart aimed at a stacked dart scatters, world units.
constexpr float kScatter = 0.5f;
// The mark adder's surface is looked for from this high above its position.
constexpr float kStickRayHeight = 8.0f;
// Degrees of roll of a released dart: it flies on its side and rights itself on the way.
constexpr float kReleaseRoll = 80.0f;

}  // namespace

void Player::ThrowDart(std::function<void()> onThrow, std::function<void()> onThrowFinish) {
  if (CurrentDart) CurrentDart->WaveScope = DartWaveScope;
  OnThrowAction = std::move(onThrow);
  OnThrowFinishAction = std::move(onThrowFinish);
  ++throwId_;
  if (engine::Animator* animator = PlayerModelRef ? PlayerModelRef->AnimatorRef : nullptr)
    animator->SetTrigger(ThrowAnimationName);
  StartRoutine(ReleaseFallback(throwId_));
}

void Player::OnAniEvent(const std::string& name) {
  if (name != kReleaseEvent) return;
  Release();
}

void Player::Release() {
  // Not expected: the drivers throw only after PrepareDart. With nothing in the hand there is nothing to do.
  if (!CurrentDart) return;
  releasedThrow_ = throwId_;
  Dart* dart = CurrentDart;
  dart->transform().SetParent(nullptr, true);
  dart->transform().SetEulerAngles({0.0f, 0.0f, kReleaseRoll});
  const bool standOnDesk = FixTargetPosition();
  UpdateThrowPath();
  if (auto onThrow = std::exchange(OnThrowAction, nullptr)) onThrow();
  engine::Spline path;
  path.SetPoints(CurrentThrowPathPoints);
  dart->Throw(ThrowPath ? ThrowPath->spline() : path, OnThrowFinishAction, standOnDesk);
  CurrentDart = nullptr;
}

engine::Routine Player::ReleaseFallback(uint64_t throwId) {
  const auto waiting = [this, throwId] { return throwId_ == throwId && releasedThrow_ < throwId; };
  engine::Animator* animator = PlayerModelRef ? PlayerModelRef->AnimatorRef : nullptr;
  const char* reason = nullptr;
  co_await engine::NextFrame{};
  if (!animator || !animator->IsActiveAndEnabled()) {
    reason = "no active animator";
  } else {
    // By the second frame the trigger has met an animation step, wherever in a frame it was set.
    co_await engine::NextFrame{};
    if (!waiting()) co_return;
    if (animator->IsTriggerSet(ThrowAnimationName)) {
      animator->ResetTrigger(ThrowAnimationName);
      reason = "no throw transition";
    } else {
      const std::string throwState = animator->CurrentState();
      float waited = 0.0f;
      while (waiting() && animator->IsActiveAndEnabled() && animator->IsInState(throwState) &&
             !animator->StateFinished() && waited < ReleaseFallbackSeconds) {
        waited += engine().time().deltaTime;
        co_await engine::NextFrame{};
      }
      reason = "throw clip without release event";
    }
  }
  if (!waiting()) co_return;
  QuillfenGames::Log::i(std::string("Player:ThrowDart release without animation event: ") + reason);
  Release();
}

bool Player::FixTargetPosition() {
  glm::vec3 t = TargetPosition;
  if (DeskPositionTests::IsOnTrap(t)) {
    TargetPosition = t + kUp * kAboveTrap;
    return false;
  }
  if (!DeskPositionTests::IsOnDesk(t)) return false;

  if (CurrentLevelData::Instance().CurrentLevelType == LevelType::Challenge_Stack) t = glm::vec3(0.0f);
  Dart* dart = DeskPositionTests::IsOnDart(t, BufferCheckSizeZ);
  if (dart == CurrentDart) dart = nullptr;
  MarkAdder* adder = DeskPositionTests::IsOnMarkAdder(t);

  if (adder) {
    const glm::vec3 at = adder->transform().Position();
    if (!adder->DartRef) {
      CurrentDart->MarkAdderRef = adder;
      adder->DartRef = CurrentDart;
      t = {at.x, GetMarkAdderStickPositionY(adder), at.z};
    } else if (!adder->DartRef->DartConnectBy) {
      t = adder->DartRef->transform().Position() + kUp * kStackHeight;
      CurrentDart->DartConnectTo = adder->DartRef;
    } else {
      glm::vec3 away = t - at;
      // Aimed at the very centre: step aside towards the thrower, the side the dart comes from.
      if (glm::length(away) < 1e-6f) away = transform().Position() - at;
      if (glm::length(away) < 1e-6f) away = {0.0f, 0.0f, 1.0f};
      t = at + glm::normalize(away) * kBesideMarkAdder;
    }
  } else if (dart && !dart->FallDart) {
    if (StackDartMode) {
      int count = 1;
      Dart* top = dart;
      while (top->DartConnectBy) {
        top = top->DartConnectBy;
        ++count;
      }
      t = dart->transform().Position() + kUp * (kStackHeight * static_cast<float>(count));
      CurrentDart->DartConnectTo = top;
    } else if (!dart->DartConnectBy) {
      t = dart->transform().Position() + kUp * kStackHeight;
      CurrentDart->DartConnectTo = dart;
    } else {
      auto& random = engine().random();
      const float a = random.Range(-1.0f, 1.0f);
      const float b = random.Range(-1.0f, 1.0f);
      t = dart->transform().Position() + glm::vec3(a, 0.0f, b) * kScatter;
    }
  }
  TargetPosition = t;
  return true;
}

float Player::GetMarkAdderStickPositionY(MarkAdder* markAdder) {
  if (!markAdder) return 0.0f;
  const auto hit = engine().physics().Raycast(markAdder->transform().Position() + kUp * kStickRayHeight, kDown,
                                              engine::PhysicsWorld::kInfinity,
                                              engine::LayerMask::Bit(engine::LayerMask::kMarkAdder));
  return hit ? hit->point.y : 0.0f;
}
