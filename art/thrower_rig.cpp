#include "art/thrower_rig.h"

#include <memory>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "art/built_once.h"
#include "art/mesh_kit.h"
#include "art/mesh_objects.h"
#include "art/thrower_clips.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/renderables.h"

namespace art {
namespace {

// Proportions, units: a big friendly head on a short body. The hips bone sits at `hipsHeight` (the clips key
// it there, see thrower_clips.cpp).
struct Proportions {
  float hipsHeight = kRigHipsHeight;
  float legRadius = 0.3f;
  float legSpread = 0.34f;
  float bodyDepth = 0.78f;  // the torso's depth as a share of its width
  float neckHeight = 2.2f;  // the head bone above the spine
  float headRadius = 0.72f;
  float headLift = 0.7f;  // the head's centre above the head bone
  glm::vec3 shoulder{0.82f, 1.82f, 0.0f};
  float upperArmLength = 0.95f;
  float upperArmRadius = 0.24f;
  float forearmLength = 0.82f;
  float forearmRadius = 0.18f;
  float handRadius = 0.24f;
  // The dart in the hand: aimed this many degrees below level, its point this far ahead of the hand's centre.
  float dartPitch = -84.0f;
  float dartGrip = 0.32f;
  float spectatorScale = 0.8f;
};
constexpr Proportions kBody;

constexpr int kLimbSides = 8;
constexpr int kTorsoSides = 10;

engine::GameObject& Bone(engine::Engine& engine, const char* name, engine::GameObject& parent, glm::vec3 at) {
  auto& bone = engine.CreateObject(name, &parent.transform());
  bone.transform().SetLocalPosition(at);
  return bone;
}


// The torso from the crotch to the shoulders, trousers below the belt, shirt above; in the spine's space.
std::shared_ptr<engine::Mesh> TorsoMesh(const CharacterLook& look) {
  auto mesh = NewMesh();
  const glm::vec4 belt = Shade(look.trousers, 0.6f);
  const std::vector<LathePoint> profile = {
      {0.0f, -0.45f, look.trousers}, {0.5f, -0.42f, look.trousers}, {0.64f, -0.1f, look.trousers},
      {0.66f, 0.32f, belt},          {0.66f, 0.46f, look.shirt},    {0.68f, 1.2f, look.shirt},
      {0.74f, 1.7f, look.shirt},     {0.62f, 2.0f, look.shirt},     {0.3f, 2.12f, look.shirt},
      {0.0f, 2.14f, look.shirt},
  };
  // Ten sides put a face, not an edge, at the front.
  AppendLathe(*mesh, profile, kTorsoSides, Pose({}, {}, {1.0f, 1.0f, kBody.bodyDepth}));
  // Shoulders: round caps where the arms join.
  for (float side : {-1.0f, 1.0f})
    engine::AppendSphere(*mesh, kBody.upperArmRadius * 1.15f, 1, look.shirt,
                         At({side * (kBody.shoulder.x - 0.06f), kBody.shoulder.y, 0.0f}));
  return mesh;
}

void AppendHair(engine::Mesh& mesh, const CharacterLook& look, glm::vec3 c, float r) {
  if (look.hairStyle == HairStyle::Bald) return;
  // A cap over the top and back; the face stays clear because the cap's centre sits behind the head's.
  engine::AppendSphere(mesh, r * 1.05f, 1, look.hair, At(c + glm::vec3(0.0f, r * 0.14f, -r * 0.12f)));
  switch (look.hairStyle) {
    case HairStyle::Spiky:
      for (int i = 0; i < 5; ++i) {
        const float a = -50.0f + 25.0f * static_cast<float>(i);
        engine::AppendCone(
            mesh, r * 0.22f, r * 0.55f, 5, look.hair,
            Pose(c + glm::vec3(0.0f, r * 0.85f, -r * 0.1f), {-20.0f, 0.0f, a}) * At({0.0f, r * 0.3f, 0.0f}));
      }
      break;
    case HairStyle::Bun:
      engine::AppendSphere(mesh, r * 0.38f, 1, look.hair, At(c + glm::vec3(0.0f, r * 0.95f, -r * 0.45f)));
      break;
    case HairStyle::Bob:
      AppendLathe(mesh,
                  {{0.0f, -r * 0.55f, look.hair},
                   {r * 1.0f, -r * 0.5f, look.hair},
                   {r * 1.08f, 0.0f, look.hair},
                   {r * 0.9f, r * 0.5f, look.hair},
                   {0.0f, r * 0.6f, look.hair}},
                  kTorsoSides, Pose(c + glm::vec3(0.0f, -r * 0.05f, -r * 0.3f), {}, {1.0f, 1.0f, 0.75f}));
      break;
    default:
      break;
  }
}

void AppendHat(engine::Mesh& mesh, const CharacterLook& look, glm::vec3 c, float r) {
  const glm::vec4 color = look.hatColor, trim = Shade(look.hatColor, 0.8f);
  switch (look.hat) {
    case Hat::Cap:
      AppendLathe(mesh,
                  {{0.0f, 0.0f, trim},
                   {r * 1.1f, 0.0f, trim},
                   {r * 1.1f, r * 0.12f, color},
                   {r * 0.95f, r * 0.5f, color},
                   {r * 0.5f, r * 0.78f, color},
                   {0.0f, r * 0.84f, color}},
                  kTorsoSides + 2, At(c + glm::vec3(0.0f, r * 0.4f, -r * 0.02f)));
      engine::AppendBox(mesh, {r * 1.2f, r * 0.08f, r * 0.75f}, trim,
                        Pose(c + glm::vec3(0.0f, r * 0.45f, r * 1.05f), {-8.0f, 0.0f, 0.0f}));
      break;
    case Hat::Beanie:
      AppendLathe(mesh,
                  {{0.0f, 0.0f, trim},
                   {r * 1.1f, 0.0f, trim},
                   {r * 1.1f, r * 0.25f, color},
                   {r * 0.95f, r * 0.65f, color},
                   {r * 0.45f, r * 0.95f, color},
                   {0.0f, r * 1.0f, color}},
                  kTorsoSides + 2, At(c + glm::vec3(0.0f, r * 0.3f, -r * 0.05f)));
      engine::AppendSphere(mesh, r * 0.26f, 1, palette::kWhite, At(c + glm::vec3(0.0f, r * 1.38f, -r * 0.05f)));
      break;
    case Hat::Headband:
      engine::AppendCylinder(mesh, r * 1.07f, r * 1.05f, r * 0.24f, 14, color,
                             At(c + glm::vec3(0.0f, r * 0.42f, 0.0f)));
      break;
    case Hat::PartyHat:
      engine::AppendCone(mesh, r * 0.5f, r * 1.1f, 10, color, Pose(c + glm::vec3(0.0f, r * 1.3f, 0.0f), {0, 0, -10}));
      engine::AppendSphere(mesh, r * 0.16f, 1, palette::kWhite, Pose(c + glm::vec3(-r * 0.1f, r * 1.88f, 0.0f)));
      break;
    case Hat::None:
      break;
  }
}

// Neck, head and face in the head bone's space; the face looks along +z.
std::shared_ptr<engine::Mesh> HeadMesh(const CharacterLook& look) {
  auto mesh = NewMesh();
  const float r = kBody.headRadius;
  const glm::vec3 c(0.0f, kBody.headLift, 0.0f);
  engine::AppendCylinder(*mesh, 0.2f, 0.22f, 0.35f, kLimbSides, look.skin, At({0.0f, 0.12f, 0.0f}));
  engine::AppendSphere(*mesh, r, 2, look.skin, At(c));
  for (float side : {-1.0f, 1.0f}) {
    engine::AppendSphere(*mesh, r * 0.2f, 1, Shade(look.skin, 0.95f),
                         Pose(c + glm::vec3(side * r * 0.97f, 0.0f, 0.0f), {}, {0.6f, 1.0f, 0.9f}));
    // Eyes: dark ovals with a spark; cheeks: soft pink dots.
    const glm::vec3 eye = c + glm::vec3(side * r * 0.36f, r * 0.06f, r * 0.9f);
    engine::AppendSphere(*mesh, 1.0f, 1, palette::kInk, Pose(eye, {}, {0.085f, 0.12f, 0.06f}));
    engine::AppendSphere(*mesh, 0.028f, 0, palette::kWhite, At(eye + glm::vec3(0.025f, 0.045f, 0.045f)));
    engine::AppendSphere(
        *mesh, 1.0f, 1, palette::kCheek,
        Pose(c + glm::vec3(side * r * 0.58f, -r * 0.2f, r * 0.76f), {0, side * 35.0f, 0}, {0.12f, 0.07f, 0.04f}));
  }
  engine::AppendSphere(*mesh, r * 0.12f, 1, Shade(look.skin, 0.93f), At(c + glm::vec3(0.0f, -r * 0.06f, r * 0.98f)));
  // The smile: a flat dark crescent made of a squashed sphere tipped up at the corners.
  engine::AppendSphere(*mesh, 1.0f, 1, Shade(palette::kBerry, 0.7f),
                       Pose(c + glm::vec3(0.0f, -r * 0.33f, r * 0.92f), {-20.0f, 0, 0}, {0.13f, 0.045f, 0.04f}));
  AppendHair(*mesh, look, c, r);
  AppendHat(*mesh, look, c, r);
  return mesh;
}

// Shoulder to elbow, hanging along -y: a short sleeve.
std::shared_ptr<engine::Mesh> UpperArmMesh(const CharacterLook& look) {
  auto mesh = NewMesh();
  const float l = kBody.upperArmLength;
  AppendLathe(*mesh,
              {{0.0f, -l, look.shirt},
               {kBody.upperArmRadius * 0.9f, -l, look.shirt},
               {kBody.upperArmRadius, -l * 0.3f, look.shirt},
               {kBody.upperArmRadius * 0.9f, 0.05f, look.shirt},
               {0.0f, 0.12f, look.shirt}},
              kLimbSides);
  return mesh;
}

// Elbow to fingertips, hanging along -y: a bare forearm and a round hand, its thumb towards +z.
std::shared_ptr<engine::Mesh> ForearmMesh(const CharacterLook& look) {
  auto mesh = NewMesh();
  const float l = kBody.forearmLength, rr = kBody.forearmRadius;
  engine::AppendSphere(*mesh, rr * 1.05f, 1, look.skin);
  engine::AppendCylinder(*mesh, rr * 0.85f, rr, l, kLimbSides, look.skin, At({0.0f, -l * 0.5f, 0.0f}));
  engine::AppendSphere(*mesh, kBody.handRadius, 1, look.skin, Pose({0.0f, -l, 0.0f}, {}, {0.9f, 1.0f, 1.05f}));
  engine::AppendSphere(*mesh, kBody.handRadius * 0.42f, 1, look.skin, At({0.0f, -l + 0.05f, kBody.handRadius * 0.85f}));
  return mesh;
}

// Hip to sole, hanging along -y: trouser leg and a rounded shoe pointing +z.
std::shared_ptr<engine::Mesh> LegMesh(const CharacterLook& look) {
  auto mesh = NewMesh();
  const float h = kBody.hipsHeight, r = kBody.legRadius;
  const float shoeHeight = 0.3f;
  AppendLathe(*mesh,
              {{0.0f, -h + shoeHeight, look.trousers},
               {r * 0.86f, -h + shoeHeight, look.trousers},
               {r * 0.95f, -h * 0.5f, look.trousers},
               {r, 0.0f, look.trousers},
               {0.0f, 0.1f, look.trousers}},
              kLimbSides);
  AppendChamferBox(*mesh, {r * 1.8f, shoeHeight, r * 2.8f}, 0.08f, look.shoes,
                   At({0.0f, -h + shoeHeight * 0.5f, r * 0.45f}));
  engine::AppendSphere(
      *mesh, 1.0f, 1, Shade(look.shoes, 1.3f),
      Pose({0.0f, -h + shoeHeight * 0.45f, r * 1.75f}, {}, {r * 0.85f, shoeHeight * 0.55f, r * 0.55f}));
  return mesh;
}

// Every rig of one look shares its meshes.
static_assert(sizeof(CharacterLook) == 6 * sizeof(glm::vec4) + sizeof(HairStyle) + sizeof(Hat), "no padding in keys");
std::shared_ptr<engine::Mesh> LookMesh(const char* part, const CharacterLook& look,
                                       std::shared_ptr<engine::Mesh> (*make)(const CharacterLook&)) {
  return BuiltOnce(ArtKey(part, look), [&] { return make(look); });
}

CharacterRig BuildRig(engine::Engine& engine, const CharacterLook& look, std::string name, engine::Transform* parent,
                      bool holdsDart) {
  CharacterRig rig;
  auto& root = engine.CreateObject(std::move(name), parent);
  rig.root = &root;
  auto& hips = Bone(engine, bones::kHips, root, {0.0f, kBody.hipsHeight, 0.0f});
  auto& spine = Bone(engine, bones::kSpine, hips, {});
  rig.body = &ShowMesh(spine, LookMesh("torso", look, TorsoMesh));
  auto& head = Bone(engine, bones::kHead, spine, {0.0f, kBody.neckHeight, 0.0f});
  ShowMesh(head, LookMesh("head", look, HeadMesh));
  rig.head = &head;

  auto upperArm = LookMesh("upper arm", look, UpperArmMesh), forearm = LookMesh("forearm", look, ForearmMesh),
       leg = LookMesh("leg", look, LegMesh);
  for (int side = 0; side < 2; ++side) {
    const bool right = side == 0;
    const float x = right ? 1.0f : -1.0f;
    auto& upper = Bone(engine, right ? bones::kUpperArmR : bones::kUpperArmL, spine,
                       {x * kBody.shoulder.x, kBody.shoulder.y, kBody.shoulder.z});
    ShowMesh(upper, upperArm);
    auto& fore = Bone(engine, right ? bones::kForearmR : bones::kForearmL, upper, {0.0f, -kBody.upperArmLength, 0.0f});
    ShowMesh(fore, forearm);
    auto& hand = Bone(engine, right ? bones::kHandR : bones::kHandL, fore, {0.0f, -kBody.forearmLength, 0.0f});
    if (right) rig.handR = &hand;
    if (right && holdsDart) {
      // Rotated so that, in the idle pose, the dart's +y (towards its flights) points back and a little up.
      const glm::quat aim = engine::Euler({kBody.dartPitch, 0.0f, 0.0f});
      const glm::quat local = glm::inverse(IdleRightHandRotation()) * aim;
      auto& holder = engine.CreateObject(bones::kDartHolder, &hand.transform());
      holder.transform().SetLocalRotation(local);
      holder.transform().SetLocalPosition(local * glm::vec3(0.0f, -kBody.dartGrip, 0.0f));
      rig.dartHolder = &holder;
    }
    auto& legBone = Bone(engine, right ? bones::kLegR : bones::kLegL, hips, {x * kBody.legSpread, 0.0f, 0.0f});
    ShowMesh(legBone, leg);
  }
  rig.animator = &root.AddComponent<engine::Animator>();
  return rig;
}

}  // namespace

CharacterRig BuildThrowerRig(engine::Engine& engine, const CharacterLook& look, std::string name,
                             engine::Transform* parent) {
  CharacterRig rig = BuildRig(engine, look, std::move(name), parent, true);
  AddThrowerStates(*rig.animator);
  return rig;
}

CharacterRig BuildSpectatorRig(engine::Engine& engine, const CharacterLook& look, std::string name,
                               engine::Transform* parent) {
  CharacterRig rig = BuildRig(engine, look, std::move(name), parent, false);
  rig.root->transform().SetLocalScale(glm::vec3(kBody.spectatorScale));
  AddSpectatorStates(*rig.animator);
  return rig;
}

}  // namespace art
