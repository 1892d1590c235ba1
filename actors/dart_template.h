#pragma once
// A dart template (prefab) that honours the invariants listed at the top of actors/dart.h: a simple dart of
// primitive meshes (point, barrel tube, flights), its colliders, tip and tail bodies, swing joint, effects and
// one pendant per skin. The look and the feel of the wobble are the editor values below.
//   player.DartTemplate = DartPrefab(DartLook{});
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/prefab.h"
#include "engine/physics/joint.h"
#include "engine/render/mesh.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// How the swing joint and the two bodies feel. Units: kilograms, newtons per unit, newton seconds per unit,
// newton metres per radian; drag per second.
struct DartFeel {
  float tipMass = 10.0f;
  float tailMass = 10.0f;
  // Both bodies float (no gravity): a standing dart rests exactly upright, whatever its drives.
  float drag = 2.5f;
  float angularDrag = 2.5f;
  // Soft (ordinary) landing, below the hard mode's 1024: the push swings the top about a third of a unit at
  // about one swing a second, and it settles in two to three seconds.
  engine::JointDrive linearDrive{480.0f, 6.0f};
  engine::JointDrive angularDrive{240.0f, 6.0f};
};

// Meshes that replace the built-in shapes when set, e.g. the art's dart models. The dart stands along +y with
// its point at the origin; the side-coloured parts have white vertices (the side's material colours them).
struct DartMeshes {
  // On "Bottom" (the origin): the point in its own colours, and the trim in the side's colour.
  std::shared_ptr<engine::Mesh> point;
  std::shared_ptr<engine::Mesh> sideTrim;
  // On "Top" (its origin at the upper end): the flights in the side's colour, and a cap in its own colours.
  std::shared_ptr<engine::Mesh> flights;
  std::shared_ptr<engine::Mesh> topCap;
  // Its base at the origin.
  std::shared_ptr<engine::Mesh> crown;
  // By position in DartLook::skinIds; each hangs from its loop at the origin.
  std::vector<std::shared_ptr<engine::Mesh>> pendants;
};

struct DartLook {
  // Colour material of each side, by dart type (0 the player, 1 the opponent): flights and point collar.
  std::vector<glm::vec4> sideColors{{0.15f, 0.56f, 1.00f, 1.0f}, {0.30f, 0.78f, 0.30f, 1.0f}};
  glm::vec4 barrelColor{0.78f, 0.80f, 0.84f, 1.0f};
  // The barrel tube takes the side's material too (give it a white barrelColor then).
  bool sideColoredBarrel = false;
  glm::vec4 pointColor{0.35f, 0.36f, 0.40f, 1.0f};
  // World units: the standing height (one dart stacks 1.2 above another) and the barrel's radius.
  float length = 1.2f;
  float barrelRadius = 0.07f;
  // Skin ids with their pendant colours; each becomes a child of "Pendant" named by its id.
  std::vector<std::string> skinIds{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
  std::vector<glm::vec4> skinColors{{1.00f, 0.84f, 0.20f, 1.0f}, {0.95f, 0.35f, 0.35f, 1.0f},
                                    {0.55f, 0.40f, 0.90f, 1.0f}, {0.30f, 0.85f, 0.75f, 1.0f},
                                    {1.00f, 0.55f, 0.15f, 1.0f}, {0.95f, 0.45f, 0.75f, 1.0f},
                                    {0.50f, 0.85f, 0.35f, 1.0f}, {0.25f, 0.60f, 0.95f, 1.0f},
                                    {0.95f, 0.95f, 0.95f, 1.0f}, {0.20f, 0.20f, 0.25f, 1.0f},
                                    {0.85f, 0.70f, 0.45f, 1.0f}, {0.65f, 0.90f, 1.00f, 1.0f}};
  // Shock-wave ring colour by dart type.
  std::vector<glm::vec4> waveColors{{0.55f, 0.80f, 1.00f, 1.0f}, {0.60f, 1.00f, 0.55f, 1.0f}};
  glm::vec4 fireColor{1.00f, 0.55f, 0.10f, 1.0f};
  glm::vec4 crownColor{1.00f, 0.82f, 0.15f, 1.0f};
  DartFeel feel;
  DartMeshes meshes;
};

// Builds one dart (a fresh subtree, root at the origin, upright) and returns its root.
engine::GameObject& MakeDart(engine::Engine& engine, const DartLook& look);
// The template form for Player::DartTemplate.
Prefab DartPrefab(DartLook look);
// The shock-wave effect of one side: a flat burst of particles; the dart scales it to the wave's size.
Prefab WaveEffectPrefab(glm::vec4 color);
