#pragma once
// Desks as the scene holds them: an inactive root (the level controller shows the one in play) with a child
// "Models" holding art's visible parts (its "Top" takes the shared desk material, which the environment
// tints) and a child "Surface" whose convex colliders, on the layer "Desk", make the desk's solid.
#include <string>

#include "art/desk_models.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
struct Material;
}  // namespace engine

namespace scenes {

// art's desk options for the scene: the slab's thickness and the floor the legs stand on.
art::DeskOptions SceneDeskOptions();

engine::GameObject& BuildDesk(engine::Engine& engine, const art::DeskModel& model, std::string name,
                              const engine::Material& deskMaterial, engine::Transform* parent);

}  // namespace scenes
