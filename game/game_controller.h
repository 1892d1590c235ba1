#pragma once
// The one controller of the "Game" scene: it chooses and builds the level, turns touches into throws,
// counts and scores the darts, passes turns, decides the winner, ends the level and applies the boosters.
// Scene-set fields are assigned by the scene builder only; the rest is runtime state of this load.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "actors/mark_adder_set.h"
#include "core/event_message.h"
#include "core/game_status.h"
#include "core/input_helper.h"
#include "core/level_rules.h"
#include "core/level_type.h"
#include "core/message_system_behaviour.h"
#include "core/ordered_map.h"
#include "core/prefab.h"
#include "core/slot_set.h"
#include "engine/render/renderables.h"
#include "engine/routine.h"
#include "engine/tween.h"

class Aim;
class Arrow;
class ClosenessRing;
class Dart;
class Environment;
class MarkAdder;
class MarkAdderContainer;
class MarkLabel;
class Player;

namespace engine {
class Animator;
class ParticleEffect;
namespace ui {
class Canvas;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

class GameController : public MessageSystemBehaviour {
 public:
  // ---- Named constants ----
  static constexpr int RewardLevelFreq = LevelRules::RewardLevelFreq;
  static constexpr int MatchLevelFreq = LevelRules::MatchLevelFreq;
  static constexpr int EnvironmentChangeFreq = LevelRules::EnvironmentChangeFreq;
  static constexpr int DeskChangeFreq = LevelRules::DeskChangeFreq;
  // Stacking capture size in arrow control, world units: from level 6 on, and at level 1.
  static constexpr float BufferCheckSizeZMin = LevelRules::BufferCheckSizeZMin;
  static constexpr float BufferCheckSizeZMax = LevelRules::BufferCheckSizeZMax;
  // Seconds of hold that give the full distance with the self-swinging arrow.
  static constexpr float FingerHoldTimeMax = 2.0f;
  static constexpr float AimMoveSpeedMax = 3.0f;
  static constexpr float BasicAimMoveSpeed = 1.0f;

  // Darts each thrower gets: 5 in challenges and at stored level 1, else GameConfig::DartsPerLevel.
  static int DartsPerLevel();
  // Stores `value` into GameConfig::DartsPerLevel.
  static void SetDartsPerLevel(int value);

  // ---- Scene-set switches and values (defaults: the game as players know it) ----
  // Turn counter; its start value picks the first thrower of an ordinary level (negative: chosen at the tap,
  // the player first at level 1).
  int TurnIndex = -1;
  // Scripted aim points (world): the player's throw k lands on entry k while there is one.
  std::vector<glm::vec3> TargetPositions;
  bool ShowMaskAfterThrow = true;
  bool ShowFinalMasks = true;
  bool UseEyeView = false;
  bool AutoRotateArrow = false;
  bool ShowCrown = true;
  // Ring scoring instead of closest-dart scoring.
  bool CicleMarksCalWay = false;
  bool AutoConfigBufferCheckSize = true;
  bool EnableMarkAdders = true;
  bool EnableAutoAdjustCamera = true;
  bool EnableShockWave = true;
  bool AutoSetCamera = true;
  // When set, used instead of the cycle's environment or desk.
  Environment* ForceSelectEnvironment = nullptr;
  engine::GameObject* ForceSelectDesk = nullptr;
  // Skin id of the player's darts instead of the stored one; "null" in any letter case means no skin.
  std::string ForceSkin;

