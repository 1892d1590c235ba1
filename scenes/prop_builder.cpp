/*
 * Builds the objects that lie on or above the desk, taking most sizes and colours from the tuning
 * tables. The template functions create nothing themselves: they return a builder that makes a new
 * object each time it runs. The Build functions create their object at once and return it or its
 * main component, while the Add functions hang a finished pickup under the desk. Components that
 * drive others get plain pointers to them here, so those targets must live as long as the
 * component does.
 */
#include "scenes/prop_builder.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "actors/aim.h"
#include "actors/arrow.h"
#include "actors/closeness_ring.h"
#include "actors/mark_adder.h"
#include "actors/mark_adder_container.h"
#include "actors/mark_label.h"
#include "actors/mark_label_layout.h"
#include "actors/scenery.h"
#include "actors/screen_sized.h"
#include "art/aim_visuals.h"
#include "art/desk_models.h"
#include "art/desk_props.h"
#include "art/mark_pads.h"
#include "core/palette.h"
#include "engine/effects/particle_effect.h"
#include "engine/effects/text_mesh.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/renderables.h"
#include "engine/render/ring_mesh.h"
#include "engine/render/ring_renderer.h"
#include "scenes/tuning/arena_tuning.h"
#include "scenes/tuning/props_tuning.h"

namespace scenes {
namespace {

namespace props = tuning::props;
namespace arena = tuning::arena;

// Returns the renderer so that the caller can go on to change its material, as the aim and arrow
// parts do for shadow and colour.
engine::MeshRenderer& AddMesh(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh, bool unlit = false) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.material.unlit = unlit;
  return renderer;
}

// Lies flat on the desk and reads along the thrower's view: the thrower stands on +z and looks towards -z.
constexpr glm::vec3 kFlatTextEuler{90.0f, 180.0f, 0.0f};

engine::GameObject& Burst(engine::Engine& engine, engine::Transform& parent, glm::vec4 color) {
  auto& vfx = engine.CreateObject("ExplosionVFX", &parent);
  // Switched off before the effect is attached: the effect has playOnCreate set, and the burst
  // must not start on an active object while the level is being built. The balloon or roach keeps
  // a pointer to this object for when it is needed.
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
    // Each table row becomes one child of the same root, and all of them start inactive, so
    // nothing shows until one is switched on. The number drawn on the pad and the one given to
    // MarkAdder both come from `entry.mark`, which keeps what the player reads equal to what the
    // component holds.
    for (const auto& entry : props::kMarkAdders) {
      const art::MarkPadObject pad = art::BuildMarkPad(engine, art::MarkPadLook(entry.look), std::to_string(entry.mark),
                                                       entry.name, &root.transform(), props::kPadSize);
      engine::GameObject& variant = *pad.root;
      variant.SetActive(false);
      variant.layer = engine::LayerMask::kMarkAdder;
      variant.AddComponent<MarkAdder>().Mark = entry.mark;
      auto& collider = variant.AddComponent<engine::CylinderCollider>();
      collider.radius = props::kPadSize.radius;
      collider.height = props::kPadSize.height;
      // Half the height up, so the cylinder stands on the pad's origin: a height of 0.2 would put
      // the centre at 0.1 and cover 0 to 0.2.
      collider.center = {0.0f, props::kPadSize.height * 0.5f, 0.0f};
    }
    return root;
  };
}

Prefab TrapTemplate() {
  return [](engine::Engine& engine) -> engine::GameObject& {
    auto& trap = engine.CreateObject("Trap");
    trap.layer = engine::LayerMask::kTrap;
    trap.tag = "Trap";
    // The collider and the mesh share kTrapRadius, so a change to the tuning value keeps the
    // visible trap and its solid shape in step.
    auto& collider = trap.AddComponent<engine::CylinderCollider>();
    collider.radius = props::kTrapRadius;
    collider.height = props::kTrapHeight;
    collider.center = {0.0f, props::kTrapHeight * 0.5f, 0.0f};
    AddMesh(trap, art::MakeTrapMesh(props::kTrapRadius));
    return trap;
  };
}

