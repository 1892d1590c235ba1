#pragma once
// The environments around the desk: an office, a garden, a beach, a snowfield and a night city. Each is a
// floor and a few low-poly pieces round the play area (kept clear of the desk, the throwers and the
// cameras), with a sky colour for the camera, a tint for the desk material and an icon picture registered
// as "Environment/Icon/<index>".
#include <string>

#include <glm/vec4.hpp>

#include "engine/resources.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace art {

constexpr int kEnvironmentCount = 5;
constexpr const char* kEnvironmentIconPrefix = "Environment/Icon/";
constexpr int kEnvironmentIconPixels = 128;

struct EnvironmentInfo {
  const char* name;
  glm::vec4 sky;  // the camera's clear colour
  glm::vec4 ground;
  glm::vec4 deskTint;  // the desk material's colour
};

// Index 0 to kEnvironmentCount - 1 (clamped).
const EnvironmentInfo& Environment(int index);
std::string EnvironmentIconPath(int index);

struct EnvironmentModel {
  // Named after the environment, with children "Floor", "Scenery" (lit) and "Glow" (unlit: windows, lamps).
  engine::GameObject* root = nullptr;
  glm::vec4 sky{0.0f};
  glm::vec4 deskTint{1.0f};
  std::string iconPath;
};

// The scenery of environment `index` under `parent`; `floorY` is the floor's height in the parent's space
// (the desk top is y = 0).
EnvironmentModel BuildEnvironment(engine::Engine& engine, int index, engine::Transform* parent = nullptr,
                                  float floorY = -3.5f);

// A round badge: the environment's sky, ground and its telling shape.
engine::Picture PaintEnvironmentIcon(int index);
void RegisterEnvironmentIcons(engine::Resources& resources);

}  // namespace art
