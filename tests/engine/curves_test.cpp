/*
 * Tests a curve through three points: its path, unit tangents, length, change counter and the
 * attributes blended along it. One table of point triples, with uneven, straight and coinciding
 * ones, serves the tests of path, tangent and length. The middle point lies at the parameter
 * MiddleParameter gives, which need not be 0.5, so tests that look for it ask the spline first.
 * The last tests edit points and check Version and Sample.
 */
#include "engine/curves/spline.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = kTolerance) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
      << ", " << expected.z << ")";
}

struct ThreePoints {
  const char* name;
  glm::vec3 a, b, c;
};

// A throw path (hand, apex above the midpoint, target), an apex near one end, a straight line, a bent
// short path and two coinciding points.
const ThreePoints kCases[] = {
    {"throw", {-4, 1.5f, -6}, {-2, 6.75f, -1}, {0, 0, 4}},
    {"uneven", {0, 0, 0}, {1, 1, 0}, {10, 0, 0}},
    {"straight", {0, 0, 0}, {0, 1, 0}, {0, 3, 0}},
    {"short", {0, 0, 0}, {0.01f, 0.02f, 0}, {0.03f, 0, 0.01f}},
    {"first two coincide", {1, 2, 3}, {1, 2, 3}, {4, 2, 3}},
};

TEST(Spline, PassesThroughItsThreePoints) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Spline spline(c.a, c.b, c.c);
    ExpectNear(spline.Evaluate(0.0f), c.a, 0.0f);
    ExpectNear(spline.Evaluate(1.0f), c.c, 0.0f);
    // The tolerance grows with the span of the points, as float error does: about 0.0012 for the
    // throw, whose ends are 10.9 apart.
    ExpectNear(spline.Evaluate(spline.MiddleParameter()), c.b, 1e-4f * (1.0f + glm::distance(c.a, c.c)));
    // Parameters outside [0, 1] stay at the ends.
    ExpectNear(spline.Evaluate(-0.5f), c.a, 0.0f);
    ExpectNear(spline.Evaluate(1.5f), c.c, 0.0f);
  }
}

TEST(Spline, ThrowPathIsAParabolaPeakingAtTheApex) {
  // Hand and target at one height, apex 6 above their midpoint: the top is the apex, halfway along.
  const glm::vec3 hand{-4, 1, -6}, target{2, 1, 6};
  // Gives (-1, 7, 0), equally far from both ends, which is why the middle parameter is 0.5.
  const glm::vec3 apex = (hand + target) * 0.5f + glm::vec3(0, 6, 0);
  const Spline spline(hand, apex, target);
  EXPECT_FLOAT_EQ(spline.MiddleParameter(), 0.5f);
  float highest = -1e9f;
  // i = 500 samples t = 0.5 itself, so the apex is among the values compared.
  for (int i = 0; i <= 1000; ++i) highest = std::max(highest, spline.Evaluate(static_cast<float>(i) / 1000.0f).y);
  EXPECT_NEAR(highest, apex.y, 1e-4f);
  EXPECT_NEAR(spline.EvaluateTangent(0.5f).y, 0.0f, 1e-5f);
  // It stays in the vertical plane through hand and target.
  const glm::vec3 side = glm::normalize(glm::cross(target - hand, glm::vec3(0, 1, 0)));
  for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) EXPECT_NEAR(glm::dot(spline.Evaluate(t) - hand, side), 0.0f, 1e-4f);
}

// For a parabola with its middle at 0.5, x would be 16t² - 6t, which is -0.44 at t = 0.1. By chord
// length the middle comes at 1.41 / (1.41 + 9.06), about 0.135, and x only grows.
TEST(Spline, NeverRunsBackwardsWhenTheMiddlePointIsNearOneEnd) {
  // With the middle point at t = 0.5 this curve would swing behind its first point; by chord length it
  // moves steadily from first to last.
  const Spline spline({0, 0, 0}, {1, 1, 0}, {10, 0, 0});
  float previous = -1.0f;
  for (int i = 0; i <= 100; ++i) {
    const float x = spline.Evaluate(static_cast<float>(i) / 100.0f).x;
    EXPECT_GE(x, previous - 1e-5f) << "at step " << i;
    previous = x;
  }
}

