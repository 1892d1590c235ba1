/*
 * Adds flat-shaded solids to a mesh by working out corners and a rough outward direction for each
 * face. AppendFace then settles the winding, computes the normal and writes the vertices and
 * indices, so the shapes built on it need not care in which order their corners run. Caps, prisms,
 * bands and plates start from a 2D outline, lathes from a profile, and chamfered boxes and rings
 * from plain sizes. AppendBar alone goes past AppendFace and places an engine cylinder. Calls only
 * add to the mesh, so several shapes can share one.
 */
#include "art/mesh_kit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/primitive_meshes.h"
#include "engine/transform.h"

namespace art {
namespace {

constexpr float kTau = 6.28318530718f;

glm::vec3 Place(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

// The outward side of edge a -> b of an outline whose signed area has sign `orientation`.
glm::vec2 EdgeOutward(glm::vec2 a, glm::vec2 b, float orientation) {
  // Turns the edge a quarter to its right, which is outside when the outline runs
  // counter-clockwise: (0,0) to (1,0) gives (0,-1). The result is not unit length; AppendFace
  // needs only its side.
  const glm::vec2 d = b - a;
  return glm::vec2(d.y, -d.x) * orientation;
}

}  // namespace

glm::mat4 At(glm::vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); }

glm::mat4 Pose(glm::vec3 offset, glm::vec3 degrees, glm::vec3 scale) {
  return glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(engine::Euler(degrees)) *
         glm::scale(glm::mat4(1.0f), scale);
}

// A factor above 1 brightens, with each channel capped at 1.
glm::vec4 Shade(glm::vec4 color, float factor) {
  return {glm::min(glm::vec3(color) * factor, glm::vec3(1.0f)), color.a};
}

// Alpha is blended too, and t is not clamped: 0 gives a and 1 gives b.
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }

std::shared_ptr<engine::Mesh> NewMesh() { return std::make_shared<engine::Mesh>(); }

// Does not call Touch; the solids below do so after adding their faces.
void AppendFace(engine::Mesh& mesh, const std::vector<glm::vec3>& corners, glm::vec3 outward, glm::vec4 color,
                const glm::mat4& placement) {
  const size_t n = corners.size();
  if (n < 3) return;
  glm::vec3 local{0.0f};
  // Sums the cross products of the whole fan, so a first corner in line with its neighbours does
  // not spoil the direction.
  for (size_t i = 1; i + 1 < n; ++i) local += glm::cross(corners[i] - corners[0], corners[i + 1] - corners[0]);
  // Placement keeps orientation (no mirror), so deciding the order before it is enough.
  const bool flip = glm::dot(local, outward) < 0.0f;
  std::vector<glm::vec3> placed(n);
  for (size_t i = 0; i < n; ++i) placed[i] = Place(placement, corners[flip ? n - 1 - i : i]);
  // The normal is taken again from the placed corners, because an uneven scale tilts a face's
  // normal differently from its points.
  glm::vec3 normal{0.0f};
  for (size_t i = 1; i + 1 < n; ++i) normal += glm::cross(placed[i] - placed[0], placed[i + 1] - placed[0]);
  const float length = glm::length(normal);
  // Also prevents a division by zero. Leaving before any vertex is written keeps unused ones out
  // of the mesh.
  if (length < 1e-12f) return;  // a sliver adds nothing to see
  normal /= length;
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  for (size_t i = 0; i < n; ++i) mesh.vertices.push_back({placed[i], normal, color, {0.0f, 0.0f}});
  // A fan from the first corner: four corners give triangles 0-1-2 and 0-2-3. This covers the face
  // properly only if it is convex.
  for (uint32_t i = 1; i + 1 < static_cast<uint32_t>(n); ++i) {
    mesh.indices.push_back(base);
    mesh.indices.push_back(base + i);
    mesh.indices.push_back(base + i + 1);
  }
}

// ---- Solids ----

void AppendCap(engine::Mesh& mesh, const Outline& outline, float y, bool up, glm::vec4 color,
               const glm::mat4& placement) {
  // Splitting into triangles lets a concave outline such as a star through, since AppendFace takes
  // only convex faces.
  const std::vector<uint32_t> triangles = TriangulateOutline(outline);
  const glm::vec3 outward(0.0f, up ? 1.0f : -1.0f, 0.0f);
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    std::vector<glm::vec3> corners;
    for (size_t k = 0; k < 3; ++k) {
      const glm::vec2 p = outline[triangles[t + k]];
      // The outline's y becomes the mesh's z. That reverses the apparent winding, which AppendFace
      // puts right for each triangle.
      corners.push_back({p.x, y, p.y});
    }
    AppendFace(mesh, corners, outward, color, placement);
  }
  mesh.Touch();
}

