/*
 * Assembles the playable scene: each build step records what it made in a Built, and Wire then
 * copies those pointers, with the HUD's, into the GameController. BuildGameScene sets the order,
 * and the steps depend on it: the controller's object carries the materials the desks are built
 * with, and the camera markers need both the camera and the player. When capture settings are
 * present, a last step adds a UAHelper that refers to the finished scene.
 */
#include "scenes/game_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "actors/audio_manager.h"
#include "actors/environment.h"
#include "actors/game_camera.h"
#include "actors/player.h"
#include "actors/player_ai.h"
#include "art/aim_visuals.h"
#include "art/desk_models.h"
#include "art/environments.h"
#include "art/picture_registry.h"
#include "art/sounds.h"
#include "core/game_instances.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/renderables.h"
#include "game/game_controller.h"
#include "scenes/desk_builder.h"
#include "scenes/dialogs_layout.h"
#include "scenes/environment_builder.h"
#include "scenes/hud_layout.h"
#include "scenes/prop_builder.h"
#include "scenes/scene_materials.h"
#include "scenes/thrower_builder.h"
#include "scenes/tuning/arena_tuning.h"
#include "scenes/tuning/level_tuning.h"
#include "scenes/tuning/props_tuning.h"
#include "scenes/tuning/thrower_tuning.h"
#include "scenes/ua_helper.h"
#include "ui/game_ui_controller.h"

