/*
 * Builds the pendant meshes from extruded outlines, lathed profiles, spheres and boxes.
 * PendantMesh passes a builder to BuiltOnce; that builder has AppendBody model the shape round its
 * own origin, then measures it, lowers it and adds the loop. PendantOutline hands out the same
 * flat outlines that AppendBody extrudes, so a change to one of those shape functions reaches
 * both. The table of looks is constant and is read by skin index, so the order of its rows
 * matters.
 */
#include "art/pendants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "art/built_once.h"
#include "art/mesh_kit.h"
#include "core/palette.h"
#include "engine/engine.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/renderables.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265359f;

// ---- The twelve skins: shape, main and accent colours, the icon's backdrop ----
const PendantLook kPendants[kPendantCount] = {
    {"Heart", PendantShape::Heart, palette::kBerry, palette::kWhite, {1.00f, 0.86f, 0.90f, 1.0f}},
    {"Star", PendantShape::Star, palette::kLemon, palette::kWhite, {1.00f, 0.95f, 0.78f, 1.0f}},
    {"Gem", PendantShape::Gem, palette::kCyan, {0.80f, 0.98f, 1.00f, 1.0f}, {0.82f, 0.95f, 1.00f, 1.0f}},
    {"Planet", PendantShape::Planet, palette::kPurple, palette::kPeach, {0.88f, 0.84f, 1.00f, 1.0f}},
    {"Dice", PendantShape::Dice, palette::kWhite, palette::kInk, {0.85f, 0.88f, 0.95f, 1.0f}},
    {"Clover", PendantShape::Clover, palette::kGreen, palette::kLeaf, {0.84f, 0.96f, 0.84f, 1.0f}},
    {"Crown", PendantShape::Crown, palette::kOrange, palette::kTomato, {1.00f, 0.90f, 0.78f, 1.0f}},
    {"Drop", PendantShape::Drop, palette::kPlayerBlue, palette::kWhite, {0.82f, 0.90f, 1.00f, 1.0f}},
    {"Mushroom", PendantShape::Mushroom, palette::kTomato, palette::kCream, {1.00f, 0.86f, 0.82f, 1.0f}},
    {"Donut", PendantShape::Donut, palette::kPink, {0.86f, 0.62f, 0.38f, 1.0f}, {1.00f, 0.90f, 0.94f, 1.0f}},
    {"IceCream", PendantShape::IceCream, palette::kMint, {0.90f, 0.68f, 0.40f, 1.0f}, {0.86f, 1.00f, 0.94f, 1.0f}},
    {"Moon", PendantShape::Moon, palette::kLavender, palette::kLemon, {0.80f, 0.82f, 0.96f, 1.0f}},
};

// ---- Sizes, units ----
struct Sizes {
  float flat = 0.21f;  // half-size of a flat pendant's outline
  // Details on a plate's face sit at half of this in z, so they follow when it changes.
  float plateDepth = 0.09f;
  float hangGap = 0.05f;  // the body's top below the loop's centre
  float loopRadius = 0.03f;
  // Radius of the ring's tube, not its full width.
  float loopThickness = 0.011f;
};
constexpr Sizes kSize;

// Centres the bounding box on the origin and divides by half its longer side, which keeps the
// proportions: a 4 by 2 shape ends up spanning -1 to 1 in x and -0.5 to 0.5 in y. The points must
// not all coincide, or half would be 0.
std::vector<glm::vec2> Normalised(std::vector<glm::vec2> points) {
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (glm::vec2 p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
  const glm::vec2 centre = (lo + hi) * 0.5f;
  const float half = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f;
  for (glm::vec2& p : points) p = (p - centre) / half;
  return points;
}

// t = 0 is the notch on top, at raw (0, 5), and t = pi the tip below, at (0, -17). The points run
// clockwise, the opposite way to StarOutline's.
std::vector<glm::vec2> Heart() {
  std::vector<glm::vec2> points;
  for (int i = 0; i < 48; ++i) {
    const float t = 2.0f * kPi * static_cast<float>(i) / 48.0f;
    const float s = std::sin(t);
    points.push_back(
        {16.0f * s * s * s, 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t)});
  }
  return Normalised(points);
}

