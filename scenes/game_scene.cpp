#include "scenes/game_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "actors/aim.h"
#include "actors/arrow.h"
#include "actors/audio_manager.h"
#include "actors/dart_template.h"
#include "actors/environment.h"
#include "actors/game_camera.h"
#include "actors/player.h"
#include "actors/player_ai.h"
#include "actors/player_model.h"
#include "engine/effects/sprite_renderer.h"
#include "engine/effects/text_mesh.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/renderables.h"
#include "engine/render/tube_renderer.h"
#include "game/game_controller.h"
#include "scenes/character_builder.h"
#include "scenes/desk_builder.h"
#include "scenes/environment_builder.h"
#include "scenes/game_pictures.h"
#include "scenes/game_sounds.h"
#include "scenes/prop_builder.h"
#include "scenes/scene_materials.h"
#include "scenes/tuning/arena_tuning.h"
#include "scenes/tuning/level_tuning.h"
#include "scenes/tuning/props_tuning.h"
#include "scenes/tuning/thrower_tuning.h"
#include "ui/game_ui_controller.h"
#include "ui/hud_layout.h"

namespace scenes {
namespace {

namespace arena = tuning::arena;
namespace props = tuning::props;
namespace throwers = tuning::throwers;
namespace level = tuning::level;
namespace palette = tuning::palette;
using throwers::CameraMarker;

// Everything the wiring at the end needs from the pieces built before it.
struct Built {
  engine::GameObject* camera = nullptr;
  SceneMaterials* materials = nullptr;
  std::vector<Environment*> environments;
  Environment* matchEnvironment = nullptr;
  std::vector<engine::GameObject*> desks;
  engine::GameObject* rewardDesk = nullptr;
  engine::GameObject* stackDesk = nullptr;
  engine::GameObject* balloonDesk = nullptr;
  engine::GameObject* destination = nullptr;
  engine::GameObject* circleMarks = nullptr;
  Player* player = nullptr;
  Player* opponent = nullptr;
  engine::GameObject* aimDash = nullptr;
  Aim* aim = nullptr;
  Arrow* arrow = nullptr;
  engine::ParticleEffect* chargeVFX = nullptr;
  engine::GameObject* triArrow = nullptr;
  engine::GameObject* onAim = nullptr;
  engine::GameObject* eyeView = nullptr;
  engine::GameObject* watch = nullptr;
  engine::GameObject* superDart = nullptr;
  engine::GameObject* afterThrow = nullptr;
};

// Turns the thrower at `position` to face the desk's centre, as the level set-up does.
float YawTowardsCentre(glm::vec3 position) {
  return glm::degrees(std::atan2(-position.x, -position.z));
}

engine::GameObject& Marker(engine::Engine& engine, const char* name, const CameraMarker& marker,
                           engine::Transform* parent = nullptr) {
  auto& object = engine.CreateObject(name, parent);
  object.transform().SetLocalPosition(marker.position);
  const glm::vec3 target = parent ? parent->TransformPoint(marker.lookAt) : marker.lookAt;
  object.transform().LookAt(target);
  return object;
}

void BuildCamera(engine::Engine& engine, Built& b) {
  auto& camera = engine.CreateObject(GameSceneNames::kMainCamera);
  camera.transform().SetPosition(throwers::kWatch.position);
  camera.transform().LookAt(throwers::kWatch.lookAt);
  auto& lens = camera.AddComponent<engine::Camera>();
  lens.fieldOfView = throwers::kCameraFieldOfView;
  lens.farPlane = throwers::kCameraFarPlane;
  camera.AddComponent<GameCamera>();
  b.camera = &camera;

  auto& sun = engine.CreateObject("Directional Light");
  sun.transform().SetLocalEulerAngles(throwers::kLightEuler);
  auto& light = sun.AddComponent<engine::Light>();
  light.color = throwers::kLightColor;
  light.ambient = throwers::kLightAmbient;
}

void BuildAudio(engine::Engine& engine) {
  auto& audio = engine.CreateObject("AudioManager").AddComponent<AudioManager>();
  const GameSounds& sounds = Sounds();
  audio.HitSound = &sounds.hit;
  audio.CoinSound = &sounds.coin;
  audio.BalloonSound = &sounds.balloon;
}

void BuildMaterials(SceneMaterials& m) {
  m.Desk.color = arena::kDeskBaseColor;
  m.DeskMask.color = arena::kDeskMaskColor;
  m.DeskMask.transparent = true;
  m.DeskMask.castShadow = false;
  m.Transparent.color = {1.0f, 1.0f, 1.0f, 0.2f};
  m.Transparent.transparent = true;
  m.Transparent.castShadow = false;
  m.Arrow.color = props::kArrowColor;
  m.Arrow.unlit = true;
}

void BuildArena(engine::Engine& engine, Built& b) {
  auto& arenaRoot = engine.CreateObject("Arena");
  auto& sceneries = engine.CreateObject("Environments", &arenaRoot.transform());
  for (int i = 0; i < arena::kEnvironmentCount; ++i)
    b.environments.push_back(&BuildEnvironment(engine, i, &sceneries.transform()));
  b.matchEnvironment = &BuildMatchEnvironment(engine, &sceneries.transform());

  // Falling darts come to rest on the floor.
  auto& floor = engine.CreateObject("Floor", &arenaRoot.transform());
  floor.transform().SetLocalPosition({0.0f, arena::kFloorY - 0.5f, 0.0f});
  floor.AddComponent<engine::BoxCollider>().size = {arena::kFloorColliderSize, 1.0f, arena::kFloorColliderSize};

  auto& desks = engine.CreateObject("Desks", &arenaRoot.transform());
  const engine::Material& deskMaterial = b.materials->Desk;
  for (int i = 0; i < arena::kDeskCount; ++i)
    b.desks.push_back(&BuildDesk(engine, arena::kDeskCycle[i], deskMaterial, &desks.transform()));
  for (const auto& roach : arena::kRoaches)
    AddRoach(engine, b.desks[static_cast<size_t>(roach.desk)]->transform(), roach.position, roach.yaw);

  b.rewardDesk = &BuildDesk(engine, arena::kRewardDesk, deskMaterial, &desks.transform());
  for (const auto& ring : arena::kRewardCoins) {
    for (int k = 0; k < ring.count; ++k) {
      const float a = glm::radians(ring.phase + 360.0f * static_cast<float>(k) / static_cast<float>(ring.count));
      AddCoin(engine, b.rewardDesk->transform(), {std::cos(a) * ring.radius, 0.0f, std::sin(a) * ring.radius},
              ring.value);
    }
  }
  b.stackDesk = &BuildDesk(engine, arena::kStackDesk, deskMaterial, &desks.transform(), DeskStand::Pedestal);
  b.balloonDesk = &BuildDesk(engine, arena::kBalloonDesk, deskMaterial, &desks.transform());
  for (const auto& balloon : arena::kBalloons)
    AddBalloon(engine, b.balloonDesk->transform(), balloon.position, balloon.color);

  b.destination = &BuildDestination(engine);
  b.circleMarks = &BuildCircleMarks(engine);
  b.circleMarks->SetActive(level::kCicleMarksCalWay);
}

engine::TubeRenderer& ThrowPath(engine::Engine& engine, const char* name, glm::vec4 color) {
  auto& object = engine.CreateObject(name);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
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

DartLook GameDartLook() {
  DartLook look;
  look.sideColors = {palette::kPlayerBlue, palette::kOpponentGreen};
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

PlayerModel& Character(engine::Engine& engine, const throwers::CharacterLook& look, engine::Transform& parent,
                       CharacterRig* rigOut = nullptr) {
  CharacterRig rig = BuildThrower(engine, look, &parent);
  auto& model = rig.root->AddComponent<PlayerModel>();
  model.DartInHand = rig.dartInHand;
  model.AnimatorRef = rig.animator;
  model.HeadTransform = rig.head;
  model.BodyRenderer = rig.body;
  if (rigOut) *rigOut = rig;
  return model;
}

void BuildPlayer(engine::Engine& engine, Built& b) {
  Player& player = Thrower(engine, GameSceneNames::kPlayer, nullptr, throwers::kPlayerPosition,
                           throwers::kPlayerDartType, "PlayerThrowPath", props::kThrowPathColor);
  CharacterRig rig;
  player.PlayerModelRef = &Character(engine, throwers::kPlayerLook, player.transform(), &rig);
  b.player = &player;
  b.chargeVFX = &BuildChargeEffect(engine, *rig.dartInHand->transform().Parent());

  // The aim hangs from its pivot in front of the player; the holder makes the neutral swing point ahead.
  auto& holder = engine.CreateObject("AimHolder", &player.transform());
  holder.transform().SetLocalPosition(throwers::kAimPivot);
  holder.transform().SetLocalEulerAngles({0.0f, throwers::kAimHolderYaw, 0.0f});
  auto& dash = engine.CreateObject("AimDash", &holder.transform());
  dash.transform().SetLocalEulerAngles({0.0f, -throwers::kAimHolderYaw, 0.0f});
  b.aimDash = &dash;
  b.aim = &BuildAim(engine, dash.transform());
  b.arrow = &BuildArrow(engine, dash.transform());
  b.triArrow = &BuildTriArrow(engine);

  // These two ride along with the player as it steps back level by level.
  b.onAim = &Marker(engine, "CameraPositionOnAim", throwers::kOnAim, &player.transform());
  b.eyeView = &Marker(engine, "CameraPositionEyeView", throwers::kEyeView, &player.transform());
}

void BuildOpponent(engine::Engine& engine, Built& b) {
  // The opponent's thrower, characters and label live under it: when it leaves a level, they all go.
  auto& root = engine.CreateObject("PlayerAI");
  auto& ai = root.AddComponent<PlayerAI>();
  const glm::vec4 pathColor{palette::kOpponentGreen.r, palette::kOpponentGreen.g, palette::kOpponentGreen.b, 0.5f};
  Player& opponent = Thrower(engine, GameSceneNames::kOpponent, &root.transform(), throwers::kOpponentPosition,
                             throwers::kOpponentDartType, "OpponentThrowPath", pathColor);
  b.opponent = &opponent;
  ai.PlayerRef = &opponent;
  for (const auto& look : throwers::kOpponentLooks) {
    PlayerModel& model = Character(engine, look, opponent.transform());
    model.gameObject().SetActive(false);
    ai.PlayerModels.push_back(&model);
  }
  ai.ThrowOffsetMinRange = throwers::kThrowOffsetMinRange;
  ai.ThrowOffsetMaxRange = throwers::kThrowOffsetMaxRange;
  ai.ForceSkin = throwers::kOpponentForceSkin;
  ai.Flags = FlagPaths();

  auto& label = engine.CreateObject("NameLabel", &opponent.transform());
  label.transform().SetLocalPosition(throwers::kNameLabelOffset);
  auto& name = label.AddComponent<engine::TextMesh>();
  name.characterSize = throwers::kNameSize;
  name.color = throwers::kNameColor;
  ai.NameInNameLabel = &name;
  auto& badge = engine.CreateObject("LevelBadge", &label.transform());
  badge.transform().SetLocalPosition({0.0f, throwers::kNameSize * 1.1f, 0.0f});
  auto& levelText = badge.AddComponent<engine::TextMesh>();
  levelText.characterSize = throwers::kLevelSize;
  levelText.color = throwers::kBadgeColor;
  ai.LvInNameLabel = &levelText;
  auto& flag = engine.CreateObject("Flag", &label.transform());
  flag.transform().SetLocalPosition({0.0f, -throwers::kNameSize * 1.1f, 0.0f});
  auto& sprite = flag.AddComponent<engine::SpriteRenderer>();
  sprite.size = throwers::kFlagSize;
  sprite.faceCamera = true;
  ai.FlagInNameLabel = &sprite;
}

void BuildCameraMarkers(engine::Engine& engine, Built& b) {
  b.watch = &Marker(engine, "CameraPositionForWatch", throwers::kWatch);
  b.superDart = &Marker(engine, "CameraPositionForSuperDart", throwers::kSuperDart);
  b.afterThrow = &engine.CreateObject("CameraPositionAfterThrow");
}

GameController& BuildController(engine::Engine& engine, Built& b) {
  auto& object = engine.CreateObject(GameSceneNames::kController);
  b.materials = &object.AddComponent<SceneMaterials>();
  BuildMaterials(*b.materials);
  auto& c = object.AddComponent<GameController>();
  c.TurnIndex = level::kTurnIndex;
  c.ShowMaskAfterThrow = level::kShowMaskAfterThrow;
  c.ShowFinalMasks = level::kShowFinalMasks;
  c.UseEyeView = level::kUseEyeView;
  c.AutoRotateArrow = level::kAutoRotateArrow;
  c.ShowCrown = level::kShowCrown;
  c.CicleMarksCalWay = level::kCicleMarksCalWay;
  c.AutoConfigBufferCheckSize = level::kAutoConfigBufferCheckSize;
  c.EnableMarkAdders = level::kEnableMarkAdders;
  c.EnableAutoAdjustCamera = level::kEnableAutoAdjustCamera;
  c.EnableShockWave = level::kEnableShockWave;
  c.AutoSetCamera = level::kAutoSetCamera;
  c.ForceSkin = level::kForceSkin;
  return c;
}

void Wire(GameController& c, const Built& b, const HudLayout& hud) {
  c.PlayerRef = b.player;
  c.Players = {b.player, b.opponent};
  c.AimRef = b.aim;
  c.ArrowRef = b.arrow;
  c.CameraPositionForWatch = b.watch;
  c.CameraPositionOnAim = b.onAim;
  c.CameraPositionAfterThrow = b.afterThrow;
  c.CameraPositionEyeView = b.eyeView;
  c.CameraPositionForSuperDart = b.superDart;
  c.ClickFingerRect = hud.ClickFingerRect;
  c.AimDash = b.aimDash;
  c.ChargeVFX = b.chargeVFX;
  c.CircleMarks = b.circleMarks;
  c.TriArrowRef = b.triArrow;
  c.Environments = b.environments;
  c.Desks = b.desks;
  c.RewardDesk = b.rewardDesk;
  c.MatchEnvironment = b.matchEnvironment;
  c.EnvironmentA = hud.EnvironmentA;
  c.EnvironmentB = hud.EnvironmentB;
  c.EnvironmentsProgressPoint = hud.EnvironmentsProgressPoint;
  c.EnvironmentsProgressPointParent = hud.EnvironmentsProgressPointParent;
  c.Destination = b.destination;
  c.ChallengeStackDesk = b.stackDesk;
  c.ChallengeBalloonDesk = b.balloonDesk;
  c.MarkAddersTemplate = MarkAddersTemplate();
  c.TrapTemplate = TrapTemplate();
  c.DeskMaterial = &b.materials->Desk;
  c.DeskMaskMaterial = &b.materials->DeskMask;
  c.TransparentMaterial = &b.materials->Transparent;
  c.MarkLabelTemplate = MarkLabelTemplate();
  c.ArrowMaterial = &b.materials->Arrow;
  c.CanvasRef = hud.Canvas;
}

}  // namespace

void BuildGameScene(engine::Engine& engine) {
  RegisterGamePictures(engine.resources());
  Built b;
  // Creation order is the order the bus handlers register in: sound, controller, opponent, throwers, HUD.
  BuildCamera(engine, b);
  BuildAudio(engine);
  GameController& controller = BuildController(engine, b);
  BuildArena(engine, b);
  BuildOpponent(engine, b);
  BuildPlayer(engine, b);
  BuildCameraMarkers(engine, b);

  auto& hud = engine.CreateObject("GameUIController").AddComponent<GameUIController>();
  const HudLayout layout = BuildHudLayout(engine, hud);
  hud.PlayerRef = b.player;
  Wire(controller, b, layout);
}

}  // namespace scenes
