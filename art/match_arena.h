#pragma once
// The match arena: a dark hall floor, a round red stage under the desk, advert boards, and tiered stands
// behind the desk whose steps carry the crowd; plus the crowd's spectator model with three looks.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "art/thrower_rig.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace art {

struct ArenaLayout {
  // The floor, in the arena's space (the desk top is y = 0 at the origin).
  float floorY = -3.5f;
  // The stands' front edge, this far behind the desk (towards -z).
  float standsDistance = 24.0f;
  int rows = 4;
  float rowRise = 1.8f;
  float rowDepth = 3.2f;
  float width = 104.0f;
  // The round stage the desk stands on.
  float stageRadius = 12.0f;
};

struct ArenaModel {
  engine::GameObject* root = nullptr;
  // "Stands": at the stands' front edge on the floor, its forward (+z) pointing away from the desk; the
  // rows climb along its +z.
  engine::GameObject* stands = nullptr;
  // "StepPositions" under the stands: one child per row ("Step0" ...), front row first, each on the middle
  // of its step's top, its x axis along the row. Spectators stand at local (x, 0, 0), x from -50 to 50.
  engine::GameObject* stepPositions = nullptr;
  glm::vec4 sky{0.0f};       // the camera's clear colour here
  glm::vec4 deskTint{1.0f};  // the desk material's colour here
};

ArenaModel BuildMatchArena(engine::Engine& engine, engine::Transform* parent = nullptr, const ArenaLayout& layout = {});

constexpr int kSpectatorLookCount = 3;
const CharacterLook& SpectatorLook(int index);
// Under `parent`: the three alternative spectators, inactive, named "Look0" to "Look2", each a spectator
// rig with its own animator (see BuildSpectatorRig). Returns their rigs in order.
std::vector<CharacterRig> BuildSpectatorLooks(engine::Engine& engine, engine::Transform& parent);

}  // namespace art
