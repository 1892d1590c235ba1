#pragma once
// Low-poly solids for procedural art, flat-shaded: every face has its own vertices, with the face's normal
// and one colour. Each call appends to `mesh` (so several parts make one mesh) and touches its version.
// `placement` moves the part within the mesh; it should not mirror (a negative scale turns faces inside out).
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.h"

namespace engine {

// A box of `size` (units) centred on the origin: 24 vertices, 36 indices.
void AppendBox(Mesh& mesh, glm::vec3 size, glm::vec4 color, const glm::mat4& placement = glm::mat4(1.0f));

// A cylinder along y from -height / 2 to +height / 2, radii in units; a zero radius makes a cone's point
// (no cap there). `sides` at least 3.
void AppendCylinder(Mesh& mesh, float bottomRadius, float topRadius, float height, int sides, glm::vec4 color,
                    const glm::mat4& placement = glm::mat4(1.0f));

// A cone along y, base at -height / 2, point at +height / 2.
inline void AppendCone(Mesh& mesh, float radius, float height, int sides, glm::vec4 color,
                       const glm::mat4& placement = glm::mat4(1.0f)) {
  AppendCylinder(mesh, radius, 0.0f, height, sides, color, placement);
}

// A sphere of `radius` units from a subdivided icosahedron: 20 x 4^subdivisions faces (0 to 3 is low-poly).
void AppendSphere(Mesh& mesh, float radius, int subdivisions, glm::vec4 color,
                  const glm::mat4& placement = glm::mat4(1.0f));

}  // namespace engine
