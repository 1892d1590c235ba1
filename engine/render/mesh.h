#pragma once
// Triangle mesh data for the renderer. `version` goes up whenever the data changes, so the renderer knows
// to upload it again. A mesh may have a source that builds its data only when it is read (Prepare): a
// procedural mesh nobody draws is never built.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec4 color{1.0f};
  glm::vec2 uv{0.0f};
};

class MeshSource {
 public:
  // Brings the mesh it feeds up to date; cheap when nothing changed.
  virtual void BuildMesh() = 0;

 protected:
  ~MeshSource() = default;
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles
  uint64_t version = 0;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  void Touch() { ++version; }

  MeshSource* source = nullptr;
  // Readers call this before they read the data.
  void Prepare() {
    if (source) source->BuildMesh();
  }
};

}  // namespace engine
