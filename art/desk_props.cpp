/*
 * Builds the vertex-coloured meshes of the small desk props by appending spheres, cones, bars,
 * prisms and lathes into one new mesh at hand-placed spots. The trap, roach and coin go through
 * BuiltOnce, keyed by a name and the sizes they are built from, so callers asking for the same
 * size hold the same mesh and a change to it shows for them all. The balloon skips that store:
 * each call builds a fresh mesh, with its colour baked into the vertices.
 */
#include "art/desk_props.h"

#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "art/built_once.h"
#include "art/mesh_kit.h"
#include "core/palette.h"
#include "engine/render/primitive_meshes.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265359f;

// ---- The trap: shares of its radius ----
struct TrapLook {
  // Counts red and white pairs: 12 gives 24 wedges of 15 degrees each.
  int stripes = 12;
  float height = 0.18f;  // units
  float holeRadius = 0.55f;
  int spikes = 7;
  float spikeRing = 0.78f;
  float spikeRadius = 0.15f;
  float spikeHeight = 0.5f;  // units
  glm::vec4 base{0.28f, 0.24f, 0.32f, 1.0f};
  glm::vec4 hole{0.08f, 0.07f, 0.12f, 1.0f};
};
constexpr TrapLook kTrap;

// ---- The roach ----
struct RoachLook {
  glm::vec4 shell{0.52f, 0.30f, 0.16f, 1.0f};
  glm::vec4 head{0.34f, 0.20f, 0.12f, 1.0f};
  glm::vec4 legs{0.26f, 0.16f, 0.10f, 1.0f};
};
constexpr RoachLook kRoach;

std::shared_ptr<engine::Mesh> BuildTrapMesh(float radius) {
  auto mesh = NewMesh();
  const TrapLook& t = kTrap;
  // The base is 0.6 of the height, 0.108 units, and is centred at half that, which puts its
  // underside on y = 0.
  engine::AppendCylinder(*mesh, radius * 1.02f, radius, t.height * 0.6f, 24, t.base, At({0.0f, t.height * 0.3f, 0.0f}));
  // Warning stripes round the top, red and white, as a ring of wedges just above the base.
  const float inner = radius * t.holeRadius, outer = radius * 0.98f, y = t.height * 0.6f;
  for (int i = 0; i < t.stripes * 2; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(t.stripes * 2);
    const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(t.stripes * 2);
    Outline wedge;
    // The outline runs forward along the outer arc and the next loop runs back along the inner
    // one, so the six points form a ring sector that doesn't cross itself.
    for (int k = 0; k <= 2; ++k) {
      const float a = a0 + (a1 - a0) * static_cast<float>(k) / 2.0f;
      wedge.push_back({outer * std::cos(a), outer * std::sin(a)});
    }
    for (int k = 2; k >= 0; --k) {
      const float a = a0 + (a1 - a0) * static_cast<float>(k) / 2.0f;
      wedge.push_back({inner * std::cos(a), inner * std::sin(a)});
    }
    // The wedge count is twice `stripes`, so it is even and the colours still alternate where the
    // last wedge meets the first.
    const glm::vec4 c = i % 2 ? palette::kWhite : palette::kTomato;
    // Starting 0.01 below the base's top sinks the wedge into it, so no gap shows between them.
    AppendPrism(*mesh, wedge, y - 0.01f, t.height, c, Shade(c, 0.85f), c);
  }
  // The hole: dark, a little sunk.
  engine::AppendCylinder(*mesh, inner, inner, 0.04f, 20, t.hole, At({0.0f, t.height * 0.55f, 0.0f}));
  // The spikes' feet span 0.63 to 0.93 of the radius, inside the stripes' 0.55 to 0.98. Their
  // centres are half a spike above the stripes, so they stand on top of them.
  for (int i = 0; i < t.spikes; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(t.spikes);
    const glm::vec3 at(radius * t.spikeRing * std::cos(a), t.height + t.spikeHeight * 0.5f,
                       radius * t.spikeRing * std::sin(a));
    engine::AppendCone(*mesh, radius * t.spikeRadius, t.spikeHeight, 6, palette::kSilver, At(at));
  }
  // The middle spike stands on the base instead, at 0.108, and is a fifth bigger: it is 0.6 high
  // and ends at about 0.71, just above the outer ring's 0.68.
  engine::AppendCone(*mesh, radius * t.spikeRadius * 1.2f, t.spikeHeight * 1.2f, 6, palette::kSteel,
                     At({0.0f, t.height * 0.6f + t.spikeHeight * 0.6f, 0.0f}));
  return mesh;
}

}  // namespace

