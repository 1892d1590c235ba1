// Level flow: creation, first start, the level type, the tap to start, the status handler, the loads that
// end a level and the per-frame work.
#include <string>

#include "actors/audio_manager.h"
#include "actors/dart.h"
#include "actors/match_manager.h"
#include "actors/player.h"
#include "actors/player_model.h"
#include "core/coroutine_helper.h"
#include "core/current_level_data.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/game_skin_manager.h"
#include "core/level_rules.h"
#include "core/log.h"
#include "core/message_system_events.h"
#include "core/progress.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "services/game_analysis.h"
#include "services/no_touch_interstitial_helper.h"

using Events = MessageSystemEvents::Game;
using QuillfenGames::CoroutineHelper;


int GameController::DartsPerLevel() { return Progress::DartsPerLevel(); }

// Writes GameConfig directly, while the getter above reads through Progress.
void GameController::SetDartsPerLevel(int value) { GameConfig::DartsPerLevel = value; }

// The type has one home, CurrentLevelData, which InitLevel fills in before any builder runs.
LevelType GameController::CurrentType() const { return CurrentLevelData::Instance().CurrentLevelType; }

// Subscribes the handlers before Start builds the level, because the builders already send events
// that this class handles itself. PreLevel is not registered; it is reached through the developer
// shortcuts.
void GameController::OnCreate() {
  RegisterEvent<&GameController::Replay>(Events::Replay);
  RegisterEvent<&GameController::NextLevel>(Events::NextLevel);
  RegisterEvent<&GameController::SkipLevel>(Events::SkipLevel);
  RegisterEvent<&GameController::ChangeGameStatus>(Events::ChangeGameStatus);
  RegisterEvent<&GameController::TurnPlayer>(Events::TurnPlayer);
  RegisterEvent<&GameController::OnPlayerThrow>(Events::OnPlayerThrow);
  RegisterEvent<&GameController::OnPlayerThrowFinish>(Events::OnPlayerThrowFinish);
  RegisterEvent<&GameController::NoMoreDarts>(Events::NoMoreDarts);
  RegisterEvent<&GameController::RegisterDart>(Events::RegisterDart);
  RegisterEvent<&GameController::UnregisterDart>(Events::UnregisterDart);
  RegisterEvent<&GameController::OnGetWinner>(Events::OnGetWinner);
  RegisterEvent<&GameController::AddDart>(Events::AddDart);
  RegisterEvent<&GameController::SuperDart>(Events::SuperDart);
  RegisterEvent<&GameController::TakeAway>(Events::TakeAway);
  RegisterEvent<&GameController::BlowAway>(Events::BlowAway);
  RegisterEvent<&GameController::TapToStart>(Events::TapToStart);
  RegisterEvent<&GameController::OnInitLevelFinish>(Events::OnInitLevelFinish);
  RegisterEvent<&GameController::RefreshSkin>(Events::OnSelectSkin);
  // A burst balloon and an explicit request share one handler.
  RegisterEvent<&GameController::AddChallengeDartsCounter>(Events::OnBalloonBomb);
  RegisterEvent<&GameController::AddChallengeDartsCounter>(Events::AddChallengeDartsCounter);

  ConfigControlWay();
  ConfigShockWave();
  GameSkinManager::Instance().Init();
  if (GameConfig::EnableMatch) MatchManager::Instance().Init();
}

void GameController::Start() {
  auto& time = engine().time();
  time.targetFrameRate = 60;
  // One physics step per target frame, 1/60 or about 0.0167 s. It is derived from the frame rate
  // so the two stay in step.
  time.fixedDeltaTime = 1.0f / static_cast<float>(time.targetFrameRate);

  // Must come before InitLevel, which writes the level type and the starting rank into this
  // object.
  CurrentLevelData::Instance().Reset();
  // A tutorial panel sets the time scale to 0. Without this line a scene loaded in that state
  // would start frozen.
  time.timeScale = 1.0f;
  // Called for its side effect: it fills the camera cache that Update reads directly.
  MainCamera();

  InitPlayerInput();
  if (AutoSetCamera) InitCamera();
  InitClickFinger();
  {
    // What the level's set-up stores (the daily rank, the start time) commits as one.
    GameDataManager::Batch batch;
    InitLevel();
  }
  UpdateVibrateStatus();
  UpdateVolumeStatus();
  if (PlayerRef && PlayerRef->PlayerModelRef) PlayerRef->PlayerModelRef->gameObject().SetActive(true);
  // The first-person view needs the body's materials before the first turn uses it.
  if (UseEyeView) InitForEyeView();
  CurrentLevelData::Instance().CurrentLevelIndex = Progress::Level();
  InitNoTouchInterstitialHelper();
}

