// The dart template: primitive meshes for the point, the flights and the pendants, a tube for the barrel,
// and the physics parts the dart's landing and falls expect.
#include "actors/dart_template.h"

#include <cmath>
#include <memory>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "actors/dart.h"
#include "engine/effects/line_renderer.h"
#include "engine/effects/particle_effect.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/renderables.h"
#include "engine/render/tube_renderer.h"

namespace {

constexpr glm::vec4 kWhite{1.0f};

engine::GameObject& Child(engine::Engine& engine, engine::GameObject& parent, const char* name, glm::vec3 at) {
  engine::GameObject& child = engine.CreateObject(name, &parent.transform());
  child.transform().SetLocalPosition(at);
  return child;
}

engine::MeshRenderer& Renderer(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  return renderer;
}

glm::mat4 At(glm::vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); }

// A kinematic body without gravity, with a small ball of its own, so that a swinging top knocks against its
// neighbours; the balls sit clear of the body collider, which covers the middle of the dart only.
engine::Rigidbody& FloatingKinematicBody(engine::GameObject& object, float mass, float ballRadius,
                                         const DartFeel& feel) {
  object.AddComponent<engine::SphereCollider>().radius = ballRadius;
  auto& body = object.AddComponent<engine::Rigidbody>();
  body.mass = mass;
  body.isKinematic = true;
  body.useGravity = false;
  body.drag = feel.drag;
  body.angularDrag = feel.angularDrag;
  return body;
}

// Grows from a third of its size to its full size while it fades, then goes. Its size is the object's scale
// when it starts (the dart scales it to the wave's reach right after making it).
class ShockWaveRing : public engine::Component {
 public:
  float seconds = 0.45f;
  void Start() override {
    fullScale_ = transform().LocalScale();
    renderer_ = gameObject().GetComponent<engine::MeshRenderer>();
    if (renderer_) alpha_ = renderer_->material.color.a;
    Apply(0.0f);
  }
  void Update() override {
    age_ += engine().time().deltaTime;
    if (age_ >= seconds) {
      engine().Destroy(gameObject());
      return;
    }
    Apply(age_ / seconds);
  }

 private:
  void Apply(float t) {
    transform().SetLocalScale(fullScale_ * (0.33f + 0.67f * t));
    if (renderer_) renderer_->material.color.a = alpha_ * (1.0f - t);
  }
  glm::vec3 fullScale_{1.0f};
  engine::MeshRenderer* renderer_ = nullptr;
  float alpha_ = 1.0f;
  float age_ = 0.0f;
};

}  // namespace

