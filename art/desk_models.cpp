/*
 * Turns a desk's outline, seen from above, into a top mesh, a base mesh and convex hulls. The Make
 * functions for desks choose an outline and a style and hand them to Assemble, which returns the
 * desk already built for those inputs or has BuildDesk make it. Callers get their own DeskModel,
 * but its mesh pointers are shared, so a write to one mesh would show on every desk of that key.
 * The top face lies at y = 0 and the rest hangs below it. BuildDeskObject puts the two meshes into
 * the scene.
 */
#include "art/desk_models.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "art/built_once.h"
#include "art/mesh_objects.h"
#include "core/palette.h"
#include "engine/engine.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/renderables.h"

namespace art {
namespace {

// ---- The shapes: extent (units), a feature size, where the legs stand, and the rim's colour ----
struct ShapeEntry {
  DeskShape shape;
  const char* name;
  float width, depth;
  // Square and rounded rectangle: corner radius. Cross: arm width. Flower and clover: the notch radius.
  float feature;
  // Degrees of the first of four legs (towards petals or arms where the shape has them).
  float legPhase;
  glm::vec4 rim;
};

// Entry() uses the enum's value as the index, so the rows must stand in the order of DeskShape; a
// row out of place gives a shape another one's name and outline.
constexpr ShapeEntry kShapes[] = {
    {DeskShape::Round, "Round", 15.0f, 15.0f, 0.0f, 45.0f, palette::kWoodDark},
    {DeskShape::Square, "Square", 14.0f, 14.0f, 0.9f, 45.0f, {0.26f, 0.40f, 0.72f, 1.0f}},
    {DeskShape::Hexagon, "Hexagon", 16.0f, 16.0f, 0.0f, 30.0f, {0.86f, 0.38f, 0.30f, 1.0f}},
    {DeskShape::Octagon, "Octagon", 15.5f, 15.5f, 0.0f, 45.0f, {0.18f, 0.56f, 0.52f, 1.0f}},
    {DeskShape::RoundedRectangle, "RoundedRectangle", 16.0f, 13.0f, 2.6f, 40.0f, {0.46f, 0.34f, 0.72f, 1.0f}},
    {DeskShape::Cross, "Cross", 16.0f, 16.0f, 7.0f, 0.0f, {0.82f, 0.30f, 0.50f, 1.0f}},
    {DeskShape::Flower, "Flower", 16.0f, 16.0f, 6.3f, 30.0f, {0.90f, 0.52f, 0.16f, 1.0f}},
    {DeskShape::Pill, "Pill", 16.0f, 10.5f, 0.0f, 30.0f, {0.20f, 0.60f, 0.80f, 1.0f}},
    {DeskShape::Oval, "Oval", 16.0f, 13.0f, 0.0f, 40.0f, {0.62f, 0.42f, 0.24f, 1.0f}},
    {DeskShape::Clover, "Clover", 15.5f, 15.5f, 5.6f, 0.0f, {0.26f, 0.60f, 0.30f, 1.0f}},
};

// ---- Build values, units ----
struct Build {
  int roundSides = 48;
  float bevel = 0.12f;        // the chamfer round the top's edge
  float slab = 0.36f;         // top face to the underside of the slab
  float rimInset = 0.2f;      // the rim band sits this far in from the edge
  float borderWidth = 0.85f;  // the wood border round the felt field
  float legTop = 0.34f, legBottom = 0.26f;
  float legReach = 0.66f;  // legs stand at this share of the distance to the edge
  int legSides = 8;
  float pedestalRadius = 0.9f;
  int sunRays = 16;
  int targetBands = 6;
};
constexpr Build kBuild;

// The standard border is a neutral light shade, so whatever tint the environment gives the top, the border
// comes out as a deeper shade of the same colour.
const DeskStyle kStandardStyle{palette::kFelt, {0.84f, 0.80f, 0.76f, 1.0f}, palette::kWoodDark, palette::kCharcoal};
const DeskStyle kRewardStyle{palette::kLemon, palette::kGold, palette::kGoldDeep, palette::kWoodDark,
                             DeskPattern::Sunburst};
const DeskStyle kStackStyle{palette::kLavender, palette::kWoodLight, palette::kPurple, palette::kCharcoal};
const DeskStyle kBalloonStyle{palette::kPink, palette::kWhite, palette::kBerry, palette::kSteel, DeskPattern::Target};

const ShapeEntry& Entry(DeskShape shape) { return kShapes[static_cast<int>(shape)]; }

float Cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

Outline OutlineOf(const ShapeEntry& s) {
  const float rx = s.width * 0.5f, rz = s.depth * 0.5f;
  switch (s.shape) {
    case DeskShape::Round:
      return RegularOutline(kBuild.roundSides, rx, rz);
    case DeskShape::Oval:
      return RegularOutline(kBuild.roundSides, rx, rz);
    case DeskShape::Square:
      return RoundedRectangleOutline(s.width, s.depth, s.feature, 4);
    // Flat sides towards the throwers (+z).
    case DeskShape::Hexagon:
      // Corners at 60 and 120 degrees leave the middle of a side at 90, which is +z. The octagon
      // needs a turn of 22.5, half its 45 degree step, for the same result.
      return RegularOutline(6, rx, rz, 0.0f);
    case DeskShape::Octagon:
      return RegularOutline(8, rx, rz, 22.5f);
    case DeskShape::RoundedRectangle:
      return RoundedRectangleOutline(s.width, s.depth, s.feature, 6);
    case DeskShape::Cross:
      return CrossOutline(s.width, s.feature, 1.6f, 4);
    case DeskShape::Flower:
      return FlowerOutline(6, rx, s.feature, 96);
    case DeskShape::Pill:
      return PillOutline(s.width, s.depth, 12);
    case DeskShape::Clover:
      return FlowerOutline(4, rx, s.feature, 96);
  }
  return {};
}

// A flat band facing +y between two outlines of equal count at height y.
void AppendFlatBand(engine::Mesh& mesh, const Outline& outer, const Outline& inner, float y, bool up, glm::vec4 color) {
  const size_t n = outer.size();
  // `up` false turns the band to face down, as the lip under the slab needs. Points pair by index,
  // so `inner` must run in step with `outer`.
  const glm::vec3 facing(0.0f, up ? 1.0f : -1.0f, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    AppendFace(mesh, {{outer[i].x, y, outer[i].y}, {outer[j].x, y, outer[j].y}, {inner[j].x, y, inner[j].y}}, facing,
               color);
    AppendFace(mesh, {{outer[i].x, y, outer[i].y}, {inner[j].x, y, inner[j].y}, {inner[i].x, y, inner[i].y}}, facing,
               color);
  }
}

void AppendTopFace(engine::Mesh& mesh, const Outline& edge, const DeskStyle& style) {
  // `edge` is already 0.12 in from the desk's outline for the bevel, so the field begins 0.97 in.
  // Border and field meet at this line without overlapping, which lets both lie at y = 0.
  const Outline field = InsetOutline(edge, kBuild.borderWidth);
  AppendFlatBand(mesh, edge, field, 0.0f, true, style.border);
  switch (style.pattern) {
    case DeskPattern::Inlay:
      AppendCap(mesh, field, 0.0f, true, style.felt);
      break;
    case DeskPattern::Sunburst: {
      // Wedges from the centre, alternating two golds by angle.
      const glm::vec4 light = Mix(style.felt, palette::kWhite, 0.35f);
      for (size_t i = 0; i < field.size(); ++i) {
        const glm::vec2 a = field[i], b = field[(i + 1) % field.size()];
        // a + b points at the middle of the wedge's outer edge. The full turn added keeps the
        // value positive, because the cast below cuts towards zero: angles of -0.1 and 0.1 give
        // rays 15 and 16, but without it both would give 0 and one ray would be twice as wide.
        const float angle = std::atan2((a + b).y, (a + b).x) + 6.28318530718f;
        const int ray = static_cast<int>(angle / 6.28318530718f * static_cast<float>(kBuild.sunRays));
        AppendFace(mesh, {{0, 0, 0}, {a.x, 0, a.y}, {b.x, 0, b.y}}, {0, 1, 0}, ray % 2 ? style.felt : light);
      }
      break;
    }
    case DeskPattern::Target: {
      // Rings out from the centre in two colours; the field is round for this pattern.
      const float reach = glm::length(field.front());
      for (int band = 0; band < kBuild.targetBands; ++band) {
        const float r0 = reach * static_cast<float>(band) / kBuild.targetBands;
        const float r1 = reach * static_cast<float>(band + 1) / kBuild.targetBands;
        AppendFlatRing(mesh, r0, r1, 0.0f, static_cast<int>(field.size()), band % 2 ? palette::kWhite : style.felt);
      }
      break;
    }
  }
}

void AppendLeg(engine::Mesh& mesh, glm::vec2 at, float top, float floorY, glm::vec4 color) {
  // `floorY` has to lie below `top`, or the height is not positive. The foot below is 0.14 high
  // and centred 0.07 up, so it rests on the floor.
  const float height = top - floorY;
  engine::AppendCylinder(mesh, kBuild.legBottom, kBuild.legTop, height, kBuild.legSides, color,
                         At({at.x, floorY + height * 0.5f, at.y}));
  engine::AppendCylinder(mesh, kBuild.legBottom * 1.5f, kBuild.legBottom * 1.4f, 0.14f, kBuild.legSides,
                         Shade(color, 0.8f), At({at.x, floorY + 0.07f, at.y}));
}

DeskModel BuildDesk(std::string name, Outline edge, const DeskStyle& style, const DeskOptions& options, float legPhase,
                    bool pedestal) {
  // Only the outline scales. Bevel, border, thickness and the legs' own radii stay in units, while
  // the legs' places follow the scaled outline.
  for (glm::vec2& p : edge) p *= options.scale;
  DeskModel model;
  model.name = std::move(name);
  model.outline = edge;
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (glm::vec2 p : edge) lo = glm::min(lo, p), hi = glm::max(hi, p);
  model.size = hi - lo;

  // The cap keeps the slab's underside above the desk's, so the rim band has some height: a
  // thickness of 0.4 gives a slab of 0.28, and from about 0.52 up it stays at 0.36. The thickness
  // must exceed about 0.17, or the slab ends above the bevel's lower edge.
  const float bevel = kBuild.bevel, slab = std::min(kBuild.slab, options.thickness * 0.7f);
  const Outline topEdge = InsetOutline(edge, bevel);
  model.top = NewMesh();
  AppendTopFace(*model.top, topEdge, style);
  AppendBand(*model.top, edge, -bevel, topEdge, 0.0f, Shade(style.border, 0.95f));
  AppendBand(*model.top, edge, -slab, edge, -bevel, Shade(style.border, 0.88f));
  model.top->Touch();

  model.base = NewMesh();
  const Outline rimEdge = InsetOutline(edge, kBuild.rimInset);
  AppendFlatBand(*model.base, edge, rimEdge, -slab, false, Shade(style.border, 0.7f));
  AppendBand(*model.base, rimEdge, -options.thickness, rimEdge, -slab, style.rim);
  AppendCap(*model.base, rimEdge, -options.thickness, false, Shade(style.rim, 0.8f));
  if (options.legs) {
    if (pedestal) {
      // The column fills the space from the floor to the desk's underside. With a thickness of 0.5
      // and `floorY` at -5 it is 4.5 high and centred at -2.75.
      engine::AppendCylinder(*model.base, kBuild.pedestalRadius, kBuild.pedestalRadius * 0.8f,
                             -options.thickness - options.floorY, 12, style.legs,
                             At({0.0f, (options.floorY - options.thickness) * 0.5f, 0.0f}));
      engine::AppendCylinder(*model.base, kBuild.pedestalRadius * 2.4f, kBuild.pedestalRadius * 2.6f, 0.25f, 12,
                             Shade(style.legs, 0.85f), At({0.0f, options.floorY + 0.125f, 0.0f}));
    } else {
      for (int i = 0; i < 4; ++i) {
        const float degrees = legPhase + 90.0f * static_cast<float>(i);
        // Measuring along each leg's own direction keeps the legs under desks that are not round.
        // On an unscaled round desk this is about 7.3 * 0.66 = 4.8.
        const float reach = OutlineReach(rimEdge, degrees) * kBuild.legReach;
        const glm::vec2 at = reach * glm::vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
        AppendLeg(*model.base, at, -options.thickness, options.floorY, style.legs);
      }
    }
  }
  model.base->Touch();

  // The hulls run straight down from the full outline to the underside, leaving out the bevel, the
  // rim's inset and the legs.
  for (const auto& piece : ConvexPieces(edge)) {
    std::vector<glm::vec3> hull;
    for (glm::vec2 p : piece) {
      hull.push_back({p.x, 0.0f, p.y});
      hull.push_back({p.x, -options.thickness, p.y});
    }
    model.hulls.push_back(std::move(hull));
  }
  return model;
}

// Expects counterclockwise points, where a right turn gives a negative cross product; the small
// tolerance lets straight runs pass. In a fan from the origin the corner there is tested too,
// which stops a fan before it sweeps past half a turn.
bool Convex(const std::vector<glm::vec2>& polygon) {
  const size_t n = polygon.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = polygon[i], b = polygon[(i + 1) % n], c = polygon[(i + 2) % n];
    if (Cross2(b - a, c - b) < -1e-5f) return false;
  }
  return true;
}

}  // namespace

