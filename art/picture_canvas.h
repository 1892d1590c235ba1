#pragma once
// A small painter for procedural pictures (icons, flags): shapes given by signed distance, filled with
// anti-aliased edges and blended over what is there. Coordinates run from the top-left, x to the right and
// y down (as Picture rows run), in units of the picture's shorter side: a square picture is 0..1 both
// ways, a 96 x 64 one 0..1.5 by 0..1.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/resources.h"

namespace art {

// Signed distance from a point to a shape's edge, negative inside, in canvas units.
using Distance = std::function<float(glm::vec2)>;

namespace shapes {
Distance Circle(glm::vec2 centre, float radius);
Distance Ellipse(glm::vec2 centre, glm::vec2 radii);
// A rectangle of `half` extents about `centre` with corners of `radius`.
Distance RoundedRect(glm::vec2 centre, glm::vec2 half, float radius);
// Any simple polygon.
Distance Polygon(std::vector<glm::vec2> points);
// A round-ended stroke from a to b, `radius` thick.
Distance Segment(glm::vec2 a, glm::vec2 b, float radius);
Distance Ring(glm::vec2 centre, float radius, float halfWidth);
// a without b.
Distance Subtract(Distance a, Distance b);
// The shape grown by `amount` all round (negative shrinks): an outline when filled under the shape.
Distance Grown(Distance shape, float amount);
// Everything below the horizontal line at `y` (larger y).
Distance Below(float y);
// Both a and b.
Distance Intersect(Distance a, Distance b);
// The shape moved by `offset`.
Distance Moved(Distance shape, glm::vec2 offset);
}  // namespace shapes

class Canvas {
 public:
  // Pixels; starts transparent.
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void Fill(const Distance& shape, glm::vec4 color);
  // A vertical gradient from `top` at `y0` to `bottom` at `y1` (canvas units).
  void FillGradient(const Distance& shape, glm::vec4 top, glm::vec4 bottom, float y0 = 0.0f, float y1 = 1.0f);
  // Fills with a colour per point.
  void FillWith(const Distance& shape, const std::function<glm::vec4(glm::vec2)>& color);

  // Keeps only what lies inside `shape` (soft-edged), clearing the rest.
  void Mask(const Distance& shape);

  glm::vec4 At(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }
  engine::Picture ToPicture() const;

 private:
  void Blend(int x, int y, glm::vec4 color, float coverage);
  // Calls visit(x, y, point, coverage 0..1) for every pixel.
  template <class Visit>
  void ForEachPixel(const Distance& shape, Visit visit) const;
  int width_, height_;
  std::vector<glm::vec4> pixels_;
};

}  // namespace art
