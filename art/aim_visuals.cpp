#include "art/aim_visuals.h"

#include "art/mesh_kit.h"
#include "core/palette.h"
#include "engine/render/primitive_meshes.h"

namespace art {
namespace {

// Lifts of the flat markers above the desk, units, so they never sink into its top.
constexpr float kMarkerLift = 0.02f;
constexpr float kDotLift = 0.03f;

}  // namespace

std::shared_ptr<engine::Mesh> MakeArrowBodyMesh(float thickness) {
  auto mesh = NewMesh();
  AppendChamferBox(*mesh, {1.0f, thickness, 1.0f}, thickness * 0.3f, palette::kWhite,
                   At({0.0f, thickness * 0.5f, 0.0f}));
  return mesh;
}

std::shared_ptr<engine::Mesh> MakeArrowHeadMesh(float halfWidth, float length, float thickness) {
  auto mesh = NewMesh();
  // A little notch at the back makes it read as an arrow, not a wedge.
  const Outline head = {{0.0f, length}, {-halfWidth, 0.0f}, {0.0f, length * 0.12f}, {halfWidth, 0.0f}};
  AppendPrism(*mesh, head, 0.0f, thickness, palette::kWhite, Shade(palette::kWhite, 0.85f), palette::kWhite);
  return mesh;
}

std::shared_ptr<engine::Mesh> MakeTriArrowMesh(float radius, float length) {
  auto mesh = NewMesh();
  engine::AppendCone(*mesh, radius, length, 6, palette::kWhite, Pose({0.0f, 0.0f, length * 0.5f}, {90.0f, 0.0f, 0.0f}));
  return mesh;
}

std::shared_ptr<engine::Mesh> MakeDestinationMesh(float radius) {
  auto mesh = NewMesh();
  const int bands = 3;
  for (int i = 0; i < bands; ++i) {
    const float r0 = radius * static_cast<float>(i) / bands, r1 = radius * static_cast<float>(i + 1) / bands;
    AppendFlatRing(*mesh, r0, r1, kMarkerLift, 24, i % 2 ? palette::kWhite : palette::kTomato);
  }
  return mesh;
}

std::shared_ptr<engine::Mesh> MakeAimDotMesh(float radius) {
  auto mesh = NewMesh();
  AppendFlatRing(*mesh, 0.0f, radius, kDotLift, 16, palette::kWhite);
  return mesh;
}

}  // namespace art
