#pragma once
// A thrower beside the desk, for either side: a character holding a dart, the throw path drawn from its hand
// to the aim point, and the release step that settles where the dart ends up (on the desk, on a dart, in a
// mark adder, or falling) before the dart flies.
//
// The dart leaves the hand at the throw clip's "OnThrowDart" event. A character whose animator cannot raise it
// (a bare test rig, say) still throws, and the fallback release is logged: the frame after ThrowDart without an
// active animator; two frames after, when no transition took the "ThrowA" trigger; the frame after the throw
// state ends or is left without the event; and at the latest ReleaseFallbackSeconds of game time after.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/event_message.h"
#include "core/level_type.h"
#include "core/message_system_behaviour.h"
#include "core/prefab.h"
#include "engine/curves/spline.h"
#include "engine/routine.h"

class Dart;
class MarkAdder;
class PlayerModel;

namespace engine {
class TubeRenderer;
}

class Player : public MessageSystemBehaviour {
 public:
  // ---- Scene-set (PlayerModelRef and DartWaveScope are also set by the level code) ----
  PlayerModel* PlayerModelRef = nullptr;
  // Side of the darts this thrower makes: 0 the player, 1 the opponent.
  int DartType = 0;
  // Shock-wave diameter given to each dart at the throw, world units.
  float DartWaveScope = 0.0f;
  // Stand further from the desk as the levels go on (half a unit per level, at most 10).
  bool AutoSetDistance = false;
  // Stacking challenge: stiff darts, every dart on top of the pile.
  bool StackDartMode = false;
  // The throw path: its spline (hand, apex, target, world space) and the tube drawn along it.
  engine::TubeRenderer* ThrowPath = nullptr;
  Prefab DartTemplate;

  // ---- Runtime ----
  std::array<engine::SplinePoint, engine::Spline::kPointCount> CurrentThrowPathPoints{};
  // The dart in the hand; null between release and the next PrepareDart.
  Dart* CurrentDart = nullptr;
  // Aim point, world space: where the throw path ends.
  glm::vec3 TargetPosition{0.0f};
  // Diameter of the vertical capsule the release searches for a dart under the aim point, world units.
  float BufferCheckSizeZ = 0.0f;
  static constexpr std::string_view ThrowAnimationName = "ThrowA";
  std::function<void()> OnThrowAction;
  std::function<void()> OnThrowFinishAction;
  // Game seconds after ThrowDart at which a release still waiting for its animation event happens anyway.
  static constexpr float ReleaseFallbackSeconds = 3.0f;

  void OnCreate() override;

  // Once per level, after the level is set up.
  void Init(LevelType levelType);
  // A new dart in the hand (the caller then dresses it with SetSkin).
  void PrepareDart();
  // Plays (true) or stops the flame of the dart in the hand.
  void SetDartFireStatus(bool enable);
  // World position; redraws the throw path.
  void SetTargetPosition(glm::vec3 targetPosition);
  // Hand, apex 6 units above the middle, TargetPosition.
  void UpdateThrowPath();
  // Plays the throw; at release `onThrow` runs, and the dart gets `onThrowFinish` for the end of its flight.
  void ThrowDart(std::function<void()> onThrow, std::function<void()> onThrowFinish);
  // "Game.OnGetWinner": dance when this thrower won, else look sad.
  void OnGetWinner(const EventMessage* msg);

  // Shows or hides the throw path's tube (the aiming guide): the visible flag of the MeshRenderer on
  // ThrowPath's object. Init leaves it as the scene set it, so the scene starts it hidden.
  void SetThrowPathVisible(bool visible);
  // The throw path's curve (0 at the hand, 1 at the target), or null without a path.
  const engine::Spline* ThrowPathSpline() const;

  // ---- Steps ----
  void InitPlayerModel();
  void InitThrowPath();
  void InitPlayerPositionForDefaultLevel();
  // Relayed animation events; only "OnThrowDart" releases the dart.
  void OnAniEvent(const std::string& name);
  // Settles TargetPosition and the dart's links at release; true when the dart will stand on the desk.
  bool FixTargetPosition();
  // Height of the mark adder's top surface under its centre, world units; 0 when the ray misses.
  float GetMarkAdderStickPositionY(MarkAdder* markAdder);

 private:
  void Release();
  // Watches a throw whose animation may never raise "OnThrowDart" (see the top of this file).
  engine::Routine ReleaseFallback(uint64_t throwId);

  // Counts ThrowDart calls; a throw is waiting for its release while releasedThrow_ is behind it.
  uint64_t throwId_ = 0;
  uint64_t releasedThrow_ = 0;
};
