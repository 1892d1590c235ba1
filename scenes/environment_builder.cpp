#include "scenes/environment_builder.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "actors/arena_stair.h"
#include "actors/environment.h"
#include "engine/engine.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/renderables.h"
#include "scenes/character_builder.h"
#include "scenes/game_pictures.h"
#include "scenes/tuning/arena_tuning.h"
#include "scenes/tuning/thrower_tuning.h"

namespace scenes {
namespace {

namespace arena = tuning::arena;
namespace palette = tuning::palette;
using arena::Decor;

glm::mat4 At(glm::vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); }

void AddMesh(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh, bool shadows = true) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.material.castShadow = shadows;
}

// The ground under everything and the far wall.
void AppendGround(engine::Mesh& mesh, glm::vec4 ground, glm::vec4 backdrop) {
  engine::AppendBox(mesh, {arena::kFloorColliderSize, 1.0f, arena::kFloorColliderSize}, ground,
                    At({0.0f, arena::kFloorY - 0.5f, 0.0f}));
  engine::AppendBox(mesh, {arena::kBackdropWidth, arena::kBackdropHeight, 1.0f}, backdrop,
                    At({0.0f, arena::kFloorY + arena::kBackdropHeight * 0.5f, -arena::kBackdropDistance}));
}

void AppendDecor(engine::Mesh& mesh, Decor decor, glm::vec3 at, glm::vec4 a, glm::vec4 b, float scale) {
  const float y = arena::kFloorY;
  switch (decor) {
    case Decor::Trees:
      engine::AppendCylinder(mesh, 0.5f * scale, 0.4f * scale, 3.0f * scale, 6, a, At(at + glm::vec3(0, y + 1.5f * scale, 0)));
      engine::AppendSphere(mesh, 2.2f * scale, 1, b, At(at + glm::vec3(0, y + 4.4f * scale, 0)));
      break;
    case Decor::Palms:
      engine::AppendCylinder(mesh, 0.4f * scale, 0.3f * scale, 6.0f * scale, 6, a, At(at + glm::vec3(0, y + 3.0f * scale, 0)));
      for (int i = 0; i < 5; ++i) {
        const float angle = glm::radians(72.0f * static_cast<float>(i));
        const glm::vec3 leaf{std::cos(angle) * 1.4f * scale, y + 6.0f * scale, std::sin(angle) * 1.4f * scale};
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at + leaf);
        m = glm::rotate(m, -angle, glm::vec3(0, 1, 0));
        m = glm::rotate(m, glm::radians(-20.0f), glm::vec3(0, 0, 1));
        engine::AppendBox(mesh, {3.0f * scale, 0.15f * scale, 0.9f * scale}, b, m);
      }
      break;
    case Decor::Pines:
      engine::AppendCylinder(mesh, 0.35f * scale, 0.35f * scale, 1.4f * scale, 6, a, At(at + glm::vec3(0, y + 0.7f * scale, 0)));
      for (int i = 0; i < 3; ++i) {
        const float r = (2.2f - 0.55f * static_cast<float>(i)) * scale;
        engine::AppendCone(mesh, r, 2.6f * scale, 7, b, At(at + glm::vec3(0, y + (2.2f + 1.5f * static_cast<float>(i)) * scale, 0)));
      }
      engine::AppendCone(mesh, 0.9f * scale, 0.8f * scale, 7, palette::kWhite, At(at + glm::vec3(0, y + 5.6f * scale, 0)));
      break;
    case Decor::Lanterns:
      engine::AppendCylinder(mesh, 0.15f * scale, 0.15f * scale, 6.0f * scale, 6, a, At(at + glm::vec3(0, y + 3.0f * scale, 0)));
      engine::AppendSphere(mesh, 0.7f * scale, 1, b, At(at + glm::vec3(0, y + 6.3f * scale, 0)));
      break;
  }
}

engine::GameObject& Scenery(engine::Engine& engine, const char* name, engine::Transform* parent, glm::vec4 deskColor,
                            std::string icon) {
  auto& object = engine.CreateObject(name, parent);
  object.SetActive(false);
  auto& environment = object.AddComponent<Environment>();
  environment.DeskColor = deskColor;
  environment.Icon = std::move(icon);
  return object;
}

