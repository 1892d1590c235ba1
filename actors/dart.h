#pragma once
// One thrown dart of either side. The thrower makes it in the hand; at release it flies a scripted path to an
// end point decided beforehand, then stands on the desk (wobbling on its swing joint), stacks on another dart,
// sits in a mark adder, or falls past the desk under physics. A landing on the bare desk sends a shock wave
// that can knock one opposing dart off.
//
// What the dart template must hold (actors/dart_template.h builds one; the scene builder may build its own):
//   root "Dart-<n>"    the Dart component; one collider (a vertical capsule over the standing body) on layer
//                      "Dart", tagged "Dart", a trigger while in play; no Rigidbody. Standing upright with
//                      identity rotation the point is at the root's origin and the dart rises along +y, 1.2
//                      units (the height one dart stacks on another).
//     "Bottom"         BottomRef: the point stuck in the desk, at the root's origin. Kinematic Rigidbody (no
//                      gravity) with a small solid ball of its own on layer "Default".
//     "Top"            TopRef: the upper end with the flights, at (0, 1.2, 0). Kinematic Rigidbody (no gravity)
//                      with a small solid ball on "Default". It swings on the joint after a landing.
//       "SwingJoint"   SwingJoint: inactive; a ConfigurableJoint acting on Top's body, connected to Bottom's,
//                      drives set for a soft landing. Activating it takes the upright pose as its rest pose.
//       "FireVFX"      FireVFX: a looping ParticleEffect, not playing.
//       "Pendant"      hidden; one hidden child per skin id, named by the id.
//       "PendantLineConnectPoint"  the knot, hidden.
//     "PendantLine"    PendantLine: a LineRenderer in world space, its object hidden.
//     "Center"         CenterRef: kept at the midpoint of Top and Bottom (a stacked dart's label hangs on it).
//     "Body"           BodyRenderer: a TubeRenderer in world space, disabled, with a hidden MeshRenderer;
//                      BodyPath points at its spline (three points: bottom, middle, top).
//     "BodyCollider"   a solid capsule on layer "Default" over the middle of the body, clear of the two balls
//                      and of a stacked dart's point (static: the root has no body).
//     "MarkLabelPosition" above the top; "Crown" (CrownRef) above the top, hidden.
//   ModelRenderers, ModelMaterials (one per dart type) and WaveVFXs (one per dart type) filled in.
// Children other than the root are on layer "Default" and untagged: every collider on "Dart" and every object
// tagged "Dart" is a dart's root, next to its Dart component.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/message_system_behaviour.h"
#include "core/prefab.h"
#include "engine/curves/spline.h"
#include "engine/render/renderables.h"
#include "engine/routine.h"

class MarkAdder;

namespace engine {
class GameObject;
class LineRenderer;
class ParticleEffect;
class Rigidbody;
class TubeRenderer;
struct Collision;
}  // namespace engine

class Dart : public MessageSystemBehaviour {
 public:
  // Names darts "Dart-<n>"; counts up for the whole process, across scene loads.
  static inline int DartIndex = 0;

  // 0 the player's side, 1 the opponent's; indexes ModelMaterials and WaveVFXs. Set before the first frame.
  int DartType = 0;
  // Shock-wave diameter, world units; 0 searches only the vertical segment through the landing point.
  float WaveScope = 0.0f;
  // Stiff landing (stacking challenge): every drive of the swing joint holds hard.
  bool HardDartMode = false;

  // ---- Template parts (scene-set) ----
  engine::GameObject* TopRef = nullptr;
  engine::GameObject* CenterRef = nullptr;
  engine::GameObject* BottomRef = nullptr;
  // Three control points: bottom, centre, top, world space. Points into BodyRenderer's spline.
  engine::Spline* BodyPath = nullptr;
  engine::TubeRenderer* BodyRenderer = nullptr;
  std::vector<engine::MeshRenderer*> ModelRenderers;
  engine::GameObject* SwingJoint = nullptr;
  engine::GameObject* MarkLabelPosition = nullptr;
  engine::GameObject* CrownRef = nullptr;
  engine::ParticleEffect* FireVFX = nullptr;
  engine::GameObject* BodyCollider = nullptr;
  engine::GameObject* Pendant = nullptr;
  engine::LineRenderer* PendantLine = nullptr;
  engine::GameObject* PendantLineConnectPoint = nullptr;
  std::vector<engine::Material> ModelMaterials;
  std::vector<Prefab> WaveVFXs;

  // ---- Play state ----
  Dart* DartConnectTo = nullptr;
  Dart* DartConnectBy = nullptr;
  // The flight has ended (standing and falling darts alike).
  bool Used = false;
  MarkAdder* MarkAdderRef = nullptr;
  std::array<engine::SplinePoint, engine::Spline::kPointCount> CurrentBodyPathPoints{};
  bool StandOnDesk = false;
  // World units per second at the hand; the flight speeds up to 1.5 times this at the target.
  static constexpr float Speed = 24.0f;
  // Left play: fell, taken away or blown away.
  bool FallDart = false;
  engine::Rigidbody* FallDartRigidbody = nullptr;

  engine::Rigidbody* TopRigidbody() const;
  engine::Rigidbody* BottomRigidbody() const;

  // Before the default order, so that the body is reshaped before its tube is rebuilt in the same late update.
  int ExecutionOrder() const override { return -10; }
  void OnCreate() override;
  void Start() override;
  // Reshapes the body along the tip and tail, after this frame's flight step and physics, then the line.
  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Flies along a copy of `throwPath` (0 at the hand, 1 at the target). `onThrowFinish` (may be empty) is
  // called once when the flight has ended; a falling dart (`standOnDesk` false) leaves play at once.
  void Throw(const engine::Spline& throwPath, std::function<void()> onThrowFinish, bool standOnDesk);
  // Knocked off by the take-away booster: back and up, out of play.
  void BeTakeAway();
  // Knocked off along `dir` (unit vector) by another dart's shock wave; publishes "Game.BlowAway" after.
  void BlowAway(glm::vec3 dir);
  // Shows the pendant of skin id `currentSkin` (exact match), or no pendant when none or empty.
  void SetSkin(const std::optional<std::string>& currentSkin);

  // ---- Steps (public for the tests and the tools) ----
  // Per-frame flight to the end of `path`, then `endStep`.
  engine::Routine MoveByPath(engine::Spline path, std::function<void()> endStep);
  // End step of a desk dart: joint on, push, stacking links, finish callback, hit sound.
  void OnLand();
  // A falling dart at release: out of play, tumbling under physics.
  void SetFallStatus();
  // The shock wave: blows away the first opposing lone dart within WaveScope.
  void Wave();

 private:
  // The common part of BeTakeAway and BlowAway: out of play with the root body moving at `velocity` (world
  // units per second) and spinning at up to `spin` radians per second about each axis.
  void KnockOff(glm::vec3 velocity, float spin);
  // Drops the tip and tail bodies, the body collider and the pendant line; the swing joint goes idle.
  void DropStandingParts();
  // Adds the root body spinning at up to `spin` radians per second about each axis; the root collider stops
  // being a trigger.
  engine::Rigidbody& AddFallBody(float spin);
  void UpdateBodyPath();
  void UpdatePendantLine();
  // Pushes the landed tip, divided by the time scale; held back while the game is paused.
  engine::Routine PushWhenRunning(glm::vec3 force);
  void Push(glm::vec3 force);

  std::function<void()> onThrowFinish_;
  glm::vec3 releasePoint_{0.0f};
};
