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

float Cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const float d1 = Cross2(b - a, p - a), d2 = Cross2(c - b, p - b), d3 = Cross2(a - c, p - c);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

// The outward side of edge a -> b of an outline whose signed area has sign `orientation`.
glm::vec2 EdgeOutward(glm::vec2 a, glm::vec2 b, float orientation) {
  const glm::vec2 d = b - a;
  return glm::vec2(d.y, -d.x) * orientation;
}

}  // namespace

glm::mat4 At(glm::vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); }

glm::mat4 Pose(glm::vec3 offset, glm::vec3 degrees, glm::vec3 scale) {
  return glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(engine::Euler(degrees)) *
         glm::scale(glm::mat4(1.0f), scale);
}

glm::vec4 Shade(glm::vec4 color, float factor) {
  return {glm::min(glm::vec3(color) * factor, glm::vec3(1.0f)), color.a};
}

glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }

std::shared_ptr<engine::Mesh> NewMesh() { return std::make_shared<engine::Mesh>(); }

void AppendFace(engine::Mesh& mesh, const std::vector<glm::vec3>& corners, glm::vec3 outward, glm::vec4 color,
                const glm::mat4& placement) {
  const size_t n = corners.size();
  if (n < 3) return;
  glm::vec3 local{0.0f};
  for (size_t i = 1; i + 1 < n; ++i) local += glm::cross(corners[i] - corners[0], corners[i + 1] - corners[0]);
  // Placement keeps orientation (no mirror), so deciding the order before it is enough.
  const bool flip = glm::dot(local, outward) < 0.0f;
  std::vector<glm::vec3> placed(n);
  for (size_t i = 0; i < n; ++i) placed[i] = Place(placement, corners[flip ? n - 1 - i : i]);
  glm::vec3 normal{0.0f};
  for (size_t i = 1; i + 1 < n; ++i) normal += glm::cross(placed[i] - placed[0], placed[i + 1] - placed[0]);
  const float length = glm::length(normal);
  if (length < 1e-12f) return;  // a sliver adds nothing to see
  normal /= length;
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  for (size_t i = 0; i < n; ++i) mesh.vertices.push_back({placed[i], normal, color, {0.0f, 0.0f}});
  for (uint32_t i = 1; i + 1 < static_cast<uint32_t>(n); ++i) {
    mesh.indices.push_back(base);
    mesh.indices.push_back(base + i);
    mesh.indices.push_back(base + i + 1);
  }
}

// ---- Outlines ----

Outline RegularOutline(int sides, float rx, float rz, float phaseDegrees) {
  Outline outline;
  sides = std::max(sides, 3);
  for (int i = 0; i < sides; ++i) {
    const float a = glm::radians(phaseDegrees) + kTau * static_cast<float>(i) / static_cast<float>(sides);
    outline.push_back({rx * std::cos(a), rz * std::sin(a)});
  }
  return outline;
}

Outline RoundedRectangleOutline(float width, float depth, float radius, int cornerSides) {
  Outline outline;
  radius = std::clamp(radius, 0.0f, std::min(width, depth) * 0.5f);
  const float hx = width * 0.5f - radius, hz = depth * 0.5f - radius;
  const glm::vec2 centres[4] = {{hx, hz}, {-hx, hz}, {-hx, -hz}, {hx, -hz}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= cornerSides; ++i) {
      const float a = kTau * 0.25f * (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(cornerSides));
      const glm::vec2 p = centres[c] + radius * glm::vec2(std::cos(a), std::sin(a));
      if (outline.empty() || glm::distance(outline.back(), p) > 1e-4f) outline.push_back(p);
    }
  if (glm::distance(outline.front(), outline.back()) < 1e-4f) outline.pop_back();
  return outline;
}

Outline PillOutline(float length, float width, int capSides) {
  Outline outline;
  const float r = width * 0.5f, h = std::max(length * 0.5f - r, 0.0f);
  for (int i = 0; i <= capSides; ++i) {  // right end, -90 to +90 degrees
    const float a = -kTau * 0.25f + kTau * 0.5f * static_cast<float>(i) / static_cast<float>(capSides);
    outline.push_back({h + r * std::cos(a), r * std::sin(a)});
  }
  for (int i = 0; i <= capSides; ++i) {  // left end, +90 to +270
    const float a = kTau * 0.25f + kTau * 0.5f * static_cast<float>(i) / static_cast<float>(capSides);
    outline.push_back({-h + r * std::cos(a), r * std::sin(a)});
  }
  // The outline should start at the angle nearest +x for a tidy fan; it already does (the right end).
  std::rotate(outline.begin(), outline.begin() + capSides / 2, outline.end());
  return outline;
}

