#pragma once
// The record of the level on screen; it outlives scene loads, so CurrentLevelType carries a chosen
// challenge into the next load.
#include <cstdint>

#include "core/level_type.h"

class CurrentLevelData {
 public:
  // The one record, made on first use and never replaced.
  static CurrentLevelData& Instance();

  // Stored level number ("GameDataManager.NextLevel") of the level on screen; 0 while it is being built.
  int32_t CurrentLevelIndex = 0;
  // Type of the level on screen, or the challenge chosen for the next load.
  LevelType CurrentLevelType = LevelType::Default;
  // Daily rank at level start.
  int32_t OriginRank = 0;
  // Rank after a won ordinary level.
  int32_t NewRank = 0;
  // The player's mark total (dart type 0).
  int32_t CurrentMark = 0;
  // Coins earned in this level.
  int32_t RewardCurrencyCount = 0;
  // Match rounds won: the stored "GameDataManager.PlayerMatchStatus" at reset, one more after a match win.
  int32_t PlayerMatchStatus = 0;

  // Zeroes the level's values and reads PlayerMatchStatus from storage; CurrentLevelType stays.
  void Reset();
  // Every field as at launch: zero, and the type Default. Needs no engine.
  void Clear();

 private:
  CurrentLevelData() = default;
};
