#pragma once
// The computer opponent: it drives a thrower of its own (PlayerRef, dart type 1) by the same rules as the
// human side. Each turn it waits 0.5 to 1 s, picks a target (the desk centre, a free mark adder or a lone
// dart) and misses it by a random error that shrinks with the level; on level 1 its five throws go to fixed
// points. In reward and challenge levels it removes itself.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "actors/mark_adder_set.h"
#include "core/event_message.h"
#include "core/message_system_behaviour.h"
#include "core/slot_set.h"
#include "engine/routine.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class Dart;
class Player;
class PlayerModel;

class PlayerAI : public MessageSystemBehaviour {
 public:
  // Starts before the level controller (order 0), whose first start publishes "Game.OnInitLevelFinish":
  // the character, name and skin chosen here must exist by then.
  static constexpr int StartOrder = -100;

  // Scene-set.
  // Fixed aim points: throw k (from 0) goes to entry k while there is one. Replaced on level 1.
  std::vector<glm::vec3> TargetPositions;
  // When not empty, the skin of the opponent's darts; "null" in any letter case means no skin.
  std::string ForceSkin;
  // Characters to choose from; a match opponent's ModelIndex (0 to 4) indexes it.
  std::vector<PlayerModel*> PlayerModels;
  engine::SpriteRenderer* FlagInNameLabel = nullptr;
  // Its parent object is the level badge.
  engine::TextMesh* LvInNameLabel = nullptr;
  engine::TextMesh* NameInNameLabel = nullptr;
  Player* PlayerRef = nullptr;
  // Flag pictures (resource paths).
  std::vector<std::string> Flags;
  // y: smallest aiming error on level 1, world units; x: the floor it never goes below.
  glm::vec2 ThrowOffsetMinRange{0.0f};
  // y: largest aiming error per axis on level 1, world units; the floor is GameConfig::ThrowOffsetMaxRangeX.
  glm::vec2 ThrowOffsetMaxRange{0.0f};

  // Runtime.
  // This level's error bounds, world units: the error's length is at least Min, each axis at most Max.
  float CurrentThrowOffsetMin = 0.0f;
  float CurrentThrowOffsetMax = 0.0f;
  // Skin id of every dart of this level; none for no pendant.
  std::optional<std::string> CurrentSkin;
  // Aim point of the current throw, world space.
  glm::vec3 TargetPosition{0.0f};
  // Darts thrown in this level.
  int ThrowCount = 0;
  MarkAdderSet MarkAdders;
  // Darts in play, from "Game.RegisterDart" and "Game.UnregisterDart".
  SlotSet<Dart> Darts;

  int ExecutionOrder() const override { return StartOrder; }
  void OnCreate() override;
  void Start() override;

  // Handlers.
  void TurnPlayer(const EventMessage* msg);
  void OnInitLevelFinish(const EventMessage* msg);
  void OnInitMarkAddersFinish(const EventMessage* msg);
  void RegisterDart(const EventMessage* msg);
  void UnregisterDart(const EventMessage* msg);

  // Start-up steps.
  void InitPlayer();
  void InitThrowOffset();
  void InitNameLabel();
  void InitSkin();
  // Level 1: the five fixed targets.
  void ConfigCheat();

  // Level set-up steps.
  void OnInitDefaultLevelFinish();
  void PrepareDart();

  // Turn steps.
  void Action();
  // Throws after `time` seconds of game time.
  engine::Routine ThrowDartDealy(float time);
  void OnThrowDartFinish();

  // Aiming, world space.
  // The fixed target of this throw number while there is one, else the target choice.
  glm::vec3 NextTarget();
  glm::vec3 CalTargetPosition();
  // A random candidate (desk centre, free mark adders, lone darts) plus the aiming error.
  glm::vec3 CalTargetPositionB();
  // Horizontal error: each axis within +-CurrentThrowOffsetMax, length at least CurrentThrowOffsetMin.
  glm::vec3 GetOffset();

 private:
  // Where the camera watches the throw from: 5 units back along its forward from the target, 1 up.
  glm::vec3 CameraGoal(glm::vec3 target) const;
};