std::vector<glm::vec2> Drop() {
  // A round bottom with tangents meeting at the point on top.
  const glm::vec2 centre(0.0f, -0.3f);
  const float r = 0.62f;
  // The radius to a tangent point is square to the tangent line, so the sine is radius over
  // distance: 0.62 / 1.3 gives about 28.5 degrees. The same angle, measured from +x at the centre,
  // locates the right tangent point.
  const float tangent = std::asin(r / (1.0f - centre.y));  // angle at the point
  const float from = tangent, to = kPi - tangent;          // tangent points, from +x
  std::vector<glm::vec2> points{{0.0f, 1.0f}};
  // The sweep is 360 less the 123 degrees between the tangent points: from about 151.5 through 270
  // to 388.5, which is 28.5 again. The straight sides come from joining the arc's ends to the tip.
  for (int i = 0; i <= 24; ++i) {
    // From the left tangent point round the bottom to the right one.
    const float a = to + (2.0f * kPi - (to - from)) * static_cast<float>(i) / 24.0f;
    points.push_back(centre + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return Normalised(points);
}

std::vector<glm::vec2> Moon() {
  // The outer disc less an inner one up and to the right.
  const glm::vec2 c2(0.42f, 0.24f);
  const float r1 = 1.0f, r2 = 0.8f;
  std::vector<glm::vec2> points;
  const int n = 40;
  std::vector<glm::vec2> outer, inner;
  for (int i = 0; i < n * 4; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n * 4);
    const glm::vec2 p(std::cos(a), std::sin(a));
    // Keeps the part of the outer circle that the inner disc does not cover; the inner loop keeps
    // the part of its circle that lies within the outer disc.
    if (glm::distance(p * r1, c2) > r2) outer.push_back(p * r1);
  }
  // The outer arc as one run: start it just after the gap.
  for (size_t i = 0; i + 1 < outer.size(); ++i)
    if (glm::distance(outer[i], outer[i + 1]) > 0.2f) {
      // Neighbouring samples are about 0.04 apart, so a step above 0.2 can only be the gap. The
      // rotation makes the point after it the first.
      std::rotate(outer.begin(), outer.begin() + static_cast<std::ptrdiff_t>(i + 1), outer.end());
      break;
    }
  for (int i = 0; i < n * 4; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n * 4);
    const glm::vec2 p = c2 + r2 * glm::vec2(std::cos(a), std::sin(a));
    if (glm::length(p) < r1) inner.push_back(p);
  }
  // With the present centre and radii both gaps span angle 0, so both arcs already come out
  // unbroken and neither loop rotates. They matter once c2 or r2 changes.
  for (size_t i = 0; i + 1 < inner.size(); ++i)
    if (glm::distance(inner[i], inner[i + 1]) > 0.2f) {
      std::rotate(inner.begin(), inner.begin() + static_cast<std::ptrdiff_t>(i + 1), inner.end());
      break;
    }
  points = outer;
  // The inner arc goes in backwards: the outer one ends at the lower horn, and the way back must
  // start there, or the outline would cross itself.
  points.insert(points.end(), inner.rbegin(), inner.rend());
  // Thin the sample so the horns keep their points but the mesh stays low-poly.
  std::vector<glm::vec2> thin;
  // Takes about 200 points down to fewer than 70. Index 0, at the upper horn, is kept.
  for (size_t i = 0; i < points.size(); i += 3) thin.push_back(points[i]);
  return Normalised(thin);
}

std::vector<glm::vec2> Crown() {
  return Normalised(
      {{-0.9f, -0.6f}, {0.9f, -0.6f}, {0.95f, 0.7f}, {0.5f, 0.2f}, {0.0f, 0.85f}, {-0.5f, 0.2f}, {-0.95f, 0.7f}});
}

// An (x, z) outline read as (x, y): the plate shapes are drawn in the x-y plane.
std::vector<glm::vec2> AsPlate(const Outline& xz) { return {xz.begin(), xz.end()}; }

// FlowerOutline puts its four petals on the axes; the 45 degree turn moves them to the diagonals
// and leaves a notch straight below for the stem.
std::vector<glm::vec2> CloverLeaves() {
  std::vector<glm::vec2> points = AsPlate(FlowerOutline(4, 1.0f, 0.3f, 64));
  const float c = std::cos(kPi / 4), s = std::sin(kPi / 4);
  for (glm::vec2& p : points) p = {p.x * c - p.y * s, p.x * s + p.y * c};
  return points;
}

