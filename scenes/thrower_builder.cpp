#include "scenes/thrower_builder.h"

#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "actors/aim.h"
#include "actors/aim_anchor.h"
#include "actors/arrow.h"
#include "actors/dart_template.h"
#include "actors/player.h"
#include "actors/player_ai.h"
#include "actors/player_model.h"
#include "actors/screen_sized.h"
#include "actors/thrower_depth_marker.h"
#include "art/aim_visuals.h"
#include "art/dart_models.h"
#include "art/flags.h"
#include "art/pendants.h"
#include "art/thrower_rig.h"
#include "core/ani_event.h"
#include "engine/effects/sprite_renderer.h"
#include "engine/effects/text_mesh.h"
#include "engine/engine.h"
#include "engine/render/renderables.h"
#include "engine/render/tube_renderer.h"
#include "scenes/game_scene.h"
#include "scenes/prop_builder.h"
#include "scenes/tuning/props_tuning.h"

namespace scenes {
namespace {

namespace props = tuning::props;
namespace throwers = tuning::throwers;

// Turns the thrower at `position` to face the desk's centre, as the level set-up does.
float YawTowardsCentre(glm::vec3 position) {
  return glm::degrees(std::atan2(-position.x, -position.z));
}

// Hidden until the player aims (the controller shows the player's while the finger is down; the opponent's
// stays hidden: its dart's flight says enough).
engine::TubeRenderer& ThrowPath(engine::Engine& engine, const char* name, glm::vec4 color) {
  auto& object = engine.CreateObject(name);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.visible = false;
  renderer.material.unlit = true;
  renderer.material.transparent = color.a < 1.0f;
  renderer.material.castShadow = false;
  auto& tube = object.AddComponent<engine::TubeRenderer>();
  tube.worldSpace = true;
  tube.shape.radius = props::kThrowPathRadius;
  tube.shape.sides = props::kThrowPathSides;
  tube.shape.segments = props::kThrowPathSegments;
  tube.shape.color = color;
  return tube;
}

// The template's look with the art's dart: its point, trim, flights, cap, crown and the skins' pendants.
DartLook GameDartLook() {
  DartLook look;
  const art::DartParts& parts = art::DartPartMeshes();
  look.meshes.point = parts.point;
  look.meshes.sideTrim = parts.sideTrim;
  look.meshes.flights = parts.flights;
  look.meshes.topCap = parts.topCap;
  look.meshes.crown = art::MakeCrownMesh();
  for (int i = 0; i < art::kPendantCount; ++i) look.meshes.pendants.push_back(art::PendantMesh(i));
  look.length = art::kDartLook.length;
  look.barrelColor = art::kDartLook.shaftColor;
  look.sideColoredBarrel = true;
  return look;
}

Player& Thrower(engine::Engine& engine, const char* name, engine::Transform* parent, glm::vec3 position, int dartType,
                const char* pathName, glm::vec4 pathColor) {
  auto& object = engine.CreateObject(name, parent);
  object.transform().SetPosition(position);
  object.transform().SetLocalEulerAngles({0.0f, YawTowardsCentre(position), 0.0f});
  auto& thrower = object.AddComponent<Player>();
  thrower.DartType = dartType;
  thrower.AutoSetDistance = throwers::kAutoSetDistance;
  thrower.BufferCheckSizeZ = throwers::kBufferCheckSizeZ;
  thrower.DartTemplate = DartPrefab(GameDartLook());
  thrower.ThrowPath = &ThrowPath(engine, pathName, pathColor);
  return thrower;
}

PlayerModel& Character(engine::Engine& engine, const throwers::CharacterLook& look, std::string name,
                       engine::Transform& parent, art::CharacterRig* rigOut = nullptr) {
  const art::CharacterRig rig = art::BuildThrowerRig(engine, look, std::move(name), &parent);
  // The animator's events reach the thrower through the relay on its object.
  rig.root->AddComponent<QuillfenGames::AniEvent>();
  auto& model = rig.root->AddComponent<PlayerModel>();
  model.DartInHand = rig.dartHolder;
  model.AnimatorRef = rig.animator;
  model.HeadTransform = rig.head;
  model.BodyRenderer = rig.body;
  if (rigOut) *rigOut = rig;
  return model;
}

}  // namespace

engine::GameObject& CameraMarkerObject(engine::Engine& engine, const char* name,
                                       const tuning::throwers::CameraMarker& marker, engine::Transform* parent) {
  auto& object = engine.CreateObject(name, parent);
  object.transform().SetLocalPosition(marker.position);
  const glm::vec3 target = parent ? parent->TransformPoint(marker.lookAt) : marker.lookAt;
  object.transform().LookAt(target);
  return object;
}

engine::GameObject& DepthMarkerObject(engine::Engine& engine, const char* name,
                                      const tuning::throwers::CameraMarker& marker, const engine::Transform& thrower,
                                      engine::Transform* startView) {
  auto& object = engine.CreateObject(name);
  auto& depth = object.AddComponent<ThrowerDepthMarker>();
  depth.Thrower = &thrower;
  depth.Offset = marker.position;
  depth.LookAt = marker.lookAt;
  depth.LookFollow = marker.lookFollow;
  depth.StartView = startView;
  depth.Place();
  return object;
}

PlayerParts BuildPlayer(engine::Engine& engine) {
  PlayerParts b;
  Player& player = Thrower(engine, GameSceneNames::kPlayer, nullptr, throwers::kPlayerPosition,
                           throwers::kPlayerDartType, "PlayerThrowPath", art::kAimColors.throwPath);
  art::CharacterRig rig;
  player.PlayerModelRef = &Character(engine, throwers::kPlayerLook, GameSceneNames::kPlayerModel, player.transform(), &rig);
  b.player = &player;
  b.chargeVFX = &BuildChargeEffect(engine, rig.handR->transform());

  // The aim hangs from its pivot in front of the player, at a set distance from the desk's centre; the holder
  // makes the neutral swing point ahead.
  auto& holder = engine.CreateObject("AimHolder", &player.transform());
  holder.transform().SetLocalPosition({0.0f, throwers::kAimPivotHeight, 0.0f});
  holder.transform().SetLocalEulerAngles({0.0f, throwers::kAimHolderYaw, 0.0f});
  holder.AddComponent<AimAnchor>().DistanceFromCentre = throwers::kAimPivotDistance;
  auto& dash = engine.CreateObject("AimDash", &holder.transform());
  dash.transform().SetLocalEulerAngles({0.0f, -throwers::kAimHolderYaw, 0.0f});
  b.aimDash = &dash;
  b.aim = &BuildAim(engine, dash.transform());
  b.arrow = &BuildArrow(engine, dash.transform());
  b.triArrow = &BuildTriArrow(engine);

  // The aiming view steps back with the player level by level; the first-person one rides on it.
  b.onAim = &DepthMarkerObject(engine, "CameraPositionOnAim", throwers::kOnAim, player.transform());
  b.eyeView = &CameraMarkerObject(engine, "CameraPositionEyeView", throwers::kEyeView, &player.transform());
  return b;
}

Player& BuildOpponent(engine::Engine& engine) {
  // The opponent's thrower, characters and label live under it: when it leaves a level, they all go.
  auto& root = engine.CreateObject("PlayerAI");
  auto& ai = root.AddComponent<PlayerAI>();
  const glm::vec4 pathColor{palette::kOpponentGreen.r, palette::kOpponentGreen.g, palette::kOpponentGreen.b, 0.5f};
  Player& opponent = Thrower(engine, GameSceneNames::kOpponent, &root.transform(), throwers::kOpponentPosition,
                             throwers::kOpponentDartType, "OpponentThrowPath", pathColor);
  ai.PlayerRef = &opponent;
  for (int i = 0; i < throwers::kOpponentLookCount; ++i) {
    PlayerModel& model =
        Character(engine, throwers::kOpponentLooks[i], "Rival" + std::to_string(i), opponent.transform());
    model.gameObject().SetActive(false);
    ai.PlayerModels.push_back(&model);
  }
  ai.ThrowOffsetMinRange = throwers::kThrowOffsetMinRange;
  ai.ThrowOffsetMaxRange = throwers::kThrowOffsetMaxRange;
  ai.ForceSkin = throwers::kOpponentForceSkin;
  for (int i = 0; i < art::FlagCount(); ++i) ai.Flags.push_back(art::FlagPath(i));

  // The name label keeps its size on the screen from every view; its parts are in its own units.
  auto& label = engine.CreateObject("NameLabel", &opponent.transform());
  label.transform().SetLocalPosition(throwers::kNameLabelOffset);
  label.AddComponent<ScreenSized>().HeightShare = throwers::kNameLabelHeightShare;
  auto& name = label.AddComponent<engine::TextMesh>();
  name.characterSize = throwers::kNameSize;
  name.color = throwers::kNameColor;
  // A long name is drawn smaller to stay on the plate.
  name.maxWidth = throwers::kNamePlateSize.x - 2.0f * throwers::kNamePlatePadding;
  name.sortingOrder = 1;
  ai.NameInNameLabel = &name;
  // A dark plate behind the name keeps it readable over snow and sky alike.
  auto& plate = engine.CreateObject("Plate", &label.transform());
  auto& plateSprite = plate.AddComponent<engine::SpriteRenderer>();
  plateSprite.size = throwers::kNamePlateSize;
  plateSprite.color = throwers::kNamePlateColor;
  plateSprite.faceCamera = true;
  // The level text sits on a badge of its own: a match hides the badge and keeps the name. It stands beside the
  // plate, not above it: seen from high up, a height above the plate shrinks on the screen until they overlap.
  auto& badge = engine.CreateObject("LevelBadge", &label.transform());
  badge.transform().SetLocalPosition({-(throwers::kNamePlateSize.x * 0.5f + throwers::kLevelSize * 1.3f), 0.0f, 0.0f});
  auto& levelObject = engine.CreateObject("Level", &badge.transform());
  auto& levelText = levelObject.AddComponent<engine::TextMesh>();
  levelText.characterSize = throwers::kLevelSize;
  levelText.color = throwers::kBadgeColor;
  levelText.outlineColor = throwers::kBadgeOutlineColor;
  levelText.outlineWidth = 0.14f;
  levelText.sortingOrder = 1;
  ai.LvInNameLabel = &levelText;
  auto& flag = engine.CreateObject("Flag", &label.transform());
  flag.transform().SetLocalPosition({0.0f, -(throwers::kNamePlateSize.y + throwers::kFlagSize.y) * 0.5f - 0.05f, 0.0f});
  auto& sprite = flag.AddComponent<engine::SpriteRenderer>();
  sprite.size = throwers::kFlagSize;
  sprite.faceCamera = true;
  ai.FlagInNameLabel = &sprite;
  return opponent;
}

}  // namespace scenes
