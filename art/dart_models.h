#pragma once
// Dart meshes. A dart stands along +y with its point at the origin and the upper end (flights) 1.2 units up,
// as the game's dart template does: the point and barrel ride on the "Bottom" part, the flights on the
// "Top" part (they swing with it), and the game draws the shaft between them as a tube.
//
// The parts that show the side's colour (barrel trim, flights) are white in their vertices: the side's
// material gives them its colour. The metal parts keep their own colours.
#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/mesh.h"
#include "engine/render/renderables.h"

namespace art {

// 0 the player's side, 1 the opponent's.
constexpr int kDartSideCount = 2;
// Side colours: player blue, opponent green.
glm::vec4 DartSideColor(int side);
// The material for the side-coloured parts.
engine::Material DartSideMaterial(int side);

struct DartLook {
  // Point to the upper end, units.
  float length = 1.2f;
  // The shaft tube the game draws from Bottom to Top.
  float shaftRadius = 0.045f;
  int shaftSides = 8;
  glm::vec4 shaftColor{1.0f};  // white: takes the side's material like the flights
};
constexpr DartLook kDartLook;

struct DartParts {
  // On "Bottom" (the origin): the steel point and the barrel, in their own colours.
  std::shared_ptr<engine::Mesh> point;
  // On "Bottom": the trim rings of the barrel, white (side material).
  std::shared_ptr<engine::Mesh> sideTrim;
  // On "Top" (its origin at the upper end): four flights reaching down the shaft, white (side material).
  std::shared_ptr<engine::Mesh> flights;
  // On "Top": the metal cap at the shaft's end.
  std::shared_ptr<engine::Mesh> topCap;
};

// Shared by every dart: the meshes never change.
const DartParts& DartPartMeshes();

// A whole dart in one mesh, coloured: for the dart held in a hand, icons and previews. Point at the origin,
// flights up along +y.
std::shared_ptr<engine::Mesh> MakeDartModel(glm::vec4 sideColor);

// The crown over the best dart: gold, about 0.6 across, its base at the origin.
std::shared_ptr<engine::Mesh> MakeCrownMesh();

}  // namespace art
