#include "scenes/prop_builder.h"

#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "actors/aim.h"
#include "actors/arrow.h"
#include "actors/mark_adder.h"
#include "actors/mark_adder_container.h"
#include "actors/mark_label.h"
#include "actors/scenery.h"
#include "engine/effects/particle_effect.h"
#include "engine/effects/text_mesh.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/renderables.h"
#include "engine/render/ring_mesh.h"
#include "engine/render/ring_renderer.h"
#include "scenes/shape_meshes.h"
#include "scenes/tuning/arena_tuning.h"
#include "scenes/tuning/props_tuning.h"

namespace scenes {
namespace {

namespace props = tuning::props;
namespace arena = tuning::arena;
namespace palette = tuning::palette;
using props::PadShape;

glm::mat4 At(glm::vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); }

engine::MeshRenderer& AddMesh(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh, bool unlit = false) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.material.unlit = unlit;
  return renderer;
}

Outline PadOutline(PadShape shape, float r) {
  switch (shape) {
    case PadShape::Round: return RegularOutline(32, r, r);
    case PadShape::Square: return RegularOutline(4, r, r, 45.0f);
    case PadShape::Hexagon: return RegularOutline(6, r, r);
    case PadShape::Diamond: return RegularOutline(4, r * 1.1f, r * 0.9f);
    case PadShape::Octagon: return RegularOutline(8, r, r, 22.5f);
    case PadShape::Triangle: return RegularOutline(3, r * 1.15f, r * 1.15f, 90.0f);
    case PadShape::Star: return StarOutline(5, r * 1.1f, r * 0.6f);
  }
  return RegularOutline(32, r, r);
}

// A flat disc that lies on what is under it.
void AppendDisc(engine::Mesh& mesh, float radius, float y, glm::vec4 color, int sides = 32) {
  engine::AppendCylinder(mesh, radius, radius, 0.01f, sides, color, At({0.0f, y, 0.0f}));
}

// Reads along the thrower's view: the thrower stands on +z and looks towards -z.
constexpr glm::vec3 kFlatTextEuler{90.0f, 180.0f, 0.0f};

engine::GameObject& MarkAdderVariant(engine::Engine& engine, const props::MarkAdderSpec& spec, engine::Transform& parent) {
  auto& variant = engine.CreateObject(spec.name, &parent);
  variant.SetActive(false);
  variant.layer = engine::LayerMask::kMarkAdder;
  variant.AddComponent<MarkAdder>().Mark = spec.mark;
  auto& collider = variant.AddComponent<engine::CylinderCollider>();
  collider.radius = props::kPadRadius;
  collider.height = props::kPadHeight;
  collider.center = {0.0f, props::kPadHeight * 0.5f, 0.0f};

  auto mesh = std::make_shared<engine::Mesh>();
  const glm::vec4 side = glm::vec4(glm::vec3(spec.color) * 0.78f, 1.0f);
  AppendPrism(*mesh, PadOutline(spec.shape, props::kPadRadius), 0.0f, props::kPadHeight, spec.color, side);
  AppendDisc(*mesh, props::kPadPlateRadius, props::kPadHeight + 0.005f, palette::kWhite);
  AddMesh(variant, mesh);

  auto& label = engine.CreateObject("Value", &variant.transform());
  label.transform().SetLocalPosition({0.0f, props::kPadHeight + 0.02f, 0.0f});
  label.transform().SetLocalEulerAngles(kFlatTextEuler);
  auto& text = label.AddComponent<engine::TextMesh>();
  text.text = std::to_string(spec.mark);
  text.color = palette::kInk;
  text.characterSize = props::kPadLabelSize;
  text.faceCamera = false;
  return variant;
}

engine::GameObject& Burst(engine::Engine& engine, engine::Transform& parent, glm::vec4 color) {
  auto& vfx = engine.CreateObject("ExplosionVFX", &parent);
  vfx.SetActive(false);
  auto& effect = vfx.AddComponent<engine::ParticleEffect>();
  effect.burst = true;
  effect.particleCount = props::kBurstParticles;
  effect.startSpeed = props::kBurstSpeed;
  effect.spreadDegrees = 180.0f;
  effect.lifetime = props::kBurstLifetime;
  effect.duration = props::kBurstLifetime;
  effect.startSize = props::kBurstSize;
  effect.acceleration = {0.0f, -6.0f, 0.0f};
  effect.color = color;
  effect.playOnCreate = true;
  return vfx;
}

}  // namespace

