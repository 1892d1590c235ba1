// The booster and upgrade half of the HUD. The buttons themselves are not built yet: these are the calls the
// rest of the HUD makes, so the level flow runs without them.
#include <string>

#include "core/log.h"
#include "ui/game_ui_controller.h"

void GameUIController::SetBufferButtonsStatus(bool) {}

void GameUIController::UpdateBuffersPrice() {}

void GameUIController::UpdateLevelUps() {}

void GameUIController::UpdateLevelUpsAdStatus() {}

void GameUIController::UpdateBufferButtonsAdStatus() {}

void GameUIController::OnBeginAim(const EventMessage*) { SetBufferButtonsStatus(false); }

void GameUIController::OnTakeAwayFinish(const EventMessage*) {
  SetActive(HintForTakeAway, false);
  SetBufferButtonsStatus(true);
}

void GameUIController::ShowOfflineProfitPopup(const EventMessage* msg) {
  OfflineProfitReward = msg ? msg->GetParam<int>() : 0;
  // No popup yet, so nothing is collected.
  QuillfenGames::Log::i("GameUIController:ShowOfflineProfitPopup " + std::to_string(OfflineProfitReward) +
                        " (no popup, nothing granted)");
}
