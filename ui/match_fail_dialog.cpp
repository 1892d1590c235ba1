#include "ui/match_fail_dialog.h"

#include "core/event_manager.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/message_system_events.h"
#include "engine/engine.h"
#include "ui/fail_dialog_delay.h"

void MatchFailDialog::Start() {
  if (GiveUpButton) ShowFreeButtonLater(*this, *GiveUpButton);
}

void MatchFailDialog::OnClickRetryButton() { EventManager::Instance().Notify(MessageSystemEvents::Game::Replay); }

void MatchFailDialog::OnClickGiveUpButton() {
  // The series is abandoned; a new one starts later.
  GameDataManager::Instance().SetIntValue(GameDataManager::DataKey::PlayerMatchStatus, -1);
  EventManager::Instance().Notify(MessageSystemEvents::Game::NextLevel);
}
