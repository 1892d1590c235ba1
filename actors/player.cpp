// The thrower: level set-up, the dart in the hand, the throw path and the winner's reaction.
#include "actors/player.h"

#include <algorithm>
#include <string>

#include "actors/dart.h"
#include "actors/desk_position_tests.h"
#include "actors/player_model.h"
#include "core/ani_event.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/message_system_events.h"
#include "core/progress.h"
#include "engine/animation/animator.h"
#include "engine/effects/particle_effect.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/renderables.h"
#include "engine/render/tube_renderer.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Height of the throw path's apex over the middle of hand and target, world units.
constexpr float kApexHeight = 6.0f;
// Units the thrower steps back per level, and at most.
constexpr float kDistancePerLevel = 0.5f;
constexpr float kMaxDistance = 10.0f;

}  // namespace

void Player::OnCreate() {
  MessageSystemBehaviour::OnCreate();
  RegisterEvent<&Player::OnGetWinner>(MessageSystemEvents::Game::OnGetWinner);
}

void Player::Init(LevelType levelType) {
  InitPlayerModel();
  InitThrowPath();
  switch (levelType) {
    case LevelType::Default:
    case LevelType::Match:
      InitPlayerPositionForDefaultLevel();
      break;
    case LevelType::Challenge_Stack:
      StackDartMode = true;
      break;
    case LevelType::Reward:
    case LevelType::Challenge_Balloon:
      break;
  }
}

void Player::InitPlayerModel() {
  engine::Animator* animator = PlayerModelRef ? PlayerModelRef->AnimatorRef : nullptr;
  if (!animator) return;
  auto* relay = animator->gameObject().GetComponent<QuillfenGames::AniEvent>();
  if (!relay) relay = PlayerModelRef->gameObject().GetComponentInChildren<QuillfenGames::AniEvent>(true);
  if (relay) {
    relay->OnAniAction = [this](const std::string& name) { OnAniEvent(name); };
    // One subscription per owner: this replaces the relay's earlier one, if the scene made it already.
    animator->Subscribe(*relay, [relay](const std::string& name) { relay->OnAction(name); });
  } else {
    // A rig without the forwarder: its events come straight to the thrower.
    animator->Subscribe(*this, [this](const std::string& name) { OnAniEvent(name); });
  }
}

void Player::InitThrowPath() {
  if (!ThrowPath) return;
  if (!ThrowPath->worldSpace) {
    // The path is kept in world space from here on; a path authored locally is converted once.
    for (int i = 0; i < engine::Spline::kPointCount; ++i)
      ThrowPath->spline().SetPosition(i, ThrowPath->transform().TransformPoint(ThrowPath->spline().Point(i).position));
    ThrowPath->worldSpace = true;
  }
  CurrentThrowPathPoints = ThrowPath->spline().Points();
  ThrowPath->gameObject().SetActive(true);
  ThrowPath->enabled = true;
}

void Player::InitPlayerPositionForDefaultLevel() {
  if (AutoSetDistance) {
    const int level = Progress::Level();
    // A stored level below 1 is not expected; it never moves the thrower towards the desk.
    const float distance = std::clamp(static_cast<float>(level - 1) * kDistancePerLevel, 0.0f, kMaxDistance);
    transform().Translate({0.0f, 0.0f, distance});
  }
  const glm::vec3 position = transform().Position();
  const float side = position.x < 0.0f ? -1.0f : 1.0f;
  transform().SetEulerAngles({0.0f, 180.0f + side * DeskPositionTests::CalPlayerAngle(position), 0.0f});
}

void Player::PrepareDart() {
  if (!DartTemplate) return;
  engine::GameObject& made = engine().Instantiate(DartTemplate);
  CurrentDart = made.GetComponent<Dart>();
  if (!CurrentDart) return;
  CurrentDart->DartType = DartType;
  if (engine::GameObject* hand = PlayerModelRef ? PlayerModelRef->DartInHand : nullptr) {
    auto& placeholder = hand->transform();
    made.transform().SetParent(placeholder.Parent(), false);
    made.transform().SetLocalScale(placeholder.LocalScale());
    made.transform().SetLocalRotation(placeholder.LocalRotation());
    made.transform().SetLocalPosition(placeholder.LocalPosition());
  }
  if (StackDartMode) CurrentDart->HardDartMode = true;
}

void Player::SetDartFireStatus(bool enable) {
  if (!CurrentDart || !CurrentDart->FireVFX) return;
  if (enable)
    CurrentDart->FireVFX->Play();
  else
    CurrentDart->FireVFX->Stop();
}

void Player::SetTargetPosition(glm::vec3 targetPosition) {
  TargetPosition = targetPosition;
  UpdateThrowPath();
}

void Player::UpdateThrowPath() {
  engine::GameObject* hand = PlayerModelRef ? PlayerModelRef->DartInHand : nullptr;
  const glm::vec3 h = hand ? hand->transform().Position() : transform().Position();
  CurrentThrowPathPoints[0].position = h;
  CurrentThrowPathPoints[1].position = (h + TargetPosition) * 0.5f + kUp * kApexHeight;
  CurrentThrowPathPoints[2].position = TargetPosition;
  if (ThrowPath) ThrowPath->spline().SetPoints(CurrentThrowPathPoints);
}

void Player::SetThrowPathVisible(bool visible) {
  if (!ThrowPath) return;
  if (auto* renderer = ThrowPath->gameObject().GetComponent<engine::MeshRenderer>()) renderer->visible = visible;
}

const engine::Spline* Player::ThrowPathSpline() const { return ThrowPath ? &ThrowPath->spline() : nullptr; }

void Player::OnGetWinner(const EventMessage* msg) {
  Player* winner = msg ? msg->GetParam<Player*>() : nullptr;
  engine::Animator* animator = PlayerModelRef ? PlayerModelRef->AnimatorRef : nullptr;
  if (animator) animator->SetTrigger(winner == this ? "Dance" : "Sad");
}