const char* DeskShapeName(DeskShape shape) { return Entry(shape).name; }

// Every load's desk of one kind shares the meshes and pieces built for the first.
static_assert(sizeof(DeskStyle) == 4 * sizeof(glm::vec4) + sizeof(DeskPattern), "no padding in keys");
DeskModel Assemble(const std::string& name, const Outline& edge, const DeskStyle& style, const DeskOptions& options,
                   float legPhase, bool pedestal) {
  // The key must carry everything BuildDesk reads. An input left out would hand one desk's meshes
  // to a caller who asked for a different one.
  const std::string key =
      ArtKey(name, edge, style, options.floorY, options.thickness, options.legs, options.scale, legPhase, pedestal);
  return BuiltOnce(key, [&] { return BuildDesk(name, edge, style, options, legPhase, pedestal); });
}

std::vector<std::vector<glm::vec2>> ConvexPieces(const Outline& outline) {
  Outline ordered = outline;
  // Convex() needs counterclockwise order, so a clockwise outline is turned round first. The fans
  // below cover the shape properly only if the origin sees every outline point without crossing
  // the edge.
  if (SignedArea2(ordered) < 0.0f) std::reverse(ordered.begin(), ordered.end());
  if (Convex(ordered)) return {ordered};
  // Fans from the origin, each grown along the outline for as long as it stays convex.
  std::vector<std::vector<glm::vec2>> pieces;
  const size_t n = ordered.size();
  size_t start = 0;
  while (start < n) {
    std::vector<glm::vec2> piece{glm::vec2(0.0f), ordered[start], ordered[(start + 1) % n]};
    size_t end = start + 1;
    while (end < n) {
      std::vector<glm::vec2> grown = piece;
      // At the last point the index wraps to 0, which closes the outline.
      grown.push_back(ordered[(end + 1) % n]);
      if (!Convex(grown)) break;
      piece = std::move(grown);
      ++end;
    }
    pieces.push_back(std::move(piece));
    // The next fan opens on the point where this one stopped, so the two share an edge and leave
    // no gap: a fan that ends at point 5 is followed by origin, 5, 6. `end` is at least start + 1,
    // so the loop always advances.
    start = end;
  }
  return pieces;
}