Prefab MarkLabelTemplate() {
  return [](engine::Engine& engine) -> engine::GameObject& {
    auto& object = engine.CreateObject("MarkLabel");
    auto& text = object.AddComponent<engine::TextMesh>();
    // One unit tall: the object's scale gives its size on the screen.
    text.characterSize = 1.0f;
    // Shows the first side's colour to begin with; the label component gets the whole colour table
    // and a pointer to this text, which lives on the same object.
    text.color = props::kMarkLabelSideColors[0];
    text.outlineColor = props::kMarkLabelOutlineColor;
    text.outlineWidth = props::kMarkLabelOutlineWidth;
    text.faceCamera = true;
    text.sortingOrder = 10;
    auto& label = object.AddComponent<MarkLabel>();
    label.TextRef = &text;
    label.SideColors = props::kMarkLabelSideColors;
    object.AddComponent<ScreenSized>().HeightShare = props::kMarkLabelHeightShare;
    return object;
  };
}

engine::GameObject& BuildMarkLabelLayout(engine::Engine& engine) {
  auto& object = engine.CreateObject("MarkLabelLayout");
  auto& layout = object.AddComponent<MarkLabelLayout>();
  layout.Gap = props::kMarkLabelGap;
  layout.Padding = props::kMarkLabelPadding;
  return object;
}

ClosenessRing& BuildClosenessRing(engine::Engine& engine) {
  auto& object = engine.CreateObject("ClosenessRing");
  // Lifted a little so that the flat ring does not share a plane with the desk top and flicker
  // against it.
  object.transform().SetLocalPosition({0.0f, props::kClosenessRingLift, 0.0f});
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.material.unlit = true;
  renderer.material.transparent = true;
  renderer.material.castShadow = false;
  // Only the drawing is off; the object stays active. ClosenessRing receives this renderer and the
  // circle below, which starts with radius zero.
  renderer.visible = false;
  auto& circle = object.AddComponent<engine::RingRenderer>();
  engine::RingShape shape;
  shape.radius = 0.0f;
  shape.width = props::kClosenessRingWidth;
  shape.segments = props::kClosenessRingSegments;
  circle.SetShape(shape);
  auto& ring = object.AddComponent<ClosenessRing>();
  ring.Circle = &circle;
  ring.Renderer = &renderer;
  ring.SideColors = props::kClosenessRingSideColors;
  ring.GrowSeconds = props::kClosenessRingGrowSeconds;
  return ring;
}

Aim& BuildAim(engine::Engine& engine, engine::Transform& pivot) {
  auto& object = engine.CreateObject("Aim", &pivot);
  // Inactive from the start, so the circle and dot below are hidden with it until the aim is
  // switched on.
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
  // The starting radius is the x of the same pair handed to Aim above, so the ring's first shape
  // agrees with the component's own settings.
  shape.radius = props::kAimCircleSize.x;
  shape.width = props::kAimRingWidth;
  shape.segments = props::kAimRingSegments;
  shape.color = art::kAimColors.ring;
  ring.SetShape(shape);
  aim.Circle = &ring;
  auto& dot = engine.CreateObject("Dot", &object.transform());
  dot.transform().SetLocalPosition({0.0f, props::kAimLift, 0.0f});
  // The dot has the same lift as the circle. Aim gets no pointer to it, so it follows only through
  // its parent.
  AddMesh(dot, art::MakeAimDotMesh(props::kAimDotRadius), true).material.castShadow = false;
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
  AddMesh(body, art::MakeArrowBodyMesh(), true).material.color = art::kAimColors.arrowWeak;
  arrow.ArrowBody = &body;
  auto& head = engine.CreateObject("ArrowHead", &object.transform());
  AddMesh(head, art::MakeArrowHeadMesh(), true).material.color = art::kAimColors.arrowWeak;
  arrow.ArrowHead = &head;
  // Kept last: the length and width limits and both parts must be in place before the arrow is
  // given its zero value.
  arrow.SetValue(0.0f);
  return arrow;
}

engine::GameObject& BuildTriArrow(engine::Engine& engine) {
  // Has no parent and starts hidden, so the caller has to place it and switch it on.
  auto& object = engine.CreateObject("TriArrow");
  object.SetActive(false);
  AddMesh(object, art::MakeTriArrowMesh(), true);
  return object;
}

engine::GameObject& BuildDestination(engine::Engine& engine) {
  auto& object = engine.CreateObject("Destination");
  AddMesh(object, art::MakeDestinationMesh(props::kDestinationRadius)).material.castShadow = false;
  return object;
}