// The body is a lathe profile of radius, height and colour, listed from bottom to top. Both ends
// have radius 0, which closes the surface.
std::shared_ptr<engine::Mesh> MakeBalloonMesh(glm::vec4 color, float radius, float stringLength) {
  auto mesh = NewMesh();
  const float r = radius;
  const glm::vec4 light = Mix(color, palette::kWhite, 0.15f);
  // Round on top, narrowing to the knot.
  AppendLathe(*mesh,
              {{0.0f, -r * 1.12f, color},
               {r * 0.22f, -r * 1.08f, color},
               {r * 0.6f, -r * 0.85f, color},
               {r * 0.9f, -r * 0.45f, color},
               {r, 0.05f * r, light},
               {r * 0.93f, r * 0.52f, light},
               {r * 0.68f, r * 0.88f, light},
               {r * 0.36f, r * 1.06f, light},
               {0.0f, r * 1.12f, light}},
              12);
  // The half turn points the knot's tip down. It spans -1.08 to -1.28 radii, overlapping the
  // body's end at -1.12, so the two stay joined.
  engine::AppendCone(*mesh, r * 0.16f, r * 0.2f, 6, Shade(color, 0.85f), Pose({0.0f, -r * 1.18f, 0.0f}, {180, 0, 0}));
  // A unit sphere scaled unevenly makes a flat oval highlight on the upper front.
  engine::AppendSphere(*mesh, 1.0f, 1, palette::kWhite,
                       Pose({-r * 0.42f, r * 0.5f, r * 0.7f}, {20, -30, 30}, {r * 0.16f, r * 0.26f, r * 0.08f}));
  // The string begins at the knot's lower tip: for a radius of 0.55 that is -0.704, and a 0.4
  // string ends at -1.104.
  const float knot = -r * 1.28f;
  AppendBar(*mesh, {0.0f, knot, 0.0f}, {0.04f, knot - stringLength, 0.02f}, 0.012f, 4, palette::kWhite);
  return mesh;
}

namespace {

std::shared_ptr<engine::Mesh> BuildRoachMesh() {
  auto mesh = NewMesh();
  const RoachLook& k = kRoach;
  // The body is a squashed unit sphere from y = 0.04 to 0.36, leaving room under it for the bent
  // legs.
  engine::AppendSphere(*mesh, 1.0f, 1, k.shell, Pose({0.0f, 0.2f, -0.05f}, {}, {0.3f, 0.16f, 0.42f}));
  // The wing line down the back.
  engine::AppendBox(*mesh, {0.025f, 0.04f, 0.6f}, Shade(k.shell, 0.6f), At({0.0f, 0.355f, -0.08f}));
  engine::AppendSphere(*mesh, 0.16f, 1, k.head, At({0.0f, 0.17f, 0.38f}));
  for (float side : {-1.0f, 1.0f}) {
    engine::AppendSphere(*mesh, 0.055f, 1, palette::kWhite, At({side * 0.08f, 0.25f, 0.5f}));
    // The pupil sits far enough forward to poke about 0.018 out of the white; any deeper and the
    // eye would swallow it.
    engine::AppendSphere(*mesh, 0.028f, 0, palette::kInk, At({side * 0.085f, 0.26f, 0.545f}));
    // Antennae sweep forward and out; three legs a side, bent down to the desk.
    AppendBar(*mesh, {side * 0.05f, 0.28f, 0.48f}, {side * 0.28f, 0.5f, 0.85f}, 0.012f, 4, k.legs);
    // The factor (1 - i) is 1, 0 and -1, so the front leg splays forward, the middle one goes
    // straight out and the hind one back. The feet land at z = 0.3, -0.02 and -0.34.
    for (int i = 0; i < 3; ++i) {
      const float z = 0.2f - 0.22f * static_cast<float>(i);
      const glm::vec3 hip(side * 0.22f, 0.16f, z), knee(side * 0.42f, 0.18f, z + 0.05f * (1 - i));
      AppendBar(*mesh, hip, knee, 0.025f, 4, k.legs);
      AppendBar(*mesh, knee, {side * 0.5f, 0.01f, z + 0.1f * (1 - i)}, 0.02f, 4, k.legs);
    }
  }
  return mesh;
}

std::shared_ptr<engine::Mesh> BuildCoinMesh(float radius, float thickness) {
  auto mesh = NewMesh();
  const float h = thickness * 0.5f;
  // The profile goes up from the lower face to the upper one, with a bevel from 0.92 of the radius
  // out to the rim.
  AppendLathe(*mesh,
              {{0.0f, -h, palette::kGold},
               {radius * 0.92f, -h, palette::kGold},
               {radius, -h * 0.5f, palette::kGoldDeep},
               {radius, h * 0.5f, palette::kGold},
               {radius * 0.92f, h, palette::kGold},
               {0.0f, h, palette::kGold}},
              18);
  // A raised star on each face.
  const Outline star = StarOutline(5, radius * 0.55f, radius * 0.26f);
  const glm::vec4 shine = Mix(palette::kGold, palette::kWhite, 0.45f);
  // The star is sunk 0.01 into the face and stands 0.025 proud. For a thickness of 0.12 it runs
  // from 0.05 to 0.085, so the stars make the coin 0.17 thick overall.
  AppendPrism(*mesh, star, h - 0.01f, h + 0.025f, shine, palette::kGoldDeep, shine);
  AppendPrism(*mesh, star, -h - 0.025f, -h + 0.01f, shine, palette::kGoldDeep, shine);
  return mesh;
}

}  // namespace

// Every trap, roach and coin of one size shares its mesh.
std::shared_ptr<engine::Mesh> MakeTrapMesh(float radius) {
  // Whatever shapes the mesh has to be in the key; a new parameter left out of it would hand back
  // a mesh built for another value.
  return BuiltOnce(ArtKey("trap", radius), [&] { return BuildTrapMesh(radius); });
}

std::shared_ptr<engine::Mesh> MakeRoachMesh() {
  return BuiltOnce(ArtKey("roach"), [] { return BuildRoachMesh(); });
}

std::shared_ptr<engine::Mesh> MakeCoinMesh(float radius, float thickness) {
  return BuiltOnce(ArtKey("coin", radius, thickness), [&] { return BuildCoinMesh(radius, thickness); });
}

}  // namespace art
