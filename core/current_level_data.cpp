/*
 * Holds one process-wide level record with two ways back: Clear restores every field's
 * initializer, while Reset keeps the level type and reloads the match status.
 */
#include "core/current_level_data.h"

#include "core/game_data_key.h"
#include "core/game_data_manager.h"

CurrentLevelData& CurrentLevelData::Instance() {
  static CurrentLevelData instance;
  return instance;
}

void CurrentLevelData::Clear() { *this = CurrentLevelData(); }

void CurrentLevelData::Reset() {
  CurrentLevelIndex = 0;
  OriginRank = 0;
  NewRank = 0;
  CurrentMark = 0;
  RewardCurrencyCount = 0;
  // Goes through GameDataManager and so needs a current engine, unlike Clear.
  PlayerMatchStatus = GameDataManager::Instance().GetIntValue(GameDataManager::DataKey::PlayerMatchStatus);
}