engine::GameObject& MakeDart(engine::Engine& engine, const DartLook& look) {
  const float length = look.length;
  const DartFeel& feel = look.feel;

  engine::GameObject& root = engine.CreateObject("Dart");
  root.layer = engine::LayerMask::kDart;
  root.tag = "Dart";
  auto& dart = root.AddComponent<Dart>();
  auto& rootCollider = root.AddComponent<engine::CapsuleCollider>();
  rootCollider.isTrigger = true;
  rootCollider.center = {0.0f, length * 0.5f, 0.0f};
  rootCollider.radius = look.barrelRadius * 2.0f;
  rootCollider.height = length;

  // The point, stuck in whatever the dart stands on; its collar takes the side's colour.
  engine::GameObject& bottom = Child(engine, root, "Bottom", glm::vec3(0.0f));
  FloatingKinematicBody(bottom, feel.tailMass, look.barrelRadius * 0.6f, feel);
  const DartMeshes& art = look.meshes;
  auto pointMesh = art.point;
  if (!pointMesh) {
    pointMesh = std::make_shared<engine::Mesh>();
    engine::AppendCylinder(*pointMesh, 0.0f, look.barrelRadius * 0.45f, 0.28f, 6, look.pointColor,
                           At({0.0f, -0.06f, 0.0f}));
  }
  Renderer(bottom, pointMesh);
  engine::GameObject& collar = Child(engine, bottom, "Collar", glm::vec3(0.0f));
  auto collarMesh = art.sideTrim;
  if (!collarMesh) {
    collarMesh = std::make_shared<engine::Mesh>();
    engine::AppendCylinder(*collarMesh, look.barrelRadius * 0.6f, look.barrelRadius * 1.25f, 0.12f, 8, kWhite,
                           At({0.0f, 0.1f, 0.0f}));
  }
  dart.ModelRenderers.push_back(&Renderer(collar, collarMesh));

  // The upper end with the flights: it swings on the joint once the dart stands.
  engine::GameObject& top = Child(engine, root, "Top", {0.0f, length, 0.0f});
  FloatingKinematicBody(top, feel.tipMass, look.barrelRadius, feel);
  auto flightsMesh = art.flights;
  if (!flightsMesh) {
    flightsMesh = std::make_shared<engine::Mesh>();
    const float flight = 0.34f;
    engine::AppendBox(*flightsMesh, {flight, flight, 0.02f}, kWhite, At({0.0f, -flight * 0.5f, 0.0f}));
    engine::AppendBox(*flightsMesh, {0.02f, flight, flight}, kWhite, At({0.0f, -flight * 0.5f, 0.0f}));
  }
  dart.ModelRenderers.push_back(&Renderer(top, flightsMesh));
  if (art.topCap) Renderer(Child(engine, top, "Cap", glm::vec3(0.0f)), art.topCap);

  engine::GameObject& swing = Child(engine, top, "SwingJoint", glm::vec3(0.0f));
  auto& joint = swing.AddComponent<engine::ConfigurableJoint>();
  joint.xDrive = joint.yDrive = joint.zDrive = feel.linearDrive;
  joint.angularXDrive = joint.angularYZDrive = feel.angularDrive;
  swing.SetActive(false);

  engine::GameObject& fire = Child(engine, top, "FireVFX", glm::vec3(0.0f));
  auto& flame = fire.AddComponent<engine::ParticleEffect>();
  flame.loop = true;
  flame.duration = 0.5f;
  flame.particleCount = 24;
  flame.lifetime = 0.35f;
  flame.startSpeed = 1.2f;
  flame.spreadDegrees = 25.0f;
  flame.shapeRadius = 0.08f;
  flame.startSize = 0.12f;
  flame.color = look.fireColor;

  // The skin's pendant hangs a little below the top on a short line from a knot at the top.
  engine::GameObject& knot = Child(engine, top, "PendantLineConnectPoint", glm::vec3(0.0f));
  auto knotMesh = std::make_shared<engine::Mesh>();
  engine::AppendSphere(*knotMesh, 0.035f, 0, look.barrelColor);
  Renderer(knot, knotMesh);
  knot.SetActive(false);
  engine::GameObject& pendant = Child(engine, top, "Pendant", {0.0f, -0.38f, 0.22f});
  for (size_t i = 0; i < look.skinIds.size(); ++i) {
    engine::GameObject& charm = Child(engine, pendant, look.skinIds[i].c_str(), glm::vec3(0.0f));
    auto charmMesh = i < art.pendants.size() ? art.pendants[i] : nullptr;
    if (!charmMesh) {
      charmMesh = std::make_shared<engine::Mesh>();
      if (i % 2 == 0)
        engine::AppendSphere(*charmMesh, 0.08f, 1, look.charmColor, At({0.0f, -0.08f, 0.0f}));
      else
        engine::AppendBox(*charmMesh, glm::vec3(0.13f), look.charmColor, At({0.0f, -0.07f, 0.0f}));
    }
    Renderer(charm, charmMesh);
    charm.SetActive(false);
  }
  pendant.SetActive(false);
  engine::GameObject& lineObject = Child(engine, root, "PendantLine", glm::vec3(0.0f));
  auto& line = lineObject.AddComponent<engine::LineRenderer>();
  line.worldSpace = true;
  line.width = 0.012f;
  line.color = look.pointColor;
  lineObject.SetActive(false);

  engine::GameObject& center = Child(engine, root, "Center", {0.0f, length * 0.5f, 0.0f});

  // The barrel: a tube along the body path, switched on when the dart starts.
  engine::GameObject& body = Child(engine, root, "Body", glm::vec3(0.0f));
  auto& bodyMesh = body.AddComponent<engine::MeshRenderer>();
  bodyMesh.material.color = look.barrelColor;
  bodyMesh.visible = false;
  auto& tube = body.AddComponent<engine::TubeRenderer>();
  tube.worldSpace = true;
  tube.shape.radius = look.barrelRadius;
  tube.shape.sides = 8;
  tube.shape.segments = 8;
  tube.shape.caps = true;
  tube.spline().SetPosition(0, glm::vec3(0.0f));
  tube.spline().SetPosition(1, {0.0f, length * 0.5f, 0.0f});
  tube.spline().SetPosition(2, {0.0f, length, 0.0f});
  tube.enabled = false;
  if (look.sideColoredBarrel) dart.ModelRenderers.push_back(&bodyMesh);

  engine::GameObject& bodyCollider = Child(engine, root, "BodyCollider", glm::vec3(0.0f));
  // The middle half of the body: clear of its own top's swing and of the point of a dart stacked on it.
  auto& solid = bodyCollider.AddComponent<engine::CapsuleCollider>();
  solid.center = {0.0f, length * 0.42f, 0.0f};
  solid.radius = look.barrelRadius * 1.5f;
  solid.height = length * 0.5f;

  engine::GameObject& labelAnchor = Child(engine, root, "MarkLabelPosition", {0.0f, length + 0.7f, 0.0f});
  engine::GameObject& crown = Child(engine, root, "Crown", {0.0f, length + 0.35f, 0.0f});
  auto crownMesh = art.crown;
  if (!crownMesh) {
    crownMesh = std::make_shared<engine::Mesh>();
    engine::AppendCylinder(*crownMesh, 0.16f, 0.2f, 0.12f, 8, look.crownColor, At({0.0f, 0.06f, 0.0f}));
    for (int k = 0; k < 4; ++k) {
      const float a = glm::radians(90.0f * static_cast<float>(k));
      engine::AppendCone(*crownMesh, 0.05f, 0.14f, 4, look.crownColor,
                         At({0.17f * std::cos(a), 0.19f, 0.17f * std::sin(a)}));
    }
  }
  Renderer(crown, crownMesh);
  crown.SetActive(false);

  dart.TopRef = &top;
  dart.CenterRef = &center;
  dart.BottomRef = &bottom;
  dart.BodyRenderer = &tube;
  dart.BodyPath = &tube.spline();
  dart.SwingJoint = &swing;
  dart.MarkLabelPosition = &labelAnchor;
  dart.CrownRef = &crown;
  dart.FireVFX = &flame;
  dart.BodyCollider = &bodyCollider;
  dart.Pendant = &pendant;
  dart.PendantLine = &line;
  dart.PendantLineConnectPoint = &knot;
  for (const glm::vec4& color : look.sideColors) dart.ModelMaterials.push_back(engine::Material{color});
  for (const glm::vec4& color : look.waveColors) dart.WaveVFXs.push_back(WaveEffectPrefab(color));
  joint.SetConnectedBody(bottom.GetComponent<engine::Rigidbody>());
  return root;
}

