/*
 * Builds the dart in two forms from the same helpers: separate parts, made once and shared, and a
 * whole coloured mesh, made anew on each call. The helpers append to the mesh they are given and
 * read kShape, so both forms keep the same dimensions. Helpers for the upper end take its height:
 * 0 for the parts, whose origin lies there, and kDartLook.length for the whole dart. The crown is
 * built on its own.
 */
#include "art/dart_models.h"

#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "art/mesh_kit.h"
#include "core/palette.h"
#include "engine/render/primitive_meshes.h"

namespace art {
namespace {

// ---- Dimensions, units along the dart from its point ----
struct DartShape {
  float pointLength = 0.2f;
  float pointRadius = 0.028f;
  // The barrel must start where the point ends, at `pointLength`, or a gap or an overlap shows
  // between them.
  float barrelStart = 0.2f, barrelEnd = 0.56f;
  float barrelRadius = 0.085f;
  int grooves = 4;
  // Flights, from the upper end downwards: length, span (from the shaft to the tip of a fin), thickness.
  float flightLength = 0.46f;
  float flightSpan = 0.26f;
  float flightThickness = 0.024f;
  int roundSides = 10;
};
constexpr DartShape kShape;

const glm::vec4 kSideColors[kDartSideCount] = {palette::kPlayerBlue, palette::kOpponentGreen};

void AppendPoint(engine::Mesh& mesh) {
  const DartShape& s = kShape;
  AppendLathe(mesh,
              {{0.0f, 0.0f, palette::kSilver},
               {s.pointRadius, s.pointLength, palette::kSteel},
               {0.0f, s.pointLength, palette::kSteel}},
              s.roundSides);
  // The barrel: grooved steel, fattest a third of the way up.
  std::vector<LathePoint> barrel{{0.0f, s.barrelStart, palette::kSteel}};
  const float length = s.barrelEnd - s.barrelStart;
  for (int i = 0; i <= s.grooves * 2; ++i) {
    // Four grooves give nine rings, t = i / 8; the odd ones are cut to 0.88, so the barrel begins
    // and ends on a full ring. The bulge is 1 at t = 0.35, about 0.83 at the bottom and 0.41 at
    // the top, where the radius comes to about 0.035.
    const float t = static_cast<float>(i) / static_cast<float>(s.grooves * 2);
    const float bulge = 1.0f - 0.35f * (2.0f * t - 0.7f) * (2.0f * t - 0.7f);
    const float r = s.barrelRadius * bulge * (i % 2 ? 0.88f : 1.0f);
    barrel.push_back({r, s.barrelStart + length * t, i % 2 ? palette::kSteel : palette::kSilver});
  }
  barrel.push_back({0.0f, s.barrelEnd, palette::kSteel});
  AppendLathe(mesh, barrel, s.roundSides);
}

void AppendBarrelTrim(engine::Mesh& mesh, glm::vec4 color) {
  const DartShape& s = kShape;
  // At a radius of 0.078 the rings stand proud of the barrel, whose radius is about 0.07 at the
  // lower end and less at the upper.
  for (float y : {s.barrelStart + 0.02f, s.barrelEnd - 0.02f})
    engine::AppendCylinder(mesh, s.barrelRadius * 0.92f, s.barrelRadius * 0.92f, 0.05f, s.roundSides, color,
                           At({0.0f, y, 0.0f}));
}

// Four fins in the planes through the shaft, reaching `flightLength` down from y = `top`.
void AppendFlights(engine::Mesh& mesh, float top, glm::vec4 color) {
  const DartShape& s = kShape;
  // The fins start 0.02 out from the axis, inside the 0.045 shaft, so no gap shows at their roots.
  const float l = s.flightLength, w = s.flightSpan;
  // The fin in its own plane: x out from the shaft, y along the dart; narrow at the front, square at the back.
  const std::vector<glm::vec2> fin = {{0.02f, -l}, {0.07f, -l},        {w, -l * 0.42f},
                                      {w, 0.0f},   {w * 0.55f, 0.02f}, {0.02f, 0.02f}};
  const glm::vec4 edge = Shade(color, 0.82f);
  for (int i = 0; i < 4; ++i)
    AppendPlate(mesh, fin, s.flightThickness, color, edge, Pose({0.0f, top, 0.0f}, {0.0f, 45.0f + 90.0f * i, 0.0f}));
}

void AppendShaftEnd(engine::Mesh& mesh, float top) {
  engine::AppendCylinder(mesh, 0.05f, 0.04f, 0.08f, kShape.roundSides, palette::kCharcoal, At({0.0f, top, 0.0f}));
}

}  // namespace

// A value other than 1 gives the player's colour, so no index can leave the array.
glm::vec4 DartSideColor(int side) { return kSideColors[side == 1 ? 1 : 0]; }

engine::Material DartSideMaterial(int side) {
  engine::Material material;
  material.color = DartSideColor(side);
  return material;
}

const DartParts& DartPartMeshes() {
  static const DartParts parts = [] {
    DartParts p{NewMesh(), NewMesh(), NewMesh(), NewMesh()};
    AppendPoint(*p.point);
    AppendBarrelTrim(*p.sideTrim, palette::kWhite);
    AppendFlights(*p.flights, 0.0f, palette::kWhite);
    AppendShaftEnd(*p.topCap, 0.0f);
    return p;
  }();
  return parts;
}

std::shared_ptr<engine::Mesh> MakeDartModel(glm::vec4 sideColor) {
  auto mesh = NewMesh();
  const float top = kDartLook.length;
  AppendPoint(*mesh);
  AppendBarrelTrim(*mesh, sideColor);
  const float shaftFrom = kShape.barrelEnd, shaftLength = top - shaftFrom;
  engine::AppendCylinder(*mesh, kDartLook.shaftRadius, kDartLook.shaftRadius, shaftLength, kDartLook.shaftSides,
                         Mix(sideColor, palette::kWhite, 0.35f), At({0.0f, shaftFrom + shaftLength * 0.5f, 0.0f}));
  AppendFlights(*mesh, top, sideColor);
  AppendShaftEnd(*mesh, top);
  return mesh;
}

std::shared_ptr<engine::Mesh> MakeCrownMesh() {
  auto mesh = NewMesh();
  const float r = 0.28f, h = 0.16f;
  engine::AppendCylinder(*mesh, r, r * 1.05f, h, 12, palette::kGold, At({0.0f, h * 0.5f, 0.0f}));
  engine::AppendCylinder(*mesh, r * 1.08f, r * 1.08f, 0.05f, 12, palette::kGoldDeep, At({0.0f, 0.03f, 0.0f}));
  for (int i = 0; i < 5; ++i) {
    const float a = glm::radians(90.0f + 72.0f * static_cast<float>(i));
    // The cone is centred on this point: its base sits on the band at h and its tip at h + 0.2,
    // just under the pearl's centre.
    const glm::vec3 at(r * 0.85f * std::cos(a), h + 0.1f, r * 0.85f * std::sin(a));
    engine::AppendCone(*mesh, 0.08f, 0.2f, 6, palette::kGold, At(at));
    engine::AppendSphere(*mesh, 0.035f, 0, palette::kWhite, At(at + glm::vec3(0.0f, 0.12f, 0.0f)));
    // 0.63 radians is about 36 degrees, half the 72 between spikes, which puts each jewel midway
    // between two of them.
    engine::AppendSphere(*mesh, 0.04f, 0, i % 2 ? palette::kBerry : palette::kCyan,
                         At({r * 1.02f * std::cos(a + 0.63f), h * 0.5f, r * 1.02f * std::sin(a + 0.63f)}));
  }
  return mesh;
}

}  // namespace art
