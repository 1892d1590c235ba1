#include "ui/game_fail_dialog.h"

#include "core/event_manager.h"
#include "core/game_config.h"
#include "core/message_system_events.h"
#include "engine/engine.h"
#include "services/game_ads_manager.h"
#include "ui/fail_dialog_delay.h"

void GameFailDialog::Start() {
  if (TryAgainButton) ShowFreeButtonLater(*this, *TryAgainButton);
}

void GameFailDialog::Replay() {
  auto& ads = GameAdsManager::Instance();
  const auto replay = [] { EventManager::Instance().Notify(MessageSystemEvents::Game::Replay); };
  if (GameConfig::ShowIADBeforeDialog || !ads.ShouldShowIAD() || !ads.IsIADValid()) {
    replay();
    return;
  }
  ads.ShowIAD("", replay);
}
