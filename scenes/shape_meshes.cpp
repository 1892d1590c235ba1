/*
 * Turns a few sizes into an outline, a ring of (x, z) points whose last point joins the first, and
 * extrudes such a ring into a solid. AppendPrism places the corners and hands every cap triangle
 * and side to AppendFlatFace, which works out the normal and the winding. Both add to the mesh
 * they are given and keep what it already holds, so several solids can share one mesh.
 */
#include "scenes/shape_meshes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace scenes {
namespace {

constexpr float kPi = 3.14159265359f;

glm::vec3 Place(const glm::mat4& placement, glm::vec3 p) { return glm::vec3(placement * glm::vec4(p, 1.0f)); }

}  // namespace

// Fewer than 3 sides are raised to 3. With 4 sides, rx = 2, rz = 1 and no phase the corners are
// (2, 0), (0, 1), (-2, 0) and (0, -1).
Outline RegularOutline(int sides, float rx, float rz, float phaseDegrees) {
  Outline outline;
  sides = std::max(sides, 3);
  for (int i = 0; i < sides; ++i) {
    const float a = glm::radians(phaseDegrees) + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
    outline.push_back({rx * std::cos(a), rz * std::sin(a)});
  }
  return outline;
}

Outline RoundedRectangleOutline(float width, float depth, float radius, int cornerSides) {
  Outline outline;
  // A radius above half the shorter side would make hx or hz negative and cross the corner centres
  // over.
  radius = std::clamp(radius, 0.0f, std::min(width, depth) * 0.5f);
  const float hx = width * 0.5f - radius, hz = depth * 0.5f - radius;
  const glm::vec2 centres[4] = {{hx, hz}, {-hx, hz}, {-hx, -hz}, {hx, -hz}};
  for (int c = 0; c < 4; ++c) {
    // Both ends of the quarter turn are included, so the straight edges are simply the joins
    // between corners, and the default 6 pieces give 4 * 7 = 28 points. `cornerSides` divides the
    // angle and must be at least 1. For 4 by 2 with radius 0.5, the first corner runs from (2,
    // 0.5) to (1.5, 1).
    for (int i = 0; i <= cornerSides; ++i) {
      const float a = kPi * 0.5f * (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(cornerSides));
      outline.push_back(centres[c] + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
  }
  return outline;
}

Outline StarOutline(int points, float outer, float inner) {
  Outline outline;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate at half the angle between tips: 5 points give 10 corners 36
    // degrees apart, a tip at 90 degrees and a notch at 126.
    const float a = kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    outline.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return outline;
}

void AppendFlatFace(engine::Mesh& mesh, const std::vector<glm::vec3>& corners, glm::vec3 outward, glm::vec4 color) {
  if (corners.size() < 3) return;
  // Summing the fan's cross products weights each triangle by its area, so repeated corners add
  // nothing and cannot spoil the normal.
  glm::vec3 normal{0.0f};
  for (size_t i = 1; i + 1 < corners.size(); ++i)
    normal += glm::cross(corners[i] - corners[0], corners[i + 1] - corners[0]);
  // The mesh rule: cross(b - a, c - a) points out of the face.
  const bool flip = glm::dot(normal, outward) < 0.0f;
  const float length = glm::length(normal);
  // A face without area, such as the side between two equal outline points, has no direction of
  // its own and takes `outward` instead of a division by zero.
  normal = length > 1e-12f ? normal / length : outward;
  if (flip) normal = -normal;
  // Indices count from the vertices already in the mesh. A quad added after 8 vertices gives 8, 9,
  // 10 and 8, 10, 11, or 8, 10, 9 and 8, 11, 10 when flipped.
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  for (const glm::vec3& p : corners) mesh.vertices.push_back({p, normal, color, {0.0f, 0.0f}});
  for (uint32_t i = 1; i + 1 < static_cast<uint32_t>(corners.size()); ++i) {
    mesh.indices.push_back(base);
    mesh.indices.push_back(base + (flip ? i + 1 : i));
    mesh.indices.push_back(base + (flip ? i : i + 1));
  }
}

void AppendPrism(engine::Mesh& mesh, const Outline& outline, float bottom, float top, glm::vec4 capColor,
                 glm::vec4 sideColor, const glm::mat4& placement) {
  const size_t n = outline.size();
  if (n < 3) return;
  // The zero w keeps the placement's translation out of this direction, while Place uses 1 for
  // points.
  const glm::vec3 up = glm::normalize(glm::vec3(placement * glm::vec4(0, 1, 0, 0)));
  const glm::vec3 topCentre = Place(placement, {0.0f, top, 0.0f});
  const glm::vec3 bottomCentre = Place(placement, {0.0f, bottom, 0.0f});
  const glm::vec3 centre = Place(placement, {0.0f, (top + bottom) * 0.5f, 0.0f});
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
    const glm::vec3 ta = Place(placement, {a.x, top, a.y}), tb = Place(placement, {b.x, top, b.y});
    const glm::vec3 ba = Place(placement, {a.x, bottom, a.y}), bb = Place(placement, {b.x, bottom, b.y});
    // Caps are fans from the origin, so an outline that is star-shaped about it needs no triangulation.
    AppendFlatFace(mesh, {topCentre, ta, tb}, up, capColor);
    AppendFlatFace(mesh, {bottomCentre, ba, bb}, -up, capColor);
    // Star-shaped about the axis: every side faces away from it.
    const glm::vec3 outward = (ta + tb) * 0.5f - centre;
    // Removing the part along `up` leaves the sideways direction: for a prism from 0 to 2 with an
    // edge midpoint at x = 1, (1, 1, 0) becomes (1, 0, 0).
    AppendFlatFace(mesh, {ba, bb, tb, ta}, outward - up * glm::dot(outward, up), sideColor);
  }
  // Called once after the last face; AppendFlatFace does not call it, so code that uses that
  // function directly has to.
  mesh.Touch();
}

// The cap centres are left out because they add nothing to a convex hull. A hull over a star's
// points also fills its notches.
std::vector<glm::vec3> PrismHullPoints(const Outline& outline, float bottom, float top) {
  std::vector<glm::vec3> points;
  for (const glm::vec2& p : outline) {
    points.push_back({p.x, top, p.y});
    points.push_back({p.x, bottom, p.y});
  }
  return points;
}

}  // namespace scenes