  // ---- Scene-set references ----
  Player* PlayerRef = nullptr;
  // Throwers in turn order, the human's first.
  std::vector<Player*> Players;
  Aim* AimRef = nullptr;
  Arrow* ArrowRef = nullptr;
  // Camera markers: a position and a rotation each.
  engine::GameObject* CameraPositionForWatch = nullptr;
  engine::GameObject* CameraPositionOnAim = nullptr;
  engine::GameObject* CameraPositionAfterThrow = nullptr;
  engine::GameObject* CameraPositionEyeView = nullptr;
  engine::GameObject* CameraPositionForSuperDart = nullptr;
  // The finger picture on the interface (its parent rectangle fills an overlay canvas).
  engine::ui::RectTransform* ClickFingerRect = nullptr;
  // The pivot the aim hangs from: the aim moves along its local z, turning it turns the aim direction.
  engine::GameObject* AimDash = nullptr;
  engine::ParticleEffect* ChargeVFX = nullptr;
  // The ring-score markings on the desk.
  engine::GameObject* CircleMarks = nullptr;
  // Small 3D arrow drawn near the end of the throw path.
  engine::GameObject* TriArrowRef = nullptr;
  std::vector<Environment*> Environments;
  std::vector<engine::GameObject*> Desks;
  engine::GameObject* RewardDesk = nullptr;
  Environment* MatchEnvironment = nullptr;
  // Interface pictures of this environment and the next.
  engine::ui::Image* EnvironmentA = nullptr;
  engine::ui::Image* EnvironmentB = nullptr;
  // Template of one level-progress point (with a child "Highlight"); copies go under
  // EnvironmentsProgressPointParent.
  Prefab EnvironmentsProgressPoint;
  engine::Transform* EnvironmentsProgressPointParent = nullptr;
  // The centre marker.
  engine::GameObject* Destination = nullptr;
  engine::GameObject* ChallengeStackDesk = nullptr;
  engine::GameObject* ChallengeBalloonDesk = nullptr;
  Prefab MarkAddersTemplate;
  Prefab TrapTemplate;
  // The material the desks share: renderers of a desk's "Models" whose material matches it (all but the
  // colour) take its colour when the environment sets it.
  engine::Material* DeskMaterial = nullptr;
  engine::Material* DeskMaskMaterial = nullptr;
  engine::Material* TransparentMaterial = nullptr;
  Prefab MarkLabelTemplate;
  // The ring on the desk through the dart that earned the closest dart's marks (closest-dart scoring).
  ClosenessRing* ClosenessRingRef = nullptr;
  // The arrow's material: its colour goes to every renderer of the arrow.
  engine::Material* ArrowMaterial = nullptr;
  engine::ui::Canvas* CanvasRef = nullptr;

  // ---- Runtime state ----
  GameStatus CurrentGameStatus = GameStatus::Playing;
  bool LevelFinish = false;
  int ThrowCount = 0;
  int SurplusDartCount = 0;
  int FinishLevelPlayerCount = 0;
  int ChallengeDartsCounter = 0;
  int ShowTutorialsCount = 0;
  Dart* ThrowingDart = nullptr;
  // The darts in play, in registry order (slots, see SlotSet).
  SlotSet<Dart> Darts;
  // Each scored dart's mark, in registry order.
  OrderedMap<Dart*, int> Marks;
  OrderedMap<Dart*, MarkLabel*> MarkLabels;
  MarkAdderSet MarkAdders;
  int MarkAddersCount = 0;
  bool NeedIntroMarkAdder = false;
  bool NeedIntroShockwave = false;
  bool NeedIntroTrap = false;
  engine::GameObject* CurrentDesk = nullptr;
  bool EnableRotateDesk = true;
  // Degrees per second.
  float DeskRotateSpeed = 12.0f;
  // Degrees.
  float CurrentDeskRotationY = 0.0f;
  std::vector<engine::Ease> RewardDeskRotateType{engine::Ease::Linear, engine::Ease::InOutBack,
                                                 engine::Ease::InOutElastic, engine::Ease::InOutBounce};
  engine::Ease CurrentRewardDeskRotateType = engine::Ease::Linear;
  // Stacking capture sizes, world units.
  float OriginBufferCheckSizeZ = 0.0f;
  float CurrentBufferCheckSizeZ = 0.0f;
  bool NeedCheatStackDart = false;
  // Control mode, from GameConfig::ControlWay.
  bool ShowThrowPath = true;
  bool ArrowMode = false;
  bool AcceptInput = false;
  QuillfenGames::InputHelper PlayerInput;
  bool DidTouchDown = false;
  // Pixels, z = 0.
  glm::vec3 TouchDownPosition{0.0f};
  // Seconds.
  float FingerHoldTime = 0.0f;
  // -1 .. 1.
  float ArrowProgress = 0.0f;
  bool StopMoveArrow = false;
  // Degrees: AimDash's yaw when the aim points straight ahead.
  float OriginAimDashRotationY = -10.0f;
  engine::Animator* ClickFingerAniC = nullptr;
  std::vector<engine::Material> OriginBodyMaterials;
  std::vector<engine::Material> EyeViewStatusMaterials;

