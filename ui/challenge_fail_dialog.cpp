#include "ui/challenge_fail_dialog.h"

#include "core/current_level_data.h"
#include "core/event_manager.h"
#include "core/level_type.h"
#include "core/message_system_events.h"
#include "engine/engine.h"
#include "ui/fail_dialog_delay.h"

void ChallengeFailDialog::Start() {
  if (GiveUpButton) ShowFreeButtonLater(*this, *GiveUpButton);
}

void ChallengeFailDialog::OnClickRetryButton() { EventManager::Instance().Notify(MessageSystemEvents::Game::Replay); }

void ChallengeFailDialog::OnClickGiveUpButton() {
  CurrentLevelData::Instance().CurrentLevelType = LevelType::Default;
  engine().scenes().LoadScene("Game");
}
