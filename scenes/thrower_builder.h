#pragma once
// The two throwers as the scene holds them: the player's thrower with its character, the aim's pivot, the
// aiming ring and the power arrow, and the camera markers that step back with it; the computer opponent with its
// thrower, its characters and its name label, all under it so that they leave the level together.
#include "scenes/tuning/thrower_tuning.h"

namespace engine {
class Engine;
class GameObject;
class ParticleEffect;
class Transform;
}  // namespace engine

class Aim;
class Arrow;
class Player;

namespace scenes {

struct PlayerParts {
  Player* player = nullptr;
  // The pivot the aim hangs from.
  engine::GameObject* aimDash = nullptr;
  Aim* aim = nullptr;
  Arrow* arrow = nullptr;
  engine::ParticleEffect* chargeVFX = nullptr;
  engine::GameObject* triArrow = nullptr;
  engine::GameObject* onAim = nullptr;
  engine::GameObject* eyeView = nullptr;
};

PlayerParts BuildPlayer(engine::Engine& engine);
// The PlayerAI object; returns its thrower.
Player& BuildOpponent(engine::Engine& engine);
// A camera marker at `marker`'s position looking at its point, in `parent`'s space (world when null).
engine::GameObject& CameraMarkerObject(engine::Engine& engine, const char* name,
                                       const tuning::throwers::CameraMarker& marker,
                                       engine::Transform* parent = nullptr);
// A camera marker that steps back with `thrower` (see ThrowerDepthMarker); `startView`, when given, is put
// there on the first frame.
engine::GameObject& DepthMarkerObject(engine::Engine& engine, const char* name,
                                      const tuning::throwers::CameraMarker& marker, const engine::Transform& thrower,
                                      engine::Transform* startView = nullptr);

}  // namespace scenes