  // Starts after the computer opponent and the sound manager (default order 0).
  int ExecutionOrder() const override { return 100; }
  void OnCreate() override;
  void Start() override;
  void Update() override;

  // ---- Level flow ----
  void InitLevel();
  void OnInitLevelFinish(const EventMessage* msg);
  // Moves the player's thrower to x = -4, keeping its height and depth.
  void OnInitDefaultLevelFinish();
  void PrepareDart();
  // The skin of the player's darts: ForceSkin, else the stored one; none for "null" in any letter case.
  std::optional<std::string> CurrentSkinId() const;
  void TapToStart(const EventMessage* msg);
  void ChangeGameStatus(const EventMessage* msg);
  void NextLevel(const EventMessage* msg);
  void Replay(const EventMessage* msg);
  void SkipLevel(const EventMessage* msg);
  // Development shortcut B only; stays at level 1.
  void PreLevel(const EventMessage* msg);
  void ConfigControlWay();
  void ConfigShockWave();
  void InitCamera();
  void InitClickFinger();
  void UpdateVibrateStatus();
  void UpdateVolumeStatus();
  void InitNoTouchInterstitialHelper();
  void ResumeTimeScale();

  // ---- Arena and desk ----
  void InitDefaultLevel();
  void InitMatchLevel();
  void InitRewardLevel();
  void InitChallengeLevel();
  void InitRankData();
  void InitOperation();
  void InitEnvironment();
  void InitMatchEnvironment();
  void InitDesk();
  void InitRewardDesk();
  void InitChallengeDesk();
  void InitMarkAdders();
  void InitTrap();
  void InitOfflineProfit();
  void InitTutorial();
  // Adds "Mask": a flattened, non-colliding copy of the desk's "Models" in DeskMaskMaterial.
  void AddMaskToDesk(engine::GameObject& desk);
  bool ShouldRotateDesk() const;
  // Turns CurrentDesk by DeskRotateSpeed every frame while EnableRotateDesk.
  engine::Routine RotateDeskAni();
  void SetRotateDeskPauseStatus(bool pause);
  void RewardDeskRotateLoop();
  // Degrees about the vertical axis.
  void SetCurrentDestRotation(float angle);
  // Makes `obj` a child of CurrentDesk, keeping its world pose, so it turns with the desk.
  void PlaceItOnDesk(engine::GameObject& obj);
  // Toggles `highlight` every 0.35 s.
  engine::Routine EnvironmentsProgressPointAni(engine::GameObject* highlight);

  // ---- Aiming and throw input ----
  void InitPlayerInput();
  // Screen positions in pixels, z = 0.
  void OnPlayerTouchDown(glm::vec3 position);
  void OnPlayerTouchMove(glm::vec3 position);
  void OnPlayerTouchUp(glm::vec3 position);
  void UseArrowControlWay();
  void UseThrowPathControlWay();
  // World position.
  void UpdatePlayerThrowPath(glm::vec3 throwPosition);
  void UpdateClickFingerPosition();
  engine::Routine MoveArrowAni();
  void InitForEyeView();
  void SetEyeViewStatus(bool enable);

