/*
 * Checks generated geometry: tubes along a spline, flat rings and primitive solids, and the
 * components that keep such meshes up to date. The builder tests compare vertex and index counts
 * with formulas, then use shared helpers to check index range, winding and normals. The renderer
 * tests run an engine and watch the mesh's version number, which grows with a rebuild, to see when
 * work is done and when it is skipped. Several tests also hold on to the buffer addresses and
 * count allocations, since a rebuild of the same size must reuse its memory.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/renderables.h"
#include "engine/render/ring_mesh.h"
#include "engine/render/ring_renderer.h"
#include "engine/render/tube_mesh.h"
#include "engine/render/tube_renderer.h"
#include "tests/engine/allocation_counter.h"

namespace engine {
namespace {

using deskdarts::testing::AllocationCounter;

// Every index in range, and every triangle wound so that cross(b - a, c - a) agrees with its normals.
void ExpectWellFormed(const Mesh& mesh) {
  // Has to hold before the loop, which reads three indices at a time. A failed ASSERT leaves only
  // this helper; the calling test goes on.
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    // Checked before the indices are used to reach into the vertices just below.
    for (size_t k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[i + k], mesh.vertices.size());
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-9f) continue;  // a cone's or ring's degenerate sliver
    // The sum of the three normals is used, so smooth shading, where they differ, is judged by
    // their average direction.
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3 << " is wound inwards";
  }
  for (const Vertex& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

// Flat faces of a solid centred on the origin point away from it.
void ExpectFacesOutwards(const Mesh& mesh) {
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    // Winding alone cannot reveal a solid turned inside out, because its normals would agree with
    // it. The direction from the origin to the face's centre can, provided the solid is convex and
    // has the origin inside.
    const glm::vec3 centroid =
        (a.position + mesh.vertices[mesh.indices[i + 1]].position + mesh.vertices[mesh.indices[i + 2]].position) / 3.0f;
    EXPECT_GT(glm::dot(a.normal, centroid), 0.0f) << "triangle " << i / 3;
  }
}

// Distance from a point to the segment's line, along the spline's straight axis.
float DistanceFromAxis(glm::vec3 p, glm::vec3 from, glm::vec3 to) {
  // The two ends must differ, as a zero vector cannot be normalised.
  const glm::vec3 axis = glm::normalize(to - from);
  const glm::vec3 d = p - from;
  // Takes away the part of d that runs along the axis; the length of the rest is the distance.
  return glm::length(d - axis * glm::dot(d, axis));
}

TEST(TubeMesh, CountsAndRadiusFollowTheShape) {
  struct Case {
    int sides, segments;
    bool caps;
  };
  const Case cases[] = {{3, 1, false}, {8, 16, false}, {12, 40, true}, {5, 7, true}};
  const glm::vec3 from{1, 2, 3}, to{4, 6, 3};
  // The middle point is halfway between the ends, which keeps the curve on a straight line, so a
  // single axis serves the whole tube.
  const Spline straight(from, (from + to) * 0.5f, to);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sides << " sides, " << c.segments << " segments, caps " << c.caps);
    const TubeShape shape{0.25f, c.sides, c.segments, c.caps, glm::vec4(1.0f)};
    Mesh mesh;
    BuildTube(straight, shape, mesh);
    // A ring has one vertex more than it has sides, because the seam is stored twice. For 5 sides
    // and 7 segments the body has 8 * 6 = 48 vertices; two caps add 12, making 60.
    const size_t body = static_cast<size_t>((c.segments + 1) * (c.sides + 1));
    EXPECT_EQ(mesh.vertices.size(), body + (c.caps ? 2u * static_cast<size_t>(c.sides + 1) : 0u));
    // Six indices for each side of a segment and three per side for each cap: 7 * 5 * 6 + 5 * 6 =
    // 240 for the last case.
    EXPECT_EQ(mesh.indices.size(), static_cast<size_t>(c.segments * c.sides * 6 + (c.caps ? c.sides * 6 : 0)));
    EXPECT_EQ(mesh.vertices.size(), TubeVertexCount(shape));
    EXPECT_EQ(mesh.indices.size(), TubeIndexCount(shape));
    // Only the body is measured. The cap vertices are stored after it and need not lie at the full
    // radius.
    for (size_t i = 0; i < body; ++i) EXPECT_NEAR(DistanceFromAxis(mesh.vertices[i].position, from, to), 0.25f, 1e-5f);
    ExpectWellFormed(mesh);
  }
}

TEST(TubeMesh, FollowsABentSplineWithPointSizesAndColours) {
  Spline spline({0, 0, 0}, {1, 2, 0.5f}, {3, 0, 1});
  // This is a copy; the edits below take effect only through SetPoints.
  auto points = spline.Points();
  points[0].size = 1.0f;
  points[2].size = 0.0f;  // tapers to a point
  points[2].color = {1, 0, 0, 1};
  spline.SetPoints(points);
  const TubeShape shape{0.1f, 6, 20, false, glm::vec4(0.5f, 1, 1, 1)};
  Mesh mesh;
  BuildTube(spline, shape, mesh);
  ExpectWellFormed(mesh);
  // Six sides plus the repeated seam vertex.
  const size_t ring = 7;
  for (size_t j = 0; j < ring; ++j) {
    EXPECT_NEAR(glm::distance(mesh.vertices[j].position, spline.Evaluate(0.0f)), 0.1f, 1e-5f);
    // The ring is square to the curve.
    EXPECT_NEAR(glm::dot(mesh.vertices[j].position - spline.Evaluate(0.0f), spline.EvaluateTangent(0.0f)), 0.0f, 1e-5f);
    // Ring 20 is the last of 21. The end point's size of 0 shrinks the radius from 0.1 to nothing,
    // so its vertices all fall on the curve's end.
    const Vertex& last = mesh.vertices[20 * ring + j];
    EXPECT_NEAR(glm::distance(last.position, spline.Evaluate(1.0f)), 0.0f, 1e-5f);
    // The point's colour multiplies the shape's: (1, 0, 0, 1) times (0.5, 1, 1, 1).
    EXPECT_EQ(last.color, glm::vec4(0.5f, 0, 0, 1));
  }
  // Every ring sits on the curve at its parameter.
  for (size_t i = 0; i <= 20; ++i) {
    glm::vec3 centre{0.0f};
    // The seam vertex is left out, as counting that corner twice would pull the average off the
    // centre.
    for (size_t j = 0; j < ring - 1; ++j) centre += mesh.vertices[i * ring + j].position;
    EXPECT_NEAR(glm::distance(centre / 6.0f, spline.Evaluate(static_cast<float>(i) / 20.0f)), 0.0f, 1e-4f);
  }
}

TEST(TubeMesh, RebuildAfterMovingAPointAllocatesNothing) {
  Spline spline({0, 0, 0}, {0, 1, 2}, {0, 0, 4});
  const TubeShape shape{0.05f, 12, 40, true, glm::vec4(1.0f)};
  Mesh mesh;
  // The first build may allocate; it gives the buffers the size that the second one needs.
  BuildTube(spline, shape, mesh);
  const Vertex* vertices = mesh.vertices.data();
  const uint32_t* indices = mesh.indices.data();
  const uint64_t version = mesh.version;
  const glm::vec3 before = mesh.vertices[0].position;

  spline.SetPosition(0, {0.5f, 0.2f, -0.3f});
  size_t allocations = 0;
  {
    AllocationCounter counter;
    BuildTube(spline, shape, mesh);
    // Read while the counter is still in scope, and checked only after it, so that the test
    // macros' own allocations do not count.
    allocations = counter.count();
  }
  // Unchanged addresses show that the buffers were reused, even where allocations cannot be
  // counted.
  EXPECT_EQ(mesh.vertices.data(), vertices);
  EXPECT_EQ(mesh.indices.data(), indices);
  EXPECT_GT(mesh.version, version);
  EXPECT_NE(mesh.vertices[0].position, before);
  // Without support the count says nothing, so it is not checked.
  if (AllocationCounter::Supported()) {
    EXPECT_EQ(allocations, 0u);
  }
}

class ProceduralRendererTest : public ::testing::Test {
 protected:
  Engine engine{{}};
};

TEST_F(ProceduralRendererTest, TubeRendererRebuildsOnlyWhenItsPointsChange) {
  GameObject& path = engine.CreateObject("ThrowPath");
  auto& tube = path.AddComponent<TubeRenderer>();
  tube.shape = {0.05f, 12, 40, false, glm::vec4(1.0f)};
  engine.Tick(1.0f / 60.0f);
  auto* renderer = path.GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  // Nothing is built until the mesh is read, as a renderer reads it.
  EXPECT_TRUE(renderer->mesh->vertices.empty());
  // Prepare does the postponed build: 41 rings for 40 segments, with 13 vertices each for 12
  // sides.
  renderer->mesh->Prepare();
  EXPECT_EQ(renderer->mesh->vertices.size(), 41u * 13u);
  ASSERT_EQ(renderer->mesh.get(), &tube.mesh());

  const uint64_t built = tube.mesh().version;
  // Writing the same points every frame, as the game does, rebuilds nothing.
  for (int i = 0; i < 3; ++i) {
    // SetPoints is called, but the values are equal; the version must not move for that.
    tube.spline().SetPoints(tube.spline().Points());
    engine.Tick(1.0f / 60.0f);
  }
  EXPECT_EQ(tube.mesh().version, built);

  const Vertex* vertices = tube.mesh().vertices.data();
  tube.spline().SetPosition(2, {1, 0, 3});
  size_t allocations = 0;
  {
    AllocationCounter counter;
    // Refresh rebuilds straight away. The tick that follows finds nothing changed, so the version
    // rises by one in total and not by two.
    tube.Refresh();
    allocations = counter.count();
  }
  EXPECT_EQ(tube.mesh().version, built + 1);
  EXPECT_EQ(tube.mesh().vertices.data(), vertices);
  if (AllocationCounter::Supported()) {
    EXPECT_EQ(allocations, 0u);
  }
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(tube.mesh().version, built + 1);

  // The shape is a plain field with no setter to announce the change; the component has to notice
  // it by itself. The new size is 41 * 7.
  tube.shape.sides = 6;
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(tube.mesh().vertices.size(), 41u * 7u);
}

TEST_F(ProceduralRendererTest, UsesTheObjectsRendererOrAddsOneAlsoWhenShownLater) {
  // The throw path starts hidden and is shown when the level starts.
  GameObject& path = engine.CreateObject("ThrowPath");
  // Hidden before the component is added, so the renderer has to be provided when the object is
  // shown, and only once.
  path.SetActive(false);
  auto& tube = path.AddComponent<TubeRenderer>();
  engine.Tick(1.0f / 60.0f);
  path.SetActive(true);
  engine.Tick(1.0f / 60.0f);
  std::vector<MeshRenderer*> renderers;
  path.GetComponentsInChildren(renderers);
  ASSERT_EQ(renderers.size(), 1u);
  EXPECT_EQ(renderers[0]->mesh.get(), &tube.mesh());
  EXPECT_EQ(tube.mesh().vertices.size(), TubeVertexCount(tube.shape));

  // A renderer the art set up keeps its material and takes the ring's mesh.
  GameObject& aim = engine.CreateObject("Aim");
  // Added before the ring component, which must find this renderer and give it a mesh rather than
  // add a second one.
  auto& renderer = aim.AddComponent<MeshRenderer>();
  renderer.material.color = {1, 0, 0, 1};
  auto& ring = aim.AddComponent<RingRenderer>();
  engine.Tick(1.0f / 60.0f);
  renderers.clear();
  aim.GetComponentsInChildren(renderers);
  ASSERT_EQ(renderers.size(), 1u);
  EXPECT_EQ(renderer.mesh.get(), &ring.mesh());
  EXPECT_EQ(renderer.material.color, glm::vec4(1, 0, 0, 1));
}

TEST_F(ProceduralRendererTest, WorldSpaceTubeStaysWhereItsPointsAreWhenTheObjectMoves) {
  GameObject& holder = engine.CreateObject("Dart");
  GameObject& body = engine.CreateObject("Body", &holder.transform());
  auto& tube = body.AddComponent<TubeRenderer>();
  // The vertices are stored in the object's local space while the points are in world space, so
  // the mesh depends on the transform too and must be rebuilt when that changes.
  tube.worldSpace = true;
  tube.shape = {0.02f, 6, 4, false, glm::vec4(1.0f)};
  tube.spline().SetPoints({SplinePoint{.position = {0, 0, 0}}, SplinePoint{.position = {0, 0.5f, 0}},
                           SplinePoint{.position = {0, 1, 0}}});
  // Brings the vertices into world space and compares the centre of each of the five rings with
  // the spline. The stride is 7, but only 6 vertices are averaged, which leaves out the seam.
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    const glm::mat4 toWorld = body.transform().LocalToWorld();
    for (size_t i = 0; i <= 4; ++i) {
      glm::vec3 centre{0.0f};
      for (size_t j = 0; j < 6; ++j)
        centre += glm::vec3(toWorld * glm::vec4(tube.mesh().vertices[i * 7 + j].position, 1.0f));
      EXPECT_NEAR(glm::distance(centre / 6.0f, tube.spline().Evaluate(static_cast<float>(i) / 4.0f)), 0.0f, 1e-4f);
    }
  };
  engine.Tick(1.0f / 60.0f);
  check("at rest");
  const uint64_t built = tube.mesh().version;
  // It is the parent that moves, turns and grows; the body's own local values stay the same, so
  // watching those alone would miss the change.
  holder.transform().SetPosition({3, 1, -2});
  holder.transform().SetLocalEulerAngles({0, 90, 30});
  holder.transform().SetLocalScale({2, 2, 2});
  engine.Tick(1.0f / 60.0f);
  EXPECT_GT(tube.mesh().version, built);
  check("after the parent moved");
}

TEST(RingMesh, CountsAndRadii) {
  for (int segments : {3, 16, 48}) {
    SCOPED_TRACE(segments);
    const RingShape shape{2.0f, 0.5f, segments, glm::vec4(0, 1, 0, 1)};
    Mesh mesh;
    BuildRing(shape, mesh);
    // Vertices come in inner and outer pairs, with one extra pair to close the circle.
    EXPECT_EQ(mesh.vertices.size(), static_cast<size_t>(2 * (segments + 1)));
    EXPECT_EQ(mesh.indices.size(), static_cast<size_t>(6 * segments));
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      const Vertex& v = mesh.vertices[i];
      EXPECT_FLOAT_EQ(v.position.y, 0.0f);
      // The width is centred on the radius: 2 - 0.25 = 1.75 for the even, inner vertices and 2 +
      // 0.25 = 2.25 for the odd, outer ones.
      EXPECT_NEAR(glm::length(v.position), i % 2 == 0 ? 1.75f : 2.25f, 1e-5f);
      EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
      EXPECT_EQ(v.color, shape.color);
    }
    ExpectWellFormed(mesh);
  }
  // A band wider than twice its radius stops at the centre.
  Mesh disc;
  // The inner radius would be 0.1 - 0.5 = -0.4 and is held at 0; the outer one is 0.1 + 0.5 = 0.6.
  BuildRing({0.1f, 1.0f, 8, glm::vec4(1.0f)}, disc);
  EXPECT_FLOAT_EQ(glm::length(disc.vertices[0].position), 0.0f);
  EXPECT_FLOAT_EQ(glm::length(disc.vertices[1].position), 0.6f);
}

TEST_F(ProceduralRendererTest, RingRendererTakesANewRadiusAtRunTime) {
  GameObject& aim = engine.CreateObject("Aim");
  auto& ring = aim.AddComponent<RingRenderer>();
  ring.SetShape({0.3f, 0.05f, 32, glm::vec4(1.0f)});
  engine.Tick(1.0f / 60.0f);
  ASSERT_EQ(aim.GetComponent<MeshRenderer>()->mesh.get(), &ring.mesh());
  // The outer edge lies half the width beyond the radius: 0.3 + 0.025.
  EXPECT_NEAR(glm::length(ring.mesh().vertices[1].position), 0.325f, 1e-5f);

  const Vertex* vertices = ring.mesh().vertices.data();
  const uint64_t version = ring.mesh().version;
  // Changes the radius and keeps the width, so the edges move to 1.2 - 0.025 and 1.2 + 0.025. The
  // number of segments is the same, so the buffers can stay.
  ring.SetRadius(1.2f);
  EXPECT_FLOAT_EQ(ring.Radius(), 1.2f) << "reads back at once";
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(ring.mesh().version, version + 1);
  EXPECT_NEAR(glm::length(ring.mesh().vertices[0].position), 1.175f, 1e-5f);
  EXPECT_NEAR(glm::length(ring.mesh().vertices[1].position), 1.225f, 1e-5f);
  EXPECT_EQ(ring.mesh().vertices.data(), vertices);

  ring.SetRadius(1.2f);
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(ring.mesh().version, version + 1) << "the same radius rebuilds nothing";
}

TEST(PrimitiveMeshes, CountsWindingAndColour) {
  const glm::vec4 red{1, 0, 0, 1};
  struct Case {
    const char* name;
    std::function<void(Mesh&)> build;
    size_t vertices, indices;
  };
  // Faces share no vertices. A box has 6 * 4 = 24; a cylinder has 4 per side plus 3 for each cap
  // triangle, 10 in all; where one end has radius 0, the side is a triangle and that cap is
  // missing, which leaves 6. A sphere starts from 20 triangles, 60 vertices, and each subdivision
  // multiplies that by 4, so level 2 gives 60 * 16.
  const Case cases[] = {
      {"box", [&](Mesh& m) { AppendBox(m, {1, 2, 3}, red); }, 24, 36},
      {"cylinder", [&](Mesh& m) { AppendCylinder(m, 0.5f, 0.5f, 2, 8, red); }, 8 * 10, 8 * 12},
      {"frustum", [&](Mesh& m) { AppendCylinder(m, 0.5f, 0.2f, 1, 5, red); }, 5 * 10, 5 * 12},
      {"cone", [&](Mesh& m) { AppendCone(m, 0.5f, 1, 6, red); }, 6 * 6, 6 * 6},
      {"inverted cone", [&](Mesh& m) { AppendCylinder(m, 0.0f, 0.5f, 1, 6, red); }, 6 * 6, 6 * 6},
      {"icosahedron", [&](Mesh& m) { AppendSphere(m, 1.5f, 0, red); }, 60, 60},
      {"sphere", [&](Mesh& m) { AppendSphere(m, 1.5f, 2, red); }, 60 * 16, 60 * 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh mesh;
    c.build(mesh);
    EXPECT_EQ(mesh.vertices.size(), c.vertices);
    EXPECT_EQ(mesh.indices.size(), c.indices);
    EXPECT_GT(mesh.version, 0u);
    ExpectWellFormed(mesh);
    // Possible here because these solids are built around the origin.
    ExpectFacesOutwards(mesh);
    for (const Vertex& v : mesh.vertices) EXPECT_EQ(v.color, red);
  }
}

TEST(PrimitiveMeshes, FacesAreFlatAndShapesHaveTheirSize) {
  Mesh box;
  AppendBox(box, {1, 2, 3}, glm::vec4(1.0f));
  for (const Vertex& v : box.vertices) {
    // The size given is the full extent, so the corners lie at half of it on either side of the
    // origin.
    EXPECT_FLOAT_EQ(std::abs(v.position.x), 0.5f);
    EXPECT_FLOAT_EQ(std::abs(v.position.y), 1.0f);
    EXPECT_FLOAT_EQ(std::abs(v.position.z), 1.5f);
  }
  Mesh sphere;
  AppendSphere(sphere, 2.0f, 1, glm::vec4(1.0f));
  for (size_t i = 0; i < sphere.indices.size(); i += 3) {
    const Vertex& a = sphere.vertices[sphere.indices[i]];
    for (size_t k = 0; k < 3; ++k) {
      const Vertex& v = sphere.vertices[sphere.indices[i + k]];
      // Vertices added by the subdivision lie on the sphere too, not on the flat faces they came
      // from.
      EXPECT_NEAR(glm::length(v.position), 2.0f, 1e-5f);
      EXPECT_EQ(v.normal, a.normal) << "one normal per face";
    }
  }
}

TEST(PrimitiveMeshes, PartsAppendWithTheirPlacement) {
  Mesh mesh;
  AppendBox(mesh, {1, 1, 1}, glm::vec4(1.0f));
  // The rotation is applied first and the translation after it, so the cylinder turns about its
  // own centre, which ends up at (0, 3, 0).
  const glm::mat4 placement = glm::rotate(glm::translate(glm::mat4(1.0f), {0, 3, 0}), 0.7f, glm::vec3(0, 0, 1));
  AppendCylinder(mesh, 0.2f, 0.2f, 1.0f, 6, glm::vec4(0, 0, 1, 1), placement);
  // The box's 24 vertices and 36 indices, followed by the cylinder's 6 * 10 and 6 * 12.
  ASSERT_EQ(mesh.vertices.size(), 24u + 60u);
  ASSERT_EQ(mesh.indices.size(), 36u + 72u);
  // Starts at the first index of the second part. These must be offset by the 24 vertices already
  // there, or the cylinder's triangles would be drawn from the box's corners.
  for (size_t i = 36; i < mesh.indices.size(); ++i) {
    EXPECT_GE(mesh.indices[i], 24u) << "indices point into the new part";
  }
  glm::vec3 centre{0.0f};
  for (size_t i = 24; i < mesh.vertices.size(); ++i) centre += mesh.vertices[i].position;
  EXPECT_NEAR(glm::distance(centre / 60.0f, glm::vec3(0, 3, 0)), 0.0f, 0.2f);
  // Only the winding is checked for the combined mesh: the outward test assumes a solid around the
  // origin, which the moved cylinder is not.
  ExpectWellFormed(mesh);
}

}  // namespace
}  // namespace engine