TEST(Spline, TangentIsTheUnitDirectionOfTravel) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Spline spline(c.a, c.b, c.c);
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
      const glm::vec3 tangent = spline.EvaluateTangent(t);
      EXPECT_NEAR(glm::length(tangent), 1.0f, 1e-5f);
      const float h = 1e-3f;
      // Clamped to the curve's range, so the chord is one-sided at the two ends.
      const float t0 = std::max(0.0f, t - h), t1 = std::min(1.0f, t + h);
      const glm::vec3 chord = spline.Evaluate(t1) - spline.Evaluate(t0);
      // A chord this short has no reliable direction, and a zero one cannot be normalized. The
      // bound of 0.999 allows an angle of about 2.5 degrees.
      if (glm::length(chord) > 1e-6f) {
        EXPECT_GT(glm::dot(tangent, glm::normalize(chord)), 0.999f);
      }
    }
  }
  // Three equal points leave no direction of travel. The tangent falls back to +z, so it still has
  // length 1.
  const Spline point({1, 1, 1}, {1, 1, 1}, {1, 1, 1});
  ExpectNear(point.EvaluateTangent(0.5f), {0, 0, 1});
  ExpectNear(point.Evaluate(0.3f), {1, 1, 1});
}

TEST(Spline, LengthMatchesAFinePolyline) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Spline spline(c.a, c.b, c.c);
    double polyline = 0.0;
    constexpr int kSteps = 20000;
    for (int i = 0; i < kSteps; ++i)
      polyline += glm::distance(spline.Evaluate(static_cast<float>(i) / kSteps),
                                spline.Evaluate(static_cast<float>(i + 1) / kSteps));
    EXPECT_NEAR(spline.Length(), polyline, 1e-3 * (1.0 + polyline));
  }
  EXPECT_NEAR(Spline({0, 0, 0}, {0, 1, 0}, {0, 3, 0}).Length(), 3.0f, 1e-5f);
}

TEST(Spline, SettingAPointMarksItChangedOnlyWhenTheValueDiffers) {
  Spline spline({0, 0, 0}, {0, 1, 1}, {0, 0, 2});
  SplinePoint styled = spline.Point(1);
  styled.type = SplinePointType::Corner;
  styled.color = {1, 0, 0, 1};
  styled.size = 2.0f;
  styled.tangent = {1, 2, 3};
  styled.tangent2 = {-1, -2, -3};
  spline.SetPoint(1, styled);
  const uint64_t styledVersion = spline.Version();

  // Both calls write values that are already there; the version may rise only for a real
  // difference.
  spline.SetPosition(1, styled.position);
  spline.SetPoint(1, styled);
  EXPECT_EQ(spline.Version(), styledVersion) << "equal values change nothing";

  spline.SetPosition(1, {0, 2, 1});
  EXPECT_GT(spline.Version(), styledVersion);
  ExpectNear(spline.Evaluate(spline.MiddleParameter()), {0, 2, 1});
  // Moving a point keeps every other attribute.
  SplinePoint expected = styled;
  // styled still holds the old position, so the copy needs just this field changed before the
  // whole points are compared.
  expected.position = {0, 2, 1};
  EXPECT_EQ(spline.Point(1), expected);

  const uint64_t movedVersion = spline.Version();
  spline.SetNormal(2, {0, 0, 1});
  EXPECT_GT(spline.Version(), movedVersion);
  ExpectNear(spline.Point(2).normal, {0, 0, 1}, 0.0f);
}

TEST(Spline, SampleCarriesThePointsAttributes) {
  Spline spline({0, 0, 0}, {0, 0, 1}, {0, 0, 3});
  std::array<SplinePoint, 3> points = spline.Points();
  points[0].color = {1, 0, 0, 1};
  points[1].color = {0, 1, 0, 1};
  points[2].color = {0, 0, 1, 1};
  points[0].size = 1.0f;
  points[1].size = 3.0f;
  points[2].size = 2.0f;
  points[2].normal = {1, 0, 0};
  spline.SetPoints(points);
  const float middle = spline.MiddleParameter();
  // The gaps are 1 and 2 long, so the middle comes a third of the way along.
  EXPECT_NEAR(middle, 1.0f / 3.0f, 1e-6f);
  for (int i = 0; i < 3; ++i) {
    const float t = i == 0 ? 0.0f : i == 1 ? middle : 1.0f;
    const SplineSample s = spline.Sample(t);
    EXPECT_EQ(s.color, points[static_cast<size_t>(i)].color) << i;
    EXPECT_FLOAT_EQ(s.size, points[static_cast<size_t>(i)].size) << i;
    ExpectNear(s.normal, points[static_cast<size_t>(i)].normal);
  }
  // Halfway between two points, halfway between their values.
  EXPECT_NEAR(spline.Sample(middle * 0.5f).size, 2.0f, 1e-5f);
  // points[1] keeps its default normal, expected here as (0, 1, 0). The mean of that and (1, 0, 0)
  // is shorter than 1, so the sample has to bring it back to unit length.
  ExpectNear(spline.Sample((middle + 1.0f) * 0.5f).normal, glm::normalize(glm::vec3(0.5f, 0.5f, 0)));
}

}  // namespace
}  // namespace engine
