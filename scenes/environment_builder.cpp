#include "scenes/environment_builder.h"

#include "actors/arena_stair.h"
#include "actors/environment.h"
#include "art/environments.h"
#include "art/match_arena.h"
#include "engine/engine.h"
#include "scenes/sky_color.h"
#include "scenes/tuning/arena_tuning.h"

namespace scenes {
namespace {

Environment& Dress(engine::GameObject& root, glm::vec4 sky, glm::vec4 deskTint, std::string icon) {
  root.SetActive(false);
  root.AddComponent<SkyColor>().Color = sky;
  auto& environment = root.AddComponent<Environment>();
  environment.DeskColor = deskTint;
  environment.Icon = std::move(icon);
  return environment;
}

// One spectator with art's three looks, inactive; the Audience picks one when it starts.
Prefab AudienceTemplate() {
  return [](engine::Engine& engine) -> engine::GameObject& {
    auto& spectator = engine.CreateObject("Audience");
    spectator.AddComponent<Audience>();
    art::BuildSpectatorLooks(engine, spectator.transform());
    return spectator;
  };
}

}  // namespace

Environment& BuildEnvironment(engine::Engine& engine, int artIndex, engine::Transform* parent) {
  const art::EnvironmentModel model = art::BuildEnvironment(engine, artIndex, parent, tuning::arena::kFloorY);
  return Dress(*model.root, model.sky, model.deskTint, model.iconPath);
}

Environment& BuildMatchEnvironment(engine::Engine& engine, engine::Transform* parent) {
  const art::ArenaModel model = art::BuildMatchArena(engine, parent, tuning::arena::kArenaLayout);
  model.root->name = "MatchEnvironment";
  // The match arena shows no icon of its own; the progress panel is hidden in match levels.
  Environment& environment = Dress(*model.root, model.sky, model.deskTint, art::EnvironmentIconPath(0));
  auto& stair = model.stands->AddComponent<ArenaStair>();
  stair.StepPositions = model.stepPositions;
  stair.AudienceTemplate = AudienceTemplate();
  return environment;
}

}  // namespace scenes
