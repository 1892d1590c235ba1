/*
 * Offers the two ways out of a lost match, each ending in a game event: Replay after a watched
 * advert, or NextLevel once the series is dropped.
 */
#include "ui/match_fail_dialog.h"

#include "core/event_manager.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/message_system_events.h"
#include "core/progress.h"
#include "core/while_alive.h"
#include "services/game_ads_manager.h"
#include "ui/fail_dialog_parts.h"

void MatchFailDialog::Start() {
  if (GiveUpButton) ShowFreeButtonLater(*this, *GiveUpButton);
}

// Checked every frame, so the button follows an advert that loads or expires while the dialog is
// open.
void MatchFailDialog::Update() { ShowAdButtonState(ValidBgInReplayButton, InvalidBgInReplayButton); }

void MatchFailDialog::OnClickRetryButton() {
  auto& ads = GameAdsManager::Instance();
  if (!ads.IsRADValid()) return;
  ads.ShowRAD("Retry_Match", WhileAlive(*this, [](MatchFailDialog&, bool success) {
                if (success) EventManager::Instance().Notify(MessageSystemEvents::Game::Replay);
              }));
}

void MatchFailDialog::OnClickGiveUpButton() {
  // The series is abandoned; a new one starts later. The status and the next level commit as one.
  Progress::LevelEnd levelEnd;
  // Stored before the event, so handlers of NextLevel already see the series as over.
  GameDataManager::Instance().SetIntValue(GameDataManager::DataKey::PlayerMatchStatus, -1);
  EventManager::Instance().Notify(MessageSystemEvents::Game::NextLevel);
}
