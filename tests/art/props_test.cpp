/*
 * Checks the smaller art pieces: darts, pendants, mark pads, desk hazards, aim markers, flags and
 * the match arena with its spectators. Most tests build a mesh, pass it to the shared mesh checks
 * and then compare its Bounds with the place and size its users rely on. Where variants must look
 * different, their shapes, colours or pixels are collected and repeats make the test fail. Tests
 * that need scene objects create their own engine, so no objects carry over from one to the next.
 */
#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "art/props.h"
#include "core/palette.h"
#include "engine/animation/animator.h"
#include "engine/effects/text_mesh.h"
#include "engine/engine.h"
#include "engine/render/renderables.h"
#include "tests/art/mesh_checks.h"

namespace art {
namespace {

// Starts inside out, with lo above hi, so the first vertex replaces both corners. A mesh without
// vertices leaves it that way.
struct Box {
  glm::vec3 lo{1e9f}, hi{-1e9f};
};
// Works on each axis separately, so the corners need not be vertices: (1,2,3) and (0,5,1) give lo
// (0,2,1) and hi (1,5,3).
Box Bounds(const engine::Mesh& mesh) {
  Box b;
  for (const auto& v : mesh.vertices) b.lo = glm::min(b.lo, v.position), b.hi = glm::max(b.hi, v.position);
  return b;
}

TEST(DartModels, PartsSitWhereTheDartTemplateExpectsThem) {
  const DartParts& parts = DartPartMeshes();
  for (const auto& [mesh, name] : {std::pair{parts.point, "point"},
                                   {parts.sideTrim, "trim"},
                                   {parts.flights, "flights"},
                                   {parts.topCap, "top cap"}})
    test::ExpectGoodMesh(*mesh, name);
  // The point at the origin, the barrel rising from it; the flights hang below the upper end.
  const Box point = Bounds(*parts.point), flights = Bounds(*parts.flights);
  // The point is modelled upwards from y = 0 and the flights downwards from about y = 0, each
  // around its own origin, so a change of origin in either mesh would shift that part on the dart.
  EXPECT_NEAR(point.lo.y, 0.0f, 1e-5f);
  EXPECT_LT(point.hi.y, 0.7f);
  EXPECT_LT(flights.hi.y, 0.05f);
  EXPECT_GT(flights.lo.y, -0.6f);
  EXPECT_GT(flights.hi.x, 0.15f);
  // Side-coloured parts are white, for the side's material to colour.
  for (const auto& v : parts.flights->vertices) EXPECT_GT(std::min({v.color.r, v.color.g, v.color.b}), 0.75f);

  const auto model = MakeDartModel(DartSideColor(0));
  test::ExpectGoodMesh(*model, "whole dart");
  const Box whole = Bounds(*model);
  EXPECT_NEAR(whole.lo.y, 0.0f, 1e-5f);
  // The whole dart keeps its tip at the origin, so its highest vertex is also its length; 0.1 of
  // slack is allowed at the upper end.
  EXPECT_NEAR(whole.hi.y, kDartLook.length, 0.1f);
  test::ExpectGoodMesh(*MakeCrownMesh(), "crown");
}

TEST(DartModels, SidesAreBlueAndGreen) {
  const glm::vec4 player = DartSideColor(0), opponent = DartSideColor(1);
  // Demanding a gap between channels, not an exact colour, lets the shade be tuned while the two
  // sides stay easy to tell apart.
  EXPECT_GT(player.b, player.r + 0.4f);
  EXPECT_GT(opponent.g, opponent.r + 0.4f);
  EXPECT_EQ(DartSideMaterial(1).color, opponent);
}

TEST(Pendants, TwelveDistinctCharmsHangingFromTheOrigin) {
  std::set<PendantShape> shapes;
  std::set<std::tuple<float, float, float>> colors;
  for (int i = 0; i < kPendantCount; ++i) {
    const PendantLook& look = Pendant(i);
    SCOPED_TRACE(look.name);
    shapes.insert(look.shape);
    colors.insert({look.main.r, look.main.g, look.main.b});
    const auto mesh = PendantMesh(i);
    test::ExpectGoodMesh(*mesh, look.name);
    const Box b = Bounds(*mesh);
    // The origin is the hanging point: a charm may rise barely above it, must stay within 0.7
    // below it and must be more than 0.3 tall.
    EXPECT_LT(b.hi.y, 0.05f);
    EXPECT_GT(b.lo.y, -0.7f);
    EXPECT_GT(b.hi.y - b.lo.y, 0.3f);
    // The larger reach to either side of x = 0, so a lopsided charm is judged by its wider half:
    // -0.2 to 0.3 counts as 0.3.
    EXPECT_LT(std::max(-b.lo.x, b.hi.x), 0.36f);
    EXPECT_EQ(PendantMesh(i), mesh);  // shared
  }
  EXPECT_EQ(shapes.size(), static_cast<size_t>(kPendantCount));
  EXPECT_EQ(colors.size(), static_cast<size_t>(kPendantCount));

  engine::Engine engine{{}};
  auto& holder = engine.CreateObject("Pendant");
  BuildPendantSet(engine, holder.transform());
  // Must hold before the loop, which looks children up by pendant index.
  ASSERT_EQ(holder.transform().ChildCount(), kPendantCount);
  for (int i = 0; i < kPendantCount; ++i) {
    const engine::GameObject& child = holder.transform().GetChild(i)->gameObject();
    // Name, position among the children and mesh all follow the same index, and each child starts
    // inactive.
    EXPECT_EQ(child.name, std::to_string(i));
    EXPECT_FALSE(child.ActiveSelf());
    EXPECT_EQ(child.GetComponent<engine::MeshRenderer>()->mesh, PendantMesh(i));
  }
}

TEST(MarkPads, SevenLooksThatShowTheirMark) {
  std::set<PadShape> shapes;
  std::set<std::tuple<float, float, float>> colors;
  engine::Engine engine{{}};
  const PadSize size;
  for (int i = 0; i < kMarkPadVariantCount; ++i) {
    const PadLook& look = MarkPadLook(i);
    shapes.insert(look.shape);
    colors.insert({look.color.r, look.color.g, look.color.b});
    // Labels start at "x2" for variant 0, and each pad gets its own, so a label taken from the
    // wrong pad would be noticed.
    const std::string label = "x" + std::to_string(i + 2);
    const MarkPadObject pad = BuildMarkPad(engine, look, label, "MarkAdder" + std::to_string(i));
    test::ExpectGoodMesh(*pad.pad->mesh, label);
    const Box b = Bounds(*pad.pad->mesh);
    EXPECT_NEAR(b.lo.y, 0.0f, 1e-5f);
    EXPECT_NEAR(b.hi.y, size.height, 1e-5f);
    EXPECT_LT(std::max(b.hi.x, b.hi.z), size.radius * 1.35f);
    ASSERT_NE(pad.label, nullptr);
    EXPECT_EQ(pad.label->text, label);
    EXPECT_EQ(pad.label->gameObject().name, "Label");
    // At or below the pad's height the text would be sunk into the solid.
    EXPECT_GT(pad.label->transform().LocalPosition().y, size.height);
  }
  EXPECT_EQ(shapes.size(), static_cast<size_t>(kMarkPadVariantCount));
  EXPECT_EQ(colors.size(), static_cast<size_t>(kMarkPadVariantCount));
}

TEST(DeskProps, HazardsAndSceneryAreGoodSolids) {
  struct Case {
    const char* name;
    std::shared_ptr<engine::Mesh> mesh;
    float bottom;  // lowest point, units
  };
  // The last number is where the lowest vertex should be. For the balloon it comes to -0.704 - 0.4
  // = -1.104 and for the coin -0.085, as these two reach below their origin while the trap and the
  // roach stand on theirs.
  const Case cases[] = {{"trap", MakeTrapMesh(), 0.0f},
                        {"balloon", MakeBalloonMesh(palette::kTomato, 0.55f, 0.4f), -0.55f * 1.28f - 0.4f},
                        {"roach", MakeRoachMesh(), 0.0f},
                        {"coin", MakeCoinMesh(0.45f, 0.12f), -0.085f}};
  for (const Case& c : cases) {
    test::ExpectGoodMesh(*c.mesh, c.name);
    EXPECT_NEAR(Bounds(*c.mesh).lo.y, c.bottom, 0.03f) << c.name;
  }
  // A balloon of a colour is mostly that colour.
  const auto balloon = MakeBalloonMesh(palette::kPlayerBlue);
  size_t blue = 0;
  // Each comparison adds 1 or 0, so this counts the vertices whose blue clearly beats their red;
  // other colours may cover fewer than half.
  for (const auto& v : balloon->vertices) blue += v.color.b > v.color.r + 0.3f;
  EXPECT_GT(blue, balloon->vertices.size() / 2);
}

TEST(AimVisuals, ArrowPartsScaleFromTheirOrigins) {
  const Box body = Bounds(*MakeArrowBodyMesh(0.06f));
  // The edges sit half a unit out although the argument is 0.06, so a scale acts directly as a
  // size: 3 along z puts the front edge at 1.5.
  EXPECT_NEAR(body.lo.x, -0.5f, 1e-5f);
  EXPECT_NEAR(body.hi.z, 0.5f, 1e-5f);
  EXPECT_NEAR(body.lo.y, 0.0f, 1e-5f);
  const Box head = Bounds(*MakeArrowHeadMesh(0.6f, 1.0f));
  // The head starts at z = 0 and not at its middle, so scaling it along z moves the tip and leaves
  // the back edge in place.
  EXPECT_NEAR(head.lo.z, 0.0f, 1e-5f);
  EXPECT_NEAR(head.hi.z, 1.0f, 1e-5f);
  EXPECT_NEAR(head.hi.x, 0.6f, 1e-5f);
  const Box tri = Bounds(*MakeTriArrowMesh(0.22f, 0.5f));
  EXPECT_NEAR(tri.lo.z, 0.0f, 1e-5f);
  EXPECT_NEAR(tri.hi.z, 0.5f, 1e-5f);
  for (const auto& [mesh, name] :
       {std::pair{MakeArrowBodyMesh(), "body"}, {MakeArrowHeadMesh(), "head"}, {MakeTriArrowMesh(), "tri arrow"}})
    test::ExpectGoodMesh(*mesh, name);
  // These lie flat and enclose no volume, so the outward check has nothing to measure; upward
  // normals, which the winding must agree with, take its place.
  for (const auto& flat : {MakeDestinationMesh(), MakeAimDotMesh()}) {
    test::ExpectWellFormed(*flat, "marker");
    for (const auto& v : flat->vertices) EXPECT_GT(v.normal.y, 0.99f);
  }
}

TEST(Flags, DistinctRoundedPicturesByPath) {
  ASSERT_GE(FlagCount(), 8);
  engine::Resources resources;
  RegisterFlags(resources);
  std::vector<std::vector<uint8_t>> seen;
  for (int i = 0; i < FlagCount(); ++i) {
    const engine::Picture* flag = resources.LoadPicture("Flag/" + std::to_string(i));
    ASSERT_NE(flag, nullptr) << i;
    EXPECT_EQ(flag->width, kFlagWidth);
    EXPECT_EQ(flag->height, kFlagHeight);
    EXPECT_EQ(flag->rgba[3], 0) << "corner " << i;
    // Row times width plus column gives the centre pixel; times 4 plus 3 gives its alpha.
    EXPECT_EQ(flag->rgba[static_cast<size_t>((kFlagHeight / 2 * kFlagWidth + kFlagWidth / 2) * 4 + 3)], 255);
    EXPECT_EQ(std::find(seen.begin(), seen.end(), flag->rgba), seen.end()) << "flag " << i << " repeats one";
    seen.push_back(flag->rgba);
  }
  // Valid numbers end at FlagCount() - 1, so the next path must find nothing.
  EXPECT_EQ(resources.LoadPicture("Flag/" + std::to_string(FlagCount())), nullptr);
}

TEST(MatchArena, StandsClimbAwayFromTheDeskWithOneStepPerRow) {
  engine::Engine engine{{}};
  const ArenaLayout layout;
  const ArenaModel arena = BuildMatchArena(engine, nullptr, layout);
  ASSERT_NE(arena.stands, nullptr);
  ASSERT_NE(arena.stepPositions, nullptr);
  // Forward has length 1, so a z below -0.99 means the stands point almost exactly along -z.
  EXPECT_LT(arena.stands->transform().Forward().z, -0.99f);
  const auto& steps = arena.stepPositions->transform().Children();
  ASSERT_EQ(steps.size(), static_cast<size_t>(layout.rows));
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i]->gameObject().name, "Step" + std::to_string(i));
    // The first row has none before it to be compared with.
    if (i == 0) continue;
    // Each row is higher and further from the desk than the one before.
    EXPECT_GT(steps[i]->Position().y, steps[i - 1]->Position().y + 1.0f);
    // Further from the desk means smaller z: after a step at y = 2, z = -10, the next must be
    // above 3 and beyond -11.
    EXPECT_LT(steps[i]->Position().z, steps[i - 1]->Position().z - 1.0f);
  }
  std::vector<engine::MeshRenderer*> renderers;
  arena.root->GetComponentsInChildren(renderers, true);
  for (auto* r : renderers) test::ExpectGoodMesh(*r->mesh, r->gameObject().name);
  EXPECT_LT(arena.sky.r + arena.sky.g + arena.sky.b, 1.0f);  // a dark hall
}

TEST(MatchArena, SpectatorHasThreeInactiveLooksWithAnimators) {
  engine::Engine engine{{}};
  auto& spectator = engine.CreateObject("Audience");
  const auto looks = BuildSpectatorLooks(engine, spectator.transform());
  // Stops the test before GetChild is asked for a look that was not built.
  ASSERT_EQ(looks.size(), static_cast<size_t>(kSpectatorLookCount));
  std::set<std::tuple<float, float, float>> shirts;
  for (int i = 0; i < kSpectatorLookCount; ++i) {
    const engine::GameObject& look = spectator.transform().GetChild(i)->gameObject();
    EXPECT_EQ(look.name, "Look" + std::to_string(i));
    EXPECT_FALSE(look.ActiveSelf());
    EXPECT_NE(look.GetComponent<engine::Animator>(), nullptr);
    shirts.insert({SpectatorLook(i).shirt.r, SpectatorLook(i).shirt.g, SpectatorLook(i).shirt.b});
  }
  EXPECT_EQ(shirts.size(), 3u);
}

}  // namespace
}  // namespace art