Prefab MarkAddersTemplate() {
  return [](engine::Engine& engine) -> engine::GameObject& {
    auto& root = engine.CreateObject("MarkAdder");
    root.AddComponent<MarkAdderContainer>().ForceMarkAdderIndex = props::kMarkAdderForceIndex;
    for (const auto& spec : props::kMarkAdders) MarkAdderVariant(engine, spec, root.transform());
    return root;
  };
}

Prefab TrapTemplate() {
  return [](engine::Engine& engine) -> engine::GameObject& {
    auto& trap = engine.CreateObject("Trap");
    trap.layer = engine::LayerMask::kTrap;
    trap.tag = "Trap";
    auto& collider = trap.AddComponent<engine::CylinderCollider>();
    collider.radius = props::kTrapRadius;
    collider.height = props::kTrapHeight;
    collider.center = {0.0f, props::kTrapHeight * 0.5f, 0.0f};
    auto mesh = std::make_shared<engine::Mesh>();
    engine::AppendCylinder(*mesh, props::kTrapRadius, props::kTrapRadius * 0.92f, props::kTrapHeight, 24,
                           props::kTrapColor, At({0.0f, props::kTrapHeight * 0.5f, 0.0f}));
    AppendDisc(*mesh, props::kTrapRadius * 0.8f, props::kTrapHeight + 0.004f, props::kTrapStripe, 24);
    AppendDisc(*mesh, props::kTrapRadius * 0.55f, props::kTrapHeight + 0.008f, props::kTrapColor, 24);
    engine::AppendCone(*mesh, props::kTrapSpikeRadius, props::kTrapSpikeHeight, 6, props::kTrapSpikeColor,
                       At({0.0f, props::kTrapHeight + props::kTrapSpikeHeight * 0.5f, 0.0f}));
    for (int i = 0; i < props::kTrapSpikes; ++i) {
      const float a = glm::radians(360.0f * static_cast<float>(i) / props::kTrapSpikes);
      const glm::vec3 p{std::cos(a) * props::kTrapRadius * 0.62f, props::kTrapHeight + props::kTrapSpikeHeight * 0.5f,
                        std::sin(a) * props::kTrapRadius * 0.62f};
      engine::AppendCone(*mesh, props::kTrapSpikeRadius, props::kTrapSpikeHeight, 6, props::kTrapSpikeColor, At(p));
    }
    AddMesh(trap, mesh);
    return trap;
  };
}

Prefab MarkLabelTemplate() {
  return [](engine::Engine& engine) -> engine::GameObject& {
    auto& object = engine.CreateObject("MarkLabel");
    auto& text = object.AddComponent<engine::TextMesh>();
    text.characterSize = props::kMarkLabelSize;
    text.color = props::kMarkLabelColor;
    text.faceCamera = true;
    text.sortingOrder = 10;
    object.AddComponent<MarkLabel>().TextRef = &text;
    return object;
  };
}

Aim& BuildAim(engine::Engine& engine, engine::Transform& pivot) {
  auto& object = engine.CreateObject("Aim", &pivot);
  object.SetActive(false);
  auto& aim = object.AddComponent<Aim>();
  aim.CircleSize = props::kAimCircleSize;
  auto& circle = engine.CreateObject("Circle", &object.transform());
  circle.transform().SetLocalPosition({0.0f, props::kAimLift, 0.0f});
  auto& renderer = circle.AddComponent<engine::MeshRenderer>();
  renderer.material.unlit = true;
  renderer.material.castShadow = false;
  auto& ring = circle.AddComponent<engine::RingRenderer>();
  engine::RingShape shape;
  shape.radius = props::kAimCircleSize.x;
  shape.width = props::kAimRingWidth;
  shape.segments = props::kAimRingSegments;
  shape.color = props::kAimRingColor;
  ring.SetShape(shape);
  aim.Circle = &ring;
  auto dot = std::make_shared<engine::Mesh>();
  AppendDisc(*dot, props::kAimDotRadius, props::kAimLift, props::kAimRingColor, 12);
  AddMesh(engine.CreateObject("Dot", &object.transform()), dot, true).material.castShadow = false;
  return aim;
}