Prefab DartPrefab(DartLook look) {
  return [look = std::move(look)](engine::Engine& engine) -> engine::GameObject& { return MakeDart(engine, look); };
}

Prefab WaveEffectPrefab(glm::vec4 color) {
  return [color](engine::Engine& engine) -> engine::GameObject& {
    engine::GameObject& wave = engine.CreateObject("ShockWave");
    // A flat disc of diameter 2 at scale 1: the dart's scale of half the wave's diameter makes it the reach.
    auto disc = std::make_shared<engine::Mesh>();
    engine::AppendCylinder(*disc, 1.0f, 1.0f, 0.02f, 24, kWhite);
    auto& renderer = wave.AddComponent<engine::MeshRenderer>();
    renderer.mesh = disc;
    renderer.material.color = {color.r, color.g, color.b, 0.6f};
    renderer.material.transparent = true;
    renderer.material.castShadow = false;
    wave.AddComponent<ShockWaveRing>();
    auto& burst = wave.AddComponent<engine::ParticleEffect>();
    burst.burst = true;
    burst.duration = 0.5f;
    burst.particleCount = 20;
    burst.lifetime = 0.4f;
    burst.startSpeed = 2.5f;
    burst.spreadDegrees = 85.0f;
    burst.startSize = 0.1f;
    burst.color = color;
    burst.playOnCreate = true;
    return wave;
  };
}
