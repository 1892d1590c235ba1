#include "scenes/desk_builder.h"

#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/renderables.h"
#include "scenes/shape_meshes.h"

namespace scenes {
namespace {

namespace arena = tuning::arena;
using arena::DeskShape;
using arena::DeskSpec;

glm::mat4 At(glm::vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); }

// A flat piece of the desk's outline: a cylinder, a box or a prism over an outline, at an offset.
struct Piece {
  enum class Kind { Cylinder, Box, Prism } kind;
  glm::vec2 offset{0.0f};  // x, z
  float radius = 0.0f;     // cylinder
  int sides = arena::kRoundSides;
  glm::vec2 size{0.0f};    // box: x, z
  Outline outline;         // prism
};

std::vector<Piece> PiecesOf(const DeskSpec& spec) {
  const float rx = spec.width * 0.5f, rz = spec.depth * 0.5f;
  switch (spec.shape) {
    case DeskShape::Round:
      return {{Piece::Kind::Cylinder, {}, rx}};
    case DeskShape::Square:
      return {{Piece::Kind::Box, {}, 0.0f, 0, {spec.width, spec.depth}}};
    case DeskShape::Hexagon:
      return {{Piece::Kind::Prism, {}, 0.0f, 0, {}, RegularOutline(6, rx, rz, 30.0f)}};
    case DeskShape::Octagon:
      return {{Piece::Kind::Prism, {}, 0.0f, 0, {}, RegularOutline(8, rx, rz, 22.5f)}};
    case DeskShape::RoundedRectangle:
      return {{Piece::Kind::Prism, {}, 0.0f, 0, {}, RoundedRectangleOutline(spec.width, spec.depth, spec.feature)}};
    case DeskShape::Oval:
      return {{Piece::Kind::Prism, {}, 0.0f, 0, {}, RegularOutline(arena::kRoundSides, rx, rz)}};
    case DeskShape::Cross:
      return {{Piece::Kind::Box, {}, 0.0f, 0, {spec.width, spec.feature}},
              {Piece::Kind::Box, {}, 0.0f, 0, {spec.feature, spec.depth}}};
    case DeskShape::Clover: {
      // Four lobes around a centre disc; the lobes reach the desk's extent.
      const float lobe = spec.feature, reach = rx - lobe;
      std::vector<Piece> pieces{{Piece::Kind::Cylinder, {}, reach + lobe * 0.35f}};
      for (glm::vec2 d : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
        pieces.push_back({Piece::Kind::Cylinder, d * reach, lobe, 32});
      return pieces;
    }
  }
  return {};
}

// The slab of one piece from `bottom` to `top`, shrunk by `inset` all round.
void AppendSlab(engine::Mesh& mesh, const Piece& piece, float bottom, float top, float inset, glm::vec4 color) {
  const glm::mat4 at = At({piece.offset.x, (top + bottom) * 0.5f, piece.offset.y});
  const float height = top - bottom;
  switch (piece.kind) {
    case Piece::Kind::Cylinder:
      engine::AppendCylinder(mesh, piece.radius - inset, piece.radius - inset, height, piece.sides, color, at);
      break;
    case Piece::Kind::Box:
      engine::AppendBox(mesh, {piece.size.x - 2.0f * inset, height, piece.size.y - 2.0f * inset}, color, at);
      break;
    case Piece::Kind::Prism: {
      Outline shrunk = piece.outline;
      for (glm::vec2& p : shrunk) {
        const float length = glm::length(p);
        if (length > inset) p *= (length - inset) / length;
      }
      AppendPrism(mesh, shrunk, -height * 0.5f, height * 0.5f, color, color, at);
      break;
    }
  }
}

void AddSurfaceCollider(engine::Engine& engine, engine::Transform& surface, const Piece& piece, int index) {
  auto& object = engine.CreateObject("Surface" + std::to_string(index), &surface);
  object.layer = engine::LayerMask::kDesk;
  object.transform().SetLocalPosition({piece.offset.x, -arena::kDeskThickness * 0.5f, piece.offset.y});
  switch (piece.kind) {
    case Piece::Kind::Cylinder: {
      auto& c = object.AddComponent<engine::CylinderCollider>();
      c.radius = piece.radius;
      c.height = arena::kDeskThickness;
      break;
    }
    case Piece::Kind::Box:
      object.AddComponent<engine::BoxCollider>().size = {piece.size.x, arena::kDeskThickness, piece.size.y};
      break;
    case Piece::Kind::Prism:
      object.AddComponent<engine::ConvexHullCollider>().points =
          PrismHullPoints(piece.outline, -arena::kDeskThickness * 0.5f, arena::kDeskThickness * 0.5f);
      break;
  }
}

std::vector<glm::vec2> LegSpots(const DeskSpec& spec) {
  const float x = spec.width * 0.5f * arena::kLegInset, z = spec.depth * 0.5f * arena::kLegInset;
  if (spec.shape == DeskShape::Cross || spec.shape == DeskShape::Clover)
    return {{x * 1.2f, 0.0f}, {-x * 1.2f, 0.0f}, {0.0f, z * 1.2f}, {0.0f, -z * 1.2f}};
  const float diagonal = spec.shape == DeskShape::Square || spec.shape == DeskShape::RoundedRectangle ? 1.0f : 0.75f;
  return {{x * diagonal, z * diagonal}, {-x * diagonal, z * diagonal}, {x * diagonal, -z * diagonal},
          {-x * diagonal, -z * diagonal}};
}

}  // namespace

engine::GameObject& BuildDesk(engine::Engine& engine, const DeskSpec& spec, const engine::Material& deskMaterial,
                              engine::Transform* parent, DeskStand stand) {
  auto& desk = engine.CreateObject(spec.name, parent);
  desk.SetActive(false);
  const std::vector<Piece> pieces = PiecesOf(spec);

  // The models sit a hair low, so the flattened mask the controller copies from them stays under the top.
  auto& models = engine.CreateObject("Models", &desk.transform());
  models.transform().SetLocalPosition({0.0f, -arena::kModelsDrop, 0.0f});
  const float top = arena::kModelsDrop, bottom = top - arena::kDeskThickness;

  auto topMesh = std::make_shared<engine::Mesh>();
  for (const Piece& piece : pieces) AppendSlab(*topMesh, piece, bottom, top, 0.0f, tuning::palette::kWhite);
  auto& topObject = engine.CreateObject("Top", &models.transform());
  auto& topRenderer = topObject.AddComponent<engine::MeshRenderer>();
  topRenderer.mesh = topMesh;
  topRenderer.material = deskMaterial;

  auto rimMesh = std::make_shared<engine::Mesh>();
  for (const Piece& piece : pieces)
    AppendSlab(*rimMesh, piece, bottom - arena::kRimHeight, bottom, arena::kRimInset, spec.rim);
  const float legTop = bottom - arena::kRimHeight, legBottom = arena::kFloorY + arena::kModelsDrop;
  if (stand == DeskStand::Pedestal) {
    const float r = spec.width * 0.18f;
    engine::AppendCylinder(*rimMesh, r, r, legTop - legBottom, 16, spec.legs,
                           At({0.0f, (legTop + legBottom) * 0.5f, 0.0f}));
    engine::AppendCylinder(*rimMesh, r * 2.2f, r * 2.4f, 0.3f, 16, spec.legs, At({0.0f, legBottom + 0.15f, 0.0f}));
  } else {
    for (glm::vec2 spot : LegSpots(spec))
      engine::AppendCylinder(*rimMesh, arena::kLegRadius, arena::kLegRadius * 0.8f, legTop - legBottom, 8, spec.legs,
                             At({spot.x, (legTop + legBottom) * 0.5f, spot.y}));
  }
  auto& rimObject = engine.CreateObject("Rim", &models.transform());
  rimObject.AddComponent<engine::MeshRenderer>().mesh = rimMesh;

  auto& surface = engine.CreateObject("Surface", &desk.transform());
  for (size_t i = 0; i < pieces.size(); ++i) AddSurfaceCollider(engine, surface.transform(), pieces[i], static_cast<int>(i));
  return desk;
}

}  // namespace scenes