Arrow& BuildArrow(engine::Engine& engine, engine::Transform& pivot) {
  auto& object = engine.CreateObject("Arrow", &pivot);
  object.SetActive(false);
  object.transform().SetLocalPosition({0.0f, props::kAimLift, 0.0f});
  auto& arrow = object.AddComponent<Arrow>();
  arrow.ArrowLengthLimit = props::kArrowLengthLimit;
  arrow.ArrowWidthLimit = props::kArrowWidthLimit;

  auto& body = engine.CreateObject("ArrowBody", &object.transform());
  auto bodyMesh = std::make_shared<engine::Mesh>();
  engine::AppendBox(*bodyMesh, {1.0f, props::kArrowThickness, 1.0f}, palette::kWhite);
  AddMesh(body, bodyMesh, true).material.color = props::kArrowColor;
  arrow.ArrowBody = &body;

  auto& head = engine.CreateObject("ArrowHead", &object.transform());
  auto headMesh = std::make_shared<engine::Mesh>();
  // A flat cone pointing along +z.
  glm::mat4 along = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
  along = glm::translate(along, {0.0f, props::kArrowHeadLength * 0.5f, 0.0f});
  along = glm::scale(along, {1.0f, 1.0f, 0.15f});
  engine::AppendCone(*headMesh, props::kArrowHeadRadius, props::kArrowHeadLength, 3, palette::kWhite, along);
  AddMesh(head, headMesh, true).material.color = props::kArrowColor;
  arrow.ArrowHead = &head;
  arrow.SetValue(0.0f);
  return arrow;
}

engine::GameObject& BuildTriArrow(engine::Engine& engine) {
  auto& object = engine.CreateObject("TriArrow");
  object.SetActive(false);
  auto mesh = std::make_shared<engine::Mesh>();
  const glm::mat4 along = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
  engine::AppendCone(*mesh, props::kTriArrowRadius, props::kTriArrowLength, 3, props::kTriArrowColor, along);
  AddMesh(object, mesh, true);
  return object;
}

engine::GameObject& BuildDestination(engine::Engine& engine) {
  auto& object = engine.CreateObject("Destination");
  auto mesh = std::make_shared<engine::Mesh>();
  AppendDisc(*mesh, props::kDestinationRadius * 1.6f, props::kMarkingsLift, props::kDestinationRing);
  AppendDisc(*mesh, props::kDestinationRadius, props::kMarkingsLift + 0.004f, props::kDestinationColor);
  AddMesh(object, mesh).material.castShadow = false;
  return object;
}

engine::GameObject& BuildCircleMarks(engine::Engine& engine) {
  auto& object = engine.CreateObject("CircleMarks");
  auto mesh = std::make_shared<engine::Mesh>();
  engine::Mesh ring;
  for (float radius : props::kCircleMarksRadii) {
    engine::RingShape shape;
    shape.radius = radius;
    shape.width = props::kCircleMarksWidth;
    shape.segments = 64;
    shape.color = props::kCircleMarksColor;
    engine::BuildRing(shape, ring);
    const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
    for (engine::Vertex v : ring.vertices) {
      v.position.y += props::kMarkingsLift;
      mesh->vertices.push_back(v);
    }
    for (uint32_t i : ring.indices) mesh->indices.push_back(base + i);
  }
  mesh->Touch();
  AddMesh(object, mesh, true).material.castShadow = false;
  // One value inside each band, along the line towards the throwers.
  const float spots[] = {0.0f, 2.0f, 4.0f};
  for (int i = 0; i < 3; ++i) {
    auto& label = engine.CreateObject("Value" + std::to_string(props::kCircleMarksValues[i]), &object.transform());
    label.transform().SetLocalPosition({0.0f, props::kMarkingsLift, spots[i] + (i == 0 ? 0.55f : 0.0f)});
    label.transform().SetLocalEulerAngles(kFlatTextEuler);
    auto& text = label.AddComponent<engine::TextMesh>();
    text.text = std::to_string(props::kCircleMarksValues[i]);
    text.characterSize = 0.6f;
    text.color = props::kCircleMarksColor;
    text.faceCamera = false;
  }
  return object;
}

