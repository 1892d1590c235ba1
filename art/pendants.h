#pragma once
// The twelve skin pendants (skin ids "0" to "11"): small charms that hang on a line from a dart's upper end.
// Each mesh hangs from its loop at the origin, its body below (down to about -0.55), its face towards +z.
// The skin icons (skin_icons.h) draw the same shapes in the same colours.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/skin_catalogue.h"
#include "engine/render/mesh.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace art {

constexpr int kPendantCount = SkinCatalogue::Count;

enum class PendantShape { Heart, Star, Gem, Planet, Dice, Clover, Crown, Drop, Mushroom, Donut, IceCream, Moon };

struct PendantLook {
  const char* name;
  PendantShape shape;
  glm::vec4 main;
  glm::vec4 accent;
  // The icon's background.
  glm::vec4 backdrop;
};

// By skin index 0 to 11 (clamped).
const PendantLook& Pendant(int index);

// The pendant's mesh, shared (built once per index).
std::shared_ptr<engine::Mesh> PendantMesh(int index);

// Under `parent`: one inactive child per skin, named by its id, each showing its pendant.
void BuildPendantSet(engine::Engine& engine, engine::Transform& parent);

// Flat pendant shapes as outlines in (x, y), y up, about -1..1: the mesh extrudes them, the icon fills
// them. Empty for the shapes built in the round.
std::vector<glm::vec2> PendantOutline(PendantShape shape);

}  // namespace art
