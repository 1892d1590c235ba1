#pragma once
// A smooth curve through three control points, evaluated by a parameter t from 0 (first point) to 1 (last).
//
// The curve is one quadratic through the three points, with the middle point placed at the chord-length
// fraction of the parameter. A quadratic is a parabola: the shape of a thrown object, flat in the plane of
// its three points, smooth everywhere (one piece, no join at the middle point) and a few multiply-adds to
// evaluate, which matters to callers that search along the curve a thousand times a frame. Placing the
// middle point by chord length keeps the curve from running backwards past an end when the middle point
// sits much nearer one end than the other. It depends on the positions only, so moving a point never leaves
// stale tangents behind.
#include <array>
#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// How an editor treats the point's two tangents: mirrored, free in length but in line, or independent.
// Kept with the point; the curve itself does not use them.
enum class SplinePointType : uint8_t { Smooth, Aligned, Corner };

struct SplinePoint {
  glm::vec3 position{0.0f};
  SplinePointType type = SplinePointType::Smooth;
  glm::vec4 color{1.0f};
  // Orients what is drawn along the curve (a tube's seam).
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  // Scales what is drawn along the curve at this point (a tube's radius).
  float size = 1.0f;
  glm::vec3 tangent{0.0f};
  glm::vec3 tangent2{0.0f};

  bool operator==(const SplinePoint&) const = default;
};

// Everything the curve gives at one parameter. Colour, normal and size run linearly from point to point.
struct SplineSample {
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit tangent, in the direction of growing t
  glm::vec3 normal{0.0f, 1.0f, 0.0f};     // unit, not necessarily at right angles to `direction`
  glm::vec4 color{1.0f};
  float size = 1.0f;
};

class Spline {
 public:
  static constexpr int kPointCount = 3;

  // Points at (0, 0, 0), (0, 0, 0.5) and (0, 0, 1).
  Spline();
  Spline(glm::vec3 first, glm::vec3 middle, glm::vec3 last);

  const SplinePoint& Point(int index) const { return points_.at(static_cast<size_t>(index)); }
  const std::array<SplinePoint, kPointCount>& Points() const { return points_; }

  // Setting a point to a different value marks the spline changed (Version goes up); an equal value does
  // nothing, so callers may write the same points every frame without making drawers rebuild.
  void SetPoint(int index, const SplinePoint& point);
  void SetPoints(const std::array<SplinePoint, kPointCount>& points);
  void SetPosition(int index, glm::vec3 position);
  void SetNormal(int index, glm::vec3 normal);
  uint64_t Version() const { return version_; }

  // Position at t in [0, 1] (clamped): exactly the first point at 0 and the last at 1, the middle point at
  // MiddleParameter().
  glm::vec3 Evaluate(float t) const;
  // Unit direction of travel at t; +z when the three points coincide.
  glm::vec3 EvaluateTangent(float t) const;
  // dPosition/dt at t: units per whole parameter range.
  glm::vec3 EvaluateDerivative(float t) const;
  SplineSample Sample(float t) const;
  // Arc length in units.
  float Length() const;
  // The parameter at which the curve passes the middle point, in (0, 1).
  float MiddleParameter() const { return middle_; }

 private:
  void Refit();

  std::array<SplinePoint, kPointCount> points_;
  // position(t) = c0_ + c1_ t + c2_ t^2
  glm::vec3 c0_{0.0f}, c1_{0.0f}, c2_{0.0f};
  float middle_ = 0.5f;
  uint64_t version_ = 0;
};

}  // namespace engine
