/*
 * Checks desk models for sound geometry, playable size, distinct names and convex pieces that
 * match their outline. EveryDesk gathers the numbered shapes and the special desks, and the
 * geometry tests loop over that list. InsideConvex gives a second answer to whether a point is on
 * a desk, which is compared with InsideOutline over a grid of samples. Ring markings and the
 * assembled scene object have tests of their own.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "art/desk_models.h"
#include "engine/engine.h"
#include "engine/render/renderables.h"
#include "tests/art/mesh_checks.h"

namespace art {
namespace {

float Cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Takes the cross product of each footprint edge with the line from its start to p; p is inside
// when the signs agree, whichever way the ring winds. For corners (0,0), (1,0), (1,1), (0,1) and p
// = (2, 0.5), the first edge gives 0.5 and the second -1, so p is outside.
bool InsideConvex(const std::vector<glm::vec3>& hull, glm::vec2 p) {
  // The hull's points alternate top and bottom; its footprint is the top ring, in order.
  std::vector<glm::vec2> ring;
  for (size_t i = 0; i < hull.size(); i += 2) ring.push_back({hull[i].x, hull[i].z});
  float sign = 0.0f;
  for (size_t i = 0; i < ring.size(); ++i) {
    const float c = Cross2(ring[(i + 1) % ring.size()] - ring[i], p - ring[i]);
    // Near zero, p lies on the edge's line and the sign is only rounding noise, so this edge has
    // no say.
    if (std::fabs(c) < 1e-6f) continue;
    if (sign == 0.0f) sign = c;
    if (c * sign < 0.0f) return false;
  }
  return true;
}

engine::Mesh Merged(const DeskModel& desk) {
  engine::Mesh mesh = *desk.top;
  // Counted before the insert, because the base's indices start from its own first vertex: behind
  // a top of 100 vertices, base index 0 must become 100.
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), desk.base->vertices.begin(), desk.base->vertices.end());
  for (uint32_t i : desk.base->indices) mesh.indices.push_back(base + i);
  return mesh;
}

std::vector<DeskModel> EveryDesk() {
  std::vector<DeskModel> desks;
  // The cast relies on the shapes being numbered from 0 without gaps.
  for (int i = 0; i < kDeskShapeCount; ++i) desks.push_back(MakeDesk(static_cast<DeskShape>(i)));
  desks.push_back(MakeRewardDesk());
  desks.push_back(MakeStackChallengeDesk());
  desks.push_back(MakeBalloonChallengeDesk());
  return desks;
}

TEST(DeskModels, TopAtZeroAndSizedForPlay) {
  for (const DeskModel& desk : EveryDesk()) {
    SCOPED_TRACE(desk.name);
    test::ExpectGoodMesh(Merged(desk), desk.name);
    float top = -1e9f, bottom = 1e9f;
    for (const auto& v : desk.top->vertices) top = std::max(top, v.position.y);
    for (const auto& v : desk.base->vertices) bottom = std::min(bottom, v.position.y);
    EXPECT_NEAR(top, 0.0f, 1e-5f);
    // The legs reach the floor.
    EXPECT_NEAR(bottom, -3.5f, 1e-4f);
    // Every triangle on the top looks up (the playing surface).
    const auto& m = *desk.top;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      bool flat = true;
      // A triangle with a corner below the top plane is part of the rim and may face sideways, so
      // it is left out.
      for (size_t k = 0; k < 3; ++k) flat = flat && m.vertices[m.indices[i + k]].position.y > -1e-5f;
      if (flat) {
        EXPECT_GT(m.vertices[m.indices[i]].normal.y, 0.99f);
      }
    }
    const float across = std::max(desk.size.x, desk.size.y);
    if (desk.name == "ChallengeStackDesk") {
      EXPECT_NEAR(across, 8.0f, 0.1f);
    } else {
      EXPECT_GE(across, 14.0f);
      EXPECT_LE(across, 16.01f);
    }
  }
}

TEST(DeskModels, ShapesAreDistinct) {
  std::vector<std::string> names;
  for (int i = 0; i < kDeskShapeCount; ++i) names.push_back(DeskShapeName(static_cast<DeskShape>(i)));
  // unique drops only neighbouring repeats, so equal names have to be sorted together first.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
  EXPECT_GE(kDeskShapeCount, 8);
}

// The convex pieces cover the top exactly: a point is in some piece if and only if it is on the desk.
TEST(DeskModels, HullsCoverTheOutlineAndNothingElse) {
  for (const DeskModel& desk : EveryDesk()) {
    SCOPED_TRACE(desk.name);
    ASSERT_FALSE(desk.hulls.empty());
    for (const auto& hull : desk.hulls) {
      // Six points make a top and a bottom ring of three, the smallest footprint with an area.
      ASSERT_GE(hull.size(), 6u);
      for (const glm::vec3& p : hull) EXPECT_TRUE(p.y == 0.0f || std::fabs(p.y + 0.6f) < 1e-5f);
    }
    int mismatches = 0, inside = 0;
    // 69 samples a side, reaching past 8, half the widest size allowed, so points off the desk are
    // tried as well.
    for (float x = -8.5f; x <= 8.5f; x += 0.25f)
      for (float z = -8.5f; z <= 8.5f; z += 0.25f) {
        const glm::vec2 p(x + 0.013f, z + 0.007f);  // off the grid, so no sample sits on an edge
        const bool onDesk = InsideOutline(desk.outline, p);
        const bool inHull =
            std::any_of(desk.hulls.begin(), desk.hulls.end(), [&](const auto& hull) { return InsideConvex(hull, p); });
        mismatches += onDesk != inHull;
        inside += onDesk;
      }
    EXPECT_EQ(mismatches, 0);
    // Without this, two tests that both rejected every point would pass with no mismatches.
    EXPECT_GT(inside, 100);
  }
  // Convex desks are one piece; the cross needs one per arm.
  EXPECT_EQ(MakeDesk(DeskShape::Round).hulls.size(), 1u);
  EXPECT_EQ(MakeDesk(DeskShape::Cross).hulls.size(), 4u);
}

TEST(DeskModels, RingMarkingsLieFlatJustAboveTheTop) {
  const auto rings = MakeRingMarkings({1.0f, 3.0f, 5.0f});
  test::ExpectWellFormed(*rings, "rings");
  float farthest = 0.0f;
  for (const auto& v : rings->vertices) {
    EXPECT_GT(v.normal.y, 0.99f);
    EXPECT_GT(v.position.y, 0.0f);
    EXPECT_LT(v.position.y, 0.05f);
    farthest = std::max(farthest, glm::length(glm::vec2(v.position.x, v.position.z)));
  }
  EXPECT_NEAR(farthest, 5.045f, 0.01f);
}

TEST(DeskModels, ObjectHasTopAndBase) {
  engine::Engine engine{{}};
  const DeskObject desk = BuildDeskObject(engine, MakeDesk(DeskShape::Flower), "FlowerDesk");
  EXPECT_EQ(desk.root->name, "FlowerDesk");
  ASSERT_NE(desk.top, nullptr);
  ASSERT_NE(desk.base, nullptr);
  EXPECT_EQ(desk.top->gameObject().name, "Top");
  EXPECT_EQ(desk.base->gameObject().name, "Base");
  EXPECT_FALSE(desk.top->mesh->indices.empty());
}

}  // namespace
}  // namespace art