Outline CrossOutline(float extent, float armWidth, float cornerRadius, int cornerSides) {
  const float e = extent * 0.5f, w = armWidth * 0.5f;
  cornerRadius = std::clamp(cornerRadius, 0.0f, w);
  Outline outline;
  // Per arm (towards +x, +z, -x, -z): the notch corner, then the rounded tip's two corners.
  for (int arm = 0; arm < 4; ++arm) {
    const float a = kTau * 0.25f * static_cast<float>(arm);
    const glm::vec2 along(std::cos(a), std::sin(a)), side(-along.y, along.x);
    auto push = [&](glm::vec2 p) { outline.push_back(along * p.x + side * p.y); };
    push({w, -w});  // notch before this arm
    // Tip corners, rounded: from (e, -w) to (e, w).
    const glm::vec2 c0{e - cornerRadius, -w + cornerRadius}, c1{e - cornerRadius, w - cornerRadius};
    for (int i = 0; i <= cornerSides; ++i) {
      const float t = -kTau * 0.25f + kTau * 0.25f * static_cast<float>(i) / static_cast<float>(cornerSides);
      push(c0 + cornerRadius * glm::vec2(std::cos(t), std::sin(t)));
    }
    for (int i = 0; i <= cornerSides; ++i) {
      const float t = kTau * 0.25f * static_cast<float>(i) / static_cast<float>(cornerSides);
      push(c1 + cornerRadius * glm::vec2(std::cos(t), std::sin(t)));
    }
  }
  Outline unique;
  for (glm::vec2 p : outline)
    if (unique.empty() || glm::distance(unique.back(), p) > 1e-4f) unique.push_back(p);
  return unique;
}