void AppendHighlight(engine::Mesh& mesh, glm::vec3 at, float size) {
  engine::AppendSphere(mesh, 1.0f, 1, palette::kWhite, Pose(at, {0, 0, 30}, {size, size * 0.6f, size * 0.35f}));
}

// A plate in the x-y plane from a normalised outline.
void AppendFlat(engine::Mesh& mesh, const std::vector<glm::vec2>& outline, float scale, float depth, glm::vec4 color,
                glm::vec3 at = glm::vec3(0.0f)) {
  std::vector<glm::vec2> scaled;
  // The outlines reach about 1 from the centre, so scale is the plate's half-size in units.
  for (glm::vec2 p : outline) scaled.push_back(p * scale);
  AppendPlate(mesh, scaled, depth, color, Shade(color, 0.8f), At(at));
}

void AppendPips(engine::Mesh& mesh, float half) {
  // Faces: outward axis, the two in-plane axes, and the pips in units of half the face.
  struct Face {
    glm::vec3 n, u, v;
    std::vector<glm::vec2> pips;
  };
  const float k = 0.5f;
  // Opposite faces add up to seven: 5 and 2 on z, 3 and 4 on x, 1 and 6 on y.
  const std::array<Face, 6> faces = {{
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {{-k, -k}, {k, -k}, {0, 0}, {-k, k}, {k, k}}},
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {{-k, -k}, {k, k}}},
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {{-k, -k}, {0, 0}, {k, k}}},
      {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {{-k, -k}, {k, -k}, {-k, k}, {k, k}}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {{0, 0}}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {{-k, -k}, {-k, 0}, {-k, k}, {k, -k}, {k, 0}, {k, k}}},
  }};
  const float pip = half * 0.2f;
  for (const Face& f : faces)
    for (glm::vec2 p : f.pips) {
      const glm::vec3 at = f.n * half + (f.u * p.x + f.v * p.y) * half;
      // Full size in the face's plane and 0.4 of it along the normal, so a pip is a flat dot. The
      // abs gives opposite faces the same scale.
      const glm::vec3 scale = glm::vec3(pip) - glm::abs(f.n) * pip * 0.6f;
      engine::AppendSphere(mesh, 1.0f, 1, palette::kInk, Pose(at, {}, scale));
    }
}