engine::ParticleEffect& BuildChargeEffect(engine::Engine& engine, engine::Transform& parent) {
  auto& object = engine.CreateObject("ChargeVFX", &parent);
  auto& effect = object.AddComponent<engine::ParticleEffect>();
  effect.loop = true;
  effect.particleCount = props::kChargeParticles;
  effect.duration = 0.6f;
  effect.lifetime = 0.4f;
  effect.startSpeed = 1.2f;
  effect.spreadDegrees = 180.0f;
  effect.startSize = 0.08f;
  effect.color = props::kChargeColor;
  return effect;
}

void AddCoin(engine::Engine& engine, engine::Transform& desk, glm::vec3 position, int value) {
  auto& coin = engine.CreateObject("Coin", &desk);
  coin.transform().SetLocalPosition(position + glm::vec3(0.0f, arena::kCoinHeight, 0.0f));
  coin.AddComponent<Coin>().Count = value;
  auto& zone = coin.AddComponent<engine::CylinderCollider>();
  zone.isTrigger = true;
  zone.radius = arena::kCoinTriggerRadius;
  zone.height = arena::kCoinTriggerHeight;
  zone.center = {0.0f, arena::kCoinTriggerHeight * 0.5f - arena::kCoinHeight, 0.0f};
  auto mesh = std::make_shared<engine::Mesh>();
  engine::AppendCylinder(*mesh, arena::kCoinRadius, arena::kCoinRadius, arena::kCoinThickness, 16, palette::kCoinRim);
  AppendDisc(*mesh, arena::kCoinRadius * 0.7f, arena::kCoinThickness * 0.5f + 0.003f, palette::kCoinGold, 16);
  AddMesh(coin, mesh);
}

void AddBalloon(engine::Engine& engine, engine::Transform& desk, glm::vec3 position, glm::vec4 color) {
  auto& balloon = engine.CreateObject("Balloon", &desk);
  balloon.transform().SetLocalPosition(position);
  auto& zone = balloon.AddComponent<engine::SphereCollider>();
  zone.isTrigger = true;
  zone.radius = arena::kBalloonTriggerRadius;
  auto mesh = std::make_shared<engine::Mesh>();
  const float r = arena::kBalloonRadius;
  engine::AppendSphere(*mesh, r, 2, color, glm::scale(glm::mat4(1.0f), {1.0f, 1.18f, 1.0f}));
  engine::AppendCone(*mesh, r * 0.2f, r * 0.25f, 6, color, At({0.0f, -r * 1.22f, 0.0f}));
  // The string down to the desk.
  engine::AppendBox(*mesh, {0.03f, position.y - r, 0.03f}, palette::kWhite, At({0.0f, -(position.y + r) * 0.5f, 0.0f}));
  AddMesh(balloon, mesh);
  auto& vfx = Burst(engine, balloon.transform(), color);
  balloon.AddComponent<Balloon>().ExplosionVFXRef = &vfx;
}

void AddRoach(engine::Engine& engine, engine::Transform& desk, glm::vec3 position, float yaw) {
  auto& roach = engine.CreateObject("Roach", &desk);
  roach.transform().SetLocalPosition(position);
  roach.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
  auto& zone = roach.AddComponent<engine::SphereCollider>();
  zone.isTrigger = true;
  zone.radius = arena::kRoachLength * 0.6f;
  auto mesh = std::make_shared<engine::Mesh>();
  const float l = arena::kRoachLength;
  engine::AppendSphere(*mesh, l * 0.5f, 1, arena::kRoachColor,
                       glm::scale(At({0.0f, l * 0.12f, 0.0f}), {0.6f, 0.3f, 1.0f}));
  engine::AppendSphere(*mesh, l * 0.16f, 0, palette::kCharcoal, At({0.0f, l * 0.1f, l * 0.5f}));
  for (float side : {-1.0f, 1.0f})
    for (float z : {-0.2f, 0.05f, 0.3f})
      engine::AppendBox(*mesh, {l * 0.5f, 0.02f, 0.03f}, palette::kCharcoal, At({side * l * 0.3f, 0.02f, z * l}));
  AddMesh(roach, mesh);
  auto& vfx = Burst(engine, roach.transform(), arena::kRoachColor);
  roach.AddComponent<Roach>().ExplosionVFXRef = &vfx;
}

}  // namespace scenes