void GameController::InitLevel() {
  auto& level = CurrentLevelData::Instance();
  const LevelType type = LevelRules::LevelTypeFor(Progress::Level(), GameConfig::EnableMatch, level.CurrentLevelType);
  // Stored before the switch, because the challenge builder and its desk choice ask CurrentType()
  // again.
  level.CurrentLevelType = type;
  switch (type) {
    case LevelType::Challenge_Stack:
    case LevelType::Challenge_Balloon:
      InitChallengeLevel();
      break;
    case LevelType::Default:
      InitDefaultLevel();
      break;
    case LevelType::Reward:
      InitRewardLevel();
      break;
    case LevelType::Match:
      InitMatchLevel();
      break;
  }
}

// Completes the set-up once a builder has finished. The player is placed and initialised before
// the first dart is prepared. A missing message counts as a default level.
void GameController::OnInitLevelFinish(const EventMessage* msg) {
  const LevelType type = msg ? msg->GetParam<LevelType>() : LevelType::Default;
  if (type == LevelType::Default || type == LevelType::Match) OnInitDefaultLevelFinish();
  if (PlayerRef) PlayerRef->Init(type);
  PrepareDart();
}

void GameController::OnInitDefaultLevelFinish() {
  if (!PlayerRef) return;
  auto& t = PlayerRef->transform();
  const glm::vec3 p = t.Position();
  // Only x changes. Reward and challenge levels skip this step and keep the player's position from
  // the scene.
  t.SetPosition({-4.0f, p.y, p.z});
}

// May be empty, so SetSkin has to accept the case where no skin is chosen.
std::optional<std::string> GameController::CurrentSkinId() const {
  return LevelRules::SkinFor(ForceSkin,
                             GameDataManager::Instance().GetStringValue(GameDataManager::DataKey::CurrentSkin));
}

void GameController::ApplySkin(Dart* dart) const {
  if (dart) dart->SetSkin(CurrentSkinId());
}

void GameController::PrepareDart() {
  if (!PlayerRef) return;
  PlayerRef->PrepareDart();
  // Follows the player's own PrepareDart, so that CurrentDart is the new dart and not the previous
  // one.
  ApplySkin(PlayerRef->CurrentDart);
}

// Reports the start, then begins play by level type: default levels may show a tutorial panel
// first, a match draws who begins, and reward and challenge levels go straight to the player.
void GameController::TapToStart(const EventMessage*) {
  const LevelType type = CurrentType();
  const int n = Progress::Level();
  if (IsChallenge(type))
    GameAnalysis::Instance().OnChallengeLevelStart(type);
  else
    GameAnalysis::Instance().OnLevelStart(n);

  switch (type) {
    case LevelType::Default: {
      bool shown = false;
      // `shown` is captured by reference, which works because the lambda is called only inside
      // this case. It must not be stored or delayed.
      const auto showPanel = [this, &shown](int panel) {
        EventManager::Instance().Notify(Events::ShowTutorial, EventMessage(panel));
        engine().time().timeScale = 0.0f;
        shown = true;
      };
      // The set-up raises these flags on levels 3, 2 and 21 respectively, so its own rules ask for
      // at most one panel per level.
      if (NeedIntroMarkAdder) showPanel(2);
      if (NeedIntroShockwave) showPanel(3);
      if (NeedIntroTrap) showPanel(4);
      // Half a second of delay after a panel, none otherwise.
      StartRoutine(CoroutineHelper::CoroutineDelay(shown ? 0.5f : 0.0f, [this] { StartFirstTurn(); }));
      break;
    }
    case LevelType::Match: {
      const int i = engine().random().Range(0, 2);
      CurrentGameStatus = GameStatus::Playing;
      // Points to the player after the one who begins, because this turn does not go through
      // NextTurnPlayer. With two players and i = 1, Players[1] starts and index 2 wraps to
      // Players[0].
      TurnIndex = i + 1;
      if (!Players.empty()) PublishTurn(Players[static_cast<size_t>(i) % Players.size()]);
      break;
    }
    case LevelType::Reward:
    case LevelType::Challenge_Stack:
    case LevelType::Challenge_Balloon:
      PublishTurn(PlayerRef);
      break;
  }

  if (PlayerRef) {
    const int shockWaveLevel = GameDataManager::Instance().GetIntValue(GameDataManager::DataKey::ShockWaveLevel);
    // The scope depends on the stored upgrade level and on EnableShockWave, which ConfigShockWave
    // turns off for level 1.
    PlayerRef->DartWaveScope = LevelRules::ShockWaveScope(shockWaveLevel, EnableShockWave);
  }
}

