// The controller's side of the boosters: extra dart, super dart, take-away; and its reactions to a dart
// blown off by a shock wave and to a new skin choice.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "actors/dart.h"
#include "actors/mark_adder.h"
#include "actors/mark_label.h"
#include "actors/player.h"
#include "core/booster_table.h"
#include "core/coroutine_helper.h"
#include "core/message_system_events.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "game/game_controller.h"

using Events = MessageSystemEvents::Game;
using QuillfenGames::CoroutineHelper;

namespace {

// Half the axis of the pick capsule. It reaches from 4 units below the tapped point to 4 above, so
// darts resting at different heights are caught.
constexpr glm::vec3 kCapsuleHalf{0.0f, 4.0f, 0.0f};
// Radius of the take-away pick around the tapped point, units.
constexpr float kTakeAwayRadius = 0.5f;
// Take-away accepts only darts whose DartType has this value.
constexpr int kOpponentDartType = 1;

// The point of the desk under a screen position (pixels, y up), seen from `camera`; none off the desk.
std::optional<glm::vec3> DeskPointUnder(const engine::Camera* camera, glm::vec3 screenPosition) {
  if (!camera) return std::nullopt;
  auto& engine = engine::Engine::Current();
  // At least 1, so that a screen without a size yet cannot cause a division by zero.
  const float w = static_cast<float>(std::max(engine.screen().width, 1));
  const float h = static_cast<float>(std::max(engine.screen().height, 1));
  const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  // Maps pixels to -1 at the left edge, 0 in the middle and 1 at the right. On a screen 1000 wide,
  // x = 750 gives 0.5.
  const float ndcX = screenPosition.x / w * 2.0f - 1.0f;
  const float ndcY = screenPosition.y / h * 2.0f - 1.0f;
  const auto& t = camera->transform();
  // Builds the ray from the camera's axes. The field of view is treated as vertical, so the
  // sideways part is also scaled by width over height. In the middle of the screen both offsets
  // are 0 and the ray is the camera's forward axis.
  const glm::vec3 direction = t.Forward() + t.Right() * (ndcX * tanHalf * w / h) + t.Up() * (ndcY * tanHalf);
  // Only the desk layer is tested, so a dart in the line of sight does not stop the ray.
  const auto hit = engine.physics().Raycast(t.Position(), glm::normalize(direction), engine::PhysicsWorld::kInfinity,
                                            engine::LayerMask::Bit(engine::LayerMask::kDesk));
  if (!hit) return std::nullopt;
  // The height of the hit is dropped, so callers work with a point in the y = 0 plane.
  return glm::vec3(hit->point.x, 0.0f, hit->point.z);
}

}  // namespace

void GameController::AddDart(const EventMessage*) {
  BoosterTable::CountUse(BoosterKind::AddDart);
  ++SurplusDartCount;
}

// Stops the desk and moves the camera to an overview, then waits for a tap on a dart or a mark
// adder. A valid tap fixes the target, brings the camera back to the aim position and throws one
// second later. The desk is stopped so that the chosen point does not turn away in the meantime.
void GameController::SuperDart(const EventMessage*) {
  BoosterTable::CountUse(BoosterKind::SuperDart);
  if (PlayerRef) PlayerRef->SetDartFireStatus(true);
  SetRotateDeskPauseStatus(true);
  TweenCameraTo(CameraPositionForSuperDart, 1.0f);
  // Down and move are cleared so that dragging has no effect while a target is being picked; only
  // the release counts.
  PlayerInput.OnTouchDown = nullptr;
  PlayerInput.OnTouchMove = nullptr;
  PlayerInput.OnTouchUp = [this](glm::vec3 position) {
    const auto p = DeskPointUnder(MainCamera(), position);
    // A tap off the desk returns with this handler still in place, so the player can try again.
    // The same holds for the other early returns.
    if (!p || !PlayerRef) return;
    engine::GameObject* target = nullptr;
    Dart* dart = IsOnDart(*p, PlayerRef->BufferCheckSizeZ);
    if (dart && !dart->FallDart) {
      // A dart with another connected to it is no valid target, and the mark adder below it is not
      // tried either. A fallen dart is ignored, and the mark adder test gets its turn.
      if (dart->DartConnectBy) return;
      target = &dart->gameObject();
    } else if (MarkAdder* adder = IsOnMarkAdder(*p)) {
      target = &adder->gameObject();
    }
    if (!target) return;
    // Copied as a value, so the delayed throw does not depend on the target object still existing.
    const glm::vec3 targetPoint = target->transform().Position();
    PlayerRef->SetTargetPosition(targetPoint);
    TweenCameraTo(CameraPositionOnAim, 1.0f);
    // The wait equals the camera move's one second, so the throw begins when the camera arrives.
    StartRoutine(CoroutineHelper::CoroutineDelay(1.0f, [this, targetPoint] {
      if (CameraPositionAfterThrow && MainCamera()) {
        auto& marker = CameraPositionAfterThrow->transform();
        // The marker borrows the camera's position to get the viewing direction, then moves 5
        // units back from the target along it and 1 unit up. With the camera at (0, 5, -5) and the
        // target at the origin it ends near (0, 4.54, -3.54). This must precede the throw, whose
        // callback sends the camera to the marker.
        marker.SetPosition(MainCamera()->transform().Position());
        marker.LookAt(targetPoint);
        marker.SetPosition(targetPoint - marker.Forward() * 5.0f + glm::vec3(0.0f, 1.0f, 0.0f));
      }
      EventManager::Instance().Notify(Events::OnPlayerThrow, EventMessage(PlayerRef));
      PlayerRef->ThrowDart(
          [this] {
            if (UseEyeView) StartRoutine(CoroutineHelper::CoroutineDelay(0.5f, [this] { SetEyeViewStatus(false); }));
            TweenCameraTo(CameraPositionAfterThrow, 1.5f);
          },
          [this] { OnThrowDartFinish(); });
    }));
    // Replacing the callbacks destroys this one: nothing below may touch its captures.
    AcceptInput = false;
    RestoreTouchHandlers();
  };
}

