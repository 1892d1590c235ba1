/*
 * Handles the two ways out of a failed level, both of which end in a game event: a replay, perhaps
 * after an interstitial, or a skip earned with a rewarded advert.
 */
#include "ui/game_fail_dialog.h"

#include "core/event_manager.h"
#include "core/game_config.h"
#include "core/message_system_events.h"
#include "core/while_alive.h"
#include "services/game_ads_manager.h"
#include "ui/fail_dialog_parts.h"

void GameFailDialog::Start() {
  if (TryAgainButton) ShowFreeButtonLater(*this, *TryAgainButton);
}

void GameFailDialog::Update() { ShowAdButtonState(ValidBgInSkipButton, InvalidBgInSkipButton); }

void GameFailDialog::Replay() {
  auto& ads = GameAdsManager::Instance();
  const auto replay = [] { EventManager::Instance().Notify(MessageSystemEvents::Game::Replay); };
  // Adverts shown before the dialog, none due or none loaded: in these cases the replay goes out
  // at once, so a missing advert never holds the player up.
  if (GameConfig::ShowIADBeforeDialog || !ads.ShouldShowIAD() || !ads.IsIADValid()) {
    replay();
    return;
  }
  ads.ShowIAD("", WhileAlive(*this, [replay](GameFailDialog&) { replay(); }));
}

void GameFailDialog::OnClickSkipButton() {
  auto& ads = GameAdsManager::Instance();
  if (!ads.IsRADValid()) return;
  ads.ShowRAD("Skip_Level", WhileAlive(*this, [](GameFailDialog&, bool success) {
                if (success) EventManager::Instance().Notify(MessageSystemEvents::Game::SkipLevel);
              }));
}
