/*
 * Paints soft-edged shapes into a grid of float colours and converts it to bytes. A shape is a
 * function giving a point's signed distance, negative inside, and the combinators wrap such
 * functions in new ones. Fill and FillGradient go through FillWith, which has ForEachPixel turn
 * distance into coverage and Blend lay the colour over what is there, so the order of calls
 * decides what covers what. One unit is the canvas's shorter side, and y grows with the row.
 */
#include "art/picture_canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace art {
namespace shapes {

Distance Circle(glm::vec2 centre, float radius) {
  return [=](glm::vec2 p) { return glm::distance(p, centre) - radius; };
}

Distance Ellipse(glm::vec2 centre, glm::vec2 radii) {
  // Scaled circle distance, corrected by the gradient's length: close enough for edges a pixel wide.
  return [=](glm::vec2 p) {
    const glm::vec2 q = (p - centre) / radii;
    const float k = glm::length(q);
    const float g = glm::length(q / radii);
    // k is 1 on the edge. Radii (2, 1) and a point 4 to the right give k = 2, g = 1 and distance
    // 2. At the centre g is 0, so the smaller radius stands in.
    return g > 1e-6f ? k * (k - 1.0f) / g : -std::min(radii.x, radii.y);
  };
}

Distance RoundedRect(glm::vec2 centre, glm::vec2 half, float radius) {
  return [=](glm::vec2 p) {
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    // The first term measures outside the box, the second inside it. Half-size (2, 1), radius 0.5
    // and a point at (3, 0) give q = (1.5, -0.5) and a distance of 1.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Distance Polygon(std::vector<glm::vec2> points) {
  // The size is the distance to the nearest edge and the sign comes from counting crossings to the
  // right. With no points the result is 1e9, so nothing is filled.
  return [points = std::move(points)](glm::vec2 p) {
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const glm::vec2 a = points[i], b = points[j], e = b - a, w = p - a;
      const float t = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
      best = std::min(best, glm::length(w - e * t));
      if ((a.y > p.y) != (b.y > p.y) && p.x < e.x * (p.y - a.y) / e.y + a.x) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Distance Segment(glm::vec2 a, glm::vec2 b, float radius) {
  return [=](glm::vec2 p) {
    const glm::vec2 e = b - a, w = p - a;
    // The clamp rounds the ends; the floor on the divisor lets a equal b, which gives a circle.
    const float t = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
    return glm::length(w - e * t) - radius;
  };
}

Distance Ring(glm::vec2 centre, float radius, float halfWidth) {
  return [=](glm::vec2 p) { return std::fabs(glm::distance(p, centre) - radius) - halfWidth; };
}

Distance Subtract(Distance a, Distance b) {
  // Negating b swaps its inside and outside, so max is negative only within a and outside b.
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

Distance Grown(Distance shape, float amount) {
  return [shape = std::move(shape), amount](glm::vec2 p) { return shape(p) - amount; };
}

Distance Below(float y) {
  return [y](glm::vec2 p) { return y - p.y; };
}

Distance Intersect(Distance a, Distance b) {
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), b(p)); };
}

Distance Moved(Distance shape, glm::vec2 offset) {
  return [shape = std::move(shape), offset](glm::vec2 p) { return shape(p - offset); };
}

}  // namespace shapes

namespace {
// Shapes are tested a block at a time first: a block whose centre lies well outside the shape (the distances
// are exact or err low) has none of its pixels in it.
constexpr int kBlock = 8;
}  // namespace

template <class Visit>
void Canvas::ForEachPixel(const Distance& shape, Visit visit) const {
  // One pixel is the width of the soft edge.
  const float pixel = 1.0f / static_cast<float>(std::min(width_, height_));
  // A block's corner is about 5.7 pixels from its centre; 9.8 pixels leaves room for the soft
  // edge.
  const float reach = static_cast<float>(kBlock) * pixel * 1.1f + pixel;
  for (int by = 0; by < height_; by += kBlock)
    for (int bx = 0; bx < width_; bx += kBlock) {
      const int ex = std::min(bx + kBlock, width_), ey = std::min(by + kBlock, height_);
      const bool outside =
          shape(glm::vec2(static_cast<float>(bx + ex), static_cast<float>(by + ey)) * 0.5f * pixel) > reach;
      for (int y = by; y < ey; ++y)
        for (int x = bx; x < ex; ++x) {
          const glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel);
          // An edge through the pixel's centre gives 0.5, half a pixel further in gives 1. Skipped
          // blocks are still visited with 0, because Mask has to clear them.
          visit(x, y, p, outside ? 0.0f : std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f));
        }
    }
}

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_ * height_), glm::vec4(0.0f)) {}

void Canvas::Blend(int x, int y, glm::vec4 color, float coverage) {
  const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  glm::vec4& dst = pixels_[static_cast<size_t>(y * width_ + x)];
  // "Over" with straight alpha.
  const float outA = a + dst.a * (1.0f - a);
  // Over an empty pixel this returns the colour unchanged; over an opaque one it is a plain mix by
  // a.
  const glm::vec3 rgb = (glm::vec3(color) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / std::max(outA, 1e-6f);
  dst = glm::vec4(rgb, outA);
}

void Canvas::FillWith(const Distance& shape, const std::function<glm::vec4(glm::vec2)>& color) {
  ForEachPixel(shape, [&](int x, int y, glm::vec2 p, float coverage) {
    if (coverage > 0.0f) Blend(x, y, color(p), coverage);
  });
}

void Canvas::Mask(const Distance& shape) {
  ForEachPixel(shape, [&](int x, int y, glm::vec2, float coverage) {
    // Scales alpha alone, so it affects what was painted before and not later fills.
    pixels_[static_cast<size_t>(y * width_ + x)].a *= coverage;
  });
}

void Canvas::Fill(const Distance& shape, glm::vec4 color) {
  FillWith(shape, [color](glm::vec2) { return color; });
}

void Canvas::FillGradient(const Distance& shape, glm::vec4 top, glm::vec4 bottom, float y0, float y1) {
  FillWith(shape, [=](glm::vec2 p) {
    const float t = std::clamp((p.y - y0) / std::max(y1 - y0, 1e-6f), 0.0f, 1.0f);
    return top + (bottom - top) * t;
  });
}

// Clamps and rounds each channel, so 0.5 becomes 128; alpha stays straight, not multiplied into
// the colour.
engine::Picture Canvas::ToPicture() const {
  engine::Picture picture;
  picture.width = width_;
  picture.height = height_;
  picture.rgba.resize(pixels_.size() * 4);
  for (size_t i = 0; i < pixels_.size(); ++i)
    for (int k = 0; k < 4; ++k)
      picture.rgba[i * 4 + static_cast<size_t>(k)] =
          static_cast<uint8_t>(std::lround(std::clamp(pixels_[i][k], 0.0f, 1.0f) * 255.0f));
  return picture;
}

}  // namespace art
