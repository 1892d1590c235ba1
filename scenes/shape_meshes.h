#pragma once
// Low-poly solids that the engine's primitives lack: flat prisms over an outline in the x-z plane (rounded
// rectangles, ovals, stars, any outline that every ray from the origin crosses once), and the outlines
// themselves. Flat-shaded like engine/render/primitive_meshes.h: each face has its own vertices and normal.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.h"

namespace scenes {

using Outline = std::vector<glm::vec2>;  // (x, z) points, in order around the origin

// `sides` corners on an ellipse of radii rx, rz; the first at `phaseDegrees` from +x towards +z.
Outline RegularOutline(int sides, float rx, float rz, float phaseDegrees = 0.0f);
// A rectangle of `width` (x) by `depth` (z) with corners of `radius`, `cornerSides` pieces each.
Outline RoundedRectangleOutline(float width, float depth, float radius, int cornerSides = 6);
// A star of `points` tips at `outer` and notches at `inner`, the first tip towards +z.
Outline StarOutline(int points, float outer, float inner);

// A prism over `outline` from y = `bottom` to y = `top`: both caps (fans from the origin) and the sides.
void AppendPrism(engine::Mesh& mesh, const Outline& outline, float bottom, float top, glm::vec4 capColor,
                 glm::vec4 sideColor, const glm::mat4& placement = glm::mat4(1.0f));
// A flat face (convex or fanned from its first point) turned to face `outward`.
void AppendFlatFace(engine::Mesh& mesh, const std::vector<glm::vec3>& corners, glm::vec3 outward, glm::vec4 color);

// The outline's points at both heights, for a convex hull collider.
std::vector<glm::vec3> PrismHullPoints(const Outline& outline, float bottom, float top);

}  // namespace scenes
