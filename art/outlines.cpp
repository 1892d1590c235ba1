/*
 * Samples closed outlines from angles and radii, and measures, shrinks and triangulates them.
 * Nothing is kept between calls: the builders return a new list and the other functions read one.
 * The last point joins the first implicitly, so loops wrap round instead of expecting a repeated
 * point. SignedArea2 supplies the winding sign that lets InsetOutline and TriangulateOutline take
 * outlines of either direction.
 */
#include "art/outlines.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace art {
namespace {

constexpr float kTau = 6.28318530718f;

// Positive when b turns from a the way +x turns to +z: (1, 0) and (0, 1) give 1, swapped they give
// -1.
float Cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// A point is inside when the three edge tests do not disagree in sign, so either winding works.
// Zeros count for neither side, so a point on an edge or corner is inside.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const float d1 = Cross2(b - a, p - a), d2 = Cross2(c - b, p - b), d3 = Cross2(a - c, p - c);
  const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

// The outward side of edge a -> b of an outline whose signed area has sign `orientation`.
glm::vec2 EdgeOutward(glm::vec2 a, glm::vec2 b, float orientation) {
  const glm::vec2 d = b - a;
  // Not normalised: the result is as long as the edge. On a positive outline an edge going (0, 1)
  // gives (1, 0).
  return glm::vec2(d.y, -d.x) * orientation;
}

}  // namespace

Outline RegularOutline(int sides, float rx, float rz, float phaseDegrees) {
  Outline outline;
  sides = std::max(sides, 3);
  for (int i = 0; i < sides; ++i) {
    const float a = glm::radians(phaseDegrees) + kTau * static_cast<float>(i) / static_cast<float>(sides);
    outline.push_back({rx * std::cos(a), rz * std::sin(a)});
  }
  return outline;
}

Outline RoundedRectangleOutline(float width, float depth, float radius, int cornerSides) {
  Outline outline;
  // The cap keeps hx and hz from going negative: 4 by 2 with radius 3 gets radius 1, hx 1 and hz
  // 0.
  radius = std::clamp(radius, 0.0f, std::min(width, depth) * 0.5f);
  const float hx = width * 0.5f - radius, hz = depth * 0.5f - radius;
  const glm::vec2 centres[4] = {{hx, hz}, {-hx, hz}, {-hx, -hz}, {hx, -hz}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= cornerSides; ++i) {
      const float a = kTau * 0.25f * (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(cornerSides));
      const glm::vec2 p = centres[c] + radius * glm::vec2(std::cos(a), std::sin(a));
      // Drops repeats: with radius 0 a corner's samples coincide, and where hx or hz is 0 two arcs
      // share an end point.
      if (outline.empty() || glm::distance(outline.back(), p) > 1e-4f) outline.push_back(p);
    }
  if (glm::distance(outline.front(), outline.back()) < 1e-4f) outline.pop_back();
  return outline;
}

// With 12 pieces per cap the final rotate brings index 6 to the front, at -90 + 180 * 6 / 12 = 0
// degrees. A length below the width gives h = 0, a circle of the given width.
Outline PillOutline(float length, float width, int capSides) {
  Outline outline;
  const float r = width * 0.5f, h = std::max(length * 0.5f - r, 0.0f);
  for (int i = 0; i <= capSides; ++i) {  // right end, -90 to +90 degrees
    const float a = -kTau * 0.25f + kTau * 0.5f * static_cast<float>(i) / static_cast<float>(capSides);
    outline.push_back({h + r * std::cos(a), r * std::sin(a)});
  }
  for (int i = 0; i <= capSides; ++i) {  // left end, +90 to +270
    const float a = kTau * 0.25f + kTau * 0.5f * static_cast<float>(i) / static_cast<float>(capSides);
    outline.push_back({-h + r * std::cos(a), r * std::sin(a)});
  }
  // The outline should start at the angle nearest +x for a tidy fan; it already does (the right end).
  std::rotate(outline.begin(), outline.begin() + capSides / 2, outline.end());
  return outline;
}

Outline CrossOutline(float extent, float armWidth, float cornerRadius, int cornerSides) {
  const float e = extent * 0.5f, w = armWidth * 0.5f;
  // Above w the tip's two arcs would overlap; at exactly w they join into a half-circle and share
  // a point, which the last loop drops.
  cornerRadius = std::clamp(cornerRadius, 0.0f, w);
  Outline outline;
  // Per arm (towards +x, +z, -x, -z): the notch corner, then the rounded tip's two corners.
  for (int arm = 0; arm < 4; ++arm) {
    const float a = kTau * 0.25f * static_cast<float>(arm);
    const glm::vec2 along(std::cos(a), std::sin(a)), side(-along.y, along.x);
    auto push = [&](glm::vec2 p) { outline.push_back(along * p.x + side * p.y); };
    push({w, -w});  // notch before this arm
    // Tip corners, rounded: from (e, -w) to (e, w).
    const glm::vec2 c0{e - cornerRadius, -w + cornerRadius}, c1{e - cornerRadius, w - cornerRadius};
    for (int i = 0; i <= cornerSides; ++i) {
      const float t = -kTau * 0.25f + kTau * 0.25f * static_cast<float>(i) / static_cast<float>(cornerSides);
      push(c0 + cornerRadius * glm::vec2(std::cos(t), std::sin(t)));
    }
    for (int i = 0; i <= cornerSides; ++i) {
      const float t = kTau * 0.25f * static_cast<float>(i) / static_cast<float>(cornerSides);
      push(c1 + cornerRadius * glm::vec2(std::cos(t), std::sin(t)));
    }
  }
  Outline unique;
  for (glm::vec2 p : outline)
    if (unique.empty() || glm::distance(unique.back(), p) > 1e-4f) unique.push_back(p);
  return unique;
}

