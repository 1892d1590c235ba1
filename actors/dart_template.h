#pragma once
// A dart template (prefab) that honours the invariants listed at the top of actors/dart.h: a simple dart of
// primitive meshes (point, barrel tube, flights), its colliders, tip and tail bodies, swing joint, effects and
// one pendant per skin. The look and the feel of the wobble are the editor values below.
//   player.DartTemplate = DartPrefab(DartLook{});
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/palette.h"
#include "core/prefab.h"
#include "core/skin_catalogue.h"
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
  std::vector<glm::vec4> sideColors{palette::kPlayerBlue, palette::kOpponentGreen};
  glm::vec4 barrelColor = palette::kBarrel;
  // The barrel tube takes the side's material too (give it a white barrelColor then).
  bool sideColoredBarrel = false;
  glm::vec4 pointColor = palette::kDartPoint;
  // World units: the standing height (one dart stacks 1.2 above another) and the barrel's radius.
  float length = 1.2f;
  float barrelRadius = 0.07f;
  // Skin ids; each becomes a child of "Pendant" named by its id, showing meshes.pendants (or, without
  // them, a plain charm of `charmColor`).
  std::vector<std::string> skinIds = SkinCatalogue::Ids();
  glm::vec4 charmColor = palette::kGold;
  // Shock-wave ring colour by dart type.
  std::vector<glm::vec4> waveColors{palette::kSky, palette::kLime};
  glm::vec4 fireColor = palette::kOrange;
  glm::vec4 crownColor = palette::kGold;
  DartFeel feel;
  DartMeshes meshes;
};

// Builds one dart (a fresh subtree, root at the origin, upright) and returns its root.
engine::GameObject& MakeDart(engine::Engine& engine, const DartLook& look);
// The template form for Player::DartTemplate.
Prefab DartPrefab(DartLook look);
// The shock-wave effect of one side: a flat burst of particles; the dart scales it to the wave's size.
Prefab WaveEffectPrefab(glm::vec4 color);