void GameController::StartFirstTurn() {
  // A negative index means that nobody has been chosen yet. Level 1 starts with the first player,
  // later levels draw between the first two, and an index set beforehand is kept.
  if (TurnIndex < 0) TurnIndex = Progress::Level() == 1 ? 0 : engine().random().Range(0, 2);
  CurrentGameStatus = GameStatus::Playing;
  PublishTurn(NextTurnPlayer());
}

// Returns the player for the current index and advances it, so each call uses up a turn. With two
// players index 5 gives Players[1]. An empty list returns null and leaves the index alone.
Player* GameController::NextTurnPlayer() {
  if (Players.empty()) return nullptr;
  // TurnIndex is never negative here; the modulo keeps a long level inside the list.
  Player* player = Players[static_cast<size_t>(TurnIndex) % Players.size()];
  ++TurnIndex;
  return player;
}

// Turns are announced as an event, which also reaches this class's own TurnPlayer handler. The
// player may be null.
void GameController::PublishTurn(Player* player) {
  EventManager::Instance().Notify(Events::TurnPlayer, EventMessage(player));
}

void GameController::ChangeGameStatus(const EventMessage* msg) {
  // Without a message the status is Playing, which does nothing below.
  const GameStatus status = msg ? msg->GetParam<GameStatus>() : GameStatus::Playing;
  const LevelType type = CurrentType();
  switch (status) {
    // A failure is only reported here, while a win goes on to the handler for the level type.
    case GameStatus::Fail:
      if (IsChallenge(type))
        GameAnalysis::Instance().OnChallengeLevelFail(type);
      else
        GameAnalysis::Instance().OnLevelFail(Progress::Level());
      break;
    case GameStatus::Win:
      switch (type) {
        case LevelType::Default:
          OnWinInDefaultLevel();
          break;
        case LevelType::Reward:
          OnWinInRewardLevel();
          break;
        case LevelType::Match:
          OnWinInMatchLevel();
          break;
        case LevelType::Challenge_Stack:
        case LevelType::Challenge_Balloon:
          OnWinInChallengeLevel();
          break;
      }
      break;
    case GameStatus::Playing:
      break;
  }
}

// Stores the progress and loads the scene again, which builds the next level from the new number.
void GameController::NextLevel(const EventMessage*) {
  // Joins the batch of the dialog that ended the level, when there is one.
  Progress::LevelEnd levelEnd;
  auto& data = GameDataManager::Instance();
  const int n = Progress::Level();
  // The next match day is worked out from the level just finished, so this has to use the old
  // number and come before the level is raised.
  if (CurrentType() == LevelType::Match)
    data.SetIntValue(GameDataManager::DataKey::NextMatchDay, LevelRules::NextMatchDay(n));
  Progress::SetLevel(n + 1);
  // The new level is already stored at this point. When the dialog is shown, this method loads no
  // scene.
  if (NeedShowChallengesListDialog()) {
    EventManager::Instance().Notify(Events::ShowChallengesListDialog);
    return;
  }
  engine().scenes().LoadScene("Game");
}

// The level number is unchanged, so the reload builds the same level again.
void GameController::Replay(const EventMessage*) { engine().scenes().LoadScene("Game"); }

// Reports the level as finished and moves on by one. Unlike NextLevel it neither sets the next
// match day nor offers the challenges dialog.
void GameController::SkipLevel(const EventMessage*) {
  Progress::LevelEnd levelEnd;
  const int n = Progress::Level();
  GameAnalysis::Instance().OnLevelFinish(n);
  Progress::SetLevel(n + 1);
  engine().scenes().LoadScene("Game");
}

void GameController::PreLevel(const EventMessage*) {
  // Level 1 is the first level: there is no desk for a level 0, so the shortcut stays there.
  Progress::LevelEnd levelEnd;
  const int n = Progress::Level();
  // Level 5 goes back to 4, level 1 reloads itself.
  Progress::SetLevel(n > 1 ? n - 1 : 1);
  engine().scenes().LoadScene("Game");
}

void GameController::ConfigControlWay() {
  if (GameConfig::ControlWay != 0)
    UseThrowPathControlWay();
  else
    UseArrowControlWay();
}

void GameController::ConfigShockWave() {
  // Only ever switches the effect off; on other levels the value from the scene stands.
  if (Progress::Level() == 1) EnableShockWave = false;
}

void GameController::InitCamera() {
  if (!EnableAutoAdjustCamera) return;
  const auto& screen = engine().screen();
  engine::Camera* camera = MainCamera();
  // Without a camera the fit is still worked out, from 60 degrees, because its outcome also
  // decides whether the canvas is adjusted instead.
  const float fieldOfView = camera ? camera->fieldOfView : 60.0f;
  if (const auto fitted = LevelRules::FittedFieldOfView(fieldOfView, screen.width, screen.height)) {
    if (camera) camera->fieldOfView = *fitted;
  } else if (CanvasRef) {
    CanvasRef->matchWidthOrHeight = 1.0f;
  }
}