void AppendBand(engine::Mesh& mesh, const Outline& lower, float y0, const Outline& upper, float y1, glm::vec4 color,
                const glm::mat4& placement) {
  // Points are paired by index, so both outlines must start at matching points and run the same
  // way round; surplus points of the longer one are ignored.
  const size_t n = std::min(lower.size(), upper.size());
  const float orientation = SignedArea2(lower) >= 0.0f ? 1.0f : -1.0f;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const glm::vec2 out = EdgeOutward(lower[i], lower[j], orientation);
    // Sideways out is enough to tell the faces' sides apart, leaning in (a chamfer) or not.
    const glm::vec3 outward(out.x, 0.0f, out.y);
    const glm::vec3 a{lower[i].x, y0, lower[i].y}, b{lower[j].x, y0, lower[j].y};
    const glm::vec3 c{upper[j].x, y1, upper[j].y}, d{upper[i].x, y1, upper[i].y};
    // Two triangles: a chamfer's quad is not always planar.
    AppendFace(mesh, {a, b, c}, outward, color, placement);
    AppendFace(mesh, {a, c, d}, outward, color, placement);
  }
  mesh.Touch();
}

void AppendPrism(engine::Mesh& mesh, const Outline& outline, float bottom, float top, glm::vec4 topColor,
                 glm::vec4 sideColor, glm::vec4 bottomColor, const glm::mat4& placement) {
  if (outline.size() < 3) return;
  AppendCap(mesh, outline, top, true, topColor, placement);
  AppendCap(mesh, outline, bottom, false, bottomColor, placement);
  const float orientation = SignedArea2(outline) >= 0.0f ? 1.0f : -1.0f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const glm::vec2 out = EdgeOutward(a, b, orientation);
    // Straight up and down, each side is a planar rectangle, so one face does where AppendBand
    // needs two triangles.
    AppendFace(mesh, {{a.x, bottom, a.y}, {b.x, bottom, b.y}, {b.x, top, b.y}, {a.x, top, a.y}}, {out.x, 0.0f, out.y},
               sideColor, placement);
  }
  mesh.Touch();
}

void AppendPlate(engine::Mesh& mesh, const std::vector<glm::vec2>& shape, float depth, glm::vec4 faceColor,
                 glm::vec4 sideColor, const glm::mat4& placement) {
  // Shape (x, y) in the x-y plane, the faces at z = -depth/2 and +depth/2.
  const Outline outline(shape.begin(), shape.end());
  const float h = depth * 0.5f;
  const std::vector<uint32_t> triangles = TriangulateOutline(outline);
  // Both faces use the same triangles; only z and the outward direction change sign.
  for (float side : {1.0f, -1.0f})
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
      std::vector<glm::vec3> corners;
      for (size_t k = 0; k < 3; ++k) corners.push_back({outline[triangles[t + k]], side * h});
      AppendFace(mesh, corners, {0.0f, 0.0f, side}, faceColor, placement);
    }
  const float orientation = SignedArea2(outline) >= 0.0f ? 1.0f : -1.0f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const glm::vec2 out = EdgeOutward(a, b, orientation);
    AppendFace(mesh, {{a, -h}, {b, -h}, {b, h}, {a, h}}, {out, 0.0f}, sideColor, placement);
  }
  mesh.Touch();
}

void AppendLathe(engine::Mesh& mesh, const std::vector<LathePoint>& profile, int sides, const glm::mat4& placement,
                 bool closed, float phaseDegrees) {
  sides = std::max(sides, 3);
  // An open profile of n points makes n - 1 bands; a closed one makes n, the last returning to the
  // first point.
  const size_t segments = closed ? profile.size() : profile.size() - 1;
  auto ring = [&](const LathePoint& p, int j) {
    // The remainder gives the last corner the very same angle as the first, so the seam closes
    // without a rounding gap.
    const float a = glm::radians(phaseDegrees) + kTau * static_cast<float>(j % sides) / static_cast<float>(sides);
    return glm::vec3(p.radius * std::cos(a), p.y, p.radius * std::sin(a));
  };
  for (size_t i = 0; i < segments; ++i) {
    const LathePoint& p0 = profile[i];
    const LathePoint& p1 = profile[(i + 1) % profile.size()];
    const float dr = p1.radius - p0.radius, dy = p1.y - p0.y;
    for (int j = 0; j < sides; ++j) {
      // Walking the profile up its outside, (dy, -dr) in (radius, y) points away from the solid.
      const float mid = glm::radians(phaseDegrees) + kTau * (static_cast<float>(j) + 0.5f) / static_cast<float>(sides);
      // An upright wall (dr = 0, dy > 0) gives a vector away from the axis; a flat base going out
      // from the axis (dr > 0, dy = 0) gives one straight down. A profile listed from top to
      // bottom would turn the faces inwards.
      const glm::vec3 outward(dy * std::cos(mid), -dr, dy * std::sin(mid));
      const glm::vec3 b0 = ring(p0, j), b1 = ring(p0, j + 1), t0 = ring(p1, j), t1 = ring(p1, j + 1);
      // On the axis a ring shrinks to one point, so the band there is made of triangles instead of
      // quads with a doubled corner.
      if (p0.radius <= 1e-6f)
        AppendFace(mesh, {b0, t1, t0}, outward, p0.color, placement);
      else if (p1.radius <= 1e-6f)
        AppendFace(mesh, {b0, b1, t0}, outward, p0.color, placement);
      else
        AppendFace(mesh, {b0, b1, t1, t0}, outward, p0.color, placement);
    }
  }
  mesh.Touch();
}

