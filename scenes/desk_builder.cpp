/*
 * Turns a desk model into a scene object whose looks come from art's parts and whose contact shape
 * comes from the model's convex hulls.
 */
#include "scenes/desk_builder.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/renderables.h"
#include "scenes/tuning/arena_tuning.h"

namespace scenes {

art::DeskOptions SceneDeskOptions() {
  art::DeskOptions options;
  options.floorY = tuning::arena::kFloorY;
  options.thickness = tuning::arena::kDeskThickness;
  options.scale = tuning::arena::kDeskScale;
  return options;
}

engine::GameObject& BuildDesk(engine::Engine& engine, const art::DeskModel& model, std::string name,
                              const engine::Material& deskMaterial, engine::Transform* parent) {
  auto& desk = engine.CreateObject(std::move(name), parent);
  // Hidden before the children are added, so parts and colliders join an inactive hierarchy.
  desk.SetActive(false);
  const art::DeskObject parts = art::BuildDeskObject(engine, model, "Models", &desk.transform());
  parts.top->material = deskMaterial;

  auto& surface = engine.CreateObject("Surface", &desk.transform());
  // A convex hull cannot describe a hollow, so a desk may need several; three hulls give
  // "Surface0" to "Surface2", and none leaves the desk without colliders.
  for (size_t i = 0; i < model.hulls.size(); ++i) {
    auto& piece = engine.CreateObject("Surface" + std::to_string(i), &surface.transform());
    piece.layer = engine::LayerMask::kDesk;
    piece.AddComponent<engine::ConvexHullCollider>().points = model.hulls[i];
  }
  return desk;
}

}  // namespace scenes
