#pragma once
// The desks: a slab whose top face is the desk's y = 0 (its centre the origin), a chamfered edge, a darker
// rim band under it and legs down to the floor; the ring-score markings as a separate thin mesh; and the
// convex pieces that make up each desk's solid, for colliders on the layer "Desk".
//
// The top mesh carries light felt and wood colours so that a shared desk material tints it (the
// environment's desk colour); the base mesh (rim, underside, legs) keeps its own colours.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "art/mesh_kit.h"
#include "engine/render/mesh.h"

namespace engine {
class Engine;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace art {

enum class DeskShape { Round, Square, Hexagon, Octagon, RoundedRectangle, Cross, Flower, Pill, Oval, Clover };
constexpr int kDeskShapeCount = 10;

// How the top face is painted: a felt field in a wood border, gold sun rays (the reward desk), or target
// bands (the balloon challenge).
enum class DeskPattern { Inlay, Sunburst, Target };

struct DeskStyle {
  glm::vec4 felt;    // the field of the top
  glm::vec4 border;  // the top's border and its edge
  glm::vec4 rim;     // the band under the top
  glm::vec4 legs;
  DeskPattern pattern = DeskPattern::Inlay;
};

struct DeskModel {
  std::string name;
  Outline outline;  // the top's edge, desk space (x, z)
  glm::vec2 size;   // extent along x and z, units
  std::shared_ptr<engine::Mesh> top;
  std::shared_ptr<engine::Mesh> base;
  // Convex pieces whose union is the desk's slab from y = -thickness to 0, desk space: a convex hull
  // collider each (a convex desk has one).
  std::vector<std::vector<glm::vec3>> hulls;
};

struct DeskOptions {
  // The floor the legs stand on, desk space (the desk top is y = 0).
  float floorY = -3.5f;
  // Slab and rim together, units.
  float thickness = 0.6f;
  // Leaves the legs out (a desk that floats, or stands on something else).
  bool legs = true;
  // The top's outline grows by this across x and z (the slab, its trims and the legs keep their sizes).
  float scale = 1.0f;
};

// The shape's name, e.g. "Round", "Flower".
const char* DeskShapeName(DeskShape shape);
// The shape in its own colours: light top, a rim colour of its own.
DeskModel MakeDesk(DeskShape shape, const DeskOptions& options = {});
DeskModel MakeDesk(DeskShape shape, const DeskStyle& style, const DeskOptions& options = {});
// A round desk with a golden sunburst top for the reward levels.
DeskModel MakeRewardDesk(const DeskOptions& options = {});
// A small, tall round desk on one pedestal for the stacking challenge (8 across).
DeskModel MakeStackChallengeDesk(const DeskOptions& options = {});
// A round desk with pink and white target bands for the balloon challenge.
DeskModel MakeBalloonChallengeDesk(const DeskOptions& options = {});

// Ring-score markings: a thin band of `width` at each radius, lifted `lift` above y = 0, facing +y.
std::shared_ptr<engine::Mesh> MakeRingMarkings(const std::vector<float>& radii, float width = 0.09f,
                                               glm::vec4 color = {1.0f, 1.0f, 1.0f, 0.85f}, float lift = 0.012f);

struct DeskObject {
  engine::GameObject* root = nullptr;
  // "Top": for the shared desk material, whose colour tints the light top.
  engine::MeshRenderer* top = nullptr;
  // "Base": rim, underside and legs.
  engine::MeshRenderer* base = nullptr;
};
// The desk's visible parts under `parent`: a root named `name` with children "Top" and "Base". Colliders
// are the builder's to add (see DeskModel::hulls).
DeskObject BuildDeskObject(engine::Engine& engine, const DeskModel& model, std::string name,
                           engine::Transform* parent = nullptr);

// Convex pieces covering a simple outline that every ray from the origin crosses once, each a polygon of
// consecutive outline points (with the origin where needed).
std::vector<std::vector<glm::vec2>> ConvexPieces(const Outline& outline);

}  // namespace art
