/*
 * Runs the failure dialog of a challenge: the retry button follows the advert's state frame by
 * frame, and the player leaves by a replay event or a fresh scene load.
 */
#include "ui/challenge_fail_dialog.h"

#include "core/current_level_data.h"
#include "core/event_manager.h"
#include "core/level_type.h"
#include "core/message_system_events.h"
#include "core/while_alive.h"
#include "engine/engine.h"
#include "services/game_ads_manager.h"
#include "ui/fail_dialog_parts.h"

void ChallengeFailDialog::Start() {
  if (GiveUpButton) ShowFreeButtonLater(*this, *GiveUpButton);
}

void ChallengeFailDialog::Update() { ShowAdButtonState(ValidBgInReplayButton, InvalidBgInReplayButton); }

void ChallengeFailDialog::OnClickRetryButton() {
  auto& ads = GameAdsManager::Instance();
  if (!ads.IsRADValid()) return;
  ads.ShowRAD("Retry_Challenge", WhileAlive(*this, [](ChallengeFailDialog&, bool success) {
                if (success) EventManager::Instance().Notify(MessageSystemEvents::Game::Replay);
              }));
}

void ChallengeFailDialog::OnClickGiveUpButton() {
  // The type is reset before the load, so the challenge is no longer selected when the scene
  // starts.
  CurrentLevelData::Instance().CurrentLevelType = LevelType::Default;
  engine().scenes().LoadScene("Game");
}
