/*
 * Builds solids by cutting them into flat triangles and quads. AppendTriangle and AppendQuad pass
 * the corners to AppendFace, which places them, works out one normal and appends new vertices and
 * indices. Nothing is cleared, and indices count on from the vertices already there, so parts pile
 * up in one mesh. Each solid raises the mesh's version once, after its last face.
 */
#include "engine/render/primitive_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kTau = 6.28318530718f;

glm::vec3 Place(const glm::mat4& placement, glm::vec3 p) { return glm::vec3(placement * glm::vec4(p, 1.0f)); }

// One flat face; its normal follows from the winding (see procedural_mesh.h), after placement.
void AppendFace(Mesh& mesh, const glm::vec3* corners, int count, glm::vec4 color, const glm::mat4& placement) {
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  glm::vec3 placed[4];
  for (int i = 0; i < count; ++i) placed[i] = Place(placement, corners[i]);
  // Taking the normal from the placed corners keeps it right under uneven scaling without a
  // separate normal matrix.
  glm::vec3 normal = glm::cross(placed[1] - placed[0], placed[2] - placed[0]);
  // A quad adds the normal of its second triangle, so the result still holds when the first has
  // collapsed to a line.
  if (count == 4) normal += glm::cross(placed[2] - placed[0], placed[3] - placed[0]);
  const float length = glm::length(normal);
  // A face with no area still gets its vertices and indices, with an upward normal, as dividing by
  // a zero length would give NaN.
  normal = length > 1e-12f ? normal / length : glm::vec3(0, 1, 0);
  static constexpr glm::vec2 kQuadUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  static constexpr glm::vec2 kTriangleUv[3] = {{0, 0}, {1, 0}, {0.5f, 1}};
  for (int i = 0; i < count; ++i)
    mesh.vertices.push_back({placed[i], normal, color, count == 4 ? kQuadUv[i] : kTriangleUv[i]});
  // A fan around corner 0: four corners give (0, 1, 2) and (0, 2, 3), three give a single
  // triangle.
  for (uint32_t i = 1; i + 1 < static_cast<uint32_t>(count); ++i) {
    mesh.indices.push_back(base);
    mesh.indices.push_back(base + i);
    mesh.indices.push_back(base + i + 1);
  }
}

void AppendTriangle(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color, const glm::mat4& placement) {
  const glm::vec3 corners[3] = {a, b, c};
  AppendFace(mesh, corners, 3, color, placement);
}

void AppendQuad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color,
                const glm::mat4& placement) {
  const glm::vec3 corners[4] = {a, b, c, d};
  AppendFace(mesh, corners, 4, color, placement);
}

}  // namespace

void AppendBox(Mesh& mesh, glm::vec3 size, glm::vec4 color, const glm::mat4& placement) {
  const glm::vec3 h = size * 0.5f;
  // Each face: its outward axis n and two in-plane axes u, v with cross(u, v) = n.
  const std::array<std::array<glm::vec3, 3>, 6> faces = {{
      {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {{{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
      {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
      {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},
      {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
      {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
  }};
  for (const auto& [n, u, v] : faces) {
    // Multiplying by h leaves the half size along each axis: for size (2, 4, 6) the first face has
    // c = (1, 0, 0), du = (0, 2, 0) and dv = (0, 0, 3).
    const glm::vec3 c = n * h, du = u * h, dv = v * h;
    AppendQuad(mesh, c - du - dv, c + du - dv, c + du + dv, c - du + dv, color, placement);
  }
  mesh.Touch();
}

void AppendCylinder(Mesh& mesh, float bottomRadius, float topRadius, float height, int sides, glm::vec4 color,
                    const glm::mat4& placement) {
  sides = std::max(sides, 3);
  const float y0 = -0.5f * height, y1 = 0.5f * height;
  auto rim = [&](float r, float y, int j) {
    // The modulo brings the last corner back to angle 0, so the final side closes on exactly the
    // first side's corners: with 6 sides, j = 6 becomes 0.
    const float angle = kTau * static_cast<float>(j % sides) / static_cast<float>(sides);
    return glm::vec3(r * std::cos(angle), y, r * std::sin(angle));
  };
  const glm::vec3 bottomCentre{0, y0, 0}, topCentre{0, y1, 0};
  for (int j = 0; j < sides; ++j) {
    const glm::vec3 b0 = rim(bottomRadius, y0, j), b1 = rim(bottomRadius, y0, j + 1);
    const glm::vec3 t0 = rim(topRadius, y1, j), t1 = rim(topRadius, y1, j + 1);
    // The angle grows from +x towards +z, so going up then round faces outwards.
    if (topRadius <= 0.0f)
      AppendTriangle(mesh, b0, topCentre, b1, color, placement);
    else if (bottomRadius <= 0.0f)
      AppendTriangle(mesh, bottomCentre, t0, t1, color, placement);
    else
      AppendQuad(mesh, b0, t0, t1, b1, color, placement);
    // Going from b0 to b1 makes the bottom cap face -y; the top cap swaps the order to face +y.
    if (bottomRadius > 0.0f) AppendTriangle(mesh, bottomCentre, b0, b1, color, placement);
    if (topRadius > 0.0f) AppendTriangle(mesh, topCentre, t1, t0, color, placement);
  }
  mesh.Touch();
}

void AppendSphere(Mesh& mesh, float radius, int subdivisions, glm::vec4 color, const glm::mat4& placement) {
  // The golden ratio, about 1.618, which makes the twelve points below the corners of an
  // icosahedron.
  const float p = 0.5f * (1.0f + std::sqrt(5.0f));
  std::vector<glm::vec3> corners = {{-1, p, 0}, {1, p, 0}, {-1, -p, 0}, {1, -p, 0}, {0, -1, p}, {0, 1, p},
                                    {0, -1, -p}, {0, 1, -p}, {p, 0, -1}, {p, 0, 1}, {-p, 0, -1}, {-p, 0, 1}};
  for (auto& c : corners) c = glm::normalize(c);
  static constexpr int kFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                        {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                        {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                        {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  std::vector<std::array<glm::vec3, 3>> triangles;
  for (const auto& f : kFaces) triangles.push_back({corners[f[0]], corners[f[1]], corners[f[2]]});
  // Each level splits every triangle in four, so the limit of 5 stops at 20 x 1024 = 20480 faces.
  for (int level = 0; level < std::clamp(subdivisions, 0, 5); ++level) {
    std::vector<std::array<glm::vec3, 3>> finer;
    finer.reserve(triangles.size() * 4);
    for (const auto& [a, b, c] : triangles) {
      // Midpoints are pushed out to the unit sphere; the radius comes in only at the end.
      // Triangles sharing an edge get the same midpoint, as a + b equals b + a, so no gaps open.
      const glm::vec3 ab = glm::normalize(a + b), bc = glm::normalize(b + c), ca = glm::normalize(c + a);
      finer.push_back({a, ab, ca});
      finer.push_back({ab, b, bc});
      finer.push_back({ca, bc, c});
      finer.push_back({ab, bc, ca});
    }
    triangles.swap(finer);
  }
  for (auto [a, b, c] : triangles) {
    // Face outwards whatever order the table gives.
    if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.0f) std::swap(b, c);
    AppendTriangle(mesh, a * radius, b * radius, c * radius, color, placement);
  }
  mesh.Touch();
}

}  // namespace engine
