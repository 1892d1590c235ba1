#include "engine/render/tube_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

constexpr float kTau = 6.28318530718f;

// The unit circle is worked out once per build, on the stack; more sides than this gain nothing on screen.
constexpr int kMaxSides = 256;

int Sides(const TubeShape& shape) { return std::clamp(shape.sides, 3, kMaxSides); }
int Segments(const TubeShape& shape) { return std::max(shape.segments, 1); }

// A unit vector at right angles to `axis`, as close to `hint` as possible.
glm::vec3 Perpendicular(glm::vec3 axis, glm::vec3 hint) {
  glm::vec3 v = hint - axis * glm::dot(hint, axis);
  if (glm::dot(v, v) < 1e-8f) {
    const glm::vec3 other = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    v = other - axis * glm::dot(other, axis);
  }
  return glm::normalize(v);
}

}  // namespace

size_t TubeVertexCount(const TubeShape& shape) {
  const size_t ring = static_cast<size_t>(Sides(shape)) + 1;  // the seam vertex repeats for the uv wrap
  return (static_cast<size_t>(Segments(shape)) + 1) * ring + (shape.caps ? 2 * ring : 0);
}

size_t TubeIndexCount(const TubeShape& shape) {
  const size_t sides = static_cast<size_t>(Sides(shape));
  return static_cast<size_t>(Segments(shape)) * sides * 6 + (shape.caps ? 2 * sides * 3 : 0);
}

void BuildTube(const Spline& spline, const TubeShape& shape, Mesh& mesh, const glm::mat4& splineToMesh) {
  const int sides = Sides(shape), segments = Segments(shape);
  const uint32_t ring = static_cast<uint32_t>(sides) + 1;
  mesh.vertices.resize(TubeVertexCount(shape));
  mesh.indices.resize(TubeIndexCount(shape));
  const bool identity = splineToMesh == glm::mat4(1.0f);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(splineToMesh)));
  auto toMeshPoint = [&](glm::vec3 p) { return identity ? p : glm::vec3(splineToMesh * glm::vec4(p, 1.0f)); };
  auto toMeshNormal = [&](glm::vec3 n) {
    if (identity) return n;
    const glm::vec3 m = normalMatrix * n;
    const float length = glm::length(m);
    return length > 1e-12f ? m / length : n;
  };
  std::array<glm::vec2, kMaxSides> circle;
  for (int j = 0; j < sides; ++j) {
    const float angle = kTau * static_cast<float>(j) / static_cast<float>(sides);
    circle[static_cast<size_t>(j)] = {std::cos(angle), std::sin(angle)};
  }

  // Frame of the previous ring: position, tangent, reference direction (the seam).
  glm::vec3 prevPosition{0.0f}, prevTangent{0.0f}, reference{0.0f};
  uint32_t v = 0;
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    const SplineSample s = spline.Sample(t);
    if (i == 0) {
      reference = Perpendicular(s.direction, s.normal);
    } else {
      // Double reflection: reflect the frame across the chord's bisector plane, then across the plane
      // that takes the reflected tangent onto the new one.
      const glm::vec3 v1 = s.position - prevPosition;
      const float c1 = glm::dot(v1, v1);
      glm::vec3 r = reference, tl = prevTangent;
      if (c1 > 1e-12f) {
        r -= (2.0f / c1) * glm::dot(v1, r) * v1;
        tl -= (2.0f / c1) * glm::dot(v1, tl) * v1;
      }
      const glm::vec3 v2 = s.direction - tl;
      const float c2 = glm::dot(v2, v2);
      if (c2 > 1e-12f) r -= (2.0f / c2) * glm::dot(v2, r) * v2;
      reference = Perpendicular(s.direction, r);
    }
    prevPosition = s.position;
    prevTangent = s.direction;
    const glm::vec3 binormal = glm::cross(s.direction, reference);
    const float radius = shape.radius * s.size;
    const glm::vec4 color = s.color * shape.color;
    for (int j = 0; j <= sides; ++j) {
      const glm::vec2 c = circle[static_cast<size_t>(j % sides)];
      const glm::vec3 out = c.x * reference + c.y * binormal;
      Vertex& vertex = mesh.vertices[v++];
      vertex.position = toMeshPoint(s.position + out * radius);
      vertex.normal = toMeshNormal(out);
      vertex.color = color;
      vertex.uv = {static_cast<float>(j) / static_cast<float>(sides), t};
    }
    if (shape.caps && (i == 0 || i == segments)) {
      // Caps come after the body: remember where this ring starts by its index.
      const uint32_t capStart = (static_cast<uint32_t>(segments) + 1) * ring + (i == 0 ? 0 : ring);
      const glm::vec3 facing = i == 0 ? -s.direction : s.direction;
      Vertex& centre = mesh.vertices[capStart];
      centre.position = toMeshPoint(s.position);
      centre.normal = toMeshNormal(facing);
      centre.color = color;
      centre.uv = {0.5f, 0.5f};
      for (int j = 0; j < sides; ++j) {
        const float c = circle[static_cast<size_t>(j)].x, sn = circle[static_cast<size_t>(j)].y;
        Vertex& rim = mesh.vertices[capStart + 1 + static_cast<uint32_t>(j)];
        rim.position = toMeshPoint(s.position + (c * reference + sn * binormal) * radius);
        rim.normal = centre.normal;
        rim.color = color;
        rim.uv = {0.5f + 0.5f * c, 0.5f + 0.5f * sn};
      }
    }
  }

  // Going round (growing j) is cross(tangent, out), so (a, a + 1, a + ring) faces outwards.
  size_t k = 0;
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
    for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
      const uint32_t a = i * ring + j, b = a + 1, c = a + ring, d = c + 1;
      mesh.indices[k++] = a;
      mesh.indices[k++] = b;
      mesh.indices[k++] = c;
      mesh.indices[k++] = b;
      mesh.indices[k++] = d;
      mesh.indices[k++] = c;
    }
  if (shape.caps) {
    const uint32_t startCap = (static_cast<uint32_t>(segments) + 1) * ring, endCap = startCap + ring;
    const uint32_t n = static_cast<uint32_t>(sides);
    for (uint32_t j = 0; j < n; ++j) {
      const uint32_t here = j + 1, next = (j + 1) % n + 1;
      // (centre, j, j + 1) faces along the tangent: right for the end cap, reversed for the start cap.
      mesh.indices[k++] = startCap;
      mesh.indices[k++] = startCap + next;
      mesh.indices[k++] = startCap + here;
      mesh.indices[k++] = endCap;
      mesh.indices[k++] = endCap + here;
      mesh.indices[k++] = endCap + next;
    }
  }
  mesh.Touch();
}

}  // namespace engine
