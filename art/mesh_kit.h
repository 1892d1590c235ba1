#pragma once
// Low-poly building blocks the art builders share, on top of the engine's boxes, cylinders and spheres:
// faces that turn themselves outwards, prisms over any simple outline, lathes, chamfered boxes and flat
// rings. Flat-shaded like engine/render/primitive_meshes.h (each face its own vertices, normal and colour)
// and wound by the renderer's rule: cross(b - a, c - a) points out of the face. `placement` must not
// mirror; it may scale unevenly.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "art/outlines.h"
#include "engine/render/mesh.h"

namespace art {

// ---- Placements ----
glm::mat4 At(glm::vec3 offset);
// Scales by `scale`, turns by Euler angles in degrees (as Transform takes them), then moves by `offset`.
glm::mat4 Pose(glm::vec3 offset, glm::vec3 degrees = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));
glm::vec4 Shade(glm::vec4 color, float factor);  // rgb times factor, alpha kept
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t);

// ---- Faces ----
// A convex planar polygon (3 or more corners, in either order) turned to face `outward`, both in the
// mesh's space before `placement`.
void AppendFace(engine::Mesh& mesh, const std::vector<glm::vec3>& corners, glm::vec3 outward, glm::vec4 color,
                const glm::mat4& placement = glm::mat4(1.0f));

// ---- Solids ----
// A flat cap over `outline` at height `y`, facing +y (`up`) or -y.
void AppendCap(engine::Mesh& mesh, const Outline& outline, float y, bool up, glm::vec4 color,
               const glm::mat4& placement = glm::mat4(1.0f));
// A prism over `outline` from y = `bottom` to y = `top`: both caps and the sides.
void AppendPrism(engine::Mesh& mesh, const Outline& outline, float bottom, float top, glm::vec4 topColor,
                 glm::vec4 sideColor, glm::vec4 bottomColor, const glm::mat4& placement = glm::mat4(1.0f));
// The side band between two outlines of equal count: `lower` at y0, `upper` at y1 (a chamfer or taper).
void AppendBand(engine::Mesh& mesh, const Outline& lower, float y0, const Outline& upper, float y1, glm::vec4 color,
                const glm::mat4& placement = glm::mat4(1.0f));
// A flat shape in the x-y plane (outline (x, y) points, either order) extruded along z from -depth/2 to
// +depth/2: a badge, a flag, a pendant.
void AppendPlate(engine::Mesh& mesh, const std::vector<glm::vec2>& shape, float depth, glm::vec4 faceColor,
                 glm::vec4 sideColor, const glm::mat4& placement = glm::mat4(1.0f));

struct LathePoint {
  float radius;  // units from the y axis
  float y;
  glm::vec4 color;  // of the band from this point to the next
};
// A solid of revolution about y through `profile`, from the bottom to the top along the outside (radius 0
// at an end closes it there); `closed` joins the last point back to the first (a torus).
void AppendLathe(engine::Mesh& mesh, const std::vector<LathePoint>& profile, int sides,
                 const glm::mat4& placement = glm::mat4(1.0f), bool closed = false, float phaseDegrees = 0.0f);
// A box of `size` centred on the origin with its edges cut by `bevel` units.
void AppendChamferBox(engine::Mesh& mesh, glm::vec3 size, float bevel, glm::vec4 color,
                      const glm::mat4& placement = glm::mat4(1.0f));
// A flat ring in the x-z plane facing +y, from radius `inner` to `outer`, at height `y`.
void AppendFlatRing(engine::Mesh& mesh, float inner, float outer, float y, int segments, glm::vec4 color,
                    const glm::mat4& placement = glm::mat4(1.0f));
// A round bar from `from` to `to`, `radius` thick, `sides` around (a stem, a string, a leg).
void AppendBar(engine::Mesh& mesh, glm::vec3 from, glm::vec3 to, float radius, int sides, glm::vec4 color);

std::shared_ptr<engine::Mesh> NewMesh();

}  // namespace art
