#pragma once
// Closed 2D outlines for the art's flat shapes (desk tops, pads, stars, petals) and the few operations on
// them the builders need: insetting, point tests, reach along a ray and triangulation.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace art {

// (x, z) points of a closed, simple outline, in order of growing angle from +x towards +z.
using Outline = std::vector<glm::vec2>;

// `sides` corners on an ellipse of radii rx, rz; the first at `phaseDegrees` from +x towards +z.
Outline RegularOutline(int sides, float rx, float rz, float phaseDegrees = 0.0f);
// A rectangle of `width` (x) by `depth` (z) with corners of `radius`, `cornerSides` pieces each.
Outline RoundedRectangleOutline(float width, float depth, float radius, int cornerSides = 6);
// A capsule of `length` (x) by `width` (z): a rectangle with half-discs at both ends.
Outline PillOutline(float length, float width, int capSides = 12);
// A plus: two bars of `armWidth` across `extent`, the four outer corners rounded by `cornerRadius`.
Outline CrossOutline(float extent, float armWidth, float cornerRadius, int cornerSides = 4);
// `petals` round petals: radius from `inner` (between petals) to `outer` (at the petal tips), the first
// petal towards +z.
Outline FlowerOutline(int petals, float outer, float inner, int samples = 96);
// A star of `points` tips at `outer` and notches at `inner`, the first tip towards +z.
Outline StarOutline(int points, float outer, float inner);
// The outline moved `distance` units inwards along its corners' bisectors (mitred).
Outline InsetOutline(const Outline& outline, float distance);
// Twice the signed area; positive for the order above.
float SignedArea2(const Outline& outline);
bool InsideOutline(const Outline& outline, glm::vec2 point);
// Distance from the origin to the outline along the direction at `degrees` from +x towards +z.
float OutlineReach(const Outline& outline, float degrees);

// Triangles covering a simple outline (ear clipping), as index triples into it, in the outline's order.
std::vector<uint32_t> TriangulateOutline(const Outline& outline);

}  // namespace art
