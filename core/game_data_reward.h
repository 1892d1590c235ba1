#pragma once
// What the player earns, and how a level's mark turns into coins and rank places.
#include <cstdint>
#include <functional>

#include "core/game_data_manager.h"

struct GameDataManager::Reward {
  // Coins of the skins dialog's add-coins button.
  static constexpr int32_t CoinsInShop = 1000;
  // Coins per whole hour away, before the upgrade bonus.
  static constexpr int32_t BasicOfflineProfit = 20;

  // Replaceable; the game calls them only through MarkToRank and MarkToCurrency.
  // Rank places gained for a mark: a random integer from 10 x mark (included) to 20 x mark (excluded).
  static std::function<int(int)> MarkToRankFunc;
  // Coins for a mark: 24 x mark.
  static std::function<int(int)> MarkToCurrencyFunc;

  // Both functions back to the formulas above.
  static void ResetFuncs();

  static int MarkToRank(int mark);
  static int MarkToCurrency(int mark);

  // Whole hours counted for `elapsedSeconds` away: elapsed / 3600 below 90000 s (25 h), else 24.
  // Below 1 (also for a clock set back) nothing is offered.
  static int32_t OfflineHours(int64_t elapsedSeconds);
  // Coins for `hours` (1 to 24) at upgrade level `offlineProfitLevel`: the whole part of
  // (level x 0.1 + 1) x hours x 20 in single precision, so level 3 for 7 hours gives 181.
  static int32_t OfflineProfit(int32_t offlineProfitLevel, int32_t hours);
};
