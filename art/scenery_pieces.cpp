/*
 * Builds low-poly scenery by appending boxes, cylinders, cones, spheres and flat faces to meshes
 * the caller owns. Each piece works out its parts from its arguments and a few fixed sizes, then
 * places them relative to the point it is given. Nothing is cleared and no state is kept between
 * calls, so pieces can share a mesh and be appended in any order. Windows and books vary through a
 * hash of their indices, which gives the same geometry for the same arguments.
 */
#include "art/scenery_pieces.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/trigonometric.hpp>

#include "art/mesh_kit.h"
#include "core/palette.h"
#include "engine/render/primitive_meshes.h"

namespace art::scenery {
namespace {

constexpr glm::vec4 kTrunk{0.55f, 0.36f, 0.22f, 1.0f};
constexpr glm::vec4 kPineGreen{0.16f, 0.50f, 0.36f, 1.0f};
constexpr glm::vec4 kSnow{0.95f, 0.97f, 1.00f, 1.0f};
constexpr glm::vec4 kPalmLeaf{0.24f, 0.74f, 0.40f, 1.0f};
constexpr glm::vec4 kLampPost{0.30f, 0.32f, 0.42f, 1.0f};
constexpr glm::vec4 kWindowLight{1.00f, 0.86f, 0.45f, 1.0f};
constexpr glm::vec4 kWindowDark{0.22f, 0.24f, 0.40f, 1.0f};

// A closed three-sided slab: triangle a, b, c and its copy moved by `depth`. Convex, so each face's centre
// minus the slab's centre points out of it.
void AppendSlab(engine::Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 depth, glm::vec4 color) {
  const glm::vec3 a2 = a + depth, b2 = b + depth, c2 = c + depth;
  const glm::vec3 centre = (a + b + c + a2 + b2 + c2) / 6.0f;
  auto face = [&](std::vector<glm::vec3> corners) {
    glm::vec3 mid(0.0f);
    for (auto& p : corners) mid += p;
    // The vector from the slab's centre to the face's centre is the outward direction. It needs a
    // slab with thickness: at zero depth both triangles would get a zero vector.
    AppendFace(mesh, corners, mid / static_cast<float>(corners.size()) - centre, color);
  };
  face({a, b, c});
  face({a2, b2, c2});
  face({a, b, b2, a2});
  face({b, c, c2, b2});
  face({c, a, a2, c2});
}

// A small fixed hash: the same windows light up on every run.
float Hash(int a, int b) {
  // Unsigned products wrap on overflow, where int would be undefined. The multipliers differ, so
  // swapping a and b generally changes the result; Bookshelf relies on that for separate widths
  // and heights.
  uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Keeps 16 bits, so the result runs from 0 to 1 inclusive. Hash(0, 0) is 0.
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

}  // namespace

void Tree(engine::Mesh& lit, glm::vec3 at, float height, glm::vec4 crown) {
  const float trunk = height * 0.45f;
  engine::AppendCylinder(lit, height * 0.07f, height * 0.05f, trunk, 6, kTrunk, At(at + glm::vec3(0, trunk * 0.5f, 0)));
  const float r = height * 0.3f;
  // The ball's lowest 0.3 r swallows the trunk's end. At height 10 the trunk is 4.5 and this ball
  // spans 3.6 to 9.6.
  engine::AppendSphere(lit, r, 1, crown, At(at + glm::vec3(0, trunk + r * 0.7f, 0)));
  engine::AppendSphere(lit, r * 0.7f, 1, Shade(crown, 1.12f),
                       At(at + glm::vec3(r * 0.45f, trunk + r * 1.3f, r * 0.2f)));
  engine::AppendSphere(lit, r * 0.65f, 1, Shade(crown, 0.9f),
                       At(at + glm::vec3(-r * 0.5f, trunk + r * 1.0f, -r * 0.1f)));
}

void Pine(engine::Mesh& lit, glm::vec3 at, float height, bool snowy) {
  const float trunk = height * 0.15f;
  engine::AppendCylinder(lit, height * 0.06f, height * 0.05f, trunk, 6, kTrunk, At(at + glm::vec3(0, trunk * 0.5f, 0)));
  for (int i = 0; i < 3; ++i) {
    const float t = static_cast<float>(i);
    const float r = height * (0.34f - 0.08f * t), h = height * (0.42f - 0.06f * t);
    // Tiers start every 0.24 of the height but are taller than that, so each hides the tip below.
    // At height 10 they span 1.5 to 5.7, 3.9 to 7.5 and 6.3 to 9.3.
    const float base = trunk + height * 0.24f * t;
    engine::AppendCone(lit, r, h, 7, kPineGreen, At(at + glm::vec3(0, base + h * 0.5f, 0)));
    // The cap keeps the tier's slope and ends at its tip, so the 0.01 lift is what stops the two
    // surfaces from coinciding.
    if (snowy)
      engine::AppendCone(lit, r * 0.42f, h * 0.42f, 7, kSnow, At(at + glm::vec3(0, base + h * 0.79f + 0.01f, 0)));
  }
}

void Palm(engine::Mesh& lit, glm::vec3 at, float height, float yawDegrees, float leanDegrees) {
  // The trunk in rings, each tipped a little further over.
  const int rings = 6;
  glm::vec3 p = at;
  const float piece = height / rings;
  for (int i = 0; i < rings; ++i) {
    // The lean reaches its full angle only in the last ring: 30 degrees gives 5, 10, 15, 20, 25
    // and 30.
    const float lean = glm::radians(leanDegrees) * static_cast<float>(i + 1) / rings;
    const float yaw = glm::radians(yawDegrees);
    // A unit vector, so `height` is measured along the trunk and a leaning palm ends lower than
    // that.
    const glm::vec3 dir(std::sin(lean) * std::cos(yaw), std::cos(lean), std::sin(lean) * std::sin(yaw));
    const glm::vec3 next = p + dir * piece;
    AppendBar(lit, p, next, height * (0.06f - 0.004f * static_cast<float>(i)), 6,
              i % 2 ? kTrunk : Shade(kTrunk, 1.15f));
    p = next;
  }
  for (int i = 0; i < 7; ++i) {
    const float yaw = 360.0f * static_cast<float>(i) / 7.0f + 10.0f;
    // p is now the trunk's tip. Each leaf is pushed out along its own z before being tilted and
    // turned about the tip; the push is 0.2 and half its length 0.21, so the inner ends meet
    // there.
    engine::AppendBox(lit, {height * 0.09f, height * 0.025f, height * 0.42f}, Shade(kPalmLeaf, i % 2 ? 1.0f : 0.85f),
                      Pose(p, {28.0f, yaw, 0.0f}) * At({0.0f, 0.0f, height * 0.2f}));
  }
  engine::AppendSphere(lit, height * 0.06f, 1, kTrunk, At(p + glm::vec3(0, -height * 0.04f, 0)));
}

void Bush(engine::Mesh& lit, glm::vec3 at, float radius, glm::vec4 color) {
  // Centred at 0.6 of the radius but 0.8 high to each side, the ball sinks 0.2 of a radius into
  // the ground.
  engine::AppendSphere(lit, radius, 1, color, Pose(at + glm::vec3(0, radius * 0.6f, 0), {}, {1.2f, 0.8f, 1.0f}));
  engine::AppendSphere(lit, radius * 0.7f, 1, Shade(color, 1.1f), At(at + glm::vec3(radius * 0.6f, radius * 0.5f, 0)));
}

void Flowers(engine::Mesh& lit, glm::vec3 at, glm::vec4 petals) {
  for (int i = 0; i < 3; ++i) {
    const float a = 2.1f * static_cast<float>(i);
    const glm::vec3 base = at + glm::vec3(std::cos(a) * 0.35f, 0.0f, std::sin(a) * 0.35f);
    const float h = 0.6f + 0.15f * static_cast<float>(i);
    AppendBar(lit, base, base + glm::vec3(0, h, 0), 0.04f, 4, palette::kLeaf);
    engine::AppendSphere(lit, 0.18f, 0, petals, At(base + glm::vec3(0, h, 0)));
    engine::AppendSphere(lit, 0.08f, 0, palette::kLemon, At(base + glm::vec3(0, h + 0.05f, 0.12f)));
  }
}

void Fence(engine::Mesh& lit, glm::vec3 at, int pickets) {
  const float gap = 0.9f;
  for (int i = 0; i < pickets; ++i) {
    const glm::vec3 p = at + glm::vec3(gap * static_cast<float>(i), 0.0f, 0.0f);
    engine::AppendBox(lit, {0.4f, 1.6f, 0.15f}, palette::kWhite, At(p + glm::vec3(0, 0.8f, 0)));
    engine::AppendCone(lit, 0.28f, 0.3f, 4, palette::kWhite,
                       Pose(p + glm::vec3(0, 1.75f, 0), {0, 45, 0}, {1.0f, 1.0f, 0.4f}));
  }
  // Distance between the outer pickets' centres, so `pickets` must be at least 1. Four give 2.7;
  // the extra 0.4 below, one picket's width, ends the rails flush with the outer edges.
  const float length = gap * static_cast<float>(pickets - 1);
  for (float y : {0.5f, 1.2f})
    engine::AppendBox(lit, {length + 0.4f, 0.16f, 0.1f}, Shade(palette::kWhite, 0.92f),
                      At(at + glm::vec3(length * 0.5f, y, -0.12f)));
}

void Rock(engine::Mesh& lit, glm::vec3 at, float size, glm::vec4 color) {
  engine::AppendSphere(lit, size, 0, color, Pose(at + glm::vec3(0, size * 0.35f, 0), {10, 30, 5}, {1.3f, 0.7f, 1.0f}));
}

void Snowman(engine::Mesh& lit, glm::vec3 at, float height, float yawDegrees) {
  const float r0 = height * 0.24f, r1 = height * 0.18f, r2 = height * 0.13f;
  engine::AppendSphere(lit, r0, 1, kSnow, At(at + glm::vec3(0, r0 * 0.9f, 0)));
  engine::AppendSphere(lit, r1, 1, kSnow, At(at + glm::vec3(0, r0 * 1.8f + r1 * 0.8f, 0)));
  // Each ball adds less than its diameter, so they sink into each other. At height 10 the head's
  // centre is at 8.24 and its top at 9.54.
  const glm::vec3 head = at + glm::vec3(0, r0 * 1.8f + r1 * 1.6f + r2 * 0.8f, 0);
  engine::AppendSphere(lit, r2, 1, kSnow, At(head));
  // The nose and eyes are placed in this frame, with +z out of the face, so yaw turns them
  // together.
  const glm::mat4 face = Pose(head, {0, yawDegrees, 0});
  engine::AppendCone(lit, r2 * 0.22f, r2 * 0.9f, 5, palette::kOrange, face * Pose({0, 0, r2 * 1.2f}, {90, 0, 0}));
  for (float side : {-1.0f, 1.0f})
    engine::AppendSphere(lit, r2 * 0.12f, 0, palette::kInk, face * At({side * r2 * 0.4f, r2 * 0.3f, r2 * 0.88f}));
  engine::AppendCylinder(lit, r2 * 1.05f, r2 * 1.05f, r2 * 0.3f, 10, palette::kTomato,
                         At(head + glm::vec3(0, -r2 * 0.85f, 0)));
}

void Mountain(engine::Mesh& lit, glm::vec3 at, float height, float radius, glm::vec4 color, bool snowCap) {
  engine::AppendCone(lit, radius, height, 7, color, At(at + glm::vec3(0, height * 0.5f, 0)));
  // As on the pine, the cap follows the cone's slope: it starts at 0.68 of the height, where the
  // radius is 0.32 of the full one.
  if (snowCap)
    engine::AppendCone(lit, radius * 0.32f, height * 0.32f, 7, kSnow, At(at + glm::vec3(0, height * 0.84f + 0.05f, 0)));
}

void Building(engine::Mesh& lit, engine::Mesh& glow, glm::vec3 at, glm::vec3 size, glm::vec4 color, int seed) {
  engine::AppendBox(lit, size, color, At(at + glm::vec3(0, size.y * 0.5f, 0)));
  engine::AppendBox(lit, {size.x * 1.04f, 0.4f, size.z * 1.04f}, Shade(color, 1.25f), At(at + glm::vec3(0, size.y, 0)));
  // Windows in a grid on the face towards +z, where the camera looks from.
  const float cell = 1.6f;
  // The casts drop part cells, and the lowest 1.0 stays blank. A front 9 wide and 12 tall gets 5
  // columns and 6 rows.
  const int columns = static_cast<int>(size.x / cell), rows = static_cast<int>((size.y - 1.0f) / cell);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Seeds one apart share no row keys unless a building has more than 131 rows.
      const bool on = Hash(seed * 131 + r, c) < 0.55f;
      const glm::vec3 p = at + glm::vec3((static_cast<float>(c) - static_cast<float>(columns - 1) * 0.5f) * cell,
                                         1.0f + (static_cast<float>(r) + 0.5f) * cell, size.z * 0.5f + 0.03f);
      // Flat panes just proud of the wall: only their fronts are ever seen.
      const float w = cell * 0.275f, h = cell * 0.3f;
      AppendFace(on ? glow : lit,
                 {p + glm::vec3(-w, -h, 0), p + glm::vec3(w, -h, 0), p + glm::vec3(w, h, 0), p + glm::vec3(-w, h, 0)},
                 {0, 0, 1}, on ? kWindowLight : kWindowDark);
    }
}

void StreetLamp(engine::Mesh& lit, engine::Mesh& glow, glm::vec3 at, float height) {
  engine::AppendCylinder(lit, 0.16f, 0.12f, height, 6, kLampPost, At(at + glm::vec3(0, height * 0.5f, 0)));
  engine::AppendCylinder(lit, 0.4f, 0.4f, 0.2f, 6, kLampPost, At(at + glm::vec3(0, 0.1f, 0)));
  // The globe dips 0.1 below the post's top, and the hood's lower edge, at height + 0.775, covers
  // the globe's top at height + 0.9.
  engine::AppendSphere(glow, 0.5f, 1, kWindowLight, At(at + glm::vec3(0, height + 0.4f, 0)));
  engine::AppendCone(lit, 0.6f, 0.35f, 6, kLampPost, At(at + glm::vec3(0, height + 0.95f, 0)));
}

void BeachUmbrella(engine::Mesh& lit, glm::vec3 at, float height, glm::vec4 a, glm::vec4 b) {
  AppendBar(lit, at, at + glm::vec3(0, height, 0), 0.08f, 6, palette::kWhite);
  // The canopy: a low cone in alternating panels.
  const int panels = 8;
  const float r = height * 0.55f;
  const glm::vec3 tip = at + glm::vec3(0, height + 0.6f, 0);
  for (int i = 0; i < panels; ++i) {
    const float a0 = glm::radians(360.0f * static_cast<float>(i) / panels);
    const float a1 = glm::radians(360.0f * static_cast<float>(i + 1) / panels);
    const glm::vec3 p0 = at + glm::vec3(r * std::cos(a0), height - 0.2f, r * std::sin(a0));
    const glm::vec3 p1 = at + glm::vec3(r * std::cos(a1), height - 0.2f, r * std::sin(a1));
    AppendSlab(lit, p0, tip, p1, {0.0f, -0.08f, 0.0f}, i % 2 ? a : b);
  }
}

void Bookshelf(engine::Mesh& lit, glm::vec3 at, glm::vec3 size, glm::vec4 wood) {
  engine::AppendBox(lit, size, wood, At(at + glm::vec3(0, size.y * 0.5f, 0)));
  const int shelves = 4;
  const glm::vec4 books[] = {palette::kTomato, palette::kPlayerBlue, palette::kGold, palette::kGreen, palette::kPurple};
  for (int s = 0; s < shelves; ++s) {
    // Foot of this row. On a shelf 8 tall the rows start at 0.4, 2.4, 4.4 and 6.4, and books are
    // at most 1.7 high, so none reaches the next row.
    const float y = size.y * (static_cast<float>(s) + 0.2f) / shelves;
    float x = -size.x * 0.45f;
    for (int k = 0; x < size.x * 0.4f; ++k) {
      const float w = 0.3f + 0.15f * Hash(s, k), h = size.y / shelves * (0.55f + 0.3f * Hash(k, s));
      // The shelf is a solid box, so the books stand out 0.25 from its front, with 0.05 sunk in.
      engine::AppendBox(lit, {w, h, 0.3f}, books[(s * 3 + k) % 5],
                        At(at + glm::vec3(x + w * 0.5f, y + h * 0.5f, size.z * 0.5f + 0.1f)));
      x += w + 0.05f;
    }
  }
}

void PottedPlant(engine::Mesh& lit, glm::vec3 at, float height, glm::vec4 pot) {
  const float potHeight = height * 0.35f;
  engine::AppendCylinder(lit, height * 0.14f, height * 0.18f, potHeight, 8, pot,
                         At(at + glm::vec3(0, potHeight * 0.5f, 0)));
  for (int i = 0; i < 5; ++i) {
    const float yaw = 72.0f * static_cast<float>(i);
    // A unit ball squeezed into a leaf. It is raised along its own y before the tilt, so all five
    // pivot about the middle of the pot's top.
    engine::AppendSphere(lit, 1.0f, 1, Shade(palette::kLeaf, 0.9f + 0.05f * static_cast<float>(i % 3)),
                         Pose(at + glm::vec3(0, potHeight, 0), {-35.0f, yaw, 0.0f}) *
                             Pose({0, height * 0.3f, 0}, {}, {height * 0.1f, height * 0.32f, height * 0.05f}));
  }
}

void Window(engine::Mesh& lit, engine::Mesh& glow, glm::vec3 centre, float width, float height, glm::vec4 sky) {
  const float frame = 0.3f;
  engine::AppendBox(lit, {width + frame * 2, height + frame * 2, 0.25f}, palette::kWhite, At(centre));
  // Each pane is 0.15 narrower than half the width, which leaves a white bar down the middle: at
  // width 4 they span 0.075 to 1.925 on either side.
  for (float x : {-0.25f, 0.25f})
    engine::AppendBox(glow, {width * 0.5f - frame * 0.5f, height, 0.1f}, sky,
                      At(centre + glm::vec3(x * width, 0.0f, 0.14f)));
}

}  // namespace art::scenery
