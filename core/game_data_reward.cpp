/*
 * Turns marks and time away into coins and rank places. The two mark formulas sit behind
 * replaceable function objects that the wrappers call, so a swapped formula stays in force until
 * ResetFuncs.
 */
#include "core/game_data_reward.h"

#include "engine/engine.h"

namespace {
// Mark 5 draws from 50 to 99.
int MarkToRankFormula(int mark) { return engine::Engine::Current().random().Range(10 * mark, 20 * mark); }
int MarkToCurrencyFormula(int mark) { return 24 * mark; }
}  // namespace

std::function<int(int)> GameDataManager::Reward::MarkToRankFunc = MarkToRankFormula;
std::function<int(int)> GameDataManager::Reward::MarkToCurrencyFunc = MarkToCurrencyFormula;

void GameDataManager::Reward::ResetFuncs() {
  MarkToRankFunc = MarkToRankFormula;
  MarkToCurrencyFunc = MarkToCurrencyFormula;
}

int GameDataManager::Reward::MarkToRank(int mark) { return MarkToRankFunc(mark); }

int GameDataManager::Reward::MarkToCurrency(int mark) { return MarkToCurrencyFunc(mark); }

int32_t GameDataManager::Reward::OfflineHours(int64_t elapsedSeconds) {
  // 89999 s still divides to 24, so both branches agree at the limit; testing before the cast
  // keeps huge times from overflowing int32_t.
  return elapsedSeconds < 90000 ? static_cast<int32_t>(elapsedSeconds / 3600) : 24;
}

int32_t GameDataManager::Reward::OfflineProfit(int32_t offlineProfitLevel, int32_t hours) {
  // Each step rounds to float; the product is truncated, not rounded.
  const float factor = static_cast<float>(offlineProfitLevel) * 0.1f + 1.0f;
  // At level 3 the factor lies just under 1.3, so 7 hours end just below 182 and truncate to 181.
  // Reordering the multiplications could change such results.
  const float coins = factor * static_cast<float>(hours) * static_cast<float>(BasicOfflineProfit);
  return static_cast<int32_t>(coins);
}