Outline FlowerOutline(int petals, float outer, float inner, int samples) {
  Outline outline;
  for (int i = 0; i < samples; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(samples);
    // |cos| raised to a power makes round petals with narrow notches between them.
    const float wave = std::pow(std::fabs(std::cos((a - kTau * 0.25f) * static_cast<float>(petals) * 0.5f)), 0.6f);
    // wave is 1 at 90 degrees and falls to 0 half a petal away; with 4 petals that is at 45 and
    // 135 degrees, where r equals inner.
    const float r = inner + (outer - inner) * wave;
    outline.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return outline;
}

Outline StarOutline(int points, float outer, float inner) {
  Outline outline;
  for (int i = 0; i < points * 2; ++i) {
    const float a = kTau * 0.25f + kTau * 0.5f * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    outline.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return outline;
}

// Adds up the cross products of neighbouring points: a unit square in the positive order gives 2.
float SignedArea2(const Outline& outline) {
  float area = 0.0f;
  for (size_t i = 0; i < outline.size(); ++i) area += Cross2(outline[i], outline[(i + 1) % outline.size()]);
  return area;
}

Outline InsetOutline(const Outline& outline, float distance) {
  const size_t n = outline.size();
  const float orientation = SignedArea2(outline) >= 0.0f ? 1.0f : -1.0f;
  Outline inset(n);
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 prev = outline[(i + n - 1) % n], p = outline[i], next = outline[(i + 1) % n];
    // Neighbouring points must differ, as a zero-length edge has no direction to normalise.
    const glm::vec2 n0 = glm::normalize(EdgeOutward(prev, p, orientation));
    const glm::vec2 n1 = glm::normalize(EdgeOutward(p, next, orientation));
    glm::vec2 bisector = n0 + n1;
    const float len = glm::length(bisector);
    bisector = len > 1e-6f ? bisector / len : n0;
    // The mitre keeps each edge `distance` from its original; capped so a sharp corner cannot shoot off.
    const float cosHalf = std::max(glm::dot(bisector, n0), 0.35f);
    // On a square corner cosHalf is 0.707, so an inset of 0.1 moves (1, 1) by 0.141 to (0.9, 0.9).
    // The floor of 0.35 limits the move to about 2.86 times the distance.
    inset[i] = p - bisector * (distance / cosHalf);
  }
  return inset;
}

bool InsideOutline(const Outline& outline, glm::vec2 point) {
  bool inside = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const glm::vec2 a = outline[i], b = outline[j];
    // Counts crossings of a ray towards +x. Comparing both ends with the same > counts a corner at
    // the ray's height for one side only, and rules out level edges before the division by b.y -
    // a.y.
    if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

float OutlineReach(const Outline& outline, float degrees) {
  const glm::vec2 dir(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
  float best = 0.0f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const glm::vec2 e = b - a;
    const float denom = Cross2(dir, e);
    if (std::fabs(denom) < 1e-9f) continue;
    const float t = Cross2(a, e) / denom;    // along the ray
    const float s = Cross2(a, dir) / denom;  // along the edge
    // Solves dir * t = a + e * s: the edge (2, -1) to (2, 1) at 0 degrees gives t = 2, s = 0.5.
    // The largest t wins, so a notched outline reports its outermost crossing; with no crossing
    // the reach stays 0.
    if (t > 0.0f && s >= 0.0f && s <= 1.0f) best = std::max(best, t);
  }
  return best;
}

// Cuts off one convex corner at a time: a square 0 1 2 3 first gives (3, 0, 1), then the remaining
// (1, 2, 3). Fewer than three points give no triangles.
std::vector<uint32_t> TriangulateOutline(const Outline& outline) {
  std::vector<uint32_t> triangles;
  std::vector<uint32_t> left(outline.size());
  std::iota(left.begin(), left.end(), 0u);
  const float orientation = SignedArea2(outline) >= 0.0f ? 1.0f : -1.0f;
  while (left.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < left.size(); ++i) {
      const uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
      const glm::vec2 a = outline[ia], b = outline[ib], c = outline[ic];
      if (Cross2(b - a, c - b) * orientation <= 1e-9f) continue;  // reflex or flat: not an ear
      bool empty = true;
      for (uint32_t k : left) {
        if (k == ia || k == ib || k == ic) continue;
        if (InTriangle(outline[k], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.insert(triangles.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // Removing an index even when no ear was found makes each pass shorten the list, so the loop
    // ends.
    if (!clipped) {
      // Only collinear leftovers remain: they cover no area.
      left.erase(left.begin());
    }
  }
  if (left.size() == 3) triangles.insert(triangles.end(), {left[0], left[1], left[2]});
  return triangles;
}

}  // namespace art
