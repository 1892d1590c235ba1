#pragma once
// The aiming aids: colours of the aim ring and the throw path, the power arrow's head and body, the small
// arrow on the throw path and the desk's centre marker.
#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/mesh.h"

namespace art {

struct AimColors {
  glm::vec4 ring{1.0f, 1.0f, 1.0f, 0.95f};
  glm::vec4 ringShadow{0.10f, 0.12f, 0.25f, 0.35f};  // a soft dark ring under the white one reads on light desks
  glm::vec4 dot{1.0f, 0.36f, 0.30f, 1.0f};
  glm::vec4 throwPath{1.0f, 1.0f, 1.0f, 0.85f};
  glm::vec4 triArrow{1.0f, 0.90f, 0.28f, 1.0f};
  glm::vec4 arrowWeak{0.45f, 0.95f, 0.35f, 1.0f};   // the power arrow at 0
  glm::vec4 arrowStrong{1.0f, 0.42f, 0.22f, 1.0f};  // and at full strength
};
constexpr AimColors kAimColors;

// The power arrow lies flat on y = 0 and points along +z. Its body is a unit square (x and z from -0.5 to
// 0.5) `thickness` units high, for the arrow to scale to width by length; its head is a triangle with its
// base on z = 0, `halfWidth` to either side, and its point at z = `length`. White: the arrow's material
// colours them.
std::shared_ptr<engine::Mesh> MakeArrowBodyMesh(float thickness = 0.06f);
std::shared_ptr<engine::Mesh> MakeArrowHeadMesh(float halfWidth = 0.6f, float length = 1.0f, float thickness = 0.06f);

// The small arrow near the end of the throw path: a cone along +z, base at the origin.
std::shared_ptr<engine::Mesh> MakeTriArrowMesh(float radius = 0.22f, float length = 0.5f);

// The desk's centre marker: a flat red and white target of `radius` units, a hair above y = 0.
std::shared_ptr<engine::Mesh> MakeDestinationMesh(float radius = 0.35f);

// The dot at the aim ring's centre, flat on y = 0.
std::shared_ptr<engine::Mesh> MakeAimDotMesh(float radius = 0.12f);

}  // namespace art