engine::GameObject& BuildCircleMarks(engine::Engine& engine) {
  auto& object = engine.CreateObject("CircleMarks");
  // Copied into a vector because the mesh maker takes all the radii in one call and returns a
  // single mesh for the rings.
  const std::vector<float> radii(std::begin(props::kCircleMarksRadii), std::end(props::kCircleMarksRadii));
  AddMesh(object, art::MakeRingMarkings(radii, 0.09f, props::kCircleMarksColor, props::kMarkingsLift), true)
      .material.castShadow = false;
  // One value inside each band, along the line towards the throwers.
  const float spots[] = {0.55f, 2.0f, 4.0f};
  // The count is fixed at three, so the value table needs at least three entries. The spots are
  // distances written by hand and do not follow kCircleMarksRadii: after changing the radii, check
  // that each number still falls inside its band.
  for (int i = 0; i < 3; ++i) {
    auto& label = engine.CreateObject("Value" + std::to_string(props::kCircleMarksValues[i]), &object.transform());
    label.transform().SetLocalPosition({0.0f, props::kMarkingsLift, spots[i]});
    // This rotation holds only because faceCamera is turned off below; text that turned to the
    // camera would stand up from the desk.
    label.transform().SetLocalEulerAngles(kFlatTextEuler);
    auto& text = label.AddComponent<engine::TextMesh>();
    text.text = std::to_string(props::kCircleMarksValues[i]);
    text.characterSize = props::kCircleMarksLabelSize;
    text.color = props::kCircleMarksColor;
    text.faceCamera = false;
  }
  return object;
}

engine::ParticleEffect& BuildChargeEffect(engine::Engine& engine, engine::Transform& parent) {
  auto& object = engine.CreateObject("ChargeVFX", &parent);
  auto& effect = object.AddComponent<engine::ParticleEffect>();
  // Runs in a loop, unlike the burst, and is returned so that the caller can control it. At speed
  // 1.2 for 0.4 seconds a particle drifts about 0.48 units, which keeps the cloud close to its
  // parent.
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
  // `position` is the spot on the desk; the coin itself floats kCoinHeight above it.
  coin.transform().SetLocalPosition(position + glm::vec3(0.0f, arena::kCoinHeight, 0.0f));
  coin.AddComponent<Coin>().Count = value;
  auto& zone = coin.AddComponent<engine::CylinderCollider>();
  // A trigger reports the dart without stopping it, so a pickup does not bend the throw.
  zone.isTrigger = true;
  zone.radius = arena::kCoinTriggerRadius;
  zone.height = arena::kCoinTriggerHeight;
  // Subtracts the coin's lift again so that the zone starts at the desk. With a lift of 0.5 and a
  // zone height of 2, the local centre is 0.5, which is 1.0 above the desk, and the zone covers 0
  // to 2.
  zone.center = {0.0f, arena::kCoinTriggerHeight * 0.5f - arena::kCoinHeight, 0.0f};
  AddMesh(coin, art::MakeCoinMesh(arena::kCoinRadius, arena::kCoinThickness));
}

void AddBalloon(engine::Engine& engine, engine::Transform& desk, glm::vec3 position, glm::vec4 color) {
  auto& balloon = engine.CreateObject("Balloon", &desk);
  balloon.transform().SetLocalPosition(position);
  auto& zone = balloon.AddComponent<engine::SphereCollider>();
  zone.isTrigger = true;
  zone.radius = arena::kBalloonTriggerRadius;
  // The string reaches down to the desk.
  const float knot = arena::kBalloonRadius * 1.2f;
  // The string runs from the knot to the desk and never gets shorter than 0.05. With a radius of
  // 0.5 the knot hangs 0.6 below the centre: at height 2 the string is 1.4 long, while at height
  // 0.5 the difference is negative and the minimum applies.
  AddMesh(balloon, art::MakeBalloonMesh(color, arena::kBalloonRadius, std::max(position.y - knot, 0.05f)));
  // A child of the balloon in the same colour, so the burst appears where the balloon is.
  auto& vfx = Burst(engine, balloon.transform(), color);
  balloon.AddComponent<Balloon>().ExplosionVFXRef = &vfx;
}

void AddRoach(engine::Engine& engine, engine::Transform& desk, glm::vec3 position, float yaw) {
  auto& roach = engine.CreateObject("Roach", &desk);
  roach.transform().SetLocalPosition(position);
  // `yaw` is in degrees about the vertical axis, so it turns the roach on the desk without tilting
  // it.
  roach.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
  auto& zone = roach.AddComponent<engine::SphereCollider>();
  zone.isTrigger = true;
  zone.radius = arena::kRoachTriggerRadius;
  AddMesh(roach, art::MakeRoachMesh());
  // The burst's colour is fixed here, whereas a balloon's follows the colour passed in.
  auto& vfx = Burst(engine, roach.transform(), palette::kWoodDark);
  roach.AddComponent<Roach>().ExplosionVFXRef = &vfx;
}

}  // namespace scenes
