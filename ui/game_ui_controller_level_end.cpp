// The end of a level on the HUD: the dialog chosen by the outcome, the in-level replay and exit buttons, and
// the review prompt.
#include <functional>
#include <string>
#include <utility>

#include "core/current_level_data.h"
#include "core/event_manager.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/game_status.h"
#include "core/level_type.h"
#include "core/message_system_events.h"
#include "core/progress.h"
#include "core/while_alive.h"
#include "engine/engine.h"
#include "services/game_ads_manager.h"
#include "services/game_review_manager.h"
#include "ui/game_ui_controller.h"

namespace {

using Events = MessageSystemEvents::Game;

// Seconds of game time between the outcome and its dialog.
constexpr float kDialogDelay = 3.0f;

// Both must hold: an interstitial is wanted now and one is ready. Callers go straight on
// otherwise, so a missing advert never blocks the player.
bool InterstitialDue() {
  auto& ads = GameAdsManager::Instance();
  return ads.ShouldShowIAD() && ads.IsIADValid();
}

}  // namespace

// Writes the result texts at once and opens the matching dialog after the delay, so the words are
// in place before it appears. A null message counts as Playing and changes nothing. A win uses one
// dialog for every level type; a failure picks by type.
void GameUIController::ChangeGameStatus(const EventMessage* msg) {
  const GameStatus status = msg ? msg->GetParam<GameStatus>() : GameStatus::Playing;
  TellResult(status);
  engine::GameObject* dialog = nullptr;
  switch (status) {
    case GameStatus::Playing:
      return;
    case GameStatus::Win:
      dialog = FinishDialog;
      break;
    case GameStatus::Fail:
      switch (CurrentLevelData::Instance().CurrentLevelType) {
        case LevelType::Challenge_Stack:
        case LevelType::Challenge_Balloon:
          dialog = ChallengeFailDialog;
          break;
        case LevelType::Match:
          dialog = MatchFailDialog;
          break;
        case LevelType::Default:
          dialog = FailDialog;
          break;
        // A failed reward level opens no dialog from here.
        case LevelType::Reward:
          return;
      }
      break;
  }
  StartRoutine(ShowDialogDelay(dialog, kDialogDelay));
}

engine::Routine GameUIController::ShowDialogDelay(engine::GameObject* dialog, float time) {
  co_await engine::Seconds{time};
  // Asked after the wait, so the answer fits the moment the dialog is due.
  if (InterstitialDue()) {
    // The dialog may be destroyed while the advert runs, so its id is kept and looked up again
    // afterwards. Id 0 stands for no dialog.
    const engine::ObjectId dialogId = dialog ? dialog->Id() : 0;
    GameAdsManager::Instance().ShowIAD("", WhileAlive(*this, [dialogId](GameUIController& hud) {
      hud.ShowDialog(dialogId ? hud.engine().Find(dialogId) : nullptr);
    }));
  } else {
    ShowDialog(dialog);
  }
}

void GameUIController::ShowDialog(engine::GameObject* dialog) {
  SetActive(dialog, true);
  // The null test matters when FinishDialog is unset: a null dialog would otherwise equal it and
  // ask for a review.
  if (dialog != nullptr && dialog == FinishDialog) ProcessInAppReview();
}

void GameUIController::ProcessInAppReview() {
  // Still the number of the level just won: "Game.NextLevel" raises it later.
  const int level = Progress::Level();
  if (level == 3 || level == 20) GameReviewManager::Instance().Show();
}

void GameUIController::Replay() {
  if (InterstitialDue()) {
    // The callback captures nothing of the HUD, so it needs no WhileAlive.
    GameAdsManager::Instance().ShowIAD("", [] { EventManager::Instance().Notify(Events::Replay); });
  } else {
    EventManager::Instance().Notify(Events::Replay);
  }
}

void GameUIController::Next() { EventManager::Instance().Notify(Events::NextLevel); }

// Opens the failure dialog directly, without the status change, the result texts or the delay of a
// real failure.
void GameUIController::OnClickExitChallengeButton() {
  if (InterstitialDue()) {
    GameAdsManager::Instance().ShowIAD(
        "", WhileAlive(*this, [](GameUIController& hud) { SetActive(hud.ChallengeFailDialog, true); }));
  } else {
    SetActive(ChallengeFailDialog, true);
  }
}

void GameUIController::OnClickCheatButton() {
  // Set before the event so that whoever handles the win finds the mark in place.
  CurrentLevelData::Instance().CurrentMark = engine().random().Range(5, 12);
  EventManager::Instance().Notify(Events::ChangeGameStatus, EventMessage(GameStatus::Win));
}
