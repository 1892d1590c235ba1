#pragma once
// A flat ring (annulus) in the x-z plane around the origin, facing +y.
#include <cstddef>

#include <glm/vec4.hpp>

#include "engine/render/mesh.h"

namespace engine {

struct RingShape {
  // Radius of the band's centre line, units; the band reaches width / 2 to either side (the inner edge
  // stops at the centre).
  float radius = 1.0f;
  // Band width, units.
  float width = 0.1f;
  // Pieces around, at least 3.
  int segments = 48;
  glm::vec4 color{1.0f};

  bool operator==(const RingShape&) const = default;
};

size_t RingVertexCount(const RingShape& shape);
size_t RingIndexCount(const RingShape& shape);

// Writes the ring into `mesh` (replacing what it held) and touches its version. Reuses the mesh's storage:
// allocates only when the counts grow.
void BuildRing(const RingShape& shape, Mesh& mesh);

}  // namespace engine
