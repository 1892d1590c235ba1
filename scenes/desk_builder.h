#pragma once
// Desks: a top whose upper face is the world's y = 0, a darker band under it and legs down to the floor.
// Every desk has a child "Models" with the visible meshes (the top takes the shared desk material, which
// the environment tints) and a child "Surface" whose colliders lie on the layer "Desk".
#include "scenes/tuning/arena_tuning.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
struct Material;
}  // namespace engine

namespace scenes {

enum class DeskStand { Legs, Pedestal };

// An inactive desk under `parent`; the level controller shows the one in play.
engine::GameObject& BuildDesk(engine::Engine& engine, const tuning::arena::DeskSpec& spec,
                              const engine::Material& deskMaterial, engine::Transform* parent,
                              DeskStand stand = DeskStand::Legs);

}  // namespace scenes
