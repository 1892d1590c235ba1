#pragma once
// A round tube along a Spline: rings of `sides` vertices at `segments + 1` evenly spaced parameters, with
// smooth normals. Frames are rotation-minimising (double reflection), so the tube never twists; the first
// point's normal only fixes where the seam starts.
#include <cstddef>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/curves/spline.h"
#include "engine/render/mesh.h"

namespace engine {

struct TubeShape {
  // Units of the spline's space, times each point's size; typical 0.02 (a dart's body) to 0.1.
  float radius = 0.05f;
  // Vertices around the tube, 3 to 256.
  int sides = 8;
  // Pieces along the curve, at least 1.
  int segments = 16;
  // Flat discs closing both ends.
  bool caps = false;
  // Multiplies the points' colours.
  glm::vec4 color{1.0f};

  bool operator==(const TubeShape&) const = default;
};

size_t TubeVertexCount(const TubeShape& shape);
size_t TubeIndexCount(const TubeShape& shape);

// Writes the tube into `mesh` (replacing what it held) and touches its version. `splineToMesh` maps the
// spline's space into the mesh's. Reuses the mesh's storage: allocates only when the counts grow.
void BuildTube(const Spline& spline, const TubeShape& shape, Mesh& mesh,
               const glm::mat4& splineToMesh = glm::mat4(1.0f));

}  // namespace engine
