// Winner and level end: the last scoring, the winning side, what a win is worth, the challenge counter and
// whether the challenge list is offered.
#include <utility>
#include <vector>

#include "actors/dart.h"
#include "actors/player.h"
#include "core/coroutine_helper.h"
#include "core/current_level_data.h"
#include "core/game_config.h"
#include "core/game_data_key.h"
#include "core/game_data_manager.h"
#include "core/game_data_reward.h"
#include "core/level_rules.h"
#include "core/message_system_events.h"
#include "core/progress.h"
#include "core/saturating.h"
#include "game/game_controller.h"
#include "services/game_analysis.h"

using Events = MessageSystemEvents::Game;
using QuillfenGames::CoroutineHelper;

namespace {
// Coins for winning the last round of a match series, and for a won challenge.
constexpr int kSeriesWinCoins = 2000;
constexpr int kChallengeWinCoins = 500;
// Stored match status before the final round.
constexpr int kFinalRoundStatus = 2;
}  // namespace

void GameController::OnLevelFinish() {
  LevelFinish = true;
  StartRoutine(CoroutineHelper::CoroutineDelay(1.0f, [this] {
    ShowMaskAfterThrow = true;
    CalDartMark();
    FindWinner();
  }));
}

void GameController::FindWinner() {
  // Totals per dart type, types in order of first appearance in Marks (registry order).
  totals_.clear();
  for (const auto& [dart, mark] : Marks) {
    bool found = false;
    for (auto& total : totals_) {
      if (total.first == dart->DartType) {
        total.second += mark;
        found = true;
      }
    }
    if (!found) totals_.emplace_back(dart->DartType, mark);
  }
  if (ShowFinalMasks) EventManager::Instance().Notify(Events::ShowFinalMarks);

  // Strictly greater replaces: a tie goes to the side that scored first, no score at all to the player.
  int bestTotal = 0;
  int winningType = 0;
  for (const auto& [type, total] : totals_) {
    if (total > bestTotal) {
      bestTotal = total;
      winningType = type;
    }
  }
  Player* winner = nullptr;
  for (Player* player : Players) {
    if (player && player->DartType == winningType) {
      winner = player;
      break;
    }
  }
  EventManager::Instance().Notify(Events::OnGetWinner, EventMessage(winner));
}

void GameController::OnGetWinner(const EventMessage* msg) {
  Player* winner = msg ? msg->GetParam<Player*>() : nullptr;
  CurrentGameStatus = winner && winner == PlayerRef ? GameStatus::Win : GameStatus::Fail;
  EventManager::Instance().Notify(Events::ChangeGameStatus, EventMessage(CurrentGameStatus));
  TweenCameraTo(CameraPositionForWatch, 1.0f);
}

void GameController::OnWinInDefaultLevel() {
  auto& level = CurrentLevelData::Instance();
  level.RewardCurrencyCount = GameDataManager::Reward::MarkToCurrency(level.CurrentMark);
  level.NewRank = Saturating::Add(level.OriginRank, -int64_t{GameDataManager::Reward::MarkToRank(level.CurrentMark)}, 1);
  GameAnalysis::Instance().OnLevelFinish(Progress::Level());
}

void GameController::OnWinInMatchLevel() {
  auto& level = CurrentLevelData::Instance();
  const int stored = GameDataManager::Instance().GetIntValue(GameDataManager::DataKey::PlayerMatchStatus);
  level.PlayerMatchStatus = stored + 1;
  level.RewardCurrencyCount = GameDataManager::Reward::MarkToCurrency(level.CurrentMark);
  if (stored == kFinalRoundStatus) level.RewardCurrencyCount = kSeriesWinCoins;
  GameAnalysis::Instance().OnLevelFinish(Progress::Level());
}

void GameController::OnWinInRewardLevel() { GameAnalysis::Instance().OnLevelFinish(Progress::Level()); }

void GameController::OnWinInChallengeLevel() {
  CurrentLevelData::Instance().RewardCurrencyCount = kChallengeWinCoins;
  GameAnalysis::Instance().OnChallengeLevelFinish(CurrentType());
}

void GameController::AddChallengeDartsCounter(const EventMessage*) { ++ChallengeDartsCounter; }

bool GameController::NeedShowChallengesListDialog() const {
  const auto& level = CurrentLevelData::Instance();
  return LevelRules::ShowsChallengesList(GameConfig::EnableChallengeMode, level.CurrentLevelType,
                                         level.CurrentLevelIndex);
}