// Each case may place its body at whatever height suits it, because BuildPendantMesh moves the
// result afterwards. A new PendantShape needs a case here, and one in PendantOutline if it is
// flat.
void AppendBody(engine::Mesh& mesh, const PendantLook& p) {
  const float s = kSize.flat, d = kSize.plateDepth;
  switch (p.shape) {
    case PendantShape::Heart:
      AppendFlat(mesh, Heart(), s, d, p.main);
      AppendHighlight(mesh, {-s * 0.45f, s * 0.35f, d * 0.5f}, s * 0.2f);
      break;
    case PendantShape::Star: {
      const auto star = AsPlate(StarOutline(5, 1.0f, 0.48f));
      AppendFlat(mesh, star, s * 1.1f, d, p.main);
      // The small star is deeper than the large one, so its faces stand proud instead of
      // coinciding with the faces behind.
      AppendFlat(mesh, star, s * 0.5f, d * 1.3f, Mix(p.main, p.accent, 0.5f));
      break;
    }
    case PendantShape::Gem:
      AppendLathe(mesh,
                  {{0.0f, -s * 1.1f, p.main},
                   {s * 0.95f, 0.0f, Mix(p.main, p.accent, 0.4f)},
                   {s * 0.6f, s * 0.42f, p.accent},
                   {0.0f, s * 0.42f, p.accent}},
                  8, glm::mat4(1.0f), false, 22.5f);
      break;
    case PendantShape::Planet: {
      engine::AppendSphere(mesh, s * 0.72f, 2, p.main);
      const float r = s * 1.15f, t = s * 0.08f;
      // The profile is a closed rectangle running from 0.92 s to 1.15 s in radius, which leaves a
      // gap round the planet's 0.72 s.
      AppendLathe(mesh, {{r * 0.8f, -t, p.accent}, {r, -t, p.accent}, {r, t, p.accent}, {r * 0.8f, t, p.accent}}, 20,
                  Pose({}, {-18, 0, 20}), true);
      break;
    }
    case PendantShape::Dice:
      AppendChamferBox(mesh, glm::vec3(s * 1.5f), s * 0.25f, p.main);
      // Half of the box's 1.5 s edge, so the pips' centres lie on its faces; change the two
      // together.
      AppendPips(mesh, s * 0.75f);
      break;
    case PendantShape::Clover:
      AppendFlat(mesh, CloverLeaves(), s, d, p.main);
      AppendBar(mesh, {0.0f, 0.0f, 0.0f}, {s * 0.25f, -s * 1.2f, 0.0f}, s * 0.1f, 6, p.accent);
      break;
    case PendantShape::Crown:
      AppendFlat(mesh, Crown(), s * 1.05f, d, p.main);
      for (float x : {-0.55f, 0.0f, 0.55f})
        for (float z : {1.0f, -1.0f})
          engine::AppendSphere(mesh, s * 0.14f, 1, p.accent, At({x * s, -s * 0.25f, z * d * 0.5f}));
      break;
    case PendantShape::Drop:
      AppendFlat(mesh, Drop(), s, d * 1.2f, p.main);
      // 0.6 d is half of this plate's 1.2 d depth, which puts the highlight on its front face.
      AppendHighlight(mesh, {-s * 0.28f, -s * 0.25f, d * 0.6f}, s * 0.18f);
      break;
    case PendantShape::Mushroom: {
      AppendLathe(mesh,
                  {{0.0f, -s * 1.0f, p.accent},
                   {s * 0.4f, -s * 1.0f, p.accent},
                   {s * 0.32f, 0.0f, p.accent},
                   {0.0f, 0.0f, p.accent}},
                  8);
      // The cap's underside is at -0.05 s and the stem ends at 0, so they overlap and no gap
      // shows.
      AppendLathe(mesh,
                  {{0.0f, -s * 0.05f, Shade(p.accent, 0.9f)},
                   {s * 1.05f, -s * 0.05f, p.main},
                   {s * 1.0f, s * 0.3f, p.main},
                   {s * 0.7f, s * 0.72f, p.main},
                   {0.0f, s * 0.88f, p.main}},
                  10);
      const glm::vec3 spots[] = {{0.0f, 0.62f, 0.55f}, {-0.6f, 0.35f, 0.62f}, {0.62f, 0.3f, 0.6f}, {0.0f, 0.5f, -0.7f}};
      for (glm::vec3 spot : spots) engine::AppendSphere(mesh, s * 0.16f, 1, palette::kWhite, At(spot * s));
      break;
    }
    case PendantShape::Donut: {
      // A torus of dough stood upright (its axis along z, the hole facing out), iced on its front half.
      std::vector<LathePoint> dough, icing;
      for (int i = 0; i < 10; ++i) {
        const float a = -kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / 10.0f;
        dough.push_back({s * 0.62f + s * 0.4f * std::cos(a), s * 0.4f * std::sin(a), p.accent});
      }
      // From the outer equator over the front to the inner one, closed across the tube.
      for (int i = 0; i <= 6; ++i) {
        const float a = kPi * static_cast<float>(i) / 6.0f;
        // The icing's tube is 0.44 s against the dough's 0.4 s and is shifted 0.03 s forward, so
        // it covers the front without sharing a surface with the dough. Its two ends, at 1.06 s
        // and 0.18 s, stand slightly past the dough's 1.02 s and 0.22 s.
        icing.push_back({s * 0.62f + s * 0.44f * std::cos(a), s * 0.03f + s * 0.44f * std::sin(a), p.main});
      }
      // Turns the lathe's y axis to +z, so heights in the two profiles become distances towards
      // the viewer.
      const glm::mat4 upright = Pose({}, {90.0f, 0.0f, 0.0f});
      AppendLathe(mesh, dough, 12, upright, true);
      AppendLathe(mesh, icing, 12, upright, true);
      const glm::vec4 sprinkles[] = {palette::kLemon, palette::kCyan, palette::kWhite, palette::kLime};
      for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * kPi * (static_cast<float>(i) + 0.3f) / 8.0f;
        // On the tube's centre circle the icing peaks at 0.47 s, so sprinkles centred at 0.46 s
        // are about half sunk in.
        const glm::vec3 at(s * 0.62f * std::cos(a), s * 0.62f * std::sin(a), s * 0.46f);
        engine::AppendBox(mesh, {s * 0.22f, s * 0.07f, s * 0.07f}, sprinkles[i % 4],
                          Pose(at, {0.0f, 0.0f, glm::degrees(a) + 60.0f * static_cast<float>(i)}));
      }
      break;
    }
    case PendantShape::IceCream:
      AppendLathe(mesh, {{0.0f, -s * 1.3f, p.accent}, {s * 0.55f, 0.0f, Shade(p.accent, 1.1f)}, {0.0f, 0.0f, p.accent}},
                  9);
      // The scoop's lowest point is 0.32 s below the cone's rim, and at rim height its radius is
      // about 0.54 s, close to the cone's 0.55 s, so it looks seated.
      engine::AppendSphere(mesh, s * 0.62f, 2, p.main, At({0.0f, s * 0.3f, 0.0f}));
      engine::AppendSphere(mesh, s * 0.2f, 1, palette::kTomato, At({s * 0.05f, s * 0.98f, 0.0f}));
      break;
    case PendantShape::Moon:
      AppendFlat(mesh, Moon(), s * 1.05f, d, p.main);
      engine::AppendSphere(mesh, s * 0.1f, 1, palette::kInk, At({-s * 0.45f, s * 0.05f, d * 0.5f}));
      break;
  }
}