void GameController::InitClickFinger() {
  if (ClickFingerRect) ClickFingerAniC = ClickFingerRect->gameObject().GetComponent<engine::Animator>();
}

void GameController::UpdateVibrateStatus() {
  if (AudioManager::Instance)
    AudioManager::Instance->EnableVibrate =
        GameDataManager::Instance().GetBoolValue(GameDataManager::DataKey::EnableVibrate);
}

void GameController::UpdateVolumeStatus() {
  if (!AudioManager::Instance) return;
  if (GameDataManager::Instance().GetBoolValue(GameDataManager::DataKey::EnableVolume))
    AudioManager::Instance->Resume();
  else
    AudioManager::Instance->Mute();
}

void GameController::InitNoTouchInterstitialHelper() {
  // Created anew each time a level starts.
  engine().CreateObject("NoTouchInterstitialHelper").AddComponent<NoTouchInterstitialHelper>();
}

void GameController::ResumeTimeScale() { engine().time().timeScale = 1.0f; }

void GameController::Update() {
  // Runs before the touch input, so a shortcut pressed in this frame takes effect first.
  if (GameConfig::DevShortcuts) HandleDevShortcuts();
  // Turning AcceptInput off stops the polling of touches but not the rest of the frame's work.
  if (AcceptInput) PlayerInput.TouchInput();
  UpdateClickFingerPosition();
  if (CircleMarks && mainCamera_) {
    // Turns the marks by half a circle when the camera is on the negative z side: at z = -5 the
    // yaw is 180, at z = 0 or above it is 0.
    const float yaw = mainCamera_->transform().Position().z < 0.0f ? 180.0f : 0.0f;
    CircleMarks->transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
  }
}

void GameController::HandleDevShortcuts() {
  const auto& input = engine().input();
  // The level handlers ignore their message, so null is enough when they are called directly.
  if (input.GetKeyDown('B')) PreLevel(nullptr);
  if (input.GetKeyDown('N')) NextLevel(nullptr);
  if (input.GetKeyDown('M')) {
    // Set before NextLevel, which compares the current type with Match: used during a match, this
    // shortcut therefore leaves the next match day unchanged.
    CurrentLevelData::Instance().CurrentLevelType = LevelType::Challenge_Stack;
    NextLevel(nullptr);
  }
  if (input.GetKeyDown('R')) Replay(nullptr);
  if (input.GetKeyDown('W')) {
    // The mark is set before the win is announced, so that the handlers of the win find it. The
    // draw gives 5 to 11.
    CurrentLevelData::Instance().CurrentMark = engine().random().Range(5, 12);
    EventManager::Instance().Notify(Events::ChangeGameStatus, EventMessage(GameStatus::Win));
  }
  if (input.GetKeyDown('F'))
    EventManager::Instance().Notify(Events::ChangeGameStatus, EventMessage(GameStatus::Fail));
  if (input.GetKeyDown(' ') && ClickFingerRect) {
    auto& finger = ClickFingerRect->gameObject();
    finger.SetActive(!finger.ActiveSelf());
  }
  if (input.GetKeyDown('C')) {
    Progress::AddCoins(100);
    EventManager::Instance().Notify(Events::UpdateCurrencyCount);
  }
}

engine::Camera* GameController::MainCamera() {
  // Searches once and keeps the result. If no camera was found, the next call searches again.
  if (!mainCamera_) mainCamera_ = engine().FindComponent<engine::Camera>();
  return mainCamera_;
}

void GameController::TweenCameraTo(const engine::GameObject* marker, float seconds) {
  // The call to MainCamera() also fills mainCamera_, which the lines below use without another
  // check.
  if (!marker || !MainCamera()) return;
  auto& camera = mainCamera_->gameObject();
  auto& tweens = engine().tweens();
  // A new camera move replaces the one still running, so two moves never fight over the camera.
  tweens.Cancel(cameraMoveTween_);
  tweens.Cancel(cameraRotateTween_);
  // The marker's position is read now, not while the camera moves, so the marker must be in its
  // final place before this call.
  cameraMoveTween_ = tweens.Move(camera, marker->transform().Position(), seconds).Id();
  // World angles are passed to a local rotation. The two agree as long as the camera has no
  // rotated parent.
  cameraRotateTween_ = tweens.RotateLocal(camera, marker->transform().EulerAnglesWorld(), seconds).Id();
}
