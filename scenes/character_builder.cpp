/*
 * Assembles characters from boxes, spheres and cylinders on a small tree of bones, then gives each
 * an animator with the states for its role. Both builders scale the proportions, let BuildRig make
 * the objects, and add the states last, because these need the finished animator and the leg
 * length. Bones sit at the joints and the limb meshes hang down from them, so turning a bone
 * swings the limb about its joint.
 */
#include "scenes/character_builder.h"

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "core/ani_event.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/renderables.h"
#include "scenes/character_clips.h"
#include "scenes/tuning/animation_tuning.h"

namespace scenes {
namespace {

namespace t = tuning::throwers;

glm::mat4 At(glm::vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); }

// The mesh is shared, not copied: both arms draw one mesh and both legs another, so editing it
// later would change the pair.
engine::MeshRenderer& AddMesh(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  return renderer;
}

engine::GameObject& Bone(engine::Engine& engine, const char* name, engine::Transform& parent, glm::vec3 at) {
  auto& bone = engine.CreateObject(name, &parent);
  bone.transform().SetLocalPosition(at);
  return bone;
}

// Sizes and offsets are multiples of the head radius `r`, measured from the head's centre, so a
// hat fits any scale. A number outside 1 to 4 leaves the head bare.
void AppendHat(engine::Mesh& mesh, int hat, glm::vec4 color, float r) {
  switch (hat) {
    case 1:  // cap with a peak
      engine::AppendCylinder(mesh, r * 1.02f, r * 0.95f, r * 0.45f, 12, color, At({0.0f, r * 0.62f, 0.0f}));
      // The peak is 0.8 r deep around z = 0.9 r, so it runs from 0.5 r to 1.3 r and juts 0.3 r
      // past the face.
      engine::AppendBox(mesh, {r * 1.2f, r * 0.08f, r * 0.8f}, color, At({0.0f, r * 0.45f, r * 0.9f}));
      break;
    case 2:  // top hat
      engine::AppendCylinder(mesh, r * 1.35f, r * 1.35f, r * 0.08f, 14, color, At({0.0f, r * 0.7f, 0.0f}));
      engine::AppendCylinder(mesh, r * 0.8f, r * 0.8f, r * 1.0f, 14, color, At({0.0f, r * 1.2f, 0.0f}));
      break;
    case 3:  // bobble hat
      engine::AppendCylinder(mesh, r * 1.03f, r * 0.7f, r * 0.7f, 12, color, At({0.0f, r * 0.6f, 0.0f}));
      engine::AppendSphere(mesh, r * 0.3f, 1, tuning::palette::kWhite, At({0.0f, r * 1.1f, 0.0f}));
      break;
    case 4:  // headband
      engine::AppendCylinder(mesh, r * 1.04f, r * 1.04f, r * 0.22f, 14, color, At({0.0f, r * 0.35f, 0.0f}));
      break;
    default:
      break;
  }
}

struct Proportions {
  // Scaled fills these by position, so a reordered or added field has to change there too.
  float legLength, legWidth, hipWidth, torsoHeight, torsoWidth, torsoDepth, headRadius, armLength, armWidth,
      handRadius;
};

// Scales the measurements instead of the root's transform, so the bones carry no scale of their
// own.
Proportions Scaled(float s) {
  return {t::kLegLength * s,   t::kLegWidth * s,   t::kHipWidth * s,   t::kTorsoHeight * s, t::kTorsoWidth * s,
          t::kTorsoDepth * s,  t::kHeadRadius * s, t::kArmLength * s,  t::kArmWidth * s,    t::kHandRadius * s};
}

// The rig with its meshes; the animator gets its states from the caller.
CharacterRig BuildRig(engine::Engine& engine, const t::CharacterLook& look, std::string name,
                      engine::Transform* parent, const Proportions& p, bool withDart) {
  CharacterRig rig;
  auto& root = engine.CreateObject(std::move(name), parent);
  rig.root = &root;
  rig.animator = &root.AddComponent<engine::Animator>();

  // The body bone sits at hip height, which puts the root's origin at the soles. Head and arms are
  // children of the body and move with it; the legs hang from the root and stay put when the body
  // moves.
  auto& body = Bone(engine, bones::kBody, root.transform(), {0.0f, p.legLength, 0.0f});
  auto& torso = engine.CreateObject("Torso", &body.transform());
  auto torsoMesh = std::make_shared<engine::Mesh>();
  engine::AppendBox(*torsoMesh, {p.torsoWidth, p.torsoHeight, p.torsoDepth}, look.shirt,
                    At({0.0f, p.torsoHeight * 0.5f, 0.0f}));
  // The trouser band spans -0.03 to 0.19 of the torso height. Its extra 4 percent of depth keeps
  // its front and back clear of the shirt's faces.
  engine::AppendBox(*torsoMesh, {p.hipWidth * 1.02f, p.torsoHeight * 0.22f, p.torsoDepth * 1.04f}, look.trousers,
                    At({0.0f, p.torsoHeight * 0.08f, 0.0f}));
  rig.body = &AddMesh(torso, torsoMesh);

  // At 0.95 radii above the torso, the head sinks in slightly and leaves no gap.
  auto& head = Bone(engine, bones::kHead, body.transform(), {0.0f, p.torsoHeight + p.headRadius * 0.95f, 0.0f});
  auto headMesh = std::make_shared<engine::Mesh>();
  engine::AppendSphere(*headMesh, p.headRadius, 1, look.skin);
  // Shifted up and back, the hair rises to 1.16 radii at the crown but reaches only 0.86 at the
  // front, so the face stays skin.
  engine::AppendSphere(*headMesh, p.headRadius * 0.98f, 1, look.hair,
                       At({0.0f, p.headRadius * 0.18f, -p.headRadius * 0.12f}));
  // Eyes and a nose towards +z, so the face shows which way the character looks.
  for (float side : {-1.0f, 1.0f})
    engine::AppendSphere(*headMesh, p.headRadius * 0.12f, 0, tuning::palette::kInk,
                         At({side * p.headRadius * 0.35f, p.headRadius * 0.1f, p.headRadius * 0.9f}));
  // Darkened to 92 percent of the skin colour, so the nose stands out from the face.
  engine::AppendSphere(*headMesh, p.headRadius * 0.13f, 0, glm::vec4(glm::vec3(look.skin) * 0.92f, 1.0f), At({0.0f, -0.1f, p.headRadius}));
  AppendHat(*headMesh, look.hat, look.hatColor, p.headRadius);
  AddMesh(head, headMesh);
  rig.head = &head;

  // Arms hang from the shoulders along -y; the hand sits at the end.
  auto armMesh = std::make_shared<engine::Mesh>();
  engine::AppendBox(*armMesh, {p.armWidth, p.armLength, p.armWidth}, look.shirt, At({0.0f, -p.armLength * 0.5f, 0.0f}));
  engine::AppendSphere(*armMesh, p.handRadius, 1, look.skin, At({0.0f, -p.armLength, 0.0f}));
  for (int side = 0; side < 2; ++side) {
    const bool right = side == 0;
    // Half a torso plus half an arm puts the arm's inner side flush against the torso.
    const float x = (p.torsoWidth * 0.5f + p.armWidth * 0.5f) * (right ? 1.0f : -1.0f);
    auto& arm = Bone(engine, right ? bones::kArmR : bones::kArmL, body.transform(), {x, p.torsoHeight * 0.92f, 0.0f});
    AddMesh(arm, armMesh);
    if (right && withDart) {
      auto& hand = Bone(engine, "HandR", arm.transform(), {0.0f, -p.armLength, 0.0f});
      // Subtracting kArmRest cancels the arm's own turn: an arm at angle a about x gives a + (-90
      // - a) = -90 degrees for the dart.
      auto& dart = Bone(engine, "DartInHand", hand.transform(), t::kDartInHandOffset);
      // At rest the arm points up and forward; the dart's tip (its local -y... +y is the tail) points ahead.
      dart.transform().SetLocalEulerAngles({-90.0f - tuning::animation::kArmRest, 0.0f, 0.0f});
      rig.dartInHand = &dart;
    }
  }

  auto legMesh = std::make_shared<engine::Mesh>();
  engine::AppendBox(*legMesh, {p.legWidth, p.legLength, p.legWidth}, look.trousers,
                    At({0.0f, -p.legLength * 0.5f, 0.0f}));
  // The shoe is half a leg width high and centred a quarter above the leg's end, so its sole lies
  // exactly at the root's height. Front to back it runs from -0.5 to 1.1 leg widths: flush at the
  // heel, 0.6 out at the toes.
  engine::AppendBox(*legMesh, {p.legWidth * 1.1f, p.legWidth * 0.5f, p.legWidth * 1.6f}, tuning::palette::kShoe,
                    At({0.0f, -p.legLength + p.legWidth * 0.25f, p.legWidth * 0.3f}));
  for (int side = 0; side < 2; ++side) {
    const float x = p.hipWidth * 0.25f * (side == 0 ? 1.0f : -1.0f);
    auto& leg = Bone(engine, side == 0 ? bones::kLegR : bones::kLegL, root.transform(), {x, p.legLength, 0.0f});
    AddMesh(leg, legMesh);
  }
  return rig;
}

}  // namespace

CharacterRig BuildThrower(engine::Engine& engine, const t::CharacterLook& look, engine::Transform* parent) {
  const Proportions p = Scaled(1.0f);
  CharacterRig rig = BuildRig(engine, look, look.name, parent, p, true);
  AddThrowerStates(*rig.animator, p.legLength);
  // The relay sits on the same root as the animator, which ties the reference captured below to
  // the object that fires the events.
  auto& relay = rig.root->AddComponent<QuillfenGames::AniEvent>();
  // The clip's events reach the relay, which the thrower listens to.
  rig.animator->Subscribe(relay, [&relay](const std::string& event) { relay.OnAction(event); });
  return rig;
}

CharacterRig BuildSpectator(engine::Engine& engine, const t::CharacterLook& look, std::string name,
                            engine::Transform* parent) {
  // Spectators are four-fifths of a thrower's size, and their states get this shorter leg length
  // too. They carry no dart and get no event relay.
  const Proportions p = Scaled(0.8f);
  CharacterRig rig = BuildRig(engine, look, std::move(name), parent, p, false);
  AddSpectatorStates(*rig.animator, p.legLength);
  return rig;
}

}  // namespace scenes