DeskModel MakeDesk(DeskShape shape, const DeskOptions& options) {
  DeskStyle style = kStandardStyle;
  style.rim = Entry(shape).rim;
  return MakeDesk(shape, style, options);
}

DeskModel MakeDesk(DeskShape shape, const DeskStyle& style, const DeskOptions& options) {
  const ShapeEntry& entry = Entry(shape);
  return Assemble(std::string(entry.name) + "Desk", OutlineOf(entry), style, options, entry.legPhase, false);
}

DeskModel MakeRewardDesk(const DeskOptions& options) {
  return Assemble("RewardDesk", RegularOutline(kBuild.roundSides, 7.5f, 7.5f), kRewardStyle, options, 45.0f, false);
}

DeskModel MakeStackChallengeDesk(const DeskOptions& options) {
  // The pedestal replaces the four legs, so the 45 degrees have no effect on this desk's shape.
  return Assemble("ChallengeStackDesk", RegularOutline(32, 4.0f, 4.0f), kStackStyle, options, 45.0f, true);
}

DeskModel MakeBalloonChallengeDesk(const DeskOptions& options) {
  return Assemble("ChallengeBalloonDesk", RegularOutline(kBuild.roundSides, 7.5f, 7.5f), kBalloonStyle, options, 45.0f,
                  false);
}