Outline FlowerOutline(int petals, float outer, float inner, int samples) {
  Outline outline;
  for (int i = 0; i < samples; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(samples);
    // |cos| raised to a power makes round petals with narrow notches between them.
    const float wave = std::pow(std::fabs(std::cos((a - kTau * 0.25f) * static_cast<float>(petals) * 0.5f)), 0.6f);
    const float r = inner + (outer - inner) * wave;
    outline.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return outline;
}

Outline StarOutline(int points, float outer, float inner) {
  Outline outline;
  for (int i = 0; i < points * 2; ++i) {
    const float a = kTau * 0.25f + kTau * 0.5f * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    outline.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return outline;
}

float SignedArea2(const Outline& outline) {
  float area = 0.0f;
  for (size_t i = 0; i < outline.size(); ++i) area += Cross2(outline[i], outline[(i + 1) % outline.size()]);
  return area;
}

Outline InsetOutline(const Outline& outline, float distance) {
  const size_t n = outline.size();
  const float orientation = SignedArea2(outline) >= 0.0f ? 1.0f : -1.0f;
  Outline inset(n);
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 prev = outline[(i + n - 1) % n], p = outline[i], next = outline[(i + 1) % n];
    const glm::vec2 n0 = glm::normalize(EdgeOutward(prev, p, orientation));
    const glm::vec2 n1 = glm::normalize(EdgeOutward(p, next, orientation));
    glm::vec2 bisector = n0 + n1;
    const float len = glm::length(bisector);
    bisector = len > 1e-6f ? bisector / len : n0;
    // The mitre keeps each edge `distance` from its original; capped so a sharp corner cannot shoot off.
    const float cosHalf = std::max(glm::dot(bisector, n0), 0.35f);
    inset[i] = p - bisector * (distance / cosHalf);
  }
  return inset;
}

bool InsideOutline(const Outline& outline, glm::vec2 point) {
  bool inside = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const glm::vec2 a = outline[i], b = outline[j];
    if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

float OutlineReach(const Outline& outline, float degrees) {
  const glm::vec2 dir(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
  float best = 0.0f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const glm::vec2 e = b - a;
    const float denom = Cross2(dir, e);
    if (std::fabs(denom) < 1e-9f) continue;
    const float t = Cross2(a, e) / denom;   // along the ray
    const float s = Cross2(a, dir) / denom;  // along the edge
    if (t > 0.0f && s >= 0.0f && s <= 1.0f) best = std::max(best, t);
  }
  return best;
}

// ---- Solids ----

std::vector<uint32_t> TriangulateOutline(const Outline& outline) {
  std::vector<uint32_t> triangles;
  std::vector<uint32_t> left(outline.size());
  std::iota(left.begin(), left.end(), 0u);
  const float orientation = SignedArea2(outline) >= 0.0f ? 1.0f : -1.0f;
  while (left.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < left.size(); ++i) {
      const uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
      const glm::vec2 a = outline[ia], b = outline[ib], c = outline[ic];
      if (Cross2(b - a, c - b) * orientation <= 1e-9f) continue;  // reflex or flat: not an ear
      bool empty = true;
      for (uint32_t k : left) {
        if (k == ia || k == ib || k == ic) continue;
        if (InTriangle(outline[k], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.insert(triangles.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      // Only collinear leftovers remain; drop the flattest corner.
      left.erase(left.begin());
    }
  }
  if (left.size() == 3) triangles.insert(triangles.end(), {left[0], left[1], left[2]});
  return triangles;
}

void AppendCap(engine::Mesh& mesh, const Outline& outline, float y, bool up, glm::vec4 color,
               const glm::mat4& placement) {
  const std::vector<uint32_t> triangles = TriangulateOutline(outline);
  const glm::vec3 outward(0.0f, up ? 1.0f : -1.0f, 0.0f);
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    std::vector<glm::vec3> corners;
    for (size_t k = 0; k < 3; ++k) {
      const glm::vec2 p = outline[triangles[t + k]];
      corners.push_back({p.x, y, p.y});
    }
    AppendFace(mesh, corners, outward, color, placement);
  }
  mesh.Touch();
}

void AppendBand(engine::Mesh& mesh, const Outline& lower, float y0, const Outline& upper, float y1, glm::vec4 color,
                const glm::mat4& placement) {
  const size_t n = std::min(lower.size(), upper.size());
  const float orientation = SignedArea2(lower) >= 0.0f ? 1.0f : -1.0f;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const glm::vec2 out = EdgeOutward(lower[i], lower[j], orientation);
    // A band that leans in (a chamfer) still faces out and up, never into the solid.
    const float rise = (glm::length(lower[i] - upper[i]) > 1e-6f && y1 != y0) ? glm::length(out) : 0.0f;
    const glm::vec3 outward(out.x, rise * (y1 > y0 ? 1.0f : -1.0f) * 0.5f, out.y);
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
    AppendFace(mesh, {{a.x, bottom, a.y}, {b.x, bottom, b.y}, {b.x, top, b.y}, {a.x, top, a.y}},
               {out.x, 0.0f, out.y}, sideColor, placement);
  }
  mesh.Touch();
}

void AppendPlate(engine::Mesh& mesh, const std::vector<glm::vec2>& shape, float depth, glm::vec4 faceColor,
                 glm::vec4 sideColor, const glm::mat4& placement) {
  // A prism over (x, -y) stood up: its +y cap becomes the plate's front (+z) face.
  Outline outline;
  for (glm::vec2 p : shape) outline.push_back({p.x, p.y});
  // Outline (u, v) -> (u, v, h): the prism's y axis maps to +z, its z axis to +y. That basis mirrors, so
  // the plate builds its own faces instead of reusing AppendPrism.
  const float h = depth * 0.5f;
  const std::vector<uint32_t> triangles = TriangulateOutline(outline);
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
  const size_t segments = closed ? profile.size() : profile.size() - 1;
  auto ring = [&](const LathePoint& p, int j) {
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
      const glm::vec3 outward(dy * std::cos(mid), -dr, dy * std::sin(mid));
      const glm::vec3 b0 = ring(p0, j), b1 = ring(p0, j + 1), t0 = ring(p1, j), t1 = ring(p1, j + 1);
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
  bevel = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.95f);
  const glm::vec3 in = h - glm::vec3(bevel);
  // Convex and centred: each face's own centre points outwards.
  auto face = [&](std::vector<glm::vec3> corners) {
    glm::vec3 centre{0.0f};
    for (auto& c : corners) centre += c;
    AppendFace(mesh, corners, centre, color, placement);
  };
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
          p[a] = sa * h[a], p[b] = sb * in[b], p[c] = sc * in[c];
          q[a] = sa * in[a], q[b] = sb * h[b], q[c] = sc * in[c];
          corners.push_back(p);
          corners.push_back(q);
        }
        std::swap(corners[2], corners[3]);
        face(corners);
      }
  }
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
  if (length < 1e-6f) return;
  const glm::vec3 up = axis / length;
  // A rotation taking +y to the bar's direction.
  const glm::vec3 ref = std::fabs(up.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 x = glm::normalize(glm::cross(up, ref));
  const glm::vec3 z = glm::cross(x, up);
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(x, 0.0f);
  m[1] = glm::vec4(up, 0.0f);
  m[2] = glm::vec4(z, 0.0f);
  m[3] = glm::vec4((from + to) * 0.5f, 1.0f);
  // (x, up, z) must not mirror: cross(x, up) = z makes det = +1 when z = cross(x, up)... check the sign.
  if (glm::dot(glm::cross(x, up), z) < 0.0f) m[2] = -m[2];
  if (glm::determinant(glm::mat3(m)) < 0.0f) m[0] = -m[0];
  engine::AppendCylinder(mesh, radius, radius, length, sides, color, m);
}

}  // namespace art