// One spectator with one inactive character per look; the Audience picks one when it starts.
Prefab AudienceTemplate() {
  return [](engine::Engine& engine) -> engine::GameObject& {
    auto& spectator = engine.CreateObject("Audience");
    spectator.AddComponent<Audience>();
    for (int i = 0; i < arena::kSpectatorLooks; ++i) {
      CharacterRig rig = BuildSpectator(engine, tuning::throwers::kOpponentLooks[i], "Look" + std::to_string(i),
                                        &spectator.transform());
      rig.root->SetActive(false);
    }
    return spectator;
  };
}

}  // namespace

Environment& BuildEnvironment(engine::Engine& engine, int index, engine::Transform* parent) {
  const arena::EnvironmentSpec& spec = arena::kEnvironments[index];
  auto& object = Scenery(engine, spec.name, parent, spec.deskColor, EnvironmentIconPath(index));
  auto ground = std::make_shared<engine::Mesh>();
  AppendGround(*ground, spec.ground, spec.backdrop);
  auto& groundObject = engine.CreateObject("Ground", &object.transform());
  AddMesh(groundObject, ground, false);

  // Decor on a ring around the arena, leaving the throwers' side and the view over the desk open.
  auto decor = std::make_shared<engine::Mesh>();
  for (int i = 0; i < arena::kDecorCount; ++i) {
    const float angle = glm::radians(200.0f + 140.0f * static_cast<float>(i) / (arena::kDecorCount - 1));
    const float r = arena::kDecorRingRadius * (i % 2 == 0 ? 1.0f : 1.25f);
    const glm::vec3 at{std::cos(angle) * r, 0.0f, std::sin(angle) * r};
    AppendDecor(*decor, spec.decor, at, spec.decorA, spec.decorB, i % 2 == 0 ? 1.0f : 1.3f);
  }
  auto& decorObject = engine.CreateObject("Decor", &object.transform());
  AddMesh(decorObject, decor);
  return *object.GetComponent<Environment>();
}

Environment& BuildMatchEnvironment(engine::Engine& engine, engine::Transform* parent) {
  auto& object = Scenery(engine, "MatchEnvironment", parent, arena::kMatchDeskColor, EnvironmentIconPath(0));
  auto ground = std::make_shared<engine::Mesh>();
  AppendGround(*ground, arena::kMatchFloor, arena::kMatchBackdrop);
  // A carpet from the throwers to the desk.
  engine::AppendBox(*ground, {14.0f, 0.05f, 22.0f}, arena::kMatchCarpet, At({0.0f, arena::kFloorY, 6.0f}));
  AddMesh(engine.CreateObject("Ground", &object.transform()), ground, false);

  auto& stands = engine.CreateObject("Stands", &object.transform());
  stands.transform().SetLocalPosition(arena::kStandsPosition);
  stands.transform().SetLocalEulerAngles({0.0f, arena::kStandsYaw, 0.0f});
  auto& steps = engine.CreateObject("StepPositions", &stands.transform());
  auto standMesh = std::make_shared<engine::Mesh>();
  for (int row = 0; row < arena::kStandRows; ++row) {
    const float y = arena::kStandRowRise * static_cast<float>(row + 1);
    const float z = arena::kStandRowDepth * static_cast<float>(row);
    // The step is a block from the floor up to the row's seats, in the stands' space (+z away from the desk).
    engine::AppendBox(*standMesh, {arena::kStandWidth, y, arena::kStandRowDepth}, arena::kStandColor,
                      At({0.0f, y * 0.5f, z}));
    engine::AppendBox(*standMesh, {arena::kStandWidth, 0.12f, 0.3f}, arena::kStandEdge,
                      At({0.0f, y + 0.06f, z - arena::kStandRowDepth * 0.5f + 0.15f}));
    auto& step = engine.CreateObject("Step" + std::to_string(row), &steps.transform());
    step.transform().SetLocalPosition({0.0f, y, z});
  }
  AddMesh(engine.CreateObject("Seats", &stands.transform()), standMesh);
  auto& stair = stands.AddComponent<ArenaStair>();
  stair.StepPositions = &steps;
  stair.AudienceTemplate = AudienceTemplate();
  return *object.GetComponent<Environment>();
}

}  // namespace scenes