std::shared_ptr<engine::Mesh> MakeRingMarkings(const std::vector<float>& radii, float width, glm::vec4 color,
                                               float lift) {
  return BuiltOnce(ArtKey("ring markings", radii, width, color, lift), [&] {
    auto mesh = NewMesh();
    // A radius under half the width would give a negative inner edge; clamped to 0 it becomes a
    // filled disc. An empty list still leaves the centre dot.
    for (float r : radii) AppendFlatRing(*mesh, std::max(r - width * 0.5f, 0.0f), r + width * 0.5f, lift, 64, color);
    // The centre dot.
    AppendFlatRing(*mesh, 0.0f, width * 1.6f, lift, 16, color);
    mesh->Touch();
    return mesh;
  });
}

// The scene shows the model's shared meshes, not copies. The hulls are not used here, so a caller
// who needs them takes them from `model`.
DeskObject BuildDeskObject(engine::Engine& engine, const DeskModel& model, std::string name,
                           engine::Transform* parent) {
  DeskObject desk;
  desk.root = &engine.CreateObject(std::move(name), parent);
  desk.top = &ShowMesh(engine, "Top", desk.root->transform(), model.top);
  desk.base = &ShowMesh(engine, "Base", desk.root->transform(), model.base);
  return desk;
}

}  // namespace art