void AppendChamferBox(engine::Mesh& mesh, glm::vec3 size, float bevel, glm::vec4 color, const glm::mat4& placement) {
  const glm::vec3 h = size * 0.5f;
  // Stops short of the smallest half size, so the flat faces keep some area: a unit cube asked for
  // a bevel of 0.6 gets 0.475.
  bevel = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.95f);
  const glm::vec3 in = h - glm::vec3(bevel);
  // Convex and centred: each face's own centre points outwards.
  auto face = [&](std::vector<glm::vec3> corners) {
    // The sum is not divided by the count, as only its direction matters.
    glm::vec3 centre{0.0f};
    for (auto& c : corners) centre += c;
    AppendFace(mesh, corners, centre, color, placement);
  };
  // Six flat faces at full size along their own axis, drawn in by the bevel along the other two.
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float s : {-1.0f, 1.0f}) {
      std::vector<glm::vec3> corners;
      for (auto [su, sv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
        glm::vec3 p;
        p[axis] = s * h[axis];
        p[u] = su * in[u];
        p[v] = sv * in[v];
        corners.push_back(p);
      }
      face(corners);
    }
  }
  // Without a bevel the six faces already meet, and the strips and corner triangles below would
  // have no area.
  if (bevel <= 0.0f) {
    mesh.Touch();
    return;
  }
  for (int c = 0; c < 3; ++c) {  // edges along axis c
    const int a = (c + 1) % 3, b = (c + 2) % 3;
    for (float sa : {-1.0f, 1.0f})
      for (float sb : {-1.0f, 1.0f}) {
        std::vector<glm::vec3> corners;
        for (float sc : {-1.0f, 1.0f}) {
          glm::vec3 p, q;
          // One long side of the strip lies on the face across a, the other on the face across b,
          // so it fills the gap between them.
          p[a] = sa * h[a], p[b] = sb * in[b], p[c] = sc * in[c];
          q[a] = sa * in[a], q[b] = sb * h[b], q[c] = sc * in[c];
          corners.push_back(p);
          corners.push_back(q);
        }
        // The corners were added in zigzag order; the swap makes them run round the strip, as
        // AppendFace expects, instead of crossing over.
        std::swap(corners[2], corners[3]);
        face(corners);
      }
  }
  // Eight triangles close the corners, each with one point on each of the three faces meeting
  // there.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f})
        face({{sx * h.x, sy * in.y, sz * in.z}, {sx * in.x, sy * h.y, sz * in.z}, {sx * in.x, sy * in.y, sz * h.z}});
  mesh.Touch();
}

void AppendFlatRing(engine::Mesh& mesh, float inner, float outer, float y, int segments, glm::vec4 color,
                    const glm::mat4& placement) {
  segments = std::max(segments, 3);
  for (int j = 0; j < segments; ++j) {
    const float a0 = kTau * static_cast<float>(j) / static_cast<float>(segments);
    const float a1 = kTau * static_cast<float>(j + 1) / static_cast<float>(segments);
    const glm::vec3 d0(std::cos(a0), 0.0f, std::sin(a0)), d1(std::cos(a1), 0.0f, std::sin(a1));
    const glm::vec3 lift(0.0f, y, 0.0f);
    // Without a hole the inner corners would all fall on the centre, so the ring becomes a disc of
    // triangles.
    if (inner <= 0.0f)
      AppendFace(mesh, {lift, lift + d0 * outer, lift + d1 * outer}, {0, 1, 0}, color, placement);
    else
      AppendFace(mesh, {lift + d0 * inner, lift + d0 * outer, lift + d1 * outer, lift + d1 * inner}, {0, 1, 0}, color,
                 placement);
  }
  mesh.Touch();
}

void AppendBar(engine::Mesh& mesh, glm::vec3 from, glm::vec3 to, float radius, int sides, glm::vec4 color) {
  const glm::vec3 axis = to - from;
  const float length = glm::length(axis);
  // Too short to have a direction; dividing by this length would give unusable axes.
  if (length < 1e-6f) return;
  const glm::vec3 up = axis / length;
  // A rotation taking +y to the bar's direction.
  const glm::vec3 ref = std::fabs(up.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 x = glm::normalize(glm::cross(up, ref));
  const glm::vec3 z = glm::cross(x, up);
  // The columns are where the cylinder's x, y and z axes go; the last is the bar's midpoint,
  // because the cylinder is centred on its origin.
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(x, 0.0f);
  m[1] = glm::vec4(up, 0.0f);
  m[2] = glm::vec4(z, 0.0f);
  m[3] = glm::vec4((from + to) * 0.5f, 1.0f);
  // z = cross(x, up) makes (x, up, z) a rotation: det = x . (up x z) = x . x = 1.
  engine::AppendCylinder(mesh, radius, radius, length, sides, color, m);
}

}  // namespace art