// The order counts: the body is measured and lowered before the loop is added, since the loop's
// vertices would otherwise be measured and moved too.
std::shared_ptr<engine::Mesh> BuildPendantMesh(const PendantLook& look) {
  auto mesh = NewMesh();
  AppendBody(*mesh, look);
  // Hang the body from the loop: its top a little under the origin.
  float top = -std::numeric_limits<float>::max();
  for (const auto& v : mesh->vertices) top = std::max(top, v.position.y);
  // Puts the highest vertex at -hangGap. The gem's top is 0.42 * 0.21 = 0.088, so its vertices go
  // down by 0.138 and the top lands at -0.05.
  for (auto& v : mesh->vertices) v.position.y -= top + kSize.hangGap;
  const float r = kSize.loopRadius, t = kSize.loopThickness;
  std::vector<LathePoint> ring;
  for (int i = 0; i < 6; ++i) {
    const float a = -kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / 6.0f;
    ring.push_back({r + t * std::cos(a), t * std::sin(a), palette::kSilver});
  }
  // The ring's axis is turned from y to x and its centre is 0.024 below the origin, so the origin
  // falls within the upper part of the tube. The lower part reaches below -0.05, into the height
  // of the body's top, which joins the two.
  AppendLathe(*mesh, ring, 10, Pose({0.0f, -r * 0.8f, 0.0f}, {0.0f, 0.0f, 90.0f}), true);
  mesh->Touch();
  return mesh;
}

}  // namespace

// The reference points into the constant table, so it stays valid for the program's run. Index -1
// gives the first look.
const PendantLook& Pendant(int index) { return kPendants[std::clamp(index, 0, kPendantCount - 1)]; }

std::shared_ptr<engine::Mesh> PendantMesh(int index) {
  // Clamped before the key is made, so an index past the end asks for the last pendant's mesh and
  // not for a new entry.
  const int i = std::clamp(index, 0, kPendantCount - 1);
  return BuiltOnce(ArtKey("pendant", i), [i] { return BuildPendantMesh(kPendants[i]); });
}

void BuildPendantSet(engine::Engine& engine, engine::Transform& parent) {
  for (int i = 0; i < kPendantCount; ++i) {
    auto& child = engine.CreateObject(SkinCatalogue::Id(i), &parent);
    child.AddComponent<engine::MeshRenderer>().mesh = PendantMesh(i);
    // Whoever uses the set has to activate the child it wants shown.
    child.SetActive(false);
  }
}

std::vector<glm::vec2> PendantOutline(PendantShape shape) {
  switch (shape) {
    case PendantShape::Heart:
      return Heart();
    case PendantShape::Star:
      // The same 5, 1 and 0.48 as in AppendBody; change both or the icon and the mesh differ.
      return AsPlate(StarOutline(5, 1.0f, 0.48f));
    case PendantShape::Clover:
      return CloverLeaves();
    case PendantShape::Crown:
      return Crown();
    case PendantShape::Drop:
      return Drop();
    case PendantShape::Moon:
      return Moon();
    // Callers must expect an empty list for Gem, Planet, Dice, Mushroom, Donut and IceCream.
    default:
      return {};
  }
}

}  // namespace art
