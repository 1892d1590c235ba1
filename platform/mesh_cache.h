#pragma once
// GPU copies of the engine's meshes: one vertex array per Mesh, uploaded again when its version changes and
// released a while after the mesh is gone.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "engine/render/mesh.h"
#include "platform/gl.h"

namespace platform {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  uint64_t version = 0;
  glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};  // local space
  std::weak_ptr<engine::Mesh> owner;
  int64_t lastUsed = 0;
};

class MeshCache {
 public:
  MeshCache() = default;
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;
  ~MeshCache();

  // The uploaded mesh, or null when it has no triangles. `frame` marks it used.
  const GpuMesh* Get(const std::shared_ptr<engine::Mesh>& mesh, int64_t frame);
  // Frees meshes not drawn for `idleFrames` frames (their Mesh is usually gone).
  void Sweep(int64_t frame, int64_t idleFrames = 120);
  size_t size() const { return meshes_.size(); }
  // Bytes sent to the GPU so far, for benchmarks.
  uint64_t uploadedBytes() const { return uploadedBytes_; }

 private:
  void Upload(const engine::Mesh& mesh, GpuMesh& gpu);
  static void Release(GpuMesh& gpu);
  std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
  uint64_t uploadedBytes_ = 0;
};

}  // namespace platform
