/*
 * Runs the outline and solid builders on sample shapes and passes the results to the shared mesh
 * checks. Outlines are triangulated first and their area compared, then extruded into prisms and
 * plates and inset. Lathes, a torus, a chamfered box and a bar are built directly, some of them
 * under a pose, to show that turning a solid keeps its faces outwards.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "art/mesh_kit.h"
#include "tests/art/mesh_checks.h"

namespace art {
namespace {

float Cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Concave and convex outlines alike: the triangles cover exactly the outline's area, and prisms, plates and
// lathes over them close and face outwards.
TEST(MeshKit, OutlinesTriangulateAndExtrudeCleanly) {
  struct Case {
    const char* name;
    Outline outline;
  };
  const Case cases[] = {
      {"hexagon", RegularOutline(6, 2.0f, 2.0f)}, {"rounded", RoundedRectangleOutline(6.0f, 3.0f, 1.0f)},
      {"pill", PillOutline(6.0f, 2.0f)},          {"cross", CrossOutline(8.0f, 3.0f, 0.5f)},
      {"flower", FlowerOutline(6, 4.0f, 3.0f)},   {"star", StarOutline(5, 2.0f, 0.8f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto triangles = TriangulateOutline(c.outline);
    // An outline of n corners splits into n - 2 triangles: 6 corners give 4 triangles, or 12
    // indices.
    ASSERT_EQ(triangles.size(), (c.outline.size() - 2) * 3);
    float area = 0.0f;
    for (size_t i = 0; i < triangles.size(); i += 3) {
      const glm::vec2 a = c.outline[triangles[i]], b = c.outline[triangles[i + 1]], d = c.outline[triangles[i + 2]];
      // Each area counts as positive, so overlaps or triangles outside a concave outline push the
      // sum above the true area instead of cancelling out.
      area += std::fabs(Cross2(b - a, d - a)) * 0.5f;
    }
    // SignedArea2 is twice the area, with a sign that depends on the winding; hence the fabs and
    // the half.
    EXPECT_NEAR(area, std::fabs(SignedArea2(c.outline)) * 0.5f, 1e-3f * area);
    engine::Mesh prism, plate;
    AppendPrism(prism, c.outline, -0.5f, 0.25f, glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f),
                Pose({1, 2, 3}, {10, 20, 30}, {1.0f, 2.0f, 0.5f}));
    test::ExpectGoodMesh(prism, "prism");
    AppendPlate(plate, c.outline, 0.2f, glm::vec4(1.0f), glm::vec4(1.0f));
    test::ExpectGoodMesh(plate, "plate");
    // An inset outline keeps its corners the same distance in from every edge it had.
    const Outline inset = InsetOutline(c.outline, 0.1f);
    for (glm::vec2 p : inset) EXPECT_TRUE(InsideOutline(c.outline, p));
  }
}

TEST(MeshKit, SolidsOfEveryBuilderFaceOutwards) {
  engine::Mesh lathe, torus, box, bar;
  AppendLathe(lathe,
              {{0, -1, glm::vec4(1)}, {1, -0.5f, glm::vec4(1)}, {0.5f, 1, glm::vec4(1)}, {0, 1.2f, glm::vec4(1)}}, 9);
  std::vector<LathePoint> ring;
  // 0.785 radians is about an eighth of a turn, so the eight points circle a centre 2 units from
  // the axis at radius 0.5, without repeating the first.
  for (int i = 0; i < 8; ++i)
    ring.push_back({2.0f + 0.5f * std::cos(i * 0.785f), 0.5f * std::sin(i * 0.785f), glm::vec4(1)});
  AppendLathe(torus, ring, 12, Pose({}, {90, 0, 0}), true);
  AppendChamferBox(box, {2, 1, 3}, 0.2f, glm::vec4(1), Pose({0, 1, 0}, {0, 45, 0}));
  AppendBar(bar, {0, 0, 0}, {1, 2, -1}, 0.1f, 6, glm::vec4(1));
  for (const auto& [mesh, name] : {std::pair{&lathe, "lathe"}, {&torus, "torus"}, {&box, "chamfer box"}, {&bar, "bar"}})
    test::ExpectGoodMesh(*mesh, name);
  EXPECT_NEAR(OutlineReach(RegularOutline(64, 3.0f, 3.0f), 37.0f), 3.0f, 0.01f);
}

}  // namespace
}  // namespace art
