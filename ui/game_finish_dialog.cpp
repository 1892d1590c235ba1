#include "ui/game_finish_dialog.h"

#include <algorithm>
#include <string>

#include "core/coroutine_helper.h"
#include "core/current_level_data.h"
#include "core/event_manager.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/level_type.h"
#include "core/message_system_events.h"
#include "core/progress.h"
#include "core/saturating.h"
#include "engine/engine.h"
#include "engine/ui/graphics.h"

namespace {

using Key = GameDataManager::DataKey;

// Seconds of game time before the free next button appears.
constexpr float kNextButtonDelay = 2.0f;

}  // namespace

void GameFinishDialog::Start() {
  if (CoinTextInRewardCoins)
    CoinTextInRewardCoins->text = "+" + std::to_string(CurrentLevelData::Instance().RewardCurrencyCount);
  if (NextButton) {
    NextButton->SetActive(false);
    StartRoutine(QuillfenGames::CoroutineHelper::CoroutineDelay(kNextButtonDelay, [this] { NextButton->SetActive(true); }));
  }
}

void GameFinishDialog::NextLevel() {
  // One way out: a second tap (the challenge list may open over this dialog) must not pay twice.
  if (NextButton) NextButton->SetActive(false);
  // The won level's results and what "Game.NextLevel" stores (the next level and match day) commit as one.
  Progress::LevelEnd levelEnd;
  auto& data = GameDataManager::Instance();
  auto& level = CurrentLevelData::Instance();
  switch (level.CurrentLevelType) {
    case LevelType::Challenge_Stack:
    case LevelType::Challenge_Balloon:
      // "Game.NextLevel" raises the number again: a challenge uses up no level number.
      level.CurrentLevelType = LevelType::Default;
      Progress::SetLevel(Progress::Level() - 1);
      break;
    case LevelType::Match: {
      const int status = data.GetIntValue(Key::PlayerMatchStatus) + 1;
      data.SetIntValue(Key::PlayerMatchStatus, status);
      if (status >= 3) data.SetIntValue(Key::ChampionCount, Saturating::Add(data.GetIntValue(Key::ChampionCount), 1, 0));
      break;
    }
    case LevelType::Default:
      data.SetIntValue(Key::Rank, std::max(level.NewRank, 1));
      break;
    case LevelType::Reward:
      break;
  }
  Progress::AddCoins(level.RewardCurrencyCount);
  EventManager::Instance().Notify(MessageSystemEvents::Game::UpdateCurrencyCount);
  EventManager::Instance().Notify(MessageSystemEvents::Game::NextLevel);
}
