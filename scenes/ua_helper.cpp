/*
 * Puts a level scene into capture mode and keeps the parts of it that must hold from frame to
 * frame. Pin does the one-time work: it runs Update first, then writes the chosen look, turn,
 * coins and switches into the controller, the opponent and the saved data. Update afterwards
 * repeats only the darts per level, the hidden HUD and the shock wave's reach. The capture
 * functions share one stored set of settings, while Check judges the set it is handed and leaves
 * the stored one alone.
 */
#include "scenes/ua_helper.h"

#include <iterator>

#include "actors/environment.h"
#include "actors/player.h"
#include "actors/player_ai.h"
#include "actors/player_model.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/game_instances.h"
#include "engine/effects/text_mesh.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "game/game_controller.h"
#include "scenes/tuning/arena_tuning.h"
#include "scenes/tuning/thrower_tuning.h"
#include "ui/game_ui_controller.h"

namespace {

// Update comes through here every frame, so the test limits SetActive to elements that have been
// switched on again since. Null is accepted and skipped.
void Hide(engine::GameObject* object) {
  if (object && object->ActiveSelf()) object->SetActive(false);
}

// Made on first use; Set, Get and the launch reset all work on this one copy.
std::optional<CaptureSettings>& Settings() {
  static std::optional<CaptureSettings> settings;
  return settings;
}

// Shows `shown` among `all` and hides the others.
template <class T>
void ShowOnly(const std::vector<T*>& all, const T* shown) {
  // With `shown` null no entry matches, so the whole list is hidden.
  for (T* each : all)
    if (each) each->gameObject().SetActive(each == shown);
}

}  // namespace

void UAHelper::Update() {
  GameConfig::DartsPerLevel = DartsPerLevel;
  HidUIElements();
  if (GameControllerRef && GameControllerRef->PlayerRef) GameControllerRef->PlayerRef->DartWaveScope = ShockWaveRange;
}

void UAHelper::HidUIElements() {
  GameUIController* hud = GameUIControllerRef;
  if (!hud) return;
  // The title is held as a component, so it is tested before its object is taken; the other
  // entries may be null because Hide skips them.
  for (engine::GameObject* element :
       {hud->LevelUps, hud->EnvironmentsProgress, hud->SettingsButton, hud->SkinsButton, hud->BlueMarks,
        hud->GreenMarks, hud->BufferButtonForAddDart, hud->BufferButtonForSuperDart, hud->BufferButtonForTakeAway,
        hud->LevelTitle ? &hud->LevelTitle->gameObject() : nullptr, hud->ReplayButton, hud->CurrencyLabel,
        hud->DialogsContainer})
    Hide(element);
}

// Needs GameControllerRef and PlayerAIRef set, as both are dereferenced untested. The HUD, the
// label and the two players may be missing; their steps are then skipped.
void UAHelper::Pin() {
  Update();
  GameController& game = *GameControllerRef;
  PlayerAI& ai = *PlayerAIRef;
  game.ShowFinalMasks = true;
  game.EnableAutoAdjustCamera = false;
  game.EnableMarkAdders = false;
  game.EnableShockWave = true;
  game.AutoSetCamera = false;
  game.ForceSkin = "null";
  ai.ForceSkin = "null";

  GameDataManager& data = GameDataManager::Instance();
  {
    // The batch spans just these two writes: it ends with the braces, before the turn and the
    // scene objects are set.
    GameDataManager::Batch batch;
    data.SetIntValue(GameDataManager::DataKey::NextLevel, SingleMode ? 5 : 8);
    data.SetIntValue(GameDataManager::DataKey::CurrencyCount, CoinsCount);
  }
  game.TurnIndex = TurnIndex;

  ShowOnly(game.Environments, EnvironmentRef);
  // The choice is stored as well as shown, here and for the desk below. A null choice hides the
  // whole list and stores null.
  game.ForceSelectEnvironment = EnvironmentRef;
  for (engine::GameObject* desk : game.Desks)
    if (desk) desk->SetActive(desk == Desk);
  game.ForceSelectDesk = Desk;
  ShowOnly(CharacterModels, CharacterModel);
  if (game.PlayerRef) game.PlayerRef->PlayerModelRef = CharacterModel;
  ShowOnly(OpponentModels, OpponentModel);
  if (ai.PlayerRef) ai.PlayerRef->PlayerModelRef = OpponentModel;

  ai.TargetPositions = DesignedOpponentDartPositions;
  // Hides the name's parent, so that what hangs beside the name under it goes too.
  if (ai.NameInNameLabel)
    if (engine::Transform* label = ai.NameInNameLabel->gameObject().transform().Parent())
      label->gameObject().SetActive(false);
  if (GameUIControllerRef && GameUIControllerRef->CanvasRef)
    GameUIControllerRef->CanvasRef->matchWidthOrHeight = MatchWidthOrHeight;
  if (ai.PlayerRef) ai.PlayerRef->AutoSetDistance = false;
  if (game.PlayerRef) game.PlayerRef->AutoSetDistance = false;

  // Each branch sets both the flag and the loop object, so the two agree whatever the scene held
  // before. Destination is hidden in loop mode and otherwise left as it was.
  if (EnableMarkLoopMode) {
    Hide(game.Destination);
    game.CicleMarksCalWay = true;
    if (MarksLoop) MarksLoop->SetActive(true);
  } else {
    game.CicleMarksCalWay = false;
    Hide(MarksLoop);
  }
  game.ShowMaskAfterThrow = ShowDartMarkAfterEveryThrow;
  game.ShowFinalMasks = true;
}

namespace capture {

void Set(std::optional<CaptureSettings> settings) {
  Settings() = std::move(settings);
  GameInstances::Register(GameInstances::Scope::Launch, [] { Settings().reset(); });
}

const std::optional<CaptureSettings>& Get() { return Settings(); }

// Reports the first failure only, in the order tested. Counts are exclusive: with six opponent
// looks index 5 passes, and 6 gives "OpponentModel must be from 0 to 5". For CharacterModel only 0
// passes.
std::string Check(const CaptureSettings& s) {
  const auto within = [](int index, int count) { return index >= 0 && index < count; };
  const int environments = static_cast<int>(std::size(tuning::arena::kEnvironmentOrder));
  const int desks = static_cast<int>(std::size(tuning::arena::kDeskCycle));
  const auto range = [](const char* key, int count) {
    return std::string(key) + " must be from 0 to " + std::to_string(count - 1);
  };
  if (!within(s.Environment, environments)) return range("Environment", environments);
  if (!within(s.Desk, desks)) return range("Desk", desks);
  if (!within(s.CharacterModel, 1)) return range("CharacterModel", 1);
  if (!within(s.OpponentModel, tuning::throwers::kOpponentLookCount))
    return range("OpponentModel", tuning::throwers::kOpponentLookCount);
  if (s.DartsPerLevel < 1 || s.DartsPerLevel > 6) return "DartsPerLevel must be from 1 to 6";
  if (s.CoinsCount < 0) return "CoinsCount must not be negative";
  if (s.TurnIndex < 0 || s.TurnIndex > 1) return "TurnIndex must be 0 (the player first) or 1";
  if (s.MatchWidthOrHeight < 0.0f || s.MatchWidthOrHeight > 1.0f) return "MatchWidthOrHeight must be from 0 to 1";
  return {};
}

}  // namespace capture
