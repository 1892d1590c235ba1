#pragma once
// Checks every art mesh must pass: indices in range, unit normals that agree with each triangle's winding
// (cross(b - a, c - a) along the normal, the renderer's rule), and every closed part wound outwards (a
// positive enclosed volume).
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/render/mesh.h"

namespace art::test {

inline void ExpectWellFormed(const engine::Mesh& mesh, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_FALSE(mesh.indices.empty()) << "no triangles";
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const engine::Vertex& a = mesh.vertices[mesh.indices[i]];
    const engine::Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const engine::Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-9f) continue;
    ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f)
        << "triangle " << i / 3 << " disagrees with its normal";
  }
  for (const engine::Vertex& v : mesh.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
}

// Parts are the triangles joined through shared corner positions. A closed part wound outwards encloses a
// positive volume; one wound inwards a negative one. Flat parts (a ring on the desk) enclose nothing and
// are left to the caller.
inline void ExpectPartsFaceOutwards(const engine::Mesh& mesh, const std::string& what) {
  SCOPED_TRACE(what);
  const size_t triangles = mesh.indices.size() / 3;
  std::vector<size_t> parent(triangles);
  std::iota(parent.begin(), parent.end(), 0u);
  auto find = [&](size_t x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  std::map<std::tuple<long, long, long>, size_t> owner;
  for (size_t t = 0; t < triangles; ++t)
    for (size_t k = 0; k < 3; ++k) {
      const glm::vec3 p = mesh.vertices[mesh.indices[t * 3 + k]].position;
      const auto key = std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
      auto [it, fresh] = owner.emplace(key, t);
      if (!fresh) parent[find(t)] = find(it->second);
    }
  struct Part {
    glm::vec3 sum{0.0f};
    size_t corners = 0;
    double volume = 0.0, area = 0.0;
  };
  std::map<size_t, Part> parts;
  for (size_t t = 0; t < triangles; ++t)
    for (size_t k = 0; k < 3; ++k) {
      Part& part = parts[find(t)];
      part.sum += mesh.vertices[mesh.indices[t * 3 + k]].position;
      ++part.corners;
    }
  for (size_t t = 0; t < triangles; ++t) {
    Part& part = parts[find(t)];
    const glm::dvec3 o = glm::dvec3(part.sum / static_cast<float>(part.corners));
    const glm::dvec3 a = glm::dvec3(mesh.vertices[mesh.indices[t * 3]].position) - o;
    const glm::dvec3 b = glm::dvec3(mesh.vertices[mesh.indices[t * 3 + 1]].position) - o;
    const glm::dvec3 c = glm::dvec3(mesh.vertices[mesh.indices[t * 3 + 2]].position) - o;
    part.volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    part.area += glm::length(glm::cross(b - a, c - a)) * 0.5;
  }
  for (const auto& [root, part] : parts) {
    // A closed part's volume is of the order of area^1.5; a flat one's is rounding noise.
    const double scale = std::pow(part.area, 1.5);
    if (std::fabs(part.volume) < scale * 1e-4) continue;
    EXPECT_GT(part.volume, 0.0) << "a part of " << part.corners / 3 << " triangles near (" << part.sum.x / part.corners
                                << ", " << part.sum.y / part.corners << ", " << part.sum.z / part.corners
                                << ") is wound inwards";
  }
}

inline void ExpectGoodMesh(const engine::Mesh& mesh, const std::string& what) {
  ExpectWellFormed(mesh, what);
  ExpectPartsFaceOutwards(mesh, what);
}

}  // namespace art::test
