#include "engine/curves/spline.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// The middle point's parameter stays this far from the ends, so the fit never divides by (nearly) zero
// when two points coincide.
constexpr float kMinMiddle = 0.01f;

glm::vec3 SafeNormalize(glm::vec3 v, glm::vec3 fallback) {
  const float length = glm::length(v);
  return length > 1e-12f ? v / length : fallback;
}

}  // namespace

Spline::Spline() : Spline({0, 0, 0}, {0, 0, 0.5f}, {0, 0, 1}) {}

Spline::Spline(glm::vec3 first, glm::vec3 middle, glm::vec3 last) {
  points_[0].position = first;
  points_[1].position = middle;
  points_[2].position = last;
  Refit();
}

void Spline::SetPoint(int index, const SplinePoint& point) {
  SplinePoint& p = points_.at(static_cast<size_t>(index));
  if (p == point) return;
  const bool moved = p.position != point.position;
  p = point;
  if (moved) Refit();
  ++version_;
}

void Spline::SetPoints(const std::array<SplinePoint, kPointCount>& points) {
  if (points == points_) return;
  bool moved = false;
  for (size_t i = 0; i < points.size(); ++i) moved = moved || points[i].position != points_[i].position;
  points_ = points;
  // The fit depends on the final points alone: once for all three.
  if (moved) Refit();
  ++version_;
}

void Spline::SetPosition(int index, glm::vec3 position) {
  SplinePoint point = Point(index);
  point.position = position;
  SetPoint(index, point);
}

void Spline::SetNormal(int index, glm::vec3 normal) {
  SplinePoint point = Point(index);
  point.normal = normal;
  SetPoint(index, point);
}

// Lagrange quadratic through (0, p0), (s, p1), (1, p2), written in the power basis.
void Spline::Refit() {
  const glm::vec3 p0 = points_[0].position, p1 = points_[1].position, p2 = points_[2].position;
  const float d0 = glm::distance(p0, p1), d1 = glm::distance(p1, p2);
  const float s = d0 + d1 > 1e-12f ? std::clamp(d0 / (d0 + d1), kMinMiddle, 1.0f - kMinMiddle) : 0.5f;
  const float inv = 1.0f / (s * (1.0f - s));
  middle_ = s;
  c0_ = p0;
  c1_ = -(1.0f + s) / s * p0 + inv * p1 - s / (1.0f - s) * p2;
  c2_ = 1.0f / s * p0 - inv * p1 + 1.0f / (1.0f - s) * p2;
}

glm::vec3 Spline::Evaluate(float t) const {
  if (t <= 0.0f) return points_[0].position;
  if (t >= 1.0f) return points_[2].position;
  return c0_ + t * (c1_ + t * c2_);
}

glm::vec3 Spline::EvaluateDerivative(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  return c1_ + 2.0f * t * c2_;
}

glm::vec3 Spline::EvaluateTangent(float t) const {
  const glm::vec3 d = EvaluateDerivative(t);
  if (glm::dot(d, d) > 1e-12f) return glm::normalize(d);
  // A cusp (the speed passes zero) still has a direction: the chord from first to last point.
  return SafeNormalize(points_[2].position - points_[0].position, {0, 0, 1});
}

SplineSample Spline::Sample(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  SplineSample out;
  out.position = Evaluate(t);
  out.direction = EvaluateTangent(t);
  // Attributes run point to point, breaking at the middle point's parameter.
  const bool firstHalf = t < middle_;
  const SplinePoint& a = points_[firstHalf ? 0 : 1];
  const SplinePoint& b = points_[firstHalf ? 1 : 2];
  const float u = firstHalf ? t / middle_ : (t - middle_) / (1.0f - middle_);
  out.normal = SafeNormalize(a.normal + (b.normal - a.normal) * u, {0, 1, 0});
  out.color = a.color + (b.color - a.color) * u;
  out.size = a.size + (b.size - a.size) * u;
  return out;
}

float Spline::Length() const {
  // Five-point Gauss-Legendre on four panels: the speed is the square root of a quadratic, so this is
  // exact to float precision except right at a cusp.
  static constexpr float kNodes[5] = {-0.9061798459f, -0.5384693101f, 0.0f, 0.5384693101f, 0.9061798459f};
  static constexpr float kWeights[5] = {0.2369268851f, 0.4786286705f, 0.5688888889f, 0.4786286705f,
                                        0.2369268851f};
  constexpr int kPanels = 4;
  constexpr float kHalf = 0.5f / kPanels;
  float length = 0.0f;
  for (int panel = 0; panel < kPanels; ++panel) {
    const float centre = (static_cast<float>(panel) + 0.5f) / kPanels;
    for (int i = 0; i < 5; ++i) length += kWeights[i] * glm::length(EvaluateDerivative(centre + kHalf * kNodes[i]));
  }
  return length * kHalf;
}

}  // namespace engine
