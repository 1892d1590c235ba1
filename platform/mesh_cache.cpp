/*
 * Keeps GPU copies of engine meshes, keyed by the mesh's address and made when Get first asks for
 * them. Get uploads again when the mesh's version changes or its address now belongs to another
 * mesh, and stamps each use with the frame number. Sweep relies on those stamps to free idle
 * entries, so both must be given the same frame count.
 */
#include "platform/mesh_cache.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <glm/common.hpp>

#include "engine/log.h"

namespace platform {

MeshCache::~MeshCache() {
  for (auto& [mesh, gpu] : meshes_) Release(gpu);
}

const GpuMesh* MeshCache::Get(const std::shared_ptr<engine::Mesh>& mesh, int64_t frame) {
  // Prepare comes first so that the checks and the version test below see the state it leaves.
  if (mesh) mesh->Prepare();
  if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) return nullptr;
  auto [it, added] = meshes_.try_emplace(mesh.get());
  GpuMesh& gpu = it->second;
  // A new Mesh at the address of a freed one is a different mesh.
  const bool stale = !added && gpu.owner.lock() != mesh;
  if (added || stale || gpu.version != mesh->version) {
    if (stale) Release(gpu);
    // The entry holds the mesh weakly, so the cache doesn't keep it alive.
    gpu.owner = mesh;
    Upload(*mesh, gpu);
  }
  gpu.lastUsed = frame;
  // A mesh that was rejected on upload, or has less than one whole triangle, comes back as null.
  return gpu.indexCount > 0 ? &gpu : nullptr;
}

void MeshCache::Upload(const engine::Mesh& mesh, GpuMesh& gpu) {
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    using engine::Vertex;
    const auto attribute = [](GLuint index, GLint size, size_t offset) {
      glEnableVertexAttribArray(index);
      glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 3, offsetof(Vertex, normal));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 2, offsetof(Vertex, uv));
  } else {
    glBindVertexArray(gpu.vao);
    // The vertex array remembers the index buffer but not the GL_ARRAY_BUFFER binding, so only the
    // vertex buffer is bound again.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  }
  // An index past the vertices would make the GPU read outside the buffer: such a mesh is not drawn.
  if (*std::max_element(mesh.indices.begin(), mesh.indices.end()) >= mesh.vertices.size()) {
    engine::log::Error("deskdarts: a mesh has an index past its " + std::to_string(mesh.vertices.size()) +
                       " vertices; not drawing it");
    gpu.indexCount = 0;
    // Recording the version keeps a bad mesh from being checked and logged again until it changes.
    gpu.version = mesh.version;
    glBindVertexArray(0);
    return;
  }
  const auto vertexBytes = static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(engine::Vertex));
  const auto indexBytes = static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t));
  glBufferData(GL_ARRAY_BUFFER, vertexBytes, mesh.vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, mesh.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  uploadedBytes_ += static_cast<uint64_t>(vertexBytes + indexBytes);
  // Leftover indices are dropped to keep whole triangles: 8 indices draw as 6.
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size() / 3 * 3);
  gpu.version = mesh.version;
  gpu.boundsMin = gpu.boundsMax = mesh.vertices.front().position;
  for (const auto& v : mesh.vertices) {
    gpu.boundsMin = glm::min(gpu.boundsMin, v.position);
    gpu.boundsMax = glm::max(gpu.boundsMax, v.position);
  }
}

void MeshCache::Release(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
  if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
  // Resetting the entry lets Upload create new GL objects when a stale entry is reused.
  gpu = GpuMesh{};
}

// With idleFrames 5, a mesh last used in frame 10 stays through frame 15 and goes at 16; one whose
// owner is gone goes at once. Pointers from Get to a swept entry are then invalid.
void MeshCache::Sweep(int64_t frame, int64_t idleFrames) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame - it->second.lastUsed > idleFrames || it->second.owner.expired()) {
      Release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