// Waits for a tap near an opponent's dart, removes that dart and hands control back half a second
// later. Unlike the super dart it leaves the desk turning.
void GameController::TakeAway(const EventMessage*) {
  BoosterTable::CountUse(BoosterKind::TakeAway);
  TweenCameraTo(CameraPositionForSuperDart, 1.0f);
  PlayerInput.OnTouchDown = nullptr;
  PlayerInput.OnTouchMove = nullptr;
  PlayerInput.OnTouchUp = [this](glm::vec3 position) {
    const auto p = DeskPointUnder(MainCamera(), position);
    if (!p) return;
    Dart* taken = nullptr;
    for (engine::Collider* collider : engine().physics().OverlapCapsule(
             *p + kCapsuleHalf, *p - kCapsuleHalf, kTakeAwayRadius, engine::LayerMask::Bit(engine::LayerMask::kDart))) {
      Dart* dart = collider->gameObject().GetComponent<Dart>();
      // Connected and fallen darts are skipped. The first match wins, so with several darts in
      // reach the physics query's order decides.
      if (dart && dart->DartType == kOpponentDartType && !dart->DartConnectBy && !dart->FallDart) {
        taken = dart;
        break;
      }
    }
    if (!taken) return;
    // The label goes first, while the dart is still a valid key. Find returns a pointer into the
    // map, so the label must be destroyed before Erase removes the entry.
    if (MarkLabel** label = MarkLabels.Find(taken)) {
      if (*label) engine().Destroy((*label)->gameObject());
      MarkLabels.Erase(taken);
    }
    taken->BeTakeAway();
    CalDartMark();
    EventManager::Instance().Notify(Events::OnTakeAwayFinish);
    // During this half second no touch callback is set, so a second tap cannot take another dart.
    StartRoutine(CoroutineHelper::CoroutineDelay(0.5f, [this] {
      TweenCameraTo(CameraPositionOnAim, 0.5f);
      RestoreTouchHandlers();
    }));
    // Last: this clears the callback that is running.
    PlayerInput.OnTouchUp = nullptr;
  };
}

// Removes the mark label of a dart that left the desk and recalculates. The dart itself is not
// touched here, and a message without a dart is ignored.
void GameController::BlowAway(const EventMessage* msg) {
  Dart* dart = msg ? msg->GetParam<Dart*>() : nullptr;
  if (!dart) return;
  if (MarkLabel** label = MarkLabels.Find(dart)) {
    if (*label) engine().Destroy((*label)->gameObject());
    MarkLabels.Erase(dart);
  }
  CalDartMark();
}

void GameController::RefreshSkin(const EventMessage*) {
  // Only the dart in hand changes at once. Later ones get the new skin in PrepareDart.
  if (PlayerRef && PlayerRef->CurrentDart) ApplySkin(PlayerRef->CurrentDart);
}