namespace scenes {
namespace {

namespace arena = tuning::arena;
namespace props = tuning::props;
namespace throwers = tuning::throwers;
namespace level = tuning::level;

// Everything the wiring at the end needs from the pieces built before it.
struct Built {
  engine::GameObject* camera = nullptr;
  // A component on the controller's object, set by BuildController. BuildArena reads it, so the
  // controller must be built first.
  SceneMaterials* materials = nullptr;
  // Follows kEnvironmentOrder, so a position here is not the art index; the capture settings'
  // Environment is a position in this list.
  std::vector<Environment*> environments;
  Environment* matchEnvironment = nullptr;
  // Follows kDeskCycle. The roach table and the capture settings' Desk index into it; the reward
  // and challenge desks are kept apart in the fields below.
  std::vector<engine::GameObject*> desks;
  engine::GameObject* rewardDesk = nullptr;
  engine::GameObject* stackDesk = nullptr;
  engine::GameObject* balloonDesk = nullptr;
  engine::GameObject* destination = nullptr;
  engine::GameObject* circleMarks = nullptr;
  ClosenessRing* closenessRing = nullptr;
  // Holds nothing useful until BuildPlayer's result is assigned, which happens after the arena is
  // built.
  PlayerParts player;
  Player* opponent = nullptr;
  engine::GameObject* watch = nullptr;
  engine::GameObject* superDart = nullptr;
  engine::GameObject* afterThrow = nullptr;
};

void BuildCamera(engine::Engine& engine, Built& b) {
  auto& camera = engine.CreateObject(GameSceneNames::kMainCamera);
  // The watching view puts it in its place once the level has placed the throwers.
  camera.transform().SetPosition(throwers::kWatch.position + glm::vec3(0.0f, 0.0f, throwers::kPlayerPosition.z));
  // Comes after the move, because the direction to the target depends on where the camera stands.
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

// The manager is given the addresses of the clips, so `sounds` has to stay a reference to the
// shared set; a local copy would leave those pointers dangling when this function returns.
void BuildAudio(engine::Engine& engine) {
  auto& audio = engine.CreateObject("AudioManager").AddComponent<AudioManager>();
  const art::GameSounds& sounds = art::Sounds();
  audio.HitSound = &sounds.hit;
  audio.CoinSound = &sounds.coin;
  audio.BalloonSound = &sounds.balloon;
}

// Sets only what differs from a material's defaults. The two see-through materials cast no shadow,
// and the arrow is unlit so its colour does not change with the sun.
void BuildMaterials(SceneMaterials& m) {
  m.Desk.color = arena::kDeskBaseColor;
  m.DeskMask.color = arena::kDeskMaskColor;
  m.DeskMask.transparent = true;
  m.DeskMask.castShadow = false;
  // White at one fifth opacity.
  m.Transparent.color = {1.0f, 1.0f, 1.0f, 0.2f};
  m.Transparent.transparent = true;
  m.Transparent.castShadow = false;
  m.Arrow.color = art::kAimColors.arrowWeak;
  m.Arrow.unlit = true;
}

// Needs b.materials from BuildController. Desks are created before the roaches, coins and balloons
// that are attached to them.
void BuildArena(engine::Engine& engine, Built& b) {
  auto& arenaRoot = engine.CreateObject("Arena");
  auto& sceneries = engine.CreateObject("Environments", &arenaRoot.transform());
  for (int artIndex : arena::kEnvironmentOrder)
    b.environments.push_back(&BuildEnvironment(engine, artIndex, &sceneries.transform()));
  b.matchEnvironment = &BuildMatchEnvironment(engine, &sceneries.transform());

  // Falling darts come to rest on the floor.
  auto& floor = engine.CreateObject("Floor", &arenaRoot.transform());
  // The collider is 1 unit thick and centred on its object, so lowering it by half a unit puts its
  // top face exactly at kFloorY: for a floor at -3 the box spans -4 to -3.
  floor.transform().SetLocalPosition({0.0f, arena::kFloorY - 0.5f, 0.0f});
  floor.AddComponent<engine::BoxCollider>().size = {arena::kFloorColliderSize, 1.0f, arena::kFloorColliderSize};

  auto& desks = engine.CreateObject("Desks", &arenaRoot.transform());
  // The same material object goes to every desk here and, in Wire, to the controller as
  // DeskMaterial.
  const engine::Material& deskMaterial = b.materials->Desk;
  const art::DeskOptions options = SceneDeskOptions();
  for (const auto& entry : arena::kDeskCycle)
    b.desks.push_back(&BuildDesk(engine, art::MakeDesk(entry.shape, options), entry.name, deskMaterial, &desks.transform()));
  // The desk number is used as an index without a check, so it must stay below the number of
  // entries in kDeskCycle.
  for (const auto& roach : arena::kRoaches)
    AddRoach(engine, b.desks[static_cast<size_t>(roach.desk)]->transform(), roach.position, roach.yaw);

  b.rewardDesk = &BuildDesk(engine, art::MakeRewardDesk(options), "RewardDesk", deskMaterial, &desks.transform());
  for (const auto& ring : arena::kRewardCoins) {
    for (int k = 0; k < ring.count; ++k) {
      // Spreads the ring's coins evenly over the full circle, starting at its phase: 4 coins with
      // a phase of 45 stand at 45, 135, 225 and 315 degrees. The positions are relative to the
      // reward desk.
      const float a = glm::radians(ring.phase + 360.0f * static_cast<float>(k) / static_cast<float>(ring.count));
      AddCoin(engine, b.rewardDesk->transform(), {std::cos(a) * ring.radius, 0.0f, std::sin(a) * ring.radius},
              ring.value);
    }
  }
  b.stackDesk =
      &BuildDesk(engine, art::MakeStackChallengeDesk(options), "ChallengeStackDesk", deskMaterial, &desks.transform());
  b.balloonDesk = &BuildDesk(engine, art::MakeBalloonChallengeDesk(options), "ChallengeBalloonDesk", deskMaterial,
                             &desks.transform());
  for (const auto& balloon : arena::kBalloons)
    AddBalloon(engine, b.balloonDesk->transform(), balloon.position, balloon.color);

  b.destination = &BuildDestination(engine);
  b.circleMarks = &BuildCircleMarks(engine);
  // The same setting is copied to the controller, so the marks show from the start exactly when
  // that way of counting is on.
  b.circleMarks->SetActive(level::kCicleMarksCalWay);
  b.closenessRing = &BuildClosenessRing(engine);
  BuildMarkLabelLayout(engine);
}

// Runs after BuildPlayer, because the watch marker is tied to the player's transform as well as to
// the camera's.
void BuildCameraMarkers(engine::Engine& engine, Built& b) {
  b.watch = &DepthMarkerObject(engine, "CameraPositionForWatch", throwers::kWatch, b.player.player->transform(),
                               &b.camera->transform());
  b.superDart = &CameraMarkerObject(engine, "CameraPositionForSuperDart", throwers::kSuperDart);
  // Created without a pose, unlike the other two markers; no tuning value belongs to it here.
  b.afterThrow = &engine.CreateObject("CameraPositionAfterThrow");
}

// Puts the materials and the controller on one object, then copies the level settings. The scene
// references stay unset until Wire, since most of what they point to does not exist yet.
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

// Only hands over pointers, templates and lists, so it must run after every builder: a field of
// `b` filled later would reach the controller as null or empty. The lists are copied, so later
// changes to `b` do not carry over either.
void Wire(GameController& c, const Built& b, const HudLayout& hud) {
  c.PlayerRef = b.player.player;
  // The player is at index 0 and the opponent at index 1.
  c.Players = {b.player.player, b.opponent};
  c.AimRef = b.player.aim;
  c.ArrowRef = b.player.arrow;
  c.CameraPositionForWatch = b.watch;
  c.CameraPositionOnAim = b.player.onAim;
  c.CameraPositionAfterThrow = b.afterThrow;
  c.CameraPositionEyeView = b.player.eyeView;
  c.CameraPositionForSuperDart = b.superDart;
  c.ClickFingerRect = hud.ClickFingerRect;
  c.AimDash = b.player.aimDash;
  c.ChargeVFX = b.player.chargeVFX;
  c.CircleMarks = b.circleMarks;
  c.TriArrowRef = b.player.triArrow;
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
  // These point into the SceneMaterials component on the controller's own object, so they are the
  // very materials the scene was built with, not copies.
  c.DeskMaterial = &b.materials->Desk;
  c.DeskMaskMaterial = &b.materials->DeskMask;
  c.TransparentMaterial = &b.materials->Transparent;
  c.MarkLabelTemplate = MarkLabelTemplate();
  c.ClosenessRingRef = b.closenessRing;
  c.ArrowMaterial = &b.materials->Arrow;
  c.CanvasRef = hud.Canvas;
}

// Capture mode: the helper with the scene's objects the settings name, pinned as an editor would.
void BuildCapture(engine::Engine& engine, const CaptureSettings& s, GameController& controller, GameUIController& hud,
                  const Built& b) {
  auto& helper = engine.CreateObject("UAHelper").AddComponent<UAHelper>();
  // A PlayerAI has to be in the scene by now: its model list is read below and the pointer is kept
  // in the helper.
  PlayerAI* ai = engine.FindComponent<PlayerAI>();
  helper.DartsPerLevel = s.DartsPerLevel;
  helper.CoinsCount = s.CoinsCount;
  helper.TurnIndex = s.TurnIndex;
  // at() throws on an index outside the list, so a bad setting stops the build here. A negative
  // value turns into a huge size_t and throws as well.
  helper.EnvironmentRef = b.environments.at(static_cast<size_t>(s.Environment));
  helper.Desk = b.desks.at(static_cast<size_t>(s.Desk));
  // The list has a single entry, so 0 is the only CharacterModel setting that at() accepts on the
  // next line.
  helper.CharacterModels = {b.player.player->PlayerModelRef};
  helper.CharacterModel = helper.CharacterModels.at(static_cast<size_t>(s.CharacterModel));
  helper.OpponentModels = ai->PlayerModels;
  helper.OpponentModel = helper.OpponentModels.at(static_cast<size_t>(s.OpponentModel));
  helper.DesignedOpponentDartPositions = s.DesignedOpponentDartPositions;
  helper.MatchWidthOrHeight = s.MatchWidthOrHeight;
  helper.EnableMarkLoopMode = s.EnableMarkLoopMode;
  helper.ShockWaveRange = s.ShockWaveRange;
  helper.ShowDartMarkAfterEveryThrow = s.ShowDartMarkAfterEveryThrow;
  helper.SingleMode = s.SingleMode;
  helper.GameControllerRef = &controller;
  helper.GameUIControllerRef = &hud;
  helper.PlayerAIRef = ai;
  helper.MarksLoop = b.circleMarks;
  // Called last, once every field above has its value.
  helper.Pin();
}

}  // namespace

// The shared instances are reset before anything is created, so no object of the new scene
// registers with what the previous scene left behind.
void BuildGameScene(engine::Engine& engine) {
  GameInstances::ResetForSceneLoad();
  // Pictures belong to the engine's resources and outlive the scene: registered once per engine, each painted
  // when it is first drawn.
  if (!engine.resources().HasPicture(art::EnvironmentIconPath(0))) art::RegisterArtPictures(engine.resources());
  Built b;
  // Creation order is the order the bus handlers register in: sound, controller, opponent, throwers, HUD.
  BuildCamera(engine, b);
  BuildAudio(engine);
  // Must come before BuildArena, which builds the desks with the materials made here.
  GameController& controller = BuildController(engine, b);
  BuildArena(engine, b);
  b.opponent = &BuildOpponent(engine);
  b.player = BuildPlayer(engine);
  BuildCameraMarkers(engine, b);

  auto& hud = engine.CreateObject("GameUIController").AddComponent<GameUIController>();
  // The HUD fills most of `hud` itself; the parts the level controller needs come back in `layout`
  // for the toast and for Wire.
  const HudLayout layout = BuildHudLayout(engine, hud);
  BuildToast(engine, layout.Canvas);
  hud.PlayerRef = b.player.player;
  Wire(controller, b, layout);
  // In a normal run there are no settings and nothing is added. Otherwise this follows Wire, so
  // the helper is given a controller that is fully connected.
  if (const auto& settings = capture::Get()) BuildCapture(engine, *settings, controller, hud, b);
}

}  // namespace scenes