  // ---- Throw resolution and scoring ----
  void TurnPlayer(const EventMessage* msg);
  void OnPlayerThrow(const EventMessage* msg);
  void OnPlayerThrowFinish(const EventMessage* msg);
  void NoMoreDarts(const EventMessage* msg);
  void RegisterDart(const EventMessage* msg);
  void UnregisterDart(const EventMessage* msg);
  // The player's dart has ended its flight.
  void OnThrowDartFinish();
  void OnPlayerThrowFinishInDefaultLevel();
  void OnPlayerThrowFinishInRewardLevel();
  void OnPlayerThrowFinishInChallengeLevel();
  // Scores every used dart, refreshes the labels and publishes "Game.UpdateMarks".
  void CalDartMark();
  // The registered darts that are used and not falling, in registry order.
  std::vector<Dart*> GetStandDarts() const;

  // ---- Winner and level end ----
  void OnLevelFinish();
  void FindWinner();
  void OnGetWinner(const EventMessage* msg);
  void OnWinInDefaultLevel();
  void OnWinInMatchLevel();
  void OnWinInRewardLevel();
  void OnWinInChallengeLevel();
  void AddChallengeDartsCounter(const EventMessage* msg);
  bool NeedShowChallengesListDialog() const;

  // ---- Boosters ----
  void AddDart(const EventMessage* msg);
  void SuperDart(const EventMessage* msg);
  void TakeAway(const EventMessage* msg);
  void BlowAway(const EventMessage* msg);
  void RefreshSkin(const EventMessage* msg);

  // ---- Desk position tests (world positions; pure physics queries) ----
  static bool IsOnDesk(glm::vec3 position);
  // The lowest dart whose collider overlaps the vertical capsule of diameter `bufferCheckSizeZ` (units)
  // through `position`, or null.
  static Dart* IsOnDart(glm::vec3 position, float bufferCheckSizeZ);
  static MarkAdder* IsOnMarkAdder(glm::vec3 position);
  static bool IsOnTrap(glm::vec3 position);
  // Degrees a thrower standing at `position` is turned towards the desk: atan(|x| / |z|).
  static float CalPlayerAngle(glm::vec3 position);

 private:
  LevelType CurrentType() const;
  // The first turn of an ordinary level, after the introductions.
  void StartFirstTurn();
  // The next entry of Players by TurnIndex, which goes up by one.
  Player* NextTurnPlayer();
  void PublishTurn(Player* player);
  // Random point on the desk for an item, or none after the bounded search.
  std::optional<glm::vec3> FindFreeDeskPoint(const std::vector<glm::vec3>& keepAwayFrom, float minDistance,
                                             const char* what);
  void SetDeskColor(const glm::vec4& color);
  void ShowDesk(engine::GameObject& desk);
  void HandleDevShortcuts();
  // The three normal touch handlers, also after a booster borrowed them.
  void RestoreTouchHandlers();
  void PlayerThrowStep();
  void PlayerFollowStep();
  void ShowCrownStep();
  void SetArrowColor(float t);
  void ApplySkin(Dart* dart) const;
  // The scene's camera, looked up once.
  engine::Camera* MainCamera();
  void TweenCameraTo(const engine::GameObject* marker, float seconds);
  engine::Camera* mainCamera_ = nullptr;
  // Main-camera tween ids, so a new camera move replaces the previous one.
  engine::TweenId cameraMoveTween_ = 0;
  engine::TweenId cameraRotateTween_ = 0;
  // Positions of the mark adders placed in this load (the trap keeps away from them).
  std::vector<glm::vec3> markAdderPositions_;
  // Working buffers of the scoring, kept so a throw allocates nothing once warm.
  std::vector<Dart*> usedDarts_;
  std::vector<std::pair<int, int>> totals_;
  std::vector<engine::MeshRenderer*> arrowRenderers_;
};
